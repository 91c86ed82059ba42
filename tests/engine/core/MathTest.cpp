#include <gtest/gtest.h>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

using namespace engine;

TEST(Math, EulerOrderIsZThenXThenY) {
    // Pitch 90 then yaw 90: forward goes down (-Y) under pitch, and yaw does not move a vertical vector.
    Vector3 f = Quat::Euler(90, 90, 0) * Vec3::Forward();
    EXPECT_NEAR(f.y, -1, 1e-5);
    // Roll 90 then yaw 90: +X rolls to +Y, which yaw keeps.
    Vector3 r = Quat::Euler(0, 90, 90) * Vec3::Right();
    EXPECT_NEAR(r.y, 1, 1e-5);
    Vector3 e = Quat::EulerAngles(Quat::Euler(30, 200, -10));
    EXPECT_NEAR(e.x, 30, 1e-3);
    EXPECT_NEAR(e.y, 200, 1e-3);
    EXPECT_NEAR(e.z, 350, 1e-3);
}

TEST(Math, NormalizeLookRotationRotateTowards) {
    EXPECT_EQ(Normalize(Vector3(0, 0.000009f, 0)), Vector3(0));
    EXPECT_NEAR(Normalize(Vector3(0, 0.00002f, 0)).y, 1, 1e-6);
    Quaternion q = Quat::LookRotation({1, 0, 0});
    EXPECT_NEAR((q * Vec3::Forward()).x, 1, 1e-5);
    EXPECT_NEAR((q * Vec3::Up()).y, 1, 1e-5);
    Quaternion step = Quat::RotateTowards(Quat::Identity(), q, 30);
    EXPECT_NEAR(Quat::Angle(Quat::Identity(), step), 30, 1e-3);
    EXPECT_NEAR(Angle({1, 0, 0}, {0, 0, 1}), 90, 1e-4);
}

TEST(Math, CurveHermiteAndWrapModes) {
    AnimationCurve linear = AnimationCurve::Linear(0, 0, 1, 10);
    EXPECT_NEAR(linear.Evaluate(0.5f), 5, 1e-5);
    EXPECT_NEAR(linear.Evaluate(2), 10, 1e-5);  // clamp
    linear.postWrapMode = WrapMode::Loop;
    EXPECT_NEAR(linear.Evaluate(1.25f), 2.5f, 1e-4);
    linear.postWrapMode = WrapMode::PingPong;
    EXPECT_NEAR(linear.Evaluate(1.25f), 7.5f, 1e-4);
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-5);
    EXPECT_EQ(AnimationCurve().Evaluate(3), 0);
}

TEST(Random, RangesAndSeeding) {
    Random::InitState(7);
    std::vector<int> first;
    for (int i = 0; i < 200; ++i) first.push_back(Random::Range(0, 3));
    Random::InitState(7);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(Random::Range(0, 3), first[static_cast<size_t>(i)]);
    EXPECT_EQ(*std::max_element(first.begin(), first.end()), 2);  // max excluded
    EXPECT_EQ(Random::Range(5, 5), 5);
    for (int i = 0; i < 1000; ++i) {
        float f = Random::Range(1.0f, 2.0f);
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 2.0f);
    }
}
