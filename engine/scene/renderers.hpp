#pragma once
// What a scene object looks like: components the scene view reads each frame to build the
// renderer's frame. Meshes and textures are ids made by the renderer (see AssetStore).
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/projection.hpp"
#include "engine/render/render_frame.hpp"
#include "engine/scene/component.hpp"

namespace eng {

// An image for sprite renderers: a texture, the part of it to show, and its size in world units.
struct Sprite {
    render::TextureId texture = 0;
    vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    vec2 size{1.0f, 1.0f};
    int pixelWidth = 0;  // of the image region, for screen layout helpers
    int pixelHeight = 0;
};

class MeshRenderer : public ComponentOf<MeshRenderer> {
public:
    MeshRenderer() = default;
    MeshRenderer(render::MeshId m, render::Material mat) : mesh(m), material(mat) {}

    render::MeshId mesh = 0;
    render::Material material;  // this object's own instance: changing it changes only this object
    // Many objects with the same mesh and texture are drawn in one instanced call.
    bool instanced = false;
    bool visible = true;

    void SetColor(vec4 c) { material.color = c; }
    // Texture offset by property name: "_MainTex" scrolls the main texture; other names are kept
    // for materials that have more than one texture.
    void SetTextureOffset(const std::string& property, vec2 offset);
    vec2 GetTextureOffset(const std::string& property) const;

private:
    void OnJoinScene(Scene& scene) override;
    void OnLeaveScene(Scene& scene) override;
    std::vector<std::pair<std::string, vec2>> extraOffsets_;
};

// A world-space picture: a quad of the sprite's size in the object's local XY plane, facing +Z
// (scaled by the object's scale).
class SpriteRenderer : public ComponentOf<SpriteRenderer> {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(Sprite s) : sprite(s) {}
    Sprite sprite;
    vec4 color{1.0f};
    int sortingOrder = 0;
    bool visible = true;

private:
    void OnJoinScene(Scene& scene) override;
    void OnLeaveScene(Scene& scene) override;
};

class CameraComponent : public ComponentOf<CameraComponent> {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearPlane = 0.1f;
    float farPlane = 200.0f;
    vec4 clearColor{0.05f, 0.05f, 0.08f, 1.0f};

private:
    void OnJoinScene(Scene& scene) override;
    void OnLeaveScene(Scene& scene) override;
};

class LightComponent : public ComponentOf<LightComponent> {
public:
    vec3 color{1.0f};
    vec3 ambient{0.35f};

private:
    void OnJoinScene(Scene& scene) override;
    void OnLeaveScene(Scene& scene) override;
};

// The scene's first enabled camera on an active object (the "main camera"), or null.
CameraComponent* MainCamera(const Scene& scene);

// Fills `frame` from the scene's active renderers. Moving bodies are drawn between their last two
// physics poses by `alpha` (0 = previous step, 1 = latest).
void BuildRenderFrame(const Scene& scene, float alpha, render::RenderFrame& frame);

// Camera view matrix: looks along the camera object's +Z with its +Y up.
mat4 ViewMatrix(const GameObject& camera);

// A ray from the main camera through a point of the screen (pixels, origin bottom-left).
struct Ray {
    vec3 origin{0.0f};
    vec3 direction{0.0f, 0.0f, 1.0f};
};
Ray ScreenPointToRay(const GameObject& camera, const CameraComponent& settings, vec2 pixel, vec2 screenSize);

}  // namespace eng
