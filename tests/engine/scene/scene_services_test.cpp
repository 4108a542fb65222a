/*
 * Checks that services are found by type, that a later one replaces an earlier one of the same
 * type, and that owned ones are freed newest first, which the test reads from ids written by
 * destructors.
 */
#include "engine/scene/scene_services.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Ledger {
    int coins = 0;
};
struct Player {
    explicit Player(std::vector<int>& freed, int id) : freed_(freed), id_(id) {}
    ~Player() { freed_.push_back(id_); }
    std::vector<int>& freed_;
    int id_;
};
// Reports its end as id 2 through its member, yet is a type of its own, so owning it does not
// replace a Player.
struct Recorder {
    explicit Recorder(std::vector<int>& freed) : player(freed, 2) {}
    Player player;
};

TEST(SceneServices, FindsWhatWasProvidedByTypeAndThrowsNamingAMissingOne) {
    eng::SceneServices services;
    Ledger ledger;
    services.Provide(ledger).coins = 3;
    EXPECT_EQ(&services.Get<Ledger>(), &ledger);
    EXPECT_EQ(ledger.coins, 3);
    EXPECT_EQ(services.Find<Player>(), nullptr);
    try {
        services.Get<Player>();
        FAIL() << "a missing service must throw";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("Player"), std::string::npos) << e.what();
    }
}

TEST(SceneServices, ALaterProvisionReplacesTheEarlierAndOwnedOnesAreFreedNewestFirst) {
    // Declared outside the block, so the destructors that run at its end still have a list to
    // write to.
    std::vector<int> freed;
    {
        eng::SceneServices services;
        Ledger first, second;
        services.Provide(first);
        services.Provide(second);
        EXPECT_EQ(&services.Get<Ledger>(), &second);
        services.Own(std::make_unique<Player>(freed, 1));
        services.Own(std::make_unique<Recorder>(freed));
        EXPECT_TRUE(freed.empty());
        services.Own(std::make_unique<Player>(freed, 3));  // replaces player 1, which goes now
        EXPECT_EQ(freed, std::vector<int>({1}));
    }
    EXPECT_EQ(freed, std::vector<int>({1, 3, 2}));
}

}  // namespace
