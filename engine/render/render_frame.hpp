#pragma once
// What the scene hands the renderer once per frame: plain data, rebuilt each frame from the scene's
// renderer components, so a backend (GL, or the null one of headless runs) needs no scene access.
// Reusing one frame object keeps its storage from frame to frame (see Clear).
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace eng::render {

using MeshId = uint32_t;     // 0 = none; from Renderer::CreateMesh
using TextureId = uint32_t;  // 0 = plain white

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
};

struct ImageData {  // RGBA8, rows top to bottom
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

struct Material {
    glm::vec4 color{1.0f};
    TextureId texture = 0;
    glm::vec2 textureOffset{0.0f};
    glm::vec2 textureScale{1.0f};
    float emission = 0.0f;  // 0 lit, 1 unlit (lamps, screens)
    bool transparent = false;
    float specular = 0.0f;  // highlight strength, 0..1
    float metallic = 0.0f;  // 0 plastic, 1 metal: tints highlights and reflections by the colour
    bool castsShadow = true;
    // Multiplies the colour before lighting (kept within 0..1): a paint stored darker than the
    // finish it stands for, such as the coin colours, is lit as that finish without changing the
    // colour the game keeps for it.
    float colorScale = 1.0f;
};

struct MeshDraw {
    MeshId mesh = 0;
    Material material;
    glm::mat4 world{1.0f};
};

// Many copies of one mesh with per-copy transform and colour (coins): one draw call per batch.
struct InstancedDraw {
    MeshId mesh = 0;
    Material material;  // color multiplies each instance's colour
    std::vector<glm::mat4> worlds;
    std::vector<glm::vec4> colors;
};

// A world-space textured quad of size (1, 1) centred in its local XY plane, with u along local +X
// and v along local +Y (v = 0 is the image's bottom row). It is drawn without face culling, so it
// shows from both sides; it reads the right way round to a camera on its local -Z side looking
// along +Z, as the scene's cameras do (+X on the right of the screen, +Y up), and mirrored from +Z.
struct SpriteDraw {
    TextureId texture = 0;
    glm::vec4 color{1.0f};
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0, u1, v1
    glm::mat4 world{1.0f};
    int order = 0;
};

// Screen-space UI, in reference-canvas pixels (origin bottom-left, 1080 x 1920 portrait).
struct UiDraw {
    TextureId texture = 0;
    glm::vec4 color{1.0f};
    glm::vec2 center{0.0f};
    glm::vec2 size{0.0f};
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    float rotationDegrees = 0.0f;
};

struct Camera {
    // World to view, view space looking down its -Z (OpenGL convention). It may hold a reflection
    // (the scene's cameras look along their +Z with their +X on the right of the screen), so
    // backends pick the front-face winding from the sign of its determinant.
    glm::mat4 view{1.0f};
    float fovYDegrees = 60.0f;
    float nearPlane = 0.1f;
    float farPlane = 200.0f;
    glm::vec4 clearColor{0.05f, 0.05f, 0.08f, 1.0f};
};

struct Light {
    glm::vec3 direction{-0.3f, -1.0f, -0.4f};  // the way the light travels
    glm::vec3 color{1.0f};
    glm::vec3 ambient{0.35f};
    // The sphere the shadow map covers; radius 0 fits everything drawn this frame.
    glm::vec3 shadowCenter{0.0f};
    float shadowRadius = 0.0f;
};

struct RenderFrame {
    Camera camera;
    Light light;
    std::vector<MeshDraw> meshes;
    std::vector<InstancedDraw> instanced;
    std::vector<SpriteDraw> sprites;
    std::vector<UiDraw> ui;  // drawn in order, over the 3D view
    glm::vec2 canvasSize{1080.0f, 1920.0f};

    // Empties the frame but keeps every list's storage, instanced batches' included, so building
    // the next frame of the same scene allocates nothing.
    void Clear() {
        meshes.clear();
        sprites.clear();
        ui.clear();
        // Last batch first: AddInstanced takes from the back, so batch i of the next frame gets the
        // storage batch i had, already the size it needs when the scene's batches keep their order.
        for (auto it = instanced.rbegin(); it != instanced.rend(); ++it) {
            it->worlds.clear();
            it->colors.clear();
            spareInstanced_.push_back(std::move(*it));
        }
        instanced.clear();
    }

    // A new, empty instanced batch at the end of `instanced`.
    InstancedDraw& AddInstanced(MeshId mesh, const Material& material) {
        if (spareInstanced_.empty()) {
            instanced.emplace_back();
        } else {
            instanced.push_back(std::move(spareInstanced_.back()));
            spareInstanced_.pop_back();
        }
        InstancedDraw& batch = instanced.back();
        batch.mesh = mesh;
        batch.material = material;
        return batch;
    }

private:
    std::vector<InstancedDraw> spareInstanced_;  // emptied batches of earlier frames
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual MeshId CreateMesh(const MeshData& mesh) = 0;
    virtual TextureId CreateTexture(const ImageData& image, bool smooth = true) = 0;
    // Frees a texture made by CreateTexture; its id may be handed out again. Ignores 0 and
    // unknown ids.
    virtual void DestroyTexture(TextureId /*texture*/) {}
    virtual void Draw(const RenderFrame& frame) = 0;
    // Reads back the last drawn frame (RGBA8, top row first); empty for the null renderer.
    virtual ImageData ReadPixels() = 0;
};

}  // namespace eng::render
