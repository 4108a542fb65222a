#include "engine/scene/renderers.hpp"

#include <algorithm>
#include <map>
#include <tuple>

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

CameraComponent* MainCamera(const Scene& scene) {
    CameraComponent* found = nullptr;
    scene.ForEachObject([&](GameObject& o) {
        if (found || !o.ActiveInHierarchy()) return;
        if (auto* c = o.GetComponent<CameraComponent>(); c && c->enabled) found = c;
    });
    return found;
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

// World matrix for drawing: bodies between their last two physics poses.
mat4 DrawMatrix(const GameObject& o, float alpha) {
    const RigidBody* body = o.Body();
    if (body && body->HasBody() && body->desc.type != phys::BodyType::Static && !o.Parent()) {
        const vec3 p = glm::mix(body->PreviousPosition(), o.Position(), alpha);
        const quat q = glm::slerp(body->PreviousRotation(), o.Rotation(), alpha);
        return ComposeTRS(p, q, o.LocalScale());
    }
    return o.WorldMatrix();
}

}  // namespace

void BuildRenderFrame(const Scene& scene, float alpha, render::RenderFrame& frame) {
    frame.Clear();
    if (CameraComponent* cam = MainCamera(scene)) {
        frame.camera.view = ViewMatrix(cam->Object());
        frame.camera.fovYDegrees = cam->fieldOfView;
        frame.camera.nearPlane = cam->nearPlane;
        frame.camera.farPlane = cam->farPlane;
        frame.camera.clearColor = cam->clearColor;
    }
    // Instanced batches keyed by mesh and texture, in first-seen order so frames are stable.
    std::map<std::tuple<render::MeshId, render::TextureId>, size_t> batches;
    bool lightFound = false;
    scene.ForEachObject([&](GameObject& o) {
        if (!o.ActiveInHierarchy()) return;
        for (const auto& c : o.Components()) {
            if (!c->enabled) continue;
            if (auto* mr = dynamic_cast<const MeshRenderer*>(c.get())) {
                if (!mr->visible || !mr->mesh) continue;
                const mat4 world = DrawMatrix(o, alpha);
                if (!mr->instanced) {
                    frame.meshes.push_back({mr->mesh, mr->material, world});
                    continue;
                }
                auto key = std::make_tuple(mr->mesh, mr->material.texture);
                auto [it, fresh] = batches.try_emplace(key, frame.instanced.size());
                if (fresh) {
                    render::InstancedDraw batch;
                    batch.mesh = mr->mesh;
                    batch.material = mr->material;
                    batch.material.color = vec4(1.0f);
                    frame.instanced.push_back(std::move(batch));
                }
                render::InstancedDraw& batch = frame.instanced[it->second];
                batch.worlds.push_back(world);
                batch.colors.push_back(mr->material.color);
            } else if (auto* sr = dynamic_cast<const SpriteRenderer*>(c.get())) {
                if (!sr->visible || !sr->sprite.texture) continue;
                mat4 world = DrawMatrix(o, alpha);
                world[0] *= sr->sprite.size.x;
                world[1] *= sr->sprite.size.y;
                frame.sprites.push_back({sr->sprite.texture, sr->color, sr->sprite.uvRect, world, sr->sortingOrder});
            } else if (auto* light = dynamic_cast<const LightComponent*>(c.get())) {
                if (lightFound) continue;
                lightFound = true;
                frame.light.direction = o.Forward();
                frame.light.color = light->color;
                frame.light.ambient = light->ambient;
            }
        }
    });
}

}  // namespace eng
