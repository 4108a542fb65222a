// World conventions: Y up, forward +Z, Euler degrees applied Z, X, Y; read back in [0, 360).
#include "engine/core/math.hpp"

#include <gtest/gtest.h>

namespace eng {
namespace {

void ExpectNear(vec3 a, vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(EulerConvention, TheTableCameraLooksDownTheTableWithWorldXOnItsLeft) {
    const quat q = QuatFromEuler({48.677f, 180.0f, 0.0f});
    const vec3 eye(0.0f, 11.0f, 8.75f);
    const vec3 f = Forward(q);
    EXPECT_LT(f.z, 0.0f);
    EXPECT_LT(f.y, 0.0f);
    // The view ray reaches table height (y = 1) near the table's centre.
    const float t = (1.0f - eye.y) / f.y;
    ExpectNear(eye + f * t, {0.0f, 1.0f, 0.0f}, 0.05f);
    // The camera's right is world -X, so world +X shows on the left of the screen.
    ExpectNear(Right(q), {-1.0f, 0.0f, 0.0f});
}

TEST(EulerConvention, RotationIsYTimesXTimesZ) {
    const vec3 e(30.0f, 50.0f, 70.0f);
    const quat expected = glm::angleAxis(glm::radians(e.y), vec3(0, 1, 0)) *
                          glm::angleAxis(glm::radians(e.x), vec3(1, 0, 0)) *
                          glm::angleAxis(glm::radians(e.z), vec3(0, 0, 1));
    const quat q = QuatFromEuler(e);
    EXPECT_NEAR(std::fabs(glm::dot(q, expected)), 1.0f, 1e-6f);
}

TEST(EulerConvention, ReadingBackWrapsEveryAngleIntoZeroTo360) {
    struct Case {
        vec3 in, out;
    };
    const Case cases[] = {
        {{-40.0f, 0.0f, 0.0f}, {320.0f, 0.0f, 0.0f}},
        {{0.0f, -90.0f, 0.0f}, {0.0f, 270.0f, 0.0f}},
        {{10.0f, 20.0f, 30.0f}, {10.0f, 20.0f, 30.0f}},
        {{-30.0f, 200.0f, -10.0f}, {330.0f, 200.0f, 350.0f}},
        {{0.0f, 0.0f, 359.5f}, {0.0f, 0.0f, 359.5f}},
    };
    for (const Case& c : cases) {
        const vec3 back = EulerFromQuat(QuatFromEuler(c.in));
        ExpectNear(back, c.out, 2e-3f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
}

TEST(EulerConvention, StraightUpOrDownStillRoundTripsTheRotation) {
    for (float x : {90.0f, -90.0f}) {
        const quat q = QuatFromEuler({x, 35.0f, 20.0f});
        const quat back = QuatFromEuler(EulerFromQuat(q));
        EXPECT_NEAR(std::fabs(glm::dot(q, back)), 1.0f, 1e-4f);
    }
}

}  // namespace
}  // namespace eng
