#pragma once
// Every test that touches the shared state starts from a fresh run's values: the fixture holds its
// own GameState, made anew for each test.
#include <gtest/gtest.h>

#include "game/state/game_state.hpp"

namespace game::testing {

class SharedStateTest : public ::testing::Test {
protected:
    GameState state;
};

}  // namespace game::testing
