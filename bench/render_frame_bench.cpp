// CPU cost of one frame with 2,000 instanced coins: the scene side (building the RenderFrame from
// body poses) and the backend side that runs before any GL call (packing instance data for the
// one upload, sorting and batching sprites and UI quads), measured without a display.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/frame_packing.hpp"
#include "engine/render/mesh_gen.hpp"
#include "engine/render/null_renderer.hpp"

namespace {

using namespace eng::render;

struct Pose {
    glm::vec3 position;
    glm::quat rotation;
};

std::vector<Pose> CoinPoses(int count) {
    std::vector<Pose> poses;
    for (int i = 0; i < count; ++i) {
        float a = static_cast<float>(i) * 0.37f;
        poses.push_back({{std::sin(a) * 3.0f, 0.035f + static_cast<float>(i % 9) * 0.063f, std::cos(a * 0.7f) * 4.0f},
                         glm::angleAxis(a, glm::normalize(glm::vec3(std::sin(a), 4.0f, std::cos(a))))});
    }
    return poses;
}

void BuildFrame(RenderFrame& frame, MeshId coin, const std::vector<Pose>& poses) {
    frame.Clear();
    frame.camera.view = glm::lookAt(glm::vec3(0, 8.6f, 8.8f), glm::vec3(0, 0, -0.4f), glm::vec3(0, 1, 0));
    InstancedDraw coins;
    coins.mesh = coin;
    coins.material.metallic = 1.0f;
    coins.worlds.reserve(poses.size());
    coins.colors.reserve(poses.size());
    for (const Pose& p : poses) {
        coins.worlds.push_back(glm::translate(glm::mat4(1.0f), p.position) * glm::mat4_cast(p.rotation));
        coins.colors.push_back({1.0f, 0.76f, 0.26f, 1.0f});
    }
    frame.instanced.push_back(std::move(coins));
    for (int i = 0; i < 24; ++i) {  // lamps' glows
        SpriteDraw s;
        s.world = glm::translate(glm::mat4(1.0f), glm::vec3(i % 2 ? 3.2f : -3.2f, 1.4f, -5.0f + 0.4f * i));
        frame.sprites.push_back(s);
    }
    for (int i = 0; i < 40; ++i) {  // digits, panels, buttons
        UiDraw u;
        u.texture = static_cast<TextureId>(i / 10);
        u.center = {100.0f + 20.0f * i, 1800.0f};
        u.size = {60.0f, 90.0f};
        frame.ui.push_back(u);
    }
}

void BM_BuildAndSubmitFrame_NullRenderer(benchmark::State& state) {
    NullRenderer renderer;
    MeshId coin = renderer.CreateMesh(mesh::Coin());
    std::vector<Pose> poses = CoinPoses(static_cast<int>(state.range(0)));
    RenderFrame frame;
    for (auto _ : state) {
        BuildFrame(frame, coin, poses);
        renderer.Draw(frame);
        benchmark::DoNotOptimize(renderer.LastFrame().instances);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildAndSubmitFrame_NullRenderer)->Arg(2000)->Unit(benchmark::kMicrosecond);

// What the GL backend does on the CPU for the same frame before its handful of draw calls.
void BM_BuildAndPackFrame(benchmark::State& state) {
    std::vector<Pose> poses = CoinPoses(static_cast<int>(state.range(0)));
    RenderFrame frame;
    std::vector<InstanceRecord> records;
    std::vector<InstanceRange> ranges;
    std::vector<QuadVertex> quads;
    std::vector<QuadBatch> batches;
    const auto mapping = eng::ui::CanvasMapping::Fit({540, 960});
    for (auto _ : state) {
        BuildFrame(frame, 1, poses);
        PackInstances(frame.instanced, records, ranges);
        BuildSpriteQuads(frame.sprites, frame.camera.view, quads, batches);
        BuildUiQuads(frame.ui, mapping, quads, batches);
        benchmark::DoNotOptimize(records.data());
        benchmark::DoNotOptimize(quads.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildAndPackFrame)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
