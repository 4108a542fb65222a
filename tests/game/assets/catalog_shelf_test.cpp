#include "game/assets/catalog_shelf.hpp"

#include <atomic>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace game::scenes {
namespace {

struct FakeCatalog {
    // Like the real catalogues: the folder of its disk cache, or none.
    explicit FakeCatalog(std::optional<std::string> folder_) : folder(folder_.value_or("")), cached(folder_.has_value()) {}
    std::string folder;
    bool cached = false;
    int made = 0;  // written by jobs, read after Take
};

TEST(CatalogShelf, OneCatalogueEachFolderKeptForTheShelfsLife) {
    CatalogShelf<FakeCatalog> shelf;
    FakeCatalog& a = shelf.Take("a/");
    EXPECT_EQ(a.folder, "a/");
    EXPECT_EQ(&shelf.Take("a/"), &a);
    EXPECT_NE(&shelf.Take("b/"), &a);
    EXPECT_TRUE(a.cached);
}

TEST(CatalogShelf, AnEmptyFolderIsACatalogueWithoutADiskCache) {
    // A browser keeps no asset cache: its folder would be stored with the saves.
    CatalogShelf<FakeCatalog> shelf;
    FakeCatalog& none = shelf.Take("");
    EXPECT_FALSE(none.cached);
    EXPECT_EQ(&shelf.Take(""), &none);
}

TEST(CatalogShelf, TakingStopsTheJobAtItsNextCheckAndWaitsForIt) {
    CatalogShelf<FakeCatalog> shelf;
    std::atomic<bool> started{false};
    ASSERT_TRUE(shelf.RunInBackground("a/", [&started](FakeCatalog& c, const std::atomic<bool>& stop) {
        started = true;
        for (int piece = 0; piece < 1000 && !stop; ++piece) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            c.made += 1;
        }
    }));
    while (!started) std::this_thread::yield();
    // Still running: no second job on the same catalogue, but another folder's is free.
    EXPECT_TRUE(shelf.Busy("a/"));
    EXPECT_FALSE(shelf.RunInBackground("a/", [](FakeCatalog& c, const std::atomic<bool>&) { c.made += 100000; }));
    EXPECT_TRUE(shelf.RunInBackground("b/", [](FakeCatalog& c, const std::atomic<bool>&) { c.made += 100; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const int made = shelf.Take("a/").made;  // the job is over once this returns...
    EXPECT_FALSE(shelf.Busy("a/"));
    EXPECT_LT(made, 1000);  // ...stopped part way, not run to its end
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(shelf.Take("a/").made, made);
    EXPECT_EQ(shelf.Take("b/").made, 100);
    // Done jobs leave room for the next.
    EXPECT_TRUE(shelf.RunInBackground("a/", [](FakeCatalog& c, const std::atomic<bool>&) { c.made = -1; }));
    while (shelf.Busy("a/")) std::this_thread::yield();
    EXPECT_EQ(shelf.Take("a/").made, -1);
}

TEST(CatalogShelf, AFailedJobLeavesTheCatalogueUsable) {
    CatalogShelf<FakeCatalog> shelf;
    ASSERT_TRUE(shelf.RunInBackground("a/", [](FakeCatalog& c, const std::atomic<bool>&) {
        c.made = 5;
        throw std::runtime_error("out of memory");
    }));
    EXPECT_EQ(shelf.Take("a/").made, 5);
    EXPECT_TRUE(shelf.RunInBackground("a/", [](FakeCatalog& c, const std::atomic<bool>&) { c.made += 1; }));
    EXPECT_EQ(shelf.Take("a/").made, 6);
}

}  // namespace
}  // namespace game::scenes
