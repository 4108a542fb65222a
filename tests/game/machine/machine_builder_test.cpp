// The generic machine builder: small descriptions that must build into the objects, bodies,
// pictures and wiring they describe, and faulty ones that must stop with a message naming the
// machine and the fault.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/render/mesh_gen.hpp"
#include "engine/render/null_renderer.hpp"
#include "engine/scene/renderers.hpp"
#include "engine/scene/rigid_body.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/machine/machine_builder.hpp"

namespace game::machine {
namespace {

using eng::vec3;

// Two behaviours that refer to each other, as the game's components do.
class Lamp : public eng::ComponentOf<Lamp> {
public:
    // LampOn gives each lamp its own value, so a test that follows a link can tell from the number
    // that it reached the intended component.
    float brightness = 0.0f;
};
// The two pointers are filled by attachment links and not on construction, because the objects
// they point to may be built later than this one. Start only leaves a mark, so a test can tell a
// started component from one that is merely wired.
class Switch : public eng::ComponentOf<Switch> {
public:
    // Null until the link runs. A Switch whose attachment had no working link would fail the null
    // check in the wiring case.
    Lamp* lamp = nullptr;
    eng::GameObject* holder = nullptr;
    bool startedActive = false;
    void Start() override { startedActive = true; }
};

// Only red varies: the checks read color.x back from the built renderer to see that the
// description's material arrived.
eng::render::Material Paint(float red) {
    eng::render::Material m;
    m.color = eng::vec4(red, 0.2f, 0.3f, 1.0f);
    return m;
}

// What size means depends on the part's shape. A box takes full extents, a cylinder takes x as
// radius and y as full height, a sphere takes x as radius, and a screen part takes x and y as its
// rectangle. Fields not set here keep the defaults of PartDesc, so each case spells out only what
// it tests.
PartDesc Part(const std::string& name, PartKind kind, vec3 center = vec3(0.0f), vec3 size = vec3(1.0f)) {
    PartDesc p;
    p.name = name;
    p.kind = kind;
    p.center = center;
    p.size = size;
    return p;
}

// The brightness is captured by value because the function runs later, inside BuildMachine, when
// this call's arguments are gone. The last member is an empty link, which the builder must pass
// over: calling an empty std::function throws.
AttachmentDesc LampOn(const std::string& object, float brightness) {
    return {object, [brightness](eng::GameObject& o) { o.AddComponent<Lamp>().brightness = brightness; }, {}};
}

// The work is split in two: the first function only adds the Switch, the second looks up the lamp
// once the other parts and components exist. The link can use GetComponent<Switch>() without a
// null check because its own first half has added it. A wrong lamp name surfaces when the link
// runs, not when the part list is checked.
AttachmentDesc SwitchFor(const std::string& object, const std::string& lamp) {
    return {object, [](eng::GameObject& o) { o.AddComponent<Switch>(); },
            [lamp](eng::GameObject& o, const Resolver& names) { o.GetComponent<Switch>()->lamp = &names.Get<Lamp>(lamp); }};
}

class MachineBuilderTest : public ::testing::Test {
public:
    // Besides the test framework's own call before each test, the table-driven tests call this
    // again for every case. The new engine is made before the assignment destroys the old one, so
    // both use the same renderer for a moment. Pointers and references into the previous scene are
    // dead afterwards.
    void SetUp() override {
        eng::EngineConfig config;
        config.makeWorld = [] { return eng::phys::CreateBulletWorld(); };
        config.renderer = &renderer;  // so meshes get ids and their sharing shows
        engine = std::make_unique<eng::Engine>(std::move(config));
        // The layer must be known before a machine is built, since a part that names an undefined
        // layer is a fault. The ball in the kinds case uses this one.
        engine->Layers().Define("Balls");
        // The scene's setup function makes nothing, so the order and number of objects seen by the
        // tests come from the machine alone.
        engine->RegisterScene("Empty", [](eng::Scene&) {});
        engine->LoadScene("Empty");
    }
    eng::Scene& Scene() { return *engine->CurrentScene(); }
    // Looks up the scene's object name, which may differ from the part name that BuiltMachine
    // uses. Throwing makes a missing object fail the test with its name, where a null reference
    // would crash the whole run. Templates are not found this way.
    eng::GameObject& Find(const char* name) {
        eng::GameObject* o = Scene().Find(name);
        if (!o) throw std::runtime_error(std::string("not in the scene: ") + name);
        return *o;
    }

