/*
 * Checks that the renderer which draws nothing still hands out ids and counts what each frame
 * submits.
 */
#include "engine/render/null_renderer.hpp"

#include <gtest/gtest.h>

#include "engine/render/mesh_gen.hpp"

namespace {

using namespace eng::render;

TEST(NullRenderer, CountsWhatAFrameSubmitsAndFlagsUnknownIds) {
    NullRenderer r;
    MeshId coin = r.CreateMesh(mesh::Coin());
    TextureId tex = r.CreateTexture(ImageData{1, 1, {255, 255, 255, 255}});
    // Meshes and textures are numbered separately, each from 1, which leaves texture 0 for the
    // built-in white.
    EXPECT_EQ(coin, 1u);
    EXPECT_EQ(tex, 1u);

    RenderFrame f;
    f.meshes.push_back({coin, {}, glm::mat4(1.0f)});
    Material missingTexture;
    missingTexture.texture = 7;
    // Still counts as a mesh draw, and adds one to each of the unknown counters.
    f.meshes.push_back({42, missingTexture, glm::mat4(1.0f)});  // neither id exists
    InstancedDraw coins;
    coins.mesh = coin;
    coins.worlds.assign(2000, glm::mat4(1.0f));
    f.instanced.push_back(coins);
    f.sprites.push_back({});
    UiDraw ui;
    ui.texture = tex;
    f.ui.push_back(ui);
    r.Draw(f);

    const NullFrameStats& s = r.LastFrame();
    EXPECT_EQ(s.meshDraws, 2);
    EXPECT_EQ(s.instancedDraws, 1);
    EXPECT_EQ(s.instances, 2000);
    EXPECT_EQ(s.sprites, 1);
    EXPECT_EQ(s.uiQuads, 1);
    EXPECT_EQ(s.unknownMeshes, 1);
    EXPECT_EQ(s.unknownTextures, 1);  // texture 0 is the built-in white, always known
    EXPECT_EQ(r.FramesDrawn(), 1);
    EXPECT_TRUE(r.ReadPixels().pixels.empty());

    // The counts describe only the latest frame and start again with each Draw, while FramesDrawn
    // keeps adding up.
    f.Clear();
    r.Draw(f);
    EXPECT_EQ(r.LastFrame().instances, 0);
    EXPECT_EQ(r.FramesDrawn(), 2);
}

}  // namespace
