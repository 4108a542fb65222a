// The closed-form coin contacts, probed without a world: a table of poses whose patches are known
// by hand (face on face, touching, either side of the speculative distance and of the parallel
// window, rim on face, rim beside rim, coin on a box, a box edge left to the general algorithm),
// then seeded random poses held to what the solver relies on whatever the pose.
#include "engine/physics/bullet/coin_contact_geometry.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include <LinearMath/btQuaternion.h>

namespace eng::phys::bt {
namespace {

constexpr btScalar kRadius = btScalar(0.28);
constexpr btScalar kHalf = btScalar(0.05);
constexpr btScalar kPi = btScalar(3.14159265358979);
// Rim points lean a little towards the coin's own side axis, so that they stay put while it
// wobbles; the reported rim point then sits up to about a millimetre above the very lowest one.
constexpr btScalar kRimPointLean = btScalar(1e-3);

btScalar Radians(btScalar degrees) { return degrees * kPi / btScalar(180); }

Cylinder CylinderAt(const btVector3& center, const btQuaternion& rotation, btScalar radius = kRadius,
                    btScalar half = kHalf) {
    const btMatrix3x3 basis(rotation);
    return {center, basis.getColumn(1), basis.getColumn(0), radius, half};
}

Cylinder FlatCoin(const btVector3& center) { return CylinderAt(center, btQuaternion::getIdentity()); }

// A coin tilted about +X by `degrees`, placed so that its lowest rim point sits `depth` below the
// top face of a flat coin at the origin, above that coin's centre shifted by `along` on z.
Cylinder TiltedCoinOnFlat(btScalar degrees, btScalar depth, btScalar along = 0) {
    const btQuaternion tilt(btVector3(1, 0, 0), Radians(degrees));
    const btMatrix3x3 basis(tilt);
    const btVector3 axis = basis.getColumn(1);
    // The steepest way down within its faces.
    const btVector3 down = (btVector3(0, -1, 0) - axis * -axis.y()).normalized();
    const btVector3 lowest(0, kHalf - depth, along);
    return CylinderAt(lowest + axis * kHalf - down * kRadius, tilt);
}

btScalar Deepest(const ContactPatch& p) {
    btScalar d = BT_LARGE_FLOAT;
    for (int i = 0; i < p.count; ++i) d = std::min(d, p.points[i].depth);
    return d;
}

bool Finite(const btVector3& v) { return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()); }

// What every reported patch must hold: a unit normal, finite points whose separation along the
// normal is their depth and across it nothing, and no point farther apart than the speculative
// distance or deeper than the bodies can overlap.
void ExpectSound(const ContactPatch& p, btScalar deepestAllowed, const std::string& what) {
    SCOPED_TRACE(what);
    ASSERT_TRUE(Finite(p.normal));
    EXPECT_NEAR(p.normal.length(), 1, 1e-4);
    ASSERT_GE(p.count, 0);
    ASSERT_LE(p.count, 4);
    for (int i = 0; i < p.count; ++i) {
        const PatchPoint& q = p.points[i];
        ASSERT_TRUE(Finite(q.onA) && Finite(q.onB) && std::isfinite(q.depth)) << "point " << i;
        EXPECT_LE(q.depth, kSpeculativeDistance + btScalar(1e-5)) << "point " << i;
        EXPECT_GE(q.depth, -deepestAllowed) << "point " << i;
        const btVector3 apart = q.onB - q.onA;
        EXPECT_NEAR(apart.dot(p.normal), q.depth, 1e-4) << "point " << i;
        EXPECT_NEAR((apart - p.normal * apart.dot(p.normal)).length(), 0, 1e-4) << "point " << i;
    }
}

using Result = ContactPatch::Result;

TEST(CoinContactGeometry, CoinPairsOfKnownPatches) {
    const Cylinder flat = FlatCoin(btVector3(0, 0, 0));
    const btVector3 up(0, 1, 0);
    const btScalar tenth = btScalar(1e-3);
    struct Case {
        const char* name;
        Cylinder b;
        Result result;
        int count;           // -1: any number of points
        btScalar deepest;    // of the reported points; ignored without points
        btVector3 normal;    // expected direction, from the flat coin towards b
    };
    const Case cases[] = {
        {"face on face, 5 mm in", FlatCoin({0, 2 * kHalf - btScalar(0.005), 0}), Result::Touching, 4,
         btScalar(-0.005), up},
        {"face on face, upside down", CylinderAt({0, 2 * kHalf - btScalar(0.005), 0}, btQuaternion({1, 0, 0}, kPi)),
         Result::Touching, 4, btScalar(-0.005), up},
        {"face on face, off centre", FlatCoin({0.3f, 2 * kHalf - btScalar(0.005), 0.1f}), Result::Touching, 4,
         btScalar(-0.005), up},
        {"exact touch", FlatCoin({0, 2 * kHalf, 0}), Result::Touching, 4, 0, up},
        {"within the speculative distance", FlatCoin({0, 2 * kHalf + kSpeculativeDistance - tenth, 0}),
         Result::Touching, 4, kSpeculativeDistance - tenth, up},
        {"beyond the speculative distance", FlatCoin({0, 2 * kHalf + kSpeculativeDistance + tenth, 0}),
         Result::Separated, 0, 0, up},
        {"rim beside rim, 1 cm apart", FlatCoin({2 * kRadius + btScalar(0.01), 0, 0}), Result::Touching, 2,
         btScalar(0.01), {1, 0, 0}},
        {"rim beside rim, 3 mm in", FlatCoin({2 * kRadius - btScalar(0.003), 0, 0}), Result::Touching, 2,
         btScalar(-0.003), {1, 0, 0}},
        {"rim beside rim, beyond reach", FlatCoin({0, 0, 2 * kRadius + kSpeculativeDistance + tenth}),
         Result::Separated, 0, 0, {0, 0, 1}},
        {"rim on face at 45 degrees", TiltedCoinOnFlat(45, btScalar(0.005)), Result::Touching, -1, btScalar(-0.005),
         up},
        {"rim on face, standing on edge", TiltedCoinOnFlat(90, btScalar(0.004)), Result::Touching, -1,
         btScalar(-0.004), up},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ContactPatch p = CylinderCylinderPatch(flat, c.b);
        ASSERT_EQ(p.result, c.result);
        if (c.count >= 0) {
            EXPECT_EQ(p.count, c.count);
        }
        if (c.result != Result::Touching) continue;
        EXPECT_GE(p.count, 1);
        ExpectSound(p, 2 * (kRadius + kHalf), c.name);
        EXPECT_NEAR(Deepest(p), c.deepest, c.count < 0 ? kRimPointLean : btScalar(2e-4));
        EXPECT_GT(p.normal.dot(c.normal), 0.9999f);
    }
}

// Within 15 degrees coins are treated as parallel, with the normal halfway between their axes;
// beyond it a tilted coin's rim meets the other's face, whose axis is the normal.
TEST(CoinContactGeometry, TheParallelWindowEndsAtFifteenDegrees) {
    const Cylinder flat = FlatCoin(btVector3(0, 0, 0));
    struct Case {
        btScalar degrees;
        bool parallel;
    };
    for (const Case c : {Case{0.5f, true}, Case{14.5f, true}, Case{15.5f, false}, Case{30, false}}) {
        SCOPED_TRACE(c.degrees);
        const ContactPatch p = CylinderCylinderPatch(flat, TiltedCoinOnFlat(c.degrees, btScalar(0.004)));
        ASSERT_EQ(p.result, Result::Touching);
        ExpectSound(p, 2 * (kRadius + kHalf), std::to_string(c.degrees) + " degrees");
        const btScalar expected = c.parallel ? std::cos(Radians(c.degrees) / 2) : btScalar(1);
        EXPECT_NEAR(p.normal.dot(btVector3(0, 1, 0)), expected, 1e-4);
        EXPECT_GE(p.count, 1);
        if (!c.parallel) {
            EXPECT_NEAR(Deepest(p), -0.004, kRimPointLean);
            for (int i = 0; i < p.count; ++i) EXPECT_NEAR(p.points[i].onA.y(), kHalf, 1e-4) << "on the flat face";
        }
    }
}

TEST(CoinContactGeometry, CoinsOnBoxesOfKnownPatches) {
    const OrientedBox floor{btTransform::getIdentity(), btVector3(2, btScalar(0.1), 2)};
    const btScalar edgeReach = btScalar(0.1) * std::sqrt(btScalar(2));  // a 45-degree box's edge below its centre
    struct Case {
        const char* name;
        Cylinder coin;
        OrientedBox box;
        Result result;
        int count;
        btScalar deepest;
        btVector3 normal;  // from the coin towards the box
    };
    const Case cases[] = {
        {"flat on the floor, 4 mm in", FlatCoin({0, btScalar(0.1) + kHalf - btScalar(0.004), 0}), floor,
         Result::Touching, 4, btScalar(-0.004), {0, -1, 0}},
        {"flat, just within reach", FlatCoin({0.5f, btScalar(0.1) + kHalf + btScalar(0.015), -0.5f}), floor,
         Result::Touching, 4, btScalar(0.015), {0, -1, 0}},
        {"flat, out of reach", FlatCoin({0, btScalar(0.1) + kHalf + btScalar(0.025), 0}), floor, Result::Separated, 0,
         0, {0, -1, 0}},
        {"on its rim", CylinderAt({0, btScalar(0.1) + kRadius - btScalar(0.003), 0}, btQuaternion({1, 0, 0}, kPi / 2)),
         floor, Result::Touching, -1, btScalar(-0.003), {0, -1, 0}},
        {"a box edge on its face",
         FlatCoin({0, 0, 0}),
         OrientedBox{btTransform(btQuaternion({0, 0, 1}, kPi / 4), btVector3(0, kHalf + edgeReach - btScalar(0.004), 0)),
                     btVector3(btScalar(0.1), btScalar(0.1), btScalar(0.5))},
         Result::Unhandled, -1, 0, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ContactPatch p = CylinderBoxPatch(c.coin, c.box);
        ASSERT_EQ(p.result, c.result);
        if (c.count >= 0) {
            EXPECT_EQ(p.count, c.count);
        }
        if (c.result != Result::Touching) continue;
        EXPECT_GE(p.count, 1);
        ExpectSound(p, 2 * (kRadius + kHalf), c.name);
        EXPECT_NEAR(Deepest(p), c.deepest, c.count < 0 ? kRimPointLean : btScalar(2e-4));
        EXPECT_GT(p.normal.dot(c.normal), 0.9999f);
    }
}

btQuaternion RandomRotation(std::mt19937& rng) {
    std::normal_distribution<float> n(0.0f, 1.0f);
    btQuaternion q(n(rng), n(rng), n(rng), n(rng));
    return q.normalized();
}

btVector3 RandomPoint(std::mt19937& rng, btScalar reach) {
    std::uniform_real_distribution<float> u(-reach, reach);
    return {u(rng), u(rng), u(rng)};
}

// Poses all round a coin, most of them near enough to touch: whatever the patch, it is sound. (A
// near-parallel pair can be reported touching with none of its four sample points within reach;
// the solver then gets no contact, as for a separated pair.)
TEST(CoinContactGeometry, RandomPosesGiveSoundPatches) {
    std::mt19937 rng(20240611);
    int touching[2] = {0, 0};
    std::uniform_real_distribution<float> size(0.05f, 1.0f);
    for (int i = 0; i < 20000; ++i) {
        // One draw per statement, so the poses do not depend on the compiler's argument order.
        const btVector3 centerA = RandomPoint(rng, btScalar(0.1));
        const btQuaternion turnA = RandomRotation(rng);
        const Cylinder a = CylinderAt(centerA, turnA);
        const btVector3 offsetB = RandomPoint(rng, btScalar(0.6));
        const btQuaternion turnB = RandomRotation(rng);
        const Cylinder b = CylinderAt(a.center + offsetB, turnB);
        const ContactPatch p = CylinderCylinderPatch(a, b);
        if (p.result == Result::Separated) {
            EXPECT_EQ(p.count, 0) << "pose " << i;
        }
        if (p.result == Result::Touching) {
            ++touching[0];
            // Deeper rims go to the general algorithm as edge contacts.
            ExpectSound(p, kRadius + btScalar(1e-4), "coin pair " + std::to_string(i));
        }

        const btQuaternion boxTurn = RandomRotation(rng);
        const btVector3 boxOffset = RandomPoint(rng, btScalar(0.8));
        btVector3 halfExtents;
        for (int k = 0; k < 3; ++k) halfExtents[k] = size(rng);
        const OrientedBox box{btTransform(boxTurn, a.center + boxOffset), halfExtents};
        const ContactPatch q = CylinderBoxPatch(a, box);
        if (q.result == Result::Separated) {
            EXPECT_EQ(q.count, 0) << "pose " << i;
        }
        if (q.result == Result::Touching) {
            ++touching[1];
            // Never deeper than the way out over the nearest edge of the box face.
            ExpectSound(q, halfExtents[halfExtents.maxAxis()] + btScalar(1e-4), "coin and box " + std::to_string(i));
        }
        if (HasFailure()) return;  // the first unsound pose says enough
    }
    // The poses reach the closed-form paths often enough to mean something.
    EXPECT_GT(touching[0], 1000);
    EXPECT_GT(touching[1], 1000);
}

}  // namespace
}  // namespace eng::phys::bt
