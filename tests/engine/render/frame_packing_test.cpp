#include "engine/render/frame_packing.hpp"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

namespace {

using namespace eng::render;

glm::mat4 At(glm::vec3 p) { return glm::translate(glm::mat4(1.0f), p); }

TEST(PackInstances, OneRangePerBatchAndWhiteForMissingColours) {
    std::vector<InstancedDraw> draws(3);
    draws[0].worlds = {At({1, 0, 0}), At({2, 0, 0})};
    draws[0].colors = {{1, 0, 0, 1}};  // second coin has no colour of its own
    draws[2].worlds = {At({3, 0, 0})};
    draws[2].colors = {{0, 1, 0, 1}, {0, 0, 1, 1}};  // extra colours are ignored
    std::vector<InstanceRecord> records;
    std::vector<InstanceRange> ranges;
    PackInstances(draws, records, ranges);
    ASSERT_EQ(records.size(), 3u);
    ASSERT_EQ(ranges.size(), 3u);
    EXPECT_EQ(ranges[0].first, 0u);
    EXPECT_EQ(ranges[0].count, 2u);
    EXPECT_EQ(ranges[1].count, 0u);
    EXPECT_EQ(ranges[2].first, 2u);
    EXPECT_EQ(ranges[2].count, 1u);
    EXPECT_EQ(records[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(records[1].color, glm::vec4(1.0f));
    EXPECT_EQ(records[2].color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(records[2].world[3], glm::vec4(3, 0, 0, 1));
    // The GPU reads a record as four matrix columns and a colour, tightly packed.
    EXPECT_EQ(sizeof(InstanceRecord), 20 * sizeof(float));
}

TEST(SpriteDrawOrder, ByOrderThenFarthestFirst) {
    glm::mat4 view = glm::lookAt(glm::vec3(0, 0, 10), glm::vec3(0), glm::vec3(0, 1, 0));
    std::vector<SpriteDraw> sprites(4);
    sprites[0].world = At({0, 0, 5});   // near
    sprites[1].world = At({0, 0, -5});  // far
    sprites[2].world = At({0, 0, 8});   // nearest, but drawn last by its order
    sprites[2].order = 1;
    sprites[3].world = At({0, 0, 0});
    EXPECT_EQ(SpriteDrawOrder(sprites, view), (std::vector<uint32_t>{1, 3, 0, 2}));
}

TEST(QuadBatching, MergesOnlyNeighboursWithTheSameTexture) {
    std::vector<UiDraw> ui(5);
    const TextureId textures[] = {1, 1, 2, 1, 1};
    for (int i = 0; i < 5; ++i) {
        ui[i].texture = textures[i];
        ui[i].size = {10, 10};
    }
    ui[4].color.a = 0.0f;  // invisible: dropped
    std::vector<QuadVertex> vertices;
    std::vector<QuadBatch> batches;
    BuildUiQuads(ui, eng::ui::CanvasMapping::Fit({540, 960}), vertices, batches);
    ASSERT_EQ(batches.size(), 3u);  // order is kept, so the two runs of texture 1 stay apart
    EXPECT_EQ(batches[0].texture, 1u);
    EXPECT_EQ(batches[0].vertexCount, 12u);
    EXPECT_EQ(batches[1].texture, 2u);
    EXPECT_EQ(batches[2].firstVertex, 18u);
    EXPECT_EQ(batches[2].vertexCount, 6u);
    EXPECT_EQ(vertices.size(), 24u);
}

TEST(UiQuads, PlacedThroughTheCanvasMappingWithRotation) {
    UiDraw d;
    d.center = {540, 960};
    d.size = {1080, 200};
    d.rotationDegrees = 90.0f;
    d.uvRect = {0.25f, 0.0f, 0.75f, 1.0f};
    std::vector<QuadVertex> v;
    std::vector<QuadBatch> b;
    // Landscape: the canvas is centred with bars at the sides.
    eng::ui::CanvasMapping m = eng::ui::CanvasMapping::Fit({1920, 1080});
    BuildUiQuads({d}, m, v, b);
    ASSERT_EQ(v.size(), 6u);
    // Rotated a quarter turn, the quad's width runs up the screen: its first corner (bottom-left
    // before rotation) is now at the bottom right of the centre.
    glm::vec2 expected = m.CanvasToNdc(glm::vec2(540 + 100, 960 - 540));
    EXPECT_NEAR(v[0].position.x, expected.x, 1e-4f);
    EXPECT_NEAR(v[0].position.y, expected.y, 1e-4f);
    EXPECT_EQ(v[0].uv, glm::vec2(0.25f, 0.0f));
    EXPECT_EQ(v[2].uv, glm::vec2(0.75f, 1.0f));
}

TEST(TransparentDrawOrder, SkipsOpaqueAndSortsFarthestFirst) {
    glm::mat4 view = glm::lookAt(glm::vec3(0, 0, 10), glm::vec3(0), glm::vec3(0, 1, 0));
    std::vector<MeshDraw> meshes(4);
    meshes[0].world = At({0, 0, 3});
    meshes[0].material.transparent = true;
    meshes[1].world = At({0, 0, -9});  // opaque
    meshes[2].world = At({0, 0, -2});
    meshes[2].material.transparent = true;
    meshes[3].world = At({0, 0, 6});
    meshes[3].material.transparent = true;
    EXPECT_EQ(TransparentDrawOrder(meshes, view), (std::vector<uint32_t>{2, 0, 3}));
}

TEST(Shadows, CasterBoundsAndLightMatrixCoverTheScene) {
    MeshData unitBox;
    for (glm::vec3 p : {glm::vec3(-1), glm::vec3(1)}) unitBox.vertices.push_back({p, {0, 1, 0}, {0, 0}});
    std::vector<BoundingSphere> bounds = {{}, MeshBounds(unitBox)};
    EXPECT_NEAR(bounds[1].radius, std::sqrt(3.0f), 1e-5f);

    RenderFrame frame;
    frame.meshes.push_back({1, {}, At({10, 0, 0})});
    frame.meshes.push_back({1, {}, At({-10, 0, 0})});
    MeshDraw lamp{1, {}, At({0, 50, 0})};
    lamp.material.castsShadow = false;  // neither it nor a transparent draw stretches the shadow map
    frame.meshes.push_back(lamp);
    MeshDraw glass{1, {}, At({0, -50, 0})};
    glass.material.transparent = true;
    frame.meshes.push_back(glass);
    InstancedDraw coins;
    coins.mesh = 1;
    coins.worlds = {At({0, 0, 4})};
    frame.instanced.push_back(coins);

    BoundingSphere focus = ShadowCasterBounds(frame, bounds);
    EXPECT_NEAR(focus.center.y, 0.0f, 1e-4f);
    EXPECT_LT(focus.radius, 15.0f);
    glm::mat4 light = DirectionalShadowMatrix({0.3f, -1.0f, 0.2f}, focus);
    for (glm::vec3 p : {glm::vec3(11, 1, 1), glm::vec3(-11, -1, -1), glm::vec3(0, 0, 5), focus.center}) {
        glm::vec4 clip = light * glm::vec4(p, 1.0f);
        EXPECT_LE(std::abs(clip.x / clip.w), 1.0f);
        EXPECT_LE(std::abs(clip.y / clip.w), 1.0f);
        EXPECT_LE(std::abs(clip.z / clip.w), 1.0f);
    }
    // Straight down still works (the usual up vector would be parallel to the light).
    glm::vec4 c = DirectionalShadowMatrix({0, -1, 0}, focus) * glm::vec4(focus.center, 1.0f);
    EXPECT_NEAR(c.x, 0.0f, 1e-4f);
    EXPECT_NEAR(c.y, 0.0f, 1e-4f);
}

}  // namespace
