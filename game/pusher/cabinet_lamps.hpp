#pragma once
// The bulbs round the pusher cabinet. At rest they breathe slowly, a few at a time, so the machine
// looks switched on; while a fever runs they chase round quickly in the fever's warm colours, and
// while a lottery machine plays (or a jackpot runs) they run in pairs of colours, so a player
// glancing at the cabinet sees at once that something big is on. Presentation only: the lamps read
// the game's state, never change it.
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace eng {
class MeshRenderer;
class SpriteRenderer;
}  // namespace eng

namespace game {

class CabinetLamps : public eng::ComponentOf<CabinetLamps> {
public:
    enum class Show { Idle, Fever, Lottery };

    struct Lamp {
        eng::MeshRenderer* bulb = nullptr;
        eng::SpriteRenderer* halo = nullptr;
        eng::vec3 color{1.0f};
        int place = 0;  // position along the chase
    };
    std::vector<Lamp> lamps;  // filled when the cabinet is built; never changed while it plays

    void Update() override;

    // What the lamps show for the game's state now.
    Show ShowNow() const;
    // Brightness 0..1 of the lamp at `place` `seconds` into `show` (pure, for tests).
    static float Brightness(Show show, int place, double seconds);

private:
    void Light(const Lamp& lamp, float brightness, eng::vec3 color) const;
};

}  // namespace game
