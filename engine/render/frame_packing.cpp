/*
 * Turns a frame's draw lists into arrays a GPU backend can upload, and fits the shadow camera.
 * Sprites are sorted before their quads are built, UI quads keep their order, and both go through
 * the same batching, so only neighbours in drawing order share a batch. Shadow fitting runs in
 * steps: bounds per mesh, then a sphere around all casters, then a light matrix around that
 * sphere. The functions keep no state; output vectors are cleared and refilled, so callers can
 * reuse their capacity.
 */
#include "engine/render/frame_packing.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

namespace eng::render {
namespace {

// Corners must go round the quad, matching the UV order; the two triangles share the diagonal from
// corner 0 to corner 2.
void AppendQuad(std::vector<QuadVertex>& out, const glm::vec3 corners[4], const glm::vec4& uvRect, const glm::vec4& color) {
    const glm::vec2 uvs[4] = {{uvRect.x, uvRect.y}, {uvRect.z, uvRect.y}, {uvRect.z, uvRect.w}, {uvRect.x, uvRect.w}};
    for (int i : {0, 1, 2, 0, 2, 3}) out.push_back({corners[i], uvs[i], color});
}

// Call before appending the quad's vertices, as `firstVertex` is the current vertex count.
// Textures A, A, B give batches {A, 0, 12} and {B, 12, 6}; merging beyond neighbours would change
// the blending order.
void AddToBatch(std::vector<QuadBatch>& batches, TextureId texture, uint32_t firstVertex) {
    if (!batches.empty() && batches.back().texture == texture)
        batches.back().vertexCount += 6;
    else
        batches.push_back({texture, firstVertex, 6});
}

// Depth of the object's origin only, so large or intersecting objects are sorted by that one
// point.
float ViewDepth(const glm::mat4& view, const glm::mat4& world) { return (view * world[3]).z; }

}  // namespace

// Draws of 3 and 2 instances give ranges {0, 3} and {3, 2}. A draw without instances still gets a
// range, which keeps the ranges aligned with `draws`.
void PackInstances(const std::vector<InstancedDraw>& draws, std::vector<InstanceRecord>& records,
                   std::vector<InstanceRange>& ranges) {
    records.clear();
    ranges.clear();
    size_t total = 0;
    for (const InstancedDraw& d : draws) total += d.worlds.size();
    records.resize(total);
    InstanceRecord* out = records.data();
    uint32_t first = 0;
    for (const InstancedDraw& d : draws) {
        const size_t n = d.worlds.size();
        // Surplus colours are ignored, and missing ones are filled with white by the second loop.
        const size_t colored = std::min(n, d.colors.size());
        for (size_t i = 0; i < colored; ++i) out[i] = {d.worlds[i], d.colors[i]};
        for (size_t i = colored; i < n; ++i) out[i] = {d.worlds[i], glm::vec4(1.0f)};
        out += n;
        ranges.push_back({first, static_cast<uint32_t>(n)});
        first += static_cast<uint32_t>(n);
    }
}

std::vector<uint32_t> SpriteDrawOrder(const std::vector<SpriteDraw>& sprites, const glm::mat4& view) {
    std::vector<uint32_t> order(sprites.size());
    std::vector<float> depth(sprites.size());
    for (uint32_t i = 0; i < sprites.size(); ++i) {
        order[i] = i;
        depth[i] = ViewDepth(view, sprites[i].world);
    }
    // View space looks down -Z: the smaller z, the farther away.
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        if (sprites[a].order != sprites[b].order) return sprites[a].order < sprites[b].order;
        // Depth -10 sorts before -2, so the farther sprite is drawn first; ties keep submission
        // order because the sort is stable.
        return depth[a] < depth[b];
    });
    return order;
}

