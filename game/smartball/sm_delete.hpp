#pragma once
// The volumes through which balls leave a smart ball table: the gutter under the last row, the
// back of every pocket, the end of the return tray. What enters is gone; nothing is refunded.
// Sm_WallTrigger: the line a launched ball crosses into the field, after which it meets the guard
// that keeps it from climbing back to the launcher.
#include <string>

#include "engine/scene/component.hpp"

namespace game {

class Sm_Delete : public eng::ComponentOf<Sm_Delete> {
public:
    std::string where = "out";  // the drain's name in events ("out", "tray", a pocket's name)

    void OnTriggerEnter(eng::GameObject& other) override;
};

class Sm_WallTrigger : public eng::ComponentOf<Sm_WallTrigger> {
public:
    void OnTriggerEnter(eng::GameObject& other) override;
};

}  // namespace game
