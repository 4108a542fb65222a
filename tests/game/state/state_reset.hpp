#pragma once
// Every test that touches the shared state starts from a fresh process's values.
#include <gtest/gtest.h>

#include "game/state/game_state.hpp"

namespace game::testing {

inline void ResetSharedState() {
    ProcessState() = GameState{};
    Globals::ResetSeForTests();
}

class SharedStateTest : public ::testing::Test {
protected:
    void SetUp() override { ResetSharedState(); }
    void TearDown() override { ResetSharedState(); }
};

}  // namespace game::testing