void BuildSpriteQuads(const std::vector<SpriteDraw>& sprites, const glm::mat4& view, std::vector<QuadVertex>& vertices,
                      std::vector<QuadBatch>& batches) {
    vertices.clear();
    batches.clear();
    vertices.reserve(sprites.size() * 6);
    for (uint32_t i : SpriteDrawOrder(sprites, view)) {
        const SpriteDraw& s = sprites[i];
        glm::vec3 corners[4];
        // A sprite is a unit square centred on its origin; its world matrix gives it size and
        // orientation.
        const glm::vec2 local[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
        for (int c = 0; c < 4; ++c) corners[c] = glm::vec3(s.world * glm::vec4(local[c], 0.0f, 1.0f));
        AddToBatch(batches, s.texture, static_cast<uint32_t>(vertices.size()));
        AppendQuad(vertices, corners, s.uvRect, s.color);
    }
}

void BuildUiQuads(const std::vector<UiDraw>& quads, const ui::CanvasMapping& mapping, std::vector<QuadVertex>& vertices,
                  std::vector<QuadBatch>& batches) {
    vertices.clear();
    batches.clear();
    vertices.reserve(quads.size() * 6);
    for (const UiDraw& q : quads) {
        if (q.color.a <= 0.0f) continue;
        float angle = glm::radians(q.rotationDegrees);
        // Half-extent vectors along the rotated axes: at 90 degrees a quad of width 100 has ax =
        // (0, 50).
        glm::vec2 ax = glm::vec2(std::cos(angle), std::sin(angle)) * (q.size.x * 0.5f);
        glm::vec2 ay = glm::vec2(-std::sin(angle), std::cos(angle)) * (q.size.y * 0.5f);
        const glm::vec2 canvas[4] = {q.center - ax - ay, q.center + ax - ay, q.center + ax + ay, q.center - ax + ay};
        glm::vec3 corners[4];
        for (int c = 0; c < 4; ++c) corners[c] = glm::vec3(mapping.CanvasToNdc(canvas[c]), 0.0f);
        AddToBatch(batches, q.texture, static_cast<uint32_t>(vertices.size()));
        AppendQuad(vertices, corners, q.uvRect, q.color);
    }
}

std::vector<uint32_t> TransparentDrawOrder(const std::vector<MeshDraw>& meshes, const glm::mat4& view) {
    std::vector<uint32_t> order;
    // Indexed by mesh, not by position in `order`; entries of opaque meshes stay 0 and are never
    // compared.
    std::vector<float> depth(meshes.size());
    for (uint32_t i = 0; i < meshes.size(); ++i) {
        if (!meshes[i].material.transparent) continue;
        order.push_back(i);
        depth[i] = ViewDepth(view, meshes[i].world);
    }
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return depth[a] < depth[b]; });
    return order;
}

BoundingSphere MeshBounds(const MeshData& mesh) {
    if (mesh.vertices.empty()) return {};
    // Inverted limits, so the first vertex sets both corners.
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const Vertex& v : mesh.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    BoundingSphere s{(lo + hi) * 0.5f, 0.0f};
    // The farthest vertex gives a radius no larger than the box's half diagonal.
    for (const Vertex& v : mesh.vertices) s.radius = std::max(s.radius, glm::length(v.position - s.center));
    return s;
}

BoundingSphere ShadowCasterBounds(const RenderFrame& frame, const std::vector<BoundingSphere>& meshBounds) {
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    bool any = false;
    auto include = [&](MeshId mesh, const glm::mat4& world) {
        if (mesh >= meshBounds.size()) return;
        const BoundingSphere& b = meshBounds[mesh];
        glm::vec3 c(world * glm::vec4(b.center, 1.0f));
        // The longest basis vector is the largest axis scale, so scaling by (1, 3, 2) triples the
        // radius.
        float scale = std::max({glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                                glm::length(glm::vec3(world[2]))});
        glm::vec3 r(b.radius * scale);
        lo = glm::min(lo, c - r);
        hi = glm::max(hi, c + r);
        any = true;
    };
    for (const MeshDraw& d : frame.meshes)
        if (!d.material.transparent && d.material.castsShadow) include(d.mesh, d.world);
    for (const InstancedDraw& d : frame.instanced)
        if (d.material.castsShadow)
            for (const glm::mat4& w : d.worlds) include(d.mesh, w);
    // Radius 0 tells the caller that nothing casts a shadow.
    if (!any) return {};
    // The sphere encloses the box: one caster of radius 1 gives a half diagonal of about 1.73.
    return {(lo + hi) * 0.5f, glm::length(hi - lo) * 0.5f};
}

glm::mat4 DirectionalShadowMatrix(glm::vec3 direction, const BoundingSphere& focus) {
    glm::vec3 dir = glm::length(direction) > 0.0f ? glm::normalize(direction) : glm::vec3(0.0f, -1.0f, 0.0f);
    // Keeps the projection from collapsing when the radius is zero.
    float r = std::max(focus.radius, 1e-3f);
    // lookAt needs an up vector that is not parallel to the view direction, so a nearly vertical
    // light uses Z.
    glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    // The eye sits 2r before the centre, so the sphere spans distances r to 3r; the planes at 0.5r
    // and 3.5r leave half a radius of room at either end.
    glm::mat4 view = glm::lookAt(focus.center - dir * (2.0f * r), focus.center, up);
    glm::mat4 proj = glm::ortho(-r, r, -r, r, r * 0.5f, r * 3.5f);
    return proj * view;
}

}  // namespace eng::render
