// Wiring checks: silent and free when they hold; when they fail, loud in a debug build (log, then
// abort) and logged once per site in a release build, which goes on.
#include "engine/core/check.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"

namespace eng {
namespace {

class CheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousSink_ = log::SetSink([this](const std::string& line) { lines.push_back(line); });
        wasAborting_ = check::AbortsOnFailure();
        check::SetAbortOnFailure(false);
        check::ForgetReportedSites();
    }
    void TearDown() override {
        check::SetAbortOnFailure(wasAborting_);
        log::SetSink(std::move(previousSink_));
    }
    std::vector<std::string> lines;

private:
    log::Sink previousSink_;
    bool wasAborting_ = false;
};

bool FailsHere(int value) { return CC_CHECK(value > 0, "value must be positive, got " + std::to_string(value)); }

TEST_F(CheckTest, AHoldingCheckYieldsTrueWithoutBuildingItsMessage) {
    int built = 0;
    auto message = [&] {
        ++built;
        return std::string("never needed");
    };
    const int before = check::FailureCount();
    EXPECT_TRUE(CC_CHECK(1 + 1 == 2, message()));
    EXPECT_EQ(built, 0);
    EXPECT_EQ(check::FailureCount(), before);
    EXPECT_TRUE(lines.empty());
}

TEST_F(CheckTest, InReleaseAFailedCheckYieldsFalseAndIsLoggedOncePerSite) {
    const int before = check::FailureCount();
    EXPECT_FALSE(FailsHere(-1));
    EXPECT_FALSE(FailsHere(-2));
    EXPECT_FALSE(FailsHere(-3));
    EXPECT_EQ(check::FailureCount(), before + 3) << "every failure counts";
    ASSERT_EQ(lines.size(), 1u) << "but the site is logged once";
    EXPECT_NE(lines[0].find("check_test.cpp:"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("value must be positive, got -1"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("value > 0"), std::string::npos) << "the condition as written: " << lines[0];

    // Another site has its own first report.
    EXPECT_FALSE(CC_CHECK(lines.empty(), "a second site"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("a second site"), std::string::npos);
}

TEST_F(CheckTest, InDebugAFailedCheckLogsWhereAndAborts) {
    check::SetAbortOnFailure(true);
    log::SetSink({});  // the dying child writes to stderr, where the death test reads
    EXPECT_DEATH(FailsHere(-7), "check_test\\.cpp:[0-9]+: value must be positive, got -7");
}

#ifdef NDEBUG
TEST(CheckDefaults, ReleaseBuildsGoOn) { EXPECT_FALSE(check::AbortsOnFailure()); }
#else
TEST(CheckDefaults, DebugBuildsAbort) { EXPECT_TRUE(check::AbortsOnFailure()); }
#endif

}  // namespace
}  // namespace eng
