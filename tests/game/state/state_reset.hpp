#pragma once
// Every test that touches the shared state starts from a fresh process's values.
#include <gtest/gtest.h>

#include "game/lottery/bingo_chance_state.hpp"
#include "game/state/globals.hpp"
#include "game/state/save_restore.hpp"

namespace game::testing {

inline void ResetSharedState() {
    Globals::ResetForTests();
    BingoChanceState::ResetForTests();
    save::ResetLoadHistoryForTests();
}

class SharedStateTest : public ::testing::Test {
protected:
    void SetUp() override { ResetSharedState(); }
    void TearDown() override { ResetSharedState(); }
};

}  // namespace game::testing
