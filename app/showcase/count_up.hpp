#pragma once
// Makes the DigitSystem on the same object count: every `interval` physics steps its value grows by
// `increment`, starting over at `wrapAt` so the row keeps changing its number of digits.
#include <cstdint>

#include "engine/scene/component.hpp"

namespace showcase {

class CountUp : public eng::ComponentOf<CountUp> {
public:
    int32_t increment = 1;
    int interval = 5;
    int32_t wrapAt = 100000;

    void FixedUpdate() override;

private:
    int steps_ = 0;
};

}  // namespace showcase
