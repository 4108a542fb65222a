// Checks a showcase screenshot shows what a player should see: a real picture (not a cleared
// window), gold coins where the top of the heap projects to, and the control panel and its button
// where the canvas mapping puts them. The heap is found by running the showcase scene headless for
// the same frames the screenshot took (the physics is deterministic), and projected with the
// scene's own camera, so moving the camera or the heap keeps the check honest rather than breaking it.
//   screenshot_check FILE WIDTH HEIGHT FRAMES
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/showcase/showcase_coins.hpp"
#include "app/showcase/showcase_layout.hpp"
#include "app/showcase/showcase_scene.hpp"
#include "engine/assets/png.hpp"
#include "engine/engine.hpp"
#include "engine/render/projection.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/renderers.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/canvas_mapping.hpp"

namespace {

struct Rgb {
    int r, g, b;
};

int failures = 0;

void Expect(bool ok, const std::string& what) {
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
    if (!ok) ++failures;
}

Rgb At(const eng::render::ImageData& img, glm::vec2 windowPixel) {  // origin bottom-left
    int x = std::clamp(static_cast<int>(windowPixel.x), 0, img.width - 1);
    int y = std::clamp(img.height - 1 - static_cast<int>(windowPixel.y), 0, img.height - 1);
    const uint8_t* p = &img.pixels[(static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2]};
}

// Share of the pixels in a square around `centre` that pass `test`.
float Share(const eng::render::ImageData& img, glm::vec2 centre, int half, const std::function<bool(Rgb)>& test) {
    int hits = 0, all = 0;
    for (int dy = -half; dy <= half; ++dy)
        for (int dx = -half; dx <= half; ++dx, ++all)
            if (test(At(img, centre + glm::vec2(dx, dy)))) ++hits;
    return static_cast<float>(hits) / static_cast<float>(all);
}

std::string Describe(const char* what, glm::vec2 p, Rgb c) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%s at (%.0f, %.0f): centre pixel %d,%d,%d", what, p.x, p.y, c.r, c.g, c.b);
    return buf;
}

// What the screenshot's last frame saw: the scene's camera and where the coins lay.
struct SceneView {
    eng::render::Camera camera;
    std::vector<eng::vec3> coins;
};

SceneView RunShowcase(int frames, glm::vec2 windowSize) {
    eng::EngineConfig config;
    config.makeWorld = [] { return eng::phys::CreateBulletWorld(); };
    eng::Engine engine(std::move(config));
    engine.Input().screenSize = windowSize;
    showcase::RegisterShowcaseScene(engine);
    engine.LoadScene(showcase::SHOWCASE_SCENE);
    for (int i = 0; i < frames; ++i) engine.Frame(1.0f / 60.0f);

    SceneView view;
    const eng::Scene& scene = *engine.CurrentScene();
    if (const eng::CameraComponent* cam = eng::MainCamera(scene)) {
        view.camera.view = eng::ViewMatrix(cam->Object());
        view.camera.fovYDegrees = cam->fieldOfView;
        view.camera.nearPlane = cam->nearPlane;
        view.camera.farPlane = cam->farPlane;
    }
    for (const eng::GameObject* coin : scene.FindAllWithTag(showcase::kCoinTag)) view.coins.push_back(coin->Position());
    return view;
}

