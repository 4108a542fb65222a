#pragma once
// The ball template a lottery machine drops: a sphere copied at run time, tagged as a lottery ball
// (the machines' pockets know it by the tag), and swept, since a small ball thrown fast would
// otherwise pass through the thin walls of its machine. What makes one
// machine's ball play unlike another's is only its size, its paint and how its body moves.
#include <string>
#include <utility>

#include "engine/render/render_frame.hpp"
#include "game/machine/machine_desc.hpp"
#include "game/state/globals.hpp"

namespace game::machine {

struct LotteryBallBody {
    float mass = 1.0f;
    float friction = 0.5f;
    float bounciness = 0.0f;
    float linearDrag = 0.0f;
    float maxSpin = 7.0f;  // rad/s
};

inline PartDesc LotteryBallPart(std::string name, float radius, const eng::render::Material& look,
                                const LotteryBallBody& body) {
    PartDesc ball;
    ball.name = std::move(name);
    ball.kind = PartKind::Dynamic;
    ball.shape = PartShape::Sphere;
    ball.size = eng::vec3(radius);
    ball.isTemplate = true;
    ball.tag = Globals::TAG_LOTTERY_BALL;
    ball.mass = body.mass;
    ball.friction = body.friction;
    ball.bounciness = body.bounciness;
    ball.linearDrag = body.linearDrag;
    ball.maxAngularVelocity = body.maxSpin;
    ball.continuous = true;
    ball.look = look;
    return ball;
}

}  // namespace game::machine
