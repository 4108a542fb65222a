/*
 * Measures how often a tap aimed at a lottery ball would reach a ball. The constructor places the
 * camera; Step then projects the balls to screen points, picks back through those points and
 * tallies the outcomes in share_. TapShareLine turns such a tally into text, and PrintTapShare
 * writes it out.
 */
#include "game/lab/tap_probe.hpp"

#include <cstdio>
#include <ostream>
#include <vector>

#include "engine/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/picking.hpp"
#include "engine/scene/renderers.hpp"
#include "engine/scene/scene.hpp"
#include "game/lottery/camera_poses.hpp"
#include "game/lottery/god_hands.hpp"

namespace game::lab {

namespace {

// A phone held upright, the way the game is played.
constexpr eng::vec2 kScreen{1080.0f, 1920.0f};

}  // namespace

TapProbe::TapProbe(eng::Scene& scene, LotteryKind kind) {
    const CameraPose pose = PoseFor(kind);
    eng::GameObject& camera = scene.CreateObject("Main Camera");
    camera.SetPosition(pose.position);
    camera.SetRotation(eng::QuatFromEuler(pose.eulerDegrees));
    camera.AddComponent<eng::CameraComponent>().fieldOfView = 60.0f;
}

void TapProbe::Step(const eng::Scene& scene) {
    // Counts calls, so the first look falls on the 25th call, not the first.
    if (++tick_ < EVERY_STEPS) return;
    tick_ = 0;
    const uint32_t layers = GodHands::RayLayers(scene.GetEngine().Layers());
    for (const eng::GameObject* ball : scene.FindAllWithTag(Globals::TAG_LOTTERY_BALL)) {
        eng::vec2 pixel;
        // Counted before any test, so looks equals hits plus the sum of all blockers.
        ++share_.looks;
        if (!eng::ScreenPointOf(scene, ball->Position(), kScreen, pixel)) {
            ++share_.blockers["(behind the camera)"];
            continue;
        }
        eng::PickHit hit;
        if (!eng::PickFromScreen(scene, pixel, kScreen, GodHands::RAY_LENGTH, layers, hit)) {
            ++share_.blockers["(nothing in reach)"];
        } else if (hit.object == ball) {
            ++share_.hits;
        } else if (hit.object->Tag() == Globals::TAG_LOTTERY_BALL) {
            ++share_.hits;  // another ball in front of it: still a ball under the finger
        } else {
            ++share_.blockers[hit.object->Name()];
        }
    }
}

std::string TapShareLine(const TapShare& share) {
    char buf[120];
    // The 100.0 makes the division floating point: 3 hits in 8 looks print 37.5%, and with no
    // looks the guard prints 0.0%.
    std::snprintf(buf, sizeof buf, "  tap at the ball       %d of %d looks reach a ball (%.1f%%)", share.hits, share.looks,
                  share.looks > 0 ? 100.0 * share.hits / share.looks : 0.0);
    std::string line = buf;
    if (!share.blockers.empty()) {
        line += "; first in the way:";
        // The map is ordered, so names come out sorted and equal tallies give equal lines.
        for (const auto& [name, n] : share.blockers) line += " " + name + " " + std::to_string(n);
    }
    return line + "\n";
}

void PrintTapShare(const TapShare& share, std::ostream& out) { out << TapShareLine(share); }

}  // namespace game::lab
