#pragma once
// The page's status object (window.ccStatus): what the scene shows and how fast it runs, for the
// browser test and for anyone looking at the page from the developer tools.
#include <cstdint>
#include <string>
#include <vector>

namespace app::web {

struct WebStatus {
    bool ready = false;         // the first frame is drawn
    bool paused = false;        // the page is away from the player (hidden, sideways, being left)
    std::string scene;
    bool hasTitle = false;      // whether the game has a title scene to tap through
    int32_t balance = 0;        // Globals.coin
    int64_t coinsOwed = 0;      // the win counters' sum
    int64_t coinsOnTable = 0;
    int64_t coinsDropped = 0;   // every coin body made, whatever made it
    int64_t coinsWon = 0;       // credited through the win pocket
    int64_t coinsLost = 0;      // off the sides and into the catch
    uint64_t frames = 0;
    uint64_t steps = 0;
    double fps = 0.0;           // over the last second or so
    double stepMs = 0.0;        // game logic and physics per physics step, same span
    double frameMs = 0.0;       // CPU time of a frame: steps, building and drawing
    double firstFrameMs = 0.0;  // from the start of navigation
    int drawableWidth = 0, drawableHeight = 0;
    double pixelRatio = 1.0;
    int pauses = 0;             // times the game paused for the page being away (each saved)
    double smallestButtonCss = 0.0;  // shorter side of the smallest pressable button, CSS px
    int away = 0;               // why it is away now: 1 hidden, 2 sideways, 4 being left (summed)
};

// One JSON object; strings are escaped, so a scene name cannot break out of it.
std::string StatusJson(const WebStatus& status);

// A control of the scene as a finger meets it on this screen (window.ccTouchTargets): its size in
// CSS px and its box in canvas units, for the browser test to measure and to check for overlaps.
struct TouchTargetRow {
    std::string name;
    double widthCss = 0.0, heightCss = 0.0;
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;  // canvas units
    bool shown = false;
    bool interactable = false;
};

// {"scene": ..., "cssPerUnit": ..., "targets": [{...}, ...]}
std::string TouchTargetsJson(const std::string& scene, double cssPerUnit, const std::vector<TouchTargetRow>& rows);

}  // namespace app::web