// The coins highest on the heap: nothing lies on top of them, so they are what the camera sees.
std::vector<eng::vec3> TopOfHeap(std::vector<eng::vec3> coins, size_t count) {
    using namespace showcase::layout;
    coins.erase(std::remove_if(coins.begin(), coins.end(),
                               [](eng::vec3 c) {
                                   return glm::length(eng::vec2(c.x - kPileCenter.x, c.z - kPileCenter.z)) > kPileRadius * 0.5f;
                               }),
                coins.end());
    std::sort(coins.begin(), coins.end(), [](eng::vec3 a, eng::vec3 b) { return a.y > b.y; });
    if (coins.size() > count) coins.resize(count);
    return coins;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s FILE WIDTH HEIGHT FRAMES\n", argv[0]);
        return 2;
    }
    std::optional<eng::render::ImageData> img = eng::assets::ReadPngFile(argv[1]);
    if (!img) {
        std::printf("FAIL cannot read %s as a PNG\n", argv[1]);
        return 1;
    }
    const glm::vec2 size(std::atoi(argv[2]), std::atoi(argv[3]));
    const int frames = std::atoi(argv[4]);
    Expect(img->width == static_cast<int>(size.x) && img->height == static_cast<int>(size.y), "size matches the window");

    std::set<int> colours;
    for (size_t i = 0; i < img->pixels.size(); i += 4 * 7)
        colours.insert((img->pixels[i] >> 3) << 10 | (img->pixels[i + 1] >> 3) << 5 | (img->pixels[i + 2] >> 3));
    Expect(colours.size() > 400, "a picture, not a blank window (" + std::to_string(colours.size()) + " colours)");

    // Gold: strong red, clear green, much less blue; lit or in shade.
    auto gold = [](Rgb c) { return c.r > 120 && c.g > 70 && c.r >= c.g && c.b < c.g * 0.8f; };
    const SceneView view = RunShowcase(frames, size);
    Expect(view.coins.size() > 250, "the heap and carpet hold " + std::to_string(view.coins.size()) + " coins");
    const std::vector<eng::vec3> top = TopOfHeap(view.coins, 5);
    Expect(!top.empty(), "coins lie on the heap");
    // A coin's face spans tens of pixels at these window sizes; a square of a third of that around
    // its centre is coin whichever way it came to rest.
    const float coinPixels = std::min(size.x, size.y) / 540.0f * 22.0f;
    const int half = std::max(2, static_cast<int>(coinPixels / 3.0f));
    int goldCoins = 0;
    for (const eng::vec3& coin : top) {
        const glm::vec3 p = eng::render::WorldToWindow(view.camera, size, coin);
        const glm::vec2 pixel(p.x, p.y);
        const bool inView = p.z > 0.0f && p.z < 1.0f && p.x > 0 && p.x < size.x && p.y > 0 && p.y < size.y;
        const bool isGold = inView && Share(*img, pixel, half, gold) > 0.7f;
        std::printf("     coin at (%.2f, %.2f, %.2f) -> %s\n", coin.x, coin.y, coin.z,
                    Describe(isGold ? "gold" : "not gold", pixel, At(*img, pixel)).c_str());
        if (isGold) ++goldCoins;
    }
    // One of them may lie at the heap's edge, half over a neighbour's rim in shade.
    Expect(goldCoins + 1 >= static_cast<int>(top.size()), "gold coins at the top of the heap (" +
                                                              std::to_string(goldCoins) + " of " +
                                                              std::to_string(top.size()) + ")");

    using namespace showcase::layout;
    eng::ui::CanvasMapping canvas = eng::ui::CanvasMapping::Fit(size);
    // Left of the button's lettering, and below the slider beside it.
    const glm::vec2 button = canvas.CanvasToWindow(kButtonCenter + glm::vec2(-kButtonSize.x * 0.4f, 0.0f));
    Expect(Share(*img, button, 2, [](Rgb c) { return c.r > 140 && c.r > c.g + 50 && c.b < 70; }) > 0.9f,
           Describe("the orange button", button, At(*img, button)));
    const glm::vec2 panel = canvas.CanvasToWindow(glm::vec2(kSliderCenter.x, kControlPanelCenter.y - kControlPanelSize.y * 0.38f));
    Expect(Share(*img, panel, 2, [](Rgb c) { return c.b > 150 && c.b > c.r + 60; }) > 0.9f,
           Describe("the blue control panel", panel, At(*img, panel)));
    return failures == 0 ? 0 : 1;
}