    eng::render::NullRenderer renderer;  // declared before the engine, so it outlives it
    std::unique_ptr<eng::Engine> engine;
};

// The description is a function so that it is made only when its turn comes, after the fresh
// engine is up. The check gets the fixture for lookups by object name and the built machine for
// lookups by part name.
struct BuildCase {
    const char* what;
    std::function<MachineDesc()> describe;
    std::function<void(MachineBuilderTest& t, const BuiltMachine& built)> check;
};

std::vector<BuildCase> BuildCases() {
    std::vector<BuildCase> cases;

    cases.push_back({"children sit in their parent's frame and alike parts share an object name",
                     [] {
                         MachineDesc d{"hopper", {}, {}};
                         // The base is both moved and turned, so a child placed by plain addition
                         // would show. PostLeft at local (1, 0.5, 0) would then land at (1, 2.5,
                         // -1); with the turn applied it lands at (0, 2.5, -2).
                         PartDesc base = Part("Base", PartKind::Anchor, vec3(0.0f, 2.0f, -1.0f));
                         base.tiltDegrees = vec3(0.0f, 90.0f, 0.0f);
                         d.parts.push_back(base);
                         // Runs twice: side -1 makes PostRight and side 1 makes PostLeft, mirrored
                         // about the base's middle.
                         for (int side = -1; side <= 1; side += 2) {
                             PartDesc post = Part(side < 0 ? "PostRight" : "PostLeft", PartKind::Decoration,
                                                  vec3(static_cast<float>(side), 0.5f, 0.0f), vec3(0.2f, 1.0f, 0.2f));
                             // Part names must be unique within a machine, object names need not
                             // be. Both posts are called "Post" in the scene while parents and
                             // lookups keep using the part names.
                             post.objectName = "Post";
                             post.parent = "Base";
                             post.look = Paint(1.0f);
                             d.parts.push_back(post);
                         }
                         return d;
                     },
                     [](MachineBuilderTest& t, const BuiltMachine& built) {
                         eng::GameObject& base = t.Find("Base");
                         // An ASSERT returns only from this lambda. The loop in the test body goes
                         // on, so one failing case does not hide the others.
                         ASSERT_EQ(base.Children().size(), 2u);
                         // Looked up by part name, as the scene holds two objects called "Post"
                         // and a search by that name could not say which side it found.
                         eng::GameObject& left = built.Object("PostLeft");
                         EXPECT_EQ(left.Name(), "Post");
                         EXPECT_EQ(left.Parent(), &base);
                         // The base turns a quarter about y: its local +x is world -z.
                         EXPECT_NEAR(left.Position().x, 0.0f, 1e-5f);
                         EXPECT_NEAR(left.Position().y, 2.5f, 1e-5f);
                         EXPECT_NEAR(left.Position().z, -2.0f, 1e-5f);
                         EXPECT_EQ(left.Body(), nullptr) << "a decoration has no collider";
                         auto* look = left.GetComponent<eng::MeshRenderer>();
                         ASSERT_NE(look, nullptr);
                         EXPECT_EQ(look->material.color.x, 1.0f);
                         // Same shape, same size: one mesh for both.
                         EXPECT_NE(look->mesh, 0u);
                         // Equal ids alone would also hold if neither part had a mesh, which is
                         // why the check for a nonzero id comes first.
                         EXPECT_EQ(look->mesh, built.Object("PostRight").GetComponent<eng::MeshRenderer>()->mesh);
                         EXPECT_EQ(base.GetComponent<eng::MeshRenderer>(), nullptr) << "an anchor is not drawn";
                     }});

    cases.push_back({"each kind gets its body and each shape its collider",
                     [] {
                         MachineDesc d{"kinds", {}, {}};
                         // The centre lies half the height below zero, so the floor's top face is
                         // at y = 0.
                         PartDesc floor = Part("Floor", PartKind::Solid, vec3(0.0f, -0.5f, 0.0f), vec3(8.0f, 1.0f, 4.0f));
                         floor.look = Paint(0.5f);
                         floor.friction = 0.1f;
                         d.parts.push_back(floor);
                         // The cylinder has no use for z, so it is left at 0. Radius 0.7 passes
                         // through unchanged while the height 0.4 is halved to 0.2 for the
                         // collider.
                         PartDesc reel = Part("Reel", PartKind::Kinematic, vec3(0.0f, 2.0f, 0.0f), vec3(0.7f, 0.4f, 0.0f));
                         reel.shape = PartShape::Cylinder;
                         reel.look = Paint(0.6f);
                         d.parts.push_back(reel);
                         // The 0.3 is the radius itself and not a diameter: the check expects 0.3,
                         // where a box of this size would get half extents of 0.15.
                         PartDesc ball = Part("Ball", PartKind::Dynamic, vec3(1.0f, 3.0f, 0.0f), vec3(0.3f));
                         ball.shape = PartShape::Sphere;
                         ball.layer = "Balls";
                         ball.tag = "Ball";
                         // The numbers from here on all differ from one another, so a value copied
                         // into the wrong field of the body shows up in the checks.
                         ball.mass = 5.0f;
                         ball.bounciness = 0.2f;
                         ball.linearDrag = 15.0f;
                         ball.maxAngularVelocity = 50.0f;
                         ball.centerOfMass = vec3(0.0f, -0.1f, 0.0f);
                         ball.continuous = true;
                         d.parts.push_back(ball);
                         // Given no look, so the check can also ask that nothing draws it.
                         d.parts.push_back(Part("Pocket", PartKind::Trigger, vec3(0.0f, -2.0f, 0.0f), vec3(2.0f, 0.5f, 2.0f)));
                         return d;
                     },
                     [](MachineBuilderTest& t, const BuiltMachine&) {
                         const eng::RigidBody* floor = t.Find("Floor").Body();
                         ASSERT_NE(floor, nullptr);
                         // The component and its description can exist without a body in the
                         // physics world, as the template case shows, so the body is asked for
                         // separately.
                         EXPECT_TRUE(floor->HasBody());
                         EXPECT_EQ(floor->desc.type, eng::phys::BodyType::Static);
                         EXPECT_EQ(floor->desc.shape->kind, eng::phys::Shape::Kind::Box);
                         EXPECT_EQ(floor->desc.shape->halfExtents, vec3(4.0f, 0.5f, 2.0f)) << "size is full extents";
                         EXPECT_FLOAT_EQ(floor->desc.friction, 0.1f);
                         EXPECT_NE(t.Find("Floor").GetComponent<eng::MeshRenderer>(), nullptr);

                         const eng::RigidBody* reel = t.Find("Reel").Body();
                         ASSERT_NE(reel, nullptr);
                         EXPECT_EQ(reel->desc.type, eng::phys::BodyType::Kinematic);
                         EXPECT_EQ(reel->desc.shape->kind, eng::phys::Shape::Kind::Cylinder);
                         EXPECT_FLOAT_EQ(reel->desc.shape->radius, 0.7f);
                         EXPECT_FLOAT_EQ(reel->desc.shape->halfHeight, 0.2f) << "size.y is the full height";

                         eng::GameObject& ballObject = t.Find("Ball");
                         const eng::RigidBody* ball = ballObject.Body();
                         ASSERT_NE(ball, nullptr);
                         EXPECT_EQ(ball->desc.type, eng::phys::BodyType::Dynamic);
                         EXPECT_EQ(ball->desc.shape->kind, eng::phys::Shape::Kind::Sphere);
                         EXPECT_FLOAT_EQ(ball->desc.shape->radius, 0.3f);
                         EXPECT_FLOAT_EQ(ball->Mass(), 5.0f);
                         EXPECT_FLOAT_EQ(ball->Drag(), 15.0f);
                         EXPECT_FLOAT_EQ(ball->desc.bounciness, 0.2f);
                         EXPECT_FLOAT_EQ(ball->desc.maxAngularVelocity, 50.0f);
                         EXPECT_EQ(ball->desc.centerOfMass, vec3(0.0f, -0.1f, 0.0f));
                         EXPECT_TRUE(ball->desc.continuous);
                         EXPECT_EQ(ballObject.Tag(), "Ball");
                         // The name is turned into its index once, then compared in two places: on
                         // the game object and on the body in the physics world. Setting the
                         // object's layer only after the body is made could satisfy the first and
                         // miss the second.
                         const int balls = t.engine->Layers().NameToLayer("Balls");
                         EXPECT_EQ(ballObject.Layer(), balls);
                         EXPECT_EQ(t.Scene().Physics().GetLayer(ball->Id()), balls) << "the body is made on its layer";

                         const eng::RigidBody* pocket = t.Find("Pocket").Body();
                         ASSERT_NE(pocket, nullptr);
                         // A trigger has the same static type as a solid part; this flag is what
                         // tells the two apart.
                         EXPECT_TRUE(pocket->desc.isTrigger);
                         EXPECT_EQ(pocket->desc.type, eng::phys::BodyType::Static);
                         EXPECT_EQ(t.Find("Pocket").GetComponent<eng::MeshRenderer>(), nullptr);
                     }});

    cases.push_back({"custom colliders and meshes, coins, rounded boxes and templates",
                     [] {
                         MachineDesc d{"custom", {}, {}};
                         PartDesc frame = Part("Frame", PartKind::Kinematic, vec3(0.0f, 1.0f, 0.0f));
                         frame.shape = PartShape::Custom;
                         const eng::phys::ShapePtr wall = eng::phys::Shape::MakeBox(vec3(0.05f, 0.2f, 0.5f));
                         // Two walls share one box shape and differ only in their offset. Each is
                         // 0.1 thick, so with centres at x -0.5 and 0.5 they cover -0.55 to -0.45
                         // and 0.45 to 0.55, leaving the middle open.
                         frame.customShape = eng::phys::Shape::MakeCompound({{wall, vec3(-0.5f, 0.0f, 0.0f)}, {wall, vec3(0.5f, 0.0f, 0.0f)}});
                         frame.look = Paint(0.9f);
                         frame.mesh = PartMesh::Custom;
                         // The key is the mesh's identity in the engine's cache. Two parts with
                         // the same key get the same mesh, so different geometry needs a different
                         // key.
                         frame.meshKey = "test.frame";
                         frame.makeMesh = [] { return eng::render::mesh::Box(vec3(1.0f, 0.4f, 1.0f)); };
                         d.parts.push_back(frame);
                         PartDesc plate = Part("Plate", PartKind::Solid, vec3(0.0f), vec3(2.0f, 0.2f, 1.0f));
                         plate.look = Paint(0.1f);
                         plate.mesh = PartMesh::RoundedBox;
                         // The plate is 0.2 thick, so a radius of 0.05 stays under half its
                         // thinnest side and leaves a flat band between the rounded edges.
                         plate.cornerRadius = 0.05f;
                         d.parts.push_back(plate);
                         PartDesc coin = Part("Coin", PartKind::Dynamic, vec3(0.0f), vec3(0.28f, 0.1f, 0.0f));
                         coin.shape = PartShape::Cylinder;
                         coin.mesh = PartMesh::Coin;
                         coin.look = Paint(1.0f);
                         coin.instanced = true;
                         coin.tag = "Coin";
                         // A template is built with its components but kept out of play, so copies
                         // can be made from it. It must have no parent; the fault cases cover
                         // that.
                         coin.isTemplate = true;
                         d.parts.push_back(coin);
                         return d;
                     },
                     [](MachineBuilderTest& t, const BuiltMachine& built) {
                         const eng::RigidBody* frame = t.Find("Frame").Body();
                         ASSERT_NE(frame, nullptr);
                         EXPECT_EQ(frame->desc.shape->kind, eng::phys::Shape::Kind::Compound);
                         const eng::render::MeshId frameMesh = t.Find("Frame").GetComponent<eng::MeshRenderer>()->mesh;
                         EXPECT_NE(frameMesh, 0u);
                         // The fallback maker returns 0 and would run only if the key were absent.
                         // As frameMesh was just shown to be nonzero, equality proves that the
                         // builder stored its mesh under this key.
                         EXPECT_EQ(t.engine->Meshes().Get("test.frame", [] { return eng::render::MeshId{0}; }), frameMesh)
                             << "custom meshes are shared under their key";
                         EXPECT_NE(t.Find("Plate").GetComponent<eng::MeshRenderer>()->mesh, 0u);

                         EXPECT_EQ(t.Scene().Find("Coin"), nullptr) << "a template is not in play";
                         eng::GameObject* coin = t.Scene().FindTemplate("Coin");
                         ASSERT_NE(coin, nullptr);
                         // The built machine hands out templates by part name too, although an
                         // ordinary search of the scene does not find them.
                         EXPECT_EQ(&built.Object("Coin"), coin);
                         EXPECT_EQ(coin->Tag(), "Coin");
                         ASSERT_NE(coin->Body(), nullptr);
                         EXPECT_FALSE(coin->Body()->HasBody()) << "a template's body waits for its copies";
                         EXPECT_FLOAT_EQ(coin->Body()->desc.shape->halfHeight, 0.05f);
                         EXPECT_TRUE(coin->GetComponent<eng::MeshRenderer>()->instanced);
                         // The copy gets its body at once, with no frame in between, while the
                         // template it came from had none.
                         eng::GameObject& copy = t.Scene().Instantiate(*coin);
                         EXPECT_TRUE(copy.Body()->HasBody());
                     }});

    cases.push_back({"screen parts are rectangles of the canvas",
                     [] {
                         MachineDesc d{"screen", {}, {}};
                         PartDesc area = Part("Area", PartKind::Screen);
                         // Stretching spreads the anchors from (0, 0) to (1, 1), so the rectangle
                         // follows the whole of its parent.
                         area.stretch = true;
                         d.parts.push_back(area);
                         // For a screen part the x and y of the centre become the offset from the
                         // anchor, and the x and y of the size become width and height. The z
                         // values have no place in the rectangle.
                         PartDesc counter = Part("Counter", PartKind::Screen, vec3(0.0f, 110.0f, 0.0f), vec3(400.0f, 100.0f, 0.0f));
                         // A single anchor point: minimum and maximum both become (0.27, 0), so
                         // the rectangle keeps its own size when its parent grows.
                         counter.anchor = eng::vec2(0.27f, 0.0f);
                         counter.parent = "Area";
                         // The scale goes to the object's transform and is not multiplied into the
                         // rectangle, which stays 400 by 100 rather than 480 by 120.
                         counter.scale = vec3(1.2f);
                         d.parts.push_back(counter);
                         return d;
                     },
                     [](MachineBuilderTest& t, const BuiltMachine&) {
                         auto* area = t.Find("Area").GetComponent<eng::ui::UiRect>();
                         ASSERT_NE(area, nullptr);
                         EXPECT_EQ(area->anchorMin, eng::vec2(0.0f));
                         EXPECT_EQ(area->anchorMax, eng::vec2(1.0f));
                         auto* counter = t.Find("Counter").GetComponent<eng::ui::UiRect>();
                         ASSERT_NE(counter, nullptr);
                         EXPECT_EQ(counter->size, eng::vec2(400.0f, 100.0f));
                         EXPECT_EQ(counter->anchoredPosition, eng::vec2(0.0f, 110.0f));
                         EXPECT_EQ(counter->anchorMin, eng::vec2(0.27f, 0.0f));
                         EXPECT_EQ(counter->anchorMax, eng::vec2(0.27f, 0.0f));
                         EXPECT_EQ(t.Find("Counter").LocalScale(), vec3(1.2f));
                         EXPECT_EQ(t.Find("Counter").Body(), nullptr);
                     }});

    cases.push_back({"a link reaches a part and a component written after it",
                     [] {
                         MachineDesc d{"wiring", {}, {}};
                         d.parts.push_back(Part("Button", PartKind::Anchor));
                         d.parts.push_back(Part("Holder", PartKind::Anchor));
                         PartDesc lamp = Part("LampPart", PartKind::Anchor);
                         lamp.objectName = "Lamp";
                         lamp.parent = "Holder";
                         lamp.active = false;
                         d.parts.push_back(lamp);
                         // Names a Lamp that is only added two attachments further down. This
                         // works only if the builder first adds the components of every attachment
                         // and then runs the links.
                         d.attachments.push_back(SwitchFor("Button", "LampPart"));
                         // A link with no component of its own. It relies on the Switch that the
                         // attachment before it put on the same part, and the builder must skip
                         // the empty first function.
                         d.attachments.push_back(
                             {"Button", {}, [](eng::GameObject& o, const Resolver& names) {
                                  o.GetComponent<Switch>()->holder = &names.Object("Holder");
                              }});
                         d.attachments.push_back(LampOn("LampPart", 0.75f));
                         // The part refers to itself, and it is inactive. Being switched off must
                         // not keep a part from getting its components or its links.
                         d.attachments.push_back(SwitchFor("LampPart", "LampPart"));
                         return d;
                     },
                     [](MachineBuilderTest& t, const BuiltMachine& built) {
                         Switch* button = t.Find("Button").GetComponent<Switch>();
                         ASSERT_NE(button, nullptr);
                         ASSERT_NE(button->lamp, nullptr);
                         EXPECT_EQ(button->lamp->brightness, 0.75f);
                         // Compares addresses, so the link must have reached the very object built
                         // for this part and not a copy or a namesake.
                         EXPECT_EQ(&button->lamp->Object(), &built.Object("LampPart"));
                         EXPECT_EQ(button->holder, &t.Find("Holder"));
                         // Written inactive: wired like the others, started only once switched on.
                         eng::GameObject& lamp = built.Object("LampPart");
                         EXPECT_FALSE(lamp.ActiveSelf());
                         EXPECT_EQ(lamp.GetComponent<Switch>()->lamp, lamp.GetComponent<Lamp>());
                         // Start belongs to the running engine and not to the build, so a frame
                         // has to pass before the marks are read. The same frame shows that the
                         // inactive part's Switch is left alone.
                         t.engine->Frame(1.0f / 60.0f);
                         EXPECT_TRUE(button->startedActive);
                         EXPECT_FALSE(lamp.GetComponent<Switch>()->startedActive);
                         lamp.SetActive(true);
                         t.engine->Frame(1.0f / 60.0f);
                         EXPECT_TRUE(lamp.GetComponent<Switch>()->startedActive);
                     }});
    return cases;
}

TEST_F(MachineBuilderTest, DescriptionsBuildWhatTheySay) {
    for (const BuildCase& c : BuildCases()) {
        SCOPED_TRACE(c.what);
        // The framework has already called SetUp once, so the first case simply replaces an unused
        // engine. Without this call, objects of earlier cases would stay in the scene and answer
        // the lookups of later ones.
        SetUp();  // a fresh scene for each
        // The result refers to objects of the current scene, so it must be used before the next
        // round replaces the engine. Being local to the loop body, it cannot be kept by mistake.
        const BuiltMachine built = BuildMachine(Scene(), c.describe());
        c.check(*this, built);
    }
}

TEST_F(MachineBuilderTest, ObjectsAndComponentsComeInTheOrderWritten) {
    // The scene runs objects in creation order and components in adding order; a description
    // that is reordered plays differently, so the builder must keep what was written.
    MachineDesc d{"order", {}, {}};
    // B, A, C with C under B tells the possible orders apart: sorting by name would give A, B, C,
    // and walking each parent's children first would give B, C, A.
    d.parts.push_back(Part("B", PartKind::Solid));
    d.parts.push_back(Part("A", PartKind::Anchor));
    PartDesc c = Part("C", PartKind::Decoration);
    c.parent = "B";
    c.look = Paint(0.3f);
    d.parts.push_back(c);
    d.attachments.push_back(LampOn("B", 1.0f));
    d.attachments.push_back(SwitchFor("B", "B"));
    BuildMachine(Scene(), d);
    std::vector<std::string> names;
    Scene().ForEachObject([&names](eng::GameObject& o) { names.push_back(o.Name()); });
    EXPECT_EQ(names, (std::vector<std::string>{"B", "A", "C"}));
    const auto& components = Find("B").Components();
    // The part has no look and so no renderer, which leaves three components. The body comes from
    // the part itself and therefore precedes the two attachments, which follow in the order they
    // were written.
    ASSERT_EQ(components.size(), 3u);
    EXPECT_NE(dynamic_cast<eng::RigidBody*>(components[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<Lamp*>(components[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<Switch*>(components[2].get()), nullptr);
}

struct FaultCase {
    const char* what;
    std::function<MachineDesc()> describe;
    std::vector<std::string> mentions;  // the message names all of these
    // Most faults can be seen in the description alone and must be reported before the scene is
    // touched. A faulty link is found only when it runs, and by then the objects exist.
    bool leavesNothing;                 // found before any object is made
};

std::vector<FaultCase> FaultCases() {
    // With "Hub" as the parent this is a correct machine, so a case built on it contains just the
    // one fault it adds. Any other name gives a missing parent.
    auto twoParts = [](const std::string& childParent) {
        MachineDesc d{"wheel", {}, {}};
        d.parts.push_back(Part("Hub", PartKind::Anchor));
        PartDesc spoke = Part("Spoke", PartKind::Decoration);
        spoke.look = Paint(0.2f);
        spoke.parent = childParent;
        d.parts.push_back(spoke);
        return d;
    };
    std::vector<FaultCase> cases;
    // The copy capture matters: twoParts is a local of this function, and the descriptions are
    // called after it has returned. Names are expected in quotes, so a word that merely contains
    // one does not pass.
    cases.push_back({"missing parent", [=] { return twoParts("Axle"); }, {"\"wheel\"", "\"Spoke\"", "\"Axle\""}, true});
    // The parent does exist here, only too late, and the message must say so with "after". Parts
    // are built in the order written, so a parent has to come before its children.
    cases.push_back({"parent after child",
                     [] {
                         MachineDesc d{"wheel", {}, {}};
                         PartDesc spoke = Part("Spoke", PartKind::Anchor);
                         spoke.parent = "Hub";
                         d.parts.push_back(spoke);
                         d.parts.push_back(Part("Hub", PartKind::Anchor));
                         return d;
                     },
                     {"\"wheel\"", "\"Spoke\"", "\"Hub\"", "after"},
                     true});
    cases.push_back({"repeated name",
                     [=] {
                         MachineDesc d = twoParts("Hub");
                         d.parts.push_back(Part("Hub", PartKind::Solid));
                         return d;
                     },
                     {"\"wheel\"", "\"Hub\"", "twice"},
                     true});
    cases.push_back({"unknown layer",
                     [=] {
                         MachineDesc d = twoParts("Hub");
                         // Index 0 is the Hub and index 1 the Spoke, in the order twoParts adds
                         // them.
                         d.parts[0].layer = "Ghosts";
                         return d;
                     },
                     {"\"wheel\"", "\"Hub\"", "\"Ghosts\""},
                     true});
    cases.push_back({"attachment for a part that is not there",
                     [=] {
                         MachineDesc d = twoParts("Hub");
                         d.attachments.push_back(LampOn("Rim", 1.0f));
                         return d;
                     },
                     {"\"wheel\"", "\"Rim\""},
                     true});
    cases.push_back({"template with a parent",
                     [=] {
                         MachineDesc d = twoParts("Hub");
                         d.parts[1].isTemplate = true;
                         return d;
                     },
                     {"\"wheel\"", "\"Spoke\"", "template"},
                     true});
    // The attachment itself is fine, as Hub exists and gets its Switch. Only the lookup inside the
    // link fails, so the message has to say whose link it was.
    cases.push_back({"link to a missing object",
                     [=] {
                         MachineDesc d = twoParts("Hub");
                         d.attachments.push_back(SwitchFor("Hub", "Rim"));
                         return d;
                     },
                     {"\"wheel\"", "link of \"Hub\"", "\"Rim\""},
                     false});
    // Spoke is there but carries no Lamp. The message must name the component type as well, or
    // this would read like a missing part.
    cases.push_back({"link to an object lacking the component",
                     [=] {
                         MachineDesc d = twoParts("Hub");
                         d.attachments.push_back(SwitchFor("Hub", "Spoke"));
                         return d;
                     },
                     {"\"wheel\"", "link of \"Hub\"", "\"Spoke\"", "Lamp"},
                     false});
    return cases;
}

TEST_F(MachineBuilderTest, FaultyDescriptionsStopWithTheMachineAndTheName) {
    for (const FaultCase& c : FaultCases()) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Counted after the fresh scene is loaded, so the comparison below does not depend on the
        // scene starting out empty.
        const size_t before = Scene().ObjectCount();
        std::string message;
        try {
            // Only MachineError is caught. Another exception type would leave the loop and fail
            // the test, so the builder has to report its faults with this type.
            BuildMachine(Scene(), c.describe());
        } catch (const MachineError& e) {
            message = e.what();
        }
        // An empty message means that nothing was thrown. Unlike in the build cases, this ASSERT
        // stands in the test body itself, so it ends the loop and later faults go untried.
        ASSERT_FALSE(message.empty()) << "built without complaint";
        for (const std::string& m : c.mentions) EXPECT_NE(message.find(m), std::string::npos) << message << " lacks " << m;
        if (c.leavesNothing) {
            EXPECT_EQ(Scene().ObjectCount(), before) << "nothing is made of a misnamed machine";
        }
    }
}

TEST_F(MachineBuilderTest, TheBuiltMachineAnswersByPartNameAndFailsAsLoudly) {
    MachineDesc d{"stand", {}, {}};
    PartDesc lamp = Part("LampPart", PartKind::Anchor);
    // Part name and object name differ on purpose: with the same name for both, the lookup by
    // object name below would succeed and prove nothing.
    lamp.objectName = "Lamp";
    d.parts.push_back(lamp);
    d.attachments.push_back(LampOn("LampPart", 0.5f));
    const BuiltMachine built = BuildMachine(Scene(), d);
    EXPECT_EQ(built.Get<Lamp>("LampPart").brightness, 0.5f);
    EXPECT_THROW(built.Object("Lamp"), MachineError) << "object names are not part names";
    try {
        // Must leave by exception. If it returned, the next line would record the failure, since
        // no catch block would run.
        built.Get<Switch>("LampPart");
        ADD_FAILURE() << "found a component that is not there";
    } catch (const MachineError& e) {
        const std::string message = e.what();
        // The built machine still knows its own name after the build, so a late lookup fails with
        // the same detail as a faulty description.
        EXPECT_NE(message.find("\"stand\""), std::string::npos) << message;
        EXPECT_NE(message.find("Switch"), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace game::machine
