// Checks a showcase screenshot shows what a player should see: a real picture (not a cleared
// window), gold coins where the heap of coins projects to, and the screen panels where the canvas
// mapping puts them. Positions come from the showcase's own camera and layout, so moving the
// camera keeps the check honest rather than breaking it.
//   screenshot_check FILE WIDTH HEIGHT
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>

#include "app/showcase/showcase_scene.hpp"
#include "engine/assets/png.hpp"
#include "engine/render/projection.hpp"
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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s FILE WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    std::optional<eng::render::ImageData> img = eng::assets::ReadPngFile(argv[1]);
    if (!img) {
        std::printf("FAIL cannot read %s as a PNG\n", argv[1]);
        return 1;
    }
    const glm::vec2 size(std::atoi(argv[2]), std::atoi(argv[3]));
    Expect(img->width == static_cast<int>(size.x) && img->height == static_cast<int>(size.y), "size matches the window");

    std::set<int> colours;
    for (size_t i = 0; i < img->pixels.size(); i += 4 * 7)
        colours.insert((img->pixels[i] >> 3) << 10 | (img->pixels[i + 1] >> 3) << 5 | (img->pixels[i + 2] >> 3));
    Expect(colours.size() > 400, "a picture, not a blank window (" + std::to_string(colours.size()) + " colours)");

    // Gold: strong red, clear green, much less blue; lit or in shade.
    auto gold = [](Rgb c) { return c.r > 120 && c.g > 70 && c.r >= c.g && c.b < c.g * 0.8f; };
    glm::vec3 pile = eng::render::WorldToWindow(showcase::MakeCamera(), size, showcase::PileTop(showcase::MakePileShape()));
    glm::vec2 pilePixel(pile.x, pile.y);
    Expect(pile.z > 0.0f && pile.z < 1.0f && pile.x > 0 && pile.x < size.x && pile.y > 0 && pile.y < size.y,
           "the heap of coins is in view");
    Expect(Share(*img, pilePixel, 6, gold) > 0.6f, Describe("gold coins on the heap", pilePixel, At(*img, pilePixel)));

    eng::ui::CanvasMapping canvas = eng::ui::CanvasMapping::Fit(size);
    glm::vec2 button = canvas.CanvasToWindow(showcase::kButtonCenter - glm::vec2(0.0f, 40.0f));
    Expect(Share(*img, button, 2, [](Rgb c) { return c.r > 140 && c.r > c.g + 50 && c.b < 70; }) > 0.9f,
           Describe("the orange button", button, At(*img, button)));
    glm::vec2 credits = canvas.CanvasToWindow(showcase::kCreditsCenter + glm::vec2(100.0f, 0.0f));
    Expect(Share(*img, credits, 2, [](Rgb c) { return c.b > 150 && c.b > c.r + 60; }) > 0.9f,
           Describe("the blue credits panel", credits, At(*img, credits)));
    return failures == 0 ? 0 : 1;
}
