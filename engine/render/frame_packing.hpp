#pragma once
// The CPU half of drawing a frame, shared by every GPU backend: instance data packed for upload,
// alpha-blended quads sorted and batched by texture, and the shadow camera fitted to the scene.
// None of it touches a graphics API, so it is tested and measured without a display.
#include <cstdint>
#include <vector>

#include "engine/render/render_frame.hpp"
#include "engine/ui/canvas_mapping.hpp"

namespace eng::render {

struct InstanceRecord {  // the per-copy vertex attributes of an instanced draw
    glm::mat4 world;
    glm::vec4 color;
};

struct InstanceRange {
    uint32_t first = 0;
    uint32_t count = 0;
};

// Appends every batch's instances to one array (one upload per frame); range i belongs to draws[i].
// An instance without a colour of its own is white, so the material colour shows unchanged.
void PackInstances(const std::vector<InstancedDraw>& draws, std::vector<InstanceRecord>& records,
                   std::vector<InstanceRange>& ranges);

struct QuadVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};

// Consecutive quads that share a texture, drawn as one call of `vertexCount` vertices (6 a quad).
struct QuadBatch {
    TextureId texture = 0;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
};

// Sprites in drawing order: by `order`, then farthest from the camera first, so blending composes.
std::vector<uint32_t> SpriteDrawOrder(const std::vector<SpriteDraw>& sprites, const glm::mat4& view);
// World-space quads of the sprites, in SpriteDrawOrder.
void BuildSpriteQuads(const std::vector<SpriteDraw>& sprites, const glm::mat4& view, std::vector<QuadVertex>& vertices,
                      std::vector<QuadBatch>& batches);
// Screen quads in submission order; positions are normalised device coordinates for the window.
void BuildUiQuads(const std::vector<UiDraw>& quads, const ui::CanvasMapping& mapping, std::vector<QuadVertex>& vertices,
                  std::vector<QuadBatch>& batches);

// Indices of the transparent mesh draws, farthest first.
std::vector<uint32_t> TransparentDrawOrder(const std::vector<MeshDraw>& meshes, const glm::mat4& view);

struct BoundingSphere {
    glm::vec3 center{0.0f};
    float radius = 0.0f;
};

BoundingSphere MeshBounds(const MeshData& mesh);
// Bounds of every shadow-casting opaque draw, given each mesh's own bounds (indexed by mesh id).
BoundingSphere ShadowCasterBounds(const RenderFrame& frame, const std::vector<BoundingSphere>& meshBounds);
// World to light clip space for a directional light covering the sphere.
glm::mat4 DirectionalShadowMatrix(glm::vec3 direction, const BoundingSphere& focus);

}  // namespace eng::render
