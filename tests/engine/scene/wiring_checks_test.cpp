// Scene calls that only a wiring mistake makes: each is refused, leaves the scene as it was, and
// is reported by a check (seen here with the release behaviour, which logs and goes on).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/check.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/rigid_body.hpp"
#include "engine/scene/scene.hpp"
#include "support/headless_harness.hpp"

namespace eng {
namespace {

// Puts a headless scene through three misuses: destroying a template, making a parenting loop and
// adding a rigid body without a shape. Each must raise the failure count by one and leave the
// scene as it was. SetUp collects log lines and turns aborting off, so that a failed check returns
// to the test, and TearDown restores both settings. The failure count is read before the misuse
// and compared as a difference, because it is not reset between tests.
class WiringChecksTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousSink_ = log::SetSink([this](const std::string& line) { lines.push_back(line); });
        wasAborting_ = check::AbortsOnFailure();
        check::SetAbortOnFailure(false);
        // A site that already reported in an earlier test could stay quiet here, and Logged would
        // then miss the message it looks for.
        check::ForgetReportedSites();
    }
    void TearDown() override {
        check::SetAbortOnFailure(wasAborting_);
        // The sink captures this fixture, so it has to be replaced before the fixture and its
        // lines are destroyed.
        log::SetSink(std::move(previousSink_));
    }
    bool Logged(const std::string& what) const {
        for (const std::string& l : lines)
            if (l.find(what) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
    test::HeadlessHarness h;

private:
    log::Sink previousSink_;
    bool wasAborting_ = false;
};

TEST_F(WiringChecksTest, DestroyingATemplateIsRefused) {
    GameObject* tmpl = nullptr;
    h.Load("Templates", [&](Scene& s) { tmpl = &s.CreateTemplate("Coin"); });
    const int before = check::FailureCount();
    h.GetScene().Destroy(*tmpl);
    // Destruction is carried out later, not inside Destroy, so a step has to pass before the
    // lookup proves anything.
    h.RunSteps(1);
    EXPECT_EQ(h.GetScene().FindTemplate("Coin"), tmpl);
    EXPECT_FALSE(tmpl->IsDestroyed());
    EXPECT_EQ(h.GetScene().Instantiate(*tmpl).Name(), "Coin") << "copies can still be made";
    EXPECT_EQ(check::FailureCount(), before + 1);
    EXPECT_TRUE(Logged("a template was destroyed: Coin"));
}

TEST_F(WiringChecksTest, AHierarchyLoopIsRefused) {
    GameObject *a = nullptr, *b = nullptr, *c = nullptr;
    h.Load("Loops", [&](Scene& s) {
        a = &s.CreateObject("A");
        b = &s.CreateObject("B", a);
        c = &s.CreateObject("C", b);
    });
    struct Case {
        GameObject* child;
        GameObject* parent;
    };
    // The chain is C under B under A. The cases cover an object under itself, under its child,
    // under its grandchild, and a loop that starts below the root.
    for (const Case& k : {Case{a, a}, Case{a, b}, Case{a, c}, Case{b, c}}) {
        const int before = check::FailureCount();
        k.child->SetParent(k.parent);
        EXPECT_EQ(check::FailureCount(), before + 1) << k.child->Name() << " under " << k.parent->Name();
        EXPECT_EQ(a->Parent(), nullptr);
        EXPECT_EQ(b->Parent(), a);
        EXPECT_EQ(c->Parent(), b);
    }
    EXPECT_TRUE(Logged("its own descendant: A")) << "the first refusal is logged";
    // Moving down the other way is fine.
    const int before = check::FailureCount();
    // A is not below C, so skipping over B makes no loop.
    c->SetParent(a);
    EXPECT_EQ(c->Parent(), a);
    EXPECT_EQ(check::FailureCount(), before);
}

TEST_F(WiringChecksTest, ARigidBodyWithoutAShapeMakesNoBody) {
    RigidBody* body = nullptr;
    const int before = check::FailureCount();
    h.Load("NoShape", [&](Scene& s) { body = &s.CreateObject("Shapeless").AddComponent<RigidBody>(phys::BodyDesc{}); });
    EXPECT_FALSE(body->HasBody());
    EXPECT_EQ(check::FailureCount(), before + 1);
    EXPECT_TRUE(Logged("a rigid body without a shape on Shapeless"));
    // Further steps must not create the body late.
    h.RunSteps(2);
    EXPECT_FALSE(body->HasBody());
}

}  // namespace
}  // namespace eng
