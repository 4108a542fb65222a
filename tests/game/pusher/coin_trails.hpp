#pragma once
// The last seconds of every coin's path, kept step by step, so that a test whose coin got out of the
// machine can say which way it went: the trail of each coin the catch volume took, as it fell.
#include <cmath>
#include <cstdio>
#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/json_line.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/rigid_body.hpp"
#include "engine/scene/scene.hpp"
#include "game/state/globals.hpp"

namespace game::testing {

class CoinTrails {
public:
    static constexpr size_t kSamples = 150;  // three seconds of steps

    // After each physics step, with every event line so far: each new coin lost at the catch volume
    // is matched to the coin that vanished nearest to where it was taken.
    void Note(eng::Scene& scene, double time, const std::vector<std::string>& events) {
        seen_.clear();
        for (eng::RigidBody* body : scene.Bodies()) {
            eng::GameObject& o = body->Object();
            if (o.IsDestroyed() || o.Tag() != Globals::TAG_COIN) continue;
            std::deque<Sample>& trail = trails_[o.Id()];
            trail.push_back({time, o.Position(), body->Velocity()});
            if (trail.size() > kSamples) trail.pop_front();
            seen_.insert(o.Id());
        }
        for (; eventsSeen_ < events.size(); ++eventsSeen_) {
            const std::string& line = events[eventsSeen_];
            if (line.find("\"type\":\"coin.lost\"") == std::string::npos) continue;
            eng::json::Value e;
            if (!eng::json::Parse(line, e) || e.StringOr("where", "") != "catch") continue;
            const eng::vec3 at(static_cast<float>(e.NumberOr("x", 0.0)), static_cast<float>(e.NumberOr("y", 0.0)),
                               static_cast<float>(e.NumberOr("z", 0.0)));
            const std::deque<Sample>* best = nullptr;
            float bestDistance = INFINITY;
            for (const auto& [id, trail] : trails_) {
                if (seen_.count(id) || trail.empty()) continue;
                const float d = glm::length(trail.back().p - at);
                if (d < bestDistance) bestDistance = d, best = &trail;
            }
            if (best) caught_.push_back(Describe(*best));
        }
        for (auto it = trails_.begin(); it != trails_.end();) it = seen_.count(it->first) ? std::next(it) : trails_.erase(it);
    }

    // The trails of the coins the catch took: a sample every 0.2 s, every step over the last half second.
    std::string Report() const {
        std::string all;
        for (const std::string& c : caught_) all += c;
        return all;
    }

private:
    struct Sample {
        double t;
        eng::vec3 p, v;
    };

    static std::string Describe(const std::deque<Sample>& trail) {
        std::string out = "a coin reached the catch volume; its last steps (time: position / velocity):\n";
        char line[160];
        for (size_t i = 0; i < trail.size(); ++i) {
            if (i + 25 < trail.size() && i % 10 != 0) continue;
            const Sample& s = trail[i];
            std::snprintf(line, sizeof line, "  %.2f: %.3f %.3f %.3f / %.2f %.2f %.2f\n", s.t, s.p.x, s.p.y, s.p.z, s.v.x,
                          s.v.y, s.v.z);
            out += line;
        }
        return out;
    }

    std::unordered_map<uint64_t, std::deque<Sample>> trails_;
    std::unordered_set<uint64_t> seen_;
    size_t eventsSeen_ = 0;
    std::vector<std::string> caught_;
};

}  // namespace game::testing
