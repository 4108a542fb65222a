// The scene's contracts: callback order, activity, templates, deferred destruction, scene changes.
#include "engine/scene/scene.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/scene/rigid_body.hpp"
#include "support/headless_harness.hpp"

namespace eng {
namespace {

using Log = std::vector<std::string>;

// Records its callbacks, and runs one sequence that waits a step at a time.
class Recorder : public ComponentOf<Recorder> {
public:
    // The log is borrowed and must outlive the component. A copy made from a template takes the
    // same pointer and name, so it writes to the same log under the same name.
    Recorder(Log* log, std::string name) : name_(std::move(name)), log_(log) {}
    void Awake() override { Add("awake"); }
    void Start() override {
        Add("start");
        StartSequence(Ticks());
    }
    void FixedUpdate() override { Add("fixed"); }
    void Update() override { Add("update"); }
    void OnTriggerEnter(GameObject& other) override { Add("trigger " + other.Name()); }
    void OnDestroy() override { Add("destroy"); }
    void OnApplicationQuit() override { Add("quit"); }

    std::string name_;

private:
    void Add(const std::string& what) { log_->push_back(name_ + " " + what); }
    // Waits before it records, yet its first entry falls in the very step that started it: Start
    // runs ahead of FixedUpdate, and waiting sequences are resumed after FixedUpdate. The loop has
    // no end, so the sequence lasts until its owner is gone.
    Task<> Ticks() {
        for (;;) {
            co_await NextStep();
            Add("seq");
        }
    }
    Log* log_;
};

class SceneTest : public ::testing::Test {
protected:
    Log log;  // outlives the harness: the scene's teardown still records
    test::HeadlessHarness h;
};

TEST_F(SceneTest, CallbacksRunInTheDocumentedOrder) {
    h.Load("Order", [&](Scene& s) {
        s.CreateObject("A").AddComponent<Recorder>(&log, "A");
        s.CreateObject("B").AddComponent<Recorder>(&log, "B");
    });
    // Loading alone wakes the components. Start is held back until the first step.
    EXPECT_EQ(log, (Log{"A awake", "B awake"}));
    log.clear();
    h.RunSteps(1);
    // Each phase goes through all objects before the next phase begins, so B starts before A has
    // its first FixedUpdate.
    EXPECT_EQ(log, (Log{"A start", "B start", "A fixed", "B fixed", "A seq", "B seq", "A update", "B update"}));
    log.clear();
    // Three steps in one frame: every step's work comes before the frame's.
    h.GetEngine().Frame(0.065f);
    // A step lasts 0.02 s, as the clock test further down shows with 50 steps to the second, so
    // 0.065 s holds three steps. Update still comes once, after the last of them, and Start does
    // not come again.
    EXPECT_EQ(log, (Log{"A fixed", "B fixed", "A seq", "B seq", "A fixed", "B fixed", "A seq", "B seq", "A fixed",
                        "B fixed", "A seq", "B seq", "A update", "B update"}));
}

TEST_F(SceneTest, InactiveObjectsAndTheirChildrenGetNoCallbacks) {
    GameObject* parent = nullptr;
    h.Load("Inactive", [&](Scene& s) {
        parent = &s.CreateObject("P");
        parent->SetActive(false);
        s.CreateObject("C", parent).AddComponent<Recorder>(&log, "C");
    });
    // Drops whatever loading recorded, so that the checks below see just what the steps and the
    // activation bring.
    log.clear();
    h.RunSteps(5);
    EXPECT_TRUE(log.empty());
    parent->SetActive(true);
    h.RunSteps(1);
    // Start was waiting for the object to become active and comes with the first step after that,
    // followed by a normal step. No awake is listed, so activation does not bring that callback.
    EXPECT_EQ(log, (Log{"C start", "C fixed", "C seq", "C update"}));
    log.clear();
    parent->SetActive(false);
    h.RunSteps(2);
    EXPECT_TRUE(log.empty()) << "the sequence pauses with its object";
}

TEST_F(SceneTest, DestructionIsDeferredToTheEndOfTheStep) {
    class Killer : public ComponentOf<Killer> {
    public:
        // Takes the address of the test's pointer because the victim does not exist yet when this
        // component is added. Clearing that pointer after the kill makes the later steps do
        // nothing.
        explicit Killer(GameObject** target) : target_(target) {}
        void FixedUpdate() override {
            if (*target_) {
                GetScene().Destroy(**target_);
                // Still there to read until the step ends.
                seenName = (*target_)->Name();
                *target_ = nullptr;
            }
        }
        std::string seenName;
        GameObject** target_;
    };
    GameObject* victim = nullptr;
    Killer* killer = nullptr;
    h.Load("Destroy", [&](Scene& s) {
        // The killer's object is created first, so its FixedUpdate runs ahead of the victim's. The
        // expected log depends on that: the other way round, the victim would record a fixed entry
        // before it was destroyed.
        killer = &s.CreateObject("K").AddComponent<Killer>(&victim);
        victim = &s.CreateObject("V");
        victim->AddComponent<Recorder>(&log, "V");
        s.CreateObject("VChild", victim).AddComponent<Recorder>(&log, "VC");
    });
    log.clear();
    h.RunSteps(1);
    EXPECT_EQ(killer->seenName, "V");
    // Destroyed before their FixedUpdate: no step callbacks, then OnDestroy, children included.
    EXPECT_EQ(log, (Log{"V start", "VC start", "V destroy", "VC destroy"}));
    // After the step neither name can be found, and the one object left in the count is the
    // killer's own.
    EXPECT_EQ(h.GetScene().Find("V"), nullptr);
    EXPECT_EQ(h.GetScene().Find("VChild"), nullptr);
    EXPECT_EQ(h.GetScene().ObjectCount(), 1u);
}

// Follows one template from its creation, which must leave no trace in the scene, to a copy that
// has to take over tag, component and settings while getting the pose passed to Instantiate.
TEST_F(SceneTest, TemplatesCopyComponentsSettingsAndChildren) {
    GameObject* tmpl = nullptr;
    h.Load("Templates", [&](Scene& s) {
        tmpl = &s.CreateTemplate("Coin");
        tmpl->SetTag("Coin");
        tmpl->AddComponent<Recorder>(&log, "T");
        s.CreateObject("unused");
    });
    // A template is not in the scene: no Awake, not found, no callbacks.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(h.GetScene().Find("Coin"), nullptr);
    EXPECT_EQ(h.GetScene().FindTemplate("Coin"), tmpl);

    GameObject& copy = h.GetScene().Instantiate(*tmpl, vec3(1, 2, 3), QuatFromEuler({0, 90, 0}));
    EXPECT_EQ(copy.Tag(), "Coin");
    EXPECT_EQ(copy.Position(), vec3(1, 2, 3));
    EXPECT_NEAR(copy.EulerAngles().y, 90.0f, 1e-3f);
    auto* rec = copy.GetComponent<Recorder>();
    ASSERT_NE(rec, nullptr);
    // The copy must own a separate component. Sharing the template's would tie the state of all
    // copies together.
    EXPECT_NE(rec, tmpl->GetComponent<Recorder>());
    EXPECT_EQ(rec->name_, "T");
    // The single awake comes from the copy, since the log was still empty after the template was
    // built.
    EXPECT_EQ(log, (Log{"T awake"}));
    // The template carries the same tag, so a result of two would mean that templates leak into
    // searches.
    EXPECT_EQ(h.GetScene().FindAllWithTag("Coin").size(), 1u);
}

TEST_F(SceneTest, ChangingSceneEndsEverythingTheOldSceneStartedAtTheEndOfTheFrame) {
    class Changer : public ComponentOf<Changer> {
    public:
        void Update() override {
            GetEngine().LoadScene("Second");
            stillHere = GetEngine().CurrentScene()->Name() == "First";
        }
        bool stillHere = false;
    };
    int released = 0;
    // Counts its own destruction. It lives as a local of an endless coroutine, so the count can
    // rise only when the coroutine itself is destroyed.
    struct Guard {
        int* n;
        ~Guard() { ++*n; }
    };
    class Holder : public ComponentOf<Holder> {
    public:
        explicit Holder(int* n) : n_(n) {}
        void Start() override { StartSequence(Hold(n_)); }
        // Static, with the counter's address as a parameter that the coroutine keeps in its own
        // frame. The guard can therefore write its count without reading the component, whatever
        // order the two are destroyed in.
        static Task<> Hold(int* n) {
            Guard g{n};
            for (;;) co_await WaitSeconds(1.0f);
        }
        int* n_;
    };
    Changer* changer = nullptr;
    // Registered under its name before the first scene runs, because the component asks for it by
    // that name from inside Update.
    h.GetEngine().RegisterScene("Second", [&](Scene& s) { s.CreateObject("Fresh"); });
    h.Load("First", [&](Scene& s) {
        s.CreateObject("H").AddComponent<Holder>(&released);
        changer = &s.CreateObject("C").AddComponent<Changer>();
    });
    // One step is enough: the holder starts its sequence, the component then asks for the second
    // scene in Update, and the change is carried out before this call returns.
    h.RunSteps(1);
    EXPECT_EQ(h.GetScene().Name(), "Second");
    EXPECT_EQ(released, 1) << "the old scene's sequences ended, their locals destroyed";
    EXPECT_NE(h.GetScene().Find("Fresh"), nullptr);
}

TEST_F(SceneTest, QuitReachesEveryComponentOnce) {
    h.Load("Quit", [&](Scene& s) { s.CreateObject("A").AddComponent<Recorder>(&log, "A"); });
    h.RunSteps(1);
    log.clear();
    h.GetEngine().Quit();
    // The second call must not reach the components again; the log below would show it as another
    // entry.
    h.GetEngine().Quit();
    EXPECT_EQ(log, (Log{"A quit"}));
}

TEST_F(SceneTest, TheAccumulatorRunsStepsForGameTimeAndHonoursTheTimeScale) {
    h.Load("Clock", [](Scene&) {});
    h.RunFrames(60);  // one second at 60 fps
    // Sixty frames of 1/60 s make one second of game time, which is 50 steps of 0.02 s.
    EXPECT_EQ(h.Clock().step, 50u);
    h.GetEngine().GetClock().timeScale = 0.5f;
    h.RunFrames(60);
    // At half speed the same real second holds 0.5 s of game time, 25 more steps: 50 + 25 = 75.
    EXPECT_EQ(h.Clock().step, 75u);
    h.GetEngine().GetClock().timeScale = 1.0f;
    // A very slow frame is clamped instead of running seconds of steps at once.
    h.GetEngine().Frame(5.0f);
    // Five seconds would be 250 steps at full speed; the clock's limit for one frame cuts that
    // off.
    EXPECT_EQ(h.Clock().step, 75u + static_cast<uint64_t>(h.Clock().maxStepsPerFrame));
    // Real time is neither scaled nor clamped: 1 + 1 + 5 seconds.
    EXPECT_NEAR(h.Clock().realTime, 7.0, 1e-6);
}

// Physics through the scene: triggers reach components once per entry, destroying inside the
// handler is safe, and kinematic moves push what they meet.
class TriggerCounter : public ComponentOf<TriggerCounter> {
public:
    void OnTriggerEnter(GameObject& other) override {
        ++entries;
        if (destroyOther) GetScene().Destroy(other);
    }
    int entries = 0;
    bool destroyOther = false;
};

// Gives an object a body with the chosen type, shape and trigger flag, leaving the other settings
// at their defaults. The reference returned lets a test steer the body with MovePosition.
RigidBody& AddBody(GameObject& o, phys::BodyType type, phys::ShapePtr shape, bool trigger = false) {
    phys::BodyDesc d;
    d.type = type;
    d.shape = std::move(shape);
    d.isTrigger = trigger;
    return o.AddComponent<RigidBody>(d);
}

TEST_F(SceneTest, TriggerEntriesReachComponentsAndMayDestroyTheEnteringBody) {
    TriggerCounter* counter = nullptr;
    h.GetEngine().SetGravity({0, -20, 0});
    h.Load("Trigger", [&](Scene& s) {
        GameObject& pocket = s.CreateObject("Pocket");
        pocket.SetPosition({0, 0, 0});
        AddBody(pocket, phys::BodyType::Static, phys::Shape::MakeBox({2, 0.5f, 2}), true);
        counter = &pocket.AddComponent<TriggerCounter>();
        counter->destroyOther = true;
        for (int i = 0; i < 5; ++i) {
            GameObject& ball = s.CreateObject("Ball" + std::to_string(i));
            // Spaced 0.5 apart in x, from -1 to 1, with a radius of 0.1, so the balls do not touch
            // and all fall inside the pocket's half width of 2. Heights from 2.0 to 3.2 spread
            // their arrivals over several steps.
            ball.SetPosition({0.5f * static_cast<float>(i) - 1.0f, 2.0f + 0.3f * static_cast<float>(i), 0});
            AddBody(ball, phys::BodyType::Dynamic, phys::Shape::MakeSphere(0.1f));
        }
    });
    // Two seconds of game time. The highest ball has about 2.6 units to fall to the pocket's top,
    // which takes roughly half a second at 20 units per second squared.
    h.RunSteps(100);
    EXPECT_EQ(counter->entries, 5);
    EXPECT_EQ(h.GetScene().ObjectCount(), 1u);
    // The bodies must leave the scene's body list together with their objects; the pocket's own is
    // what remains.
    EXPECT_EQ(h.GetScene().Bodies().size(), 1u);
}

TEST_F(SceneTest, KinematicMovesPushRestingBodies) {
    GameObject* box = nullptr;
    RigidBody* plate = nullptr;
    h.GetEngine().SetGravity({0, -20, 0});
    h.Load("Push", [&](Scene& s) {
        GameObject& floor = s.CreateObject("Floor");
        floor.SetPosition({0, -0.5f, 0});
        AddBody(floor, phys::BodyType::Static, phys::Shape::MakeBox({10, 0.5f, 10}));
        GameObject& p = s.CreateObject("Plate");
        p.SetPosition({0, 0.25f, -2});
        plate = &AddBody(p, phys::BodyType::Kinematic, phys::Shape::MakeBox({1, 0.25f, 0.25f}));
        box = &s.CreateObject("Box");
        // The floor's top lies at y = 0 and the box is 0.2 in half height, so it starts at rest on
        // the floor instead of dropping.
        box->SetPosition({0, 0.2f, 0});
        AddBody(*box, phys::BodyType::Dynamic, phys::Shape::MakeBox({0.2f, 0.2f, 0.2f}));
    });
    h.RunSteps(30);
    const float startZ = box->Position().z;
    for (int i = 1; i <= 100; ++i) {
        // Moves 0.03 per step, from z = -2 to z = 1. The plate's front face starts at -1.75 and
        // the back of the box is near -0.2, so they meet after about 52 steps and the rest of the
        // way is pushing.
        plate->MovePosition({0, 0.25f, -2.0f + 0.03f * static_cast<float>(i)});
        h.RunSteps(1);
    }
    EXPECT_NEAR(plate->Object().Position().z, 1.0f, 1e-4f);
    EXPECT_GT(box->Position().z, startZ + 0.5f) << "the plate pushed the box ahead of it";
}

// World matrices are kept between changes; every way a transform changes must reach the cached
// matrices of the object and everything below it.
TEST(SceneTransforms, CachedWorldMatricesFollowEveryChangeAboveThem) {
    test::HeadlessHarness h;
    h.GetEngine().SetGravity({0, -10, 0});
    GameObject *top = nullptr, *middle = nullptr, *leaf = nullptr, *other = nullptr, *faller = nullptr;
    h.Load("Chain", [&](Scene& s) {
        top = &s.CreateObject("Top");
        middle = &s.CreateObject("Middle", top);
        leaf = &s.CreateObject("Leaf", middle);
        other = &s.CreateObject("Other");
        faller = &s.CreateObject("Faller");
        faller->SetPosition({0, 5, 0});
        phys::BodyDesc d;
        d.shape = phys::Shape::MakeSphere(0.2f);
        faller->AddComponent<RigidBody>(d);
        top->SetLocalPosition({1, 2, 3});
        middle->SetLocalEulerAngles({0, 90, 0});
        leaf->SetLocalPosition({0, 0, 2});
        other->SetLocalScale({2, 2, 2});
    });
    // The matrix from the locals alone, the way it was made before anything was kept.
    std::function<mat4(const GameObject&)> fresh = [&](const GameObject& o) {
        const mat4 local = ComposeTRS(o.LocalPosition(), o.LocalRotation(), o.LocalScale());
        return o.Parent() ? fresh(*o.Parent()) * local : local;
    };
    auto expectMatches = [&](const char* what) {
        // Checks all five objects after each change, so a matrix that should have stayed as it was
        // is covered as well as those that had to move.
        for (const GameObject* o : {top, middle, leaf, other, faller}) {
            const mat4 got = o->WorldMatrix();
            const mat4 want = fresh(*o);
            for (int c = 0; c < 4; ++c)
                for (int r = 0; r < 4; ++r) ASSERT_NEAR(got[c][r], want[c][r], 1e-4f) << what << ": " << o->Name();
        }
    };
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes add up, each starting from the hierarchy the last one left. SetParent keeps the
    // world pose unless it is given false, in which case the locals stay and the world pose
    // changes. In the last two steps physics moves the body without any call to a setter, and the
    // objects hung below it must still follow.
    const Change changes[] = {
        {"nothing", [] {}},
        {"the top moves", [&] { top->SetLocalPosition({-4, 0, 1}); }},
        {"the top turns", [&] { top->SetLocalEulerAngles({30, 0, 10}); }},
        {"the top grows", [&] { top->SetLocalScale({1, 3, 1}); }},
        {"the middle is placed in world space", [&] { middle->SetPosition({5, 5, 5}); }},
        {"the middle is turned in world space", [&] { middle->SetEulerAngles({0, 0, 45}); }},
        {"the leaf moves to a scaled parent, keeping its world pose", [&] { leaf->SetParent(other); }},
        {"the leaf's new parent moves", [&] { other->SetLocalPosition({0, 1, 0}); }},
        {"the leaf moves back, taking its locals along", [&] { leaf->SetParent(middle, false); }},
        {"the middle becomes a root", [&] { middle->SetParent(nullptr); }},
        {"the top is placed under a falling body", [&] { top->SetParent(faller); }},
        {"the body falls for a while", [&] { h.RunSteps(10); }},
        {"and keeps falling", [&] { h.RunSteps(5); }},
    };
    for (const Change& change : changes) {
        expectMatches("before");  // read first, so what is checked next comes from a kept matrix
        change.apply();
        expectMatches(change.what);
    }
    // Fifteen steps are 0.3 s, a fall of about 0.45 at 10 units per second squared. Without this
    // check the falling steps could pass with nothing moving.
    EXPECT_LT(faller->Position().y, 4.8f) << "the body did move";
}

TEST(SceneDeterminism, TheSameSeedGivesBitIdenticalBodiesAfterAThousandSteps) {
    // Builds a whole engine from the seed and throws it away again, so two runs share no state.
    // The objects die with the harness, which is why the positions are copied out as plain floats
    // before returning.
    auto run = [](uint64_t seed) {
        test::HeadlessHarness h(seed);
        h.GetEngine().SetGravity({0, -20, 0});
        std::vector<GameObject*> coins;
        h.Load("Pile", [&](Scene& s) {
            GameObject& floor = s.CreateObject("Floor");
            floor.SetPosition({0, -0.5f, 0});
            AddBody(floor, phys::BodyType::Static, phys::Shape::MakeBox({3, 0.5f, 3}));
            Random& rng = s.GetEngine().Rng();
            for (int i = 0; i < 60; ++i) {
                GameObject& c = s.CreateObject("Coin");
                // The order of the random draws is part of the result. Inside braces the language
                // evaluates x before z; as ordinary function arguments the two draws could come in
                // either order.
                c.SetPosition({rng.Range(-1.0f, 1.0f), 0.5f + 0.12f * static_cast<float>(i), rng.Range(-1.0f, 1.0f)});
                c.SetEulerAngles({rng.Range(0.0f, 30.0f), 0, 0});
                AddBody(c, phys::BodyType::Dynamic, phys::Shape::MakeCylinder(0.28f, 0.05f));
                coins.push_back(&c);
            }
        });
        h.RunSteps(1000);
        std::vector<float> state;
        for (GameObject* c : coins) {
            const vec3 p = c->Position();
            state.insert(state.end(), {p.x, p.y, p.z});
        }
        return state;
    };
    const auto a = run(5);
    const auto b = run(5);
    ASSERT_EQ(a.size(), b.size());
    // Compares bits, not values: even 0.0 against -0.0 would count as a difference. The sizes are
    // asserted first, so the comparison cannot read past the end of the second list.
    EXPECT_EQ(0, std::memcmp(a.data(), b.data(), a.size() * sizeof(float)));
    // Another seed must lead elsewhere; otherwise equal results would say nothing about the seed.
    EXPECT_NE(a, run(6));
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

TEST(SceneKinematics, AKinematicChildFollowsItsMovingParentAndPushes) {
    test::HeadlessHarness h;
    h.GetEngine().SetGravity({0, -20, 0});
    RigidBody* carrier = nullptr;
    GameObject* paddle = nullptr;
    GameObject* box = nullptr;
    h.Load("Carry", [&](Scene& s) {
        GameObject& floor = s.CreateObject("Floor");
        floor.SetPosition({0, -0.5f, 0});
        AddBody(floor, phys::BodyType::Static, phys::Shape::MakeBox({10, 0.5f, 10}));
        GameObject& c = s.CreateObject("Carrier");
        c.SetPosition({0, 2, -3});
        carrier = &AddBody(c, phys::BodyType::Kinematic, phys::Shape::MakeBox({0.2f, 0.2f, 0.2f}));
        paddle = &s.CreateObject("Paddle", &c);
        // The centre comes to 2 - 1.75 = 0.25, which is the paddle's half height, so its lower
        // edge meets the floor's top at y = 0. The carrier's own underside is at 1.8, far above
        // the box, so only the paddle can touch it.
        paddle->SetLocalPosition({0, -1.75f, 0});  // reaches down to the floor
        AddBody(*paddle, phys::BodyType::Kinematic, phys::Shape::MakeBox({1, 0.25f, 0.1f}));
        box = &s.CreateObject("Box");
        box->SetPosition({0, 0.2f, 0});
        AddBody(*box, phys::BodyType::Dynamic, phys::Shape::MakeBox({0.2f, 0.2f, 0.2f}));
    });
    h.RunSteps(20);
    const float boxStart = box->Position().z;
    for (int i = 1; i <= 120; ++i) {
        // Only the parent is given a target. The paddle is moved by nothing in this test except
        // the hierarchy, and the carrier covers 0.04 per step, from z = -3 to 1.8.
        carrier->MovePosition({0, 2, -3.0f + 0.04f * static_cast<float>(i)});
        h.RunSteps(1);
        // The child keeps its place under the parent (a step behind at most).
        ASSERT_NEAR(paddle->Position().z, carrier->Object().Position().z, 0.041f) << "step " << i;
        // A kinematic body that lost its parent's motion, or wrote a stale world pose back, would
        // show up as a drift in the local offset.
        ASSERT_NEAR(paddle->LocalPosition().y, -1.75f, 1e-4f);
    }
    EXPECT_GT(box->Position().z, boxStart + 1.0f) << "the child swept the box along";
}

TEST(SceneKinematics, BodiesMovedByCodeAreDrawnBetweenTheirSteps) {
    test::HeadlessHarness h;
    GameObject* plate = nullptr;
    h.Load("Slide", [&](Scene& s) {
        plate = &s.CreateObject("Plate");
        AddBody(*plate, phys::BodyType::Kinematic, phys::Shape::MakeBox({1, 0.1f, 1}));
    });
    for (int i = 1; i <= 5; ++i) {
        // Places the object directly instead of calling MovePosition on its body. The step that
        // follows each placement must still record where the body was before.
        plate->SetPosition({0, 0, 0.1f * static_cast<float>(i)});
        h.RunSteps(1);
    }
    // The last placement goes from 0.4 to 0.5, so those are the two ends a frame between the steps
    // would blend.
    EXPECT_NEAR(plate->Body()->PreviousPosition().z, 0.4f, 1e-5f);
    EXPECT_NEAR(plate->Position().z, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace eng
