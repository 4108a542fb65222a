#include "engine/scene/renderers.hpp"

#include <algorithm>

#include "engine/scene/game_object.hpp"
#include "engine/scene/rigid_body.hpp"
#include "engine/scene/scene.hpp"

namespace eng {

void MeshRenderer::SetTextureOffset(const std::string& property, vec2 offset) {
    if (property == "_MainTex") {
        material.textureOffset = offset;
        return;
    }
    for (auto& [name, value] : extraOffsets_) {
        if (name == property) {
            value = offset;
            return;
        }
    }
    extraOffsets_.emplace_back(property, offset);
}

vec2 MeshRenderer::GetTextureOffset(const std::string& property) const {
    if (property == "_MainTex") return material.textureOffset;
    for (const auto& [name, value] : extraOffsets_)
        if (name == property) return value;
    return vec2(0.0f);
}

void MeshRenderer::OnJoinScene(Scene& scene) { scene.Lists().meshRenderers.Add(*this); }
void MeshRenderer::OnLeaveScene(Scene& scene) { scene.Lists().meshRenderers.Remove(*this); }
void SpriteRenderer::OnJoinScene(Scene& scene) { scene.Lists().spriteRenderers.Add(*this); }
void SpriteRenderer::OnLeaveScene(Scene& scene) { scene.Lists().spriteRenderers.Remove(*this); }
void CameraComponent::OnJoinScene(Scene& scene) { scene.Lists().cameras.Add(*this); }
void CameraComponent::OnLeaveScene(Scene& scene) { scene.Lists().cameras.Remove(*this); }
void LightComponent::OnJoinScene(Scene& scene) { scene.Lists().lights.Add(*this); }
void LightComponent::OnLeaveScene(Scene& scene) { scene.Lists().lights.Remove(*this); }

CameraComponent* MainCamera(const Scene& scene) {
    for (CameraComponent* c : scene.Lists().cameras)
        if (c->IsActiveAndEnabled()) return c;
    return nullptr;
}

mat4 ViewMatrix(const GameObject& camera) {
    // Our cameras look along their +Z with their +X on the right of the screen; GL's eye space
    // looks along -Z. Flipping Z is a reflection, which is why renderers flip front faces when
    // the view's determinant is negative.
    const mat4 world = ComposeTRS(camera.Position(), camera.Rotation(), vec3(1.0f));
    mat4 flip(1.0f);
    flip[2][2] = -1.0f;
    return flip * glm::inverse(world);
}

Ray ScreenPointToRay(const GameObject& camera, const CameraComponent& settings, vec2 pixel, vec2 screenSize) {
    const float aspect = screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f;
    render::Camera cam;
    cam.fovYDegrees = settings.fieldOfView;
    const float fov = render::EffectiveFovY(cam, aspect);
    const float ndcX = screenSize.x > 0.0f ? pixel.x / screenSize.x * 2.0f - 1.0f : 0.0f;
    const float ndcY = screenSize.y > 0.0f ? pixel.y / screenSize.y * 2.0f - 1.0f : 0.0f;
    const float t = std::tan(fov * 0.5f);
    const vec3 local(ndcX * t * aspect, ndcY * t, 1.0f);
    Ray ray;
    ray.origin = camera.Position();
    ray.direction = glm::normalize(camera.Rotation() * local);
    return ray;
}

namespace {

// World matrix for drawing: bodies between their last two physics poses. A body that has not moved
// since the step before (most of a resting heap) is drawn from its object's cached matrix.
mat4 DrawMatrix(const GameObject& o, float alpha) {
    const RigidBody* body = o.Body();
    if (body && body->HasBody() && body->desc.type != phys::BodyType::Static && !o.Parent()) {
        const vec3 position = o.LocalPosition();
        const quat rotation = o.LocalRotation();
        if (body->PreviousPosition() != position || body->PreviousRotation() != rotation) {
            const vec3 p = glm::mix(body->PreviousPosition(), position, alpha);
            const quat q = glm::slerp(body->PreviousRotation(), rotation, alpha);
            return ComposeTRS(p, q, o.LocalScale());
        }
    }
    return o.WorldMatrix();
}

// The batch drawing `mesh` with `texture`, made on first sight so batches keep the order in which
// the scene first shows them. `last` remembers the previous answer: runs of like renderers (a heap
// of coins) find their batch at once.
render::InstancedDraw& BatchFor(render::RenderFrame& frame, const MeshRenderer& mr, size_t& last) {
    auto matches = [&](const render::InstancedDraw& b) {
        return b.mesh == mr.mesh && b.material.texture == mr.material.texture;
    };
    if (last < frame.instanced.size() && matches(frame.instanced[last])) return frame.instanced[last];
    for (size_t i = 0; i < frame.instanced.size(); ++i)
        if (matches(frame.instanced[i])) {
            last = i;
            return frame.instanced[i];
        }
    render::Material material = mr.material;
    material.color = vec4(1.0f);
    last = frame.instanced.size();
    return frame.AddInstanced(mr.mesh, material);
}

}  // namespace

void BuildRenderFrame(const Scene& scene, float alpha, render::RenderFrame& frame) {
    frame.Clear();
    const SceneComponentLists& lists = scene.Lists();
    if (CameraComponent* cam = MainCamera(scene)) {
        frame.camera.view = ViewMatrix(cam->Object());
        frame.camera.fovYDegrees = cam->fieldOfView;
        frame.camera.nearPlane = cam->nearPlane;
        frame.camera.farPlane = cam->farPlane;
        frame.camera.clearColor = cam->clearColor;
    }
    for (const LightComponent* light : lists.lights) {
        if (!light->IsActiveAndEnabled()) continue;
        frame.light.direction = light->Object().Forward();
        frame.light.color = light->color;
        frame.light.ambient = light->ambient;
        break;
    }
    size_t lastBatch = 0;
    for (const MeshRenderer* mr : lists.meshRenderers) {
        if (!mr->visible || !mr->mesh || !mr->IsActiveAndEnabled()) continue;
        const mat4 world = DrawMatrix(mr->Object(), alpha);
        if (!mr->instanced) {
            frame.meshes.push_back({mr->mesh, mr->material, world});
            continue;
        }
        render::InstancedDraw& batch = BatchFor(frame, *mr, lastBatch);
        batch.worlds.push_back(world);
        batch.colors.push_back(mr->material.color);
    }
    for (const SpriteRenderer* sr : lists.spriteRenderers) {
        if (!sr->visible || !sr->sprite.texture || !sr->IsActiveAndEnabled()) continue;
        mat4 world = DrawMatrix(sr->Object(), alpha);
        world[0] *= sr->sprite.size.x;
        world[1] *= sr->sprite.size.y;
        frame.sprites.push_back({sr->sprite.texture, sr->color, sr->sprite.uvRect, world, sr->sortingOrder});
    }
}

}  // namespace eng
