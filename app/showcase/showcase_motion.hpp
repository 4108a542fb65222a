#pragma once
// The showcase's moving parts: the pusher's stroke and the lamps' chase.
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace eng {
class MeshRenderer;
class SpriteRenderer;
}  // namespace eng

namespace showcase {

// Slides a kinematic body along z about where it started, once out and back per `period` game
// seconds, shoving whatever lies in front of it.
class PusherSlide : public eng::ComponentOf<PusherSlide> {
public:
    float stroke = 0.45f;
    float period = 4.0f;

    void Start() override;
    void FixedUpdate() override;

private:
    eng::vec3 rest_{0.0f};
};

// Bright spots running along rows of lamps: each bulb (and its glow) brightens as the spot passes.
class LampChase : public eng::ComponentOf<LampChase> {
public:
    struct Lamp {
        eng::MeshRenderer* bulb = nullptr;
        eng::SpriteRenderer* glow = nullptr;
        eng::vec3 color{1.0f};
        int place = 0;  // position along its row
    };
    std::vector<Lamp> lamps;
    float speed = 6.0f;  // lamps per second

    void Update() override;
};

}  // namespace showcase
