// The axe, the spinning pendulum and stakes, and the rotating platform: how they move, whom they
// find, how hard they throw, and how the platform carries the player.

#include <gtest/gtest.h>

#include <cmath>

#include "CourseTestScene.h"
#include "engine/core/Time.h"
#include "game/course/Axe.h"
#include "game/course/Pendulum.h"
#include "game/course/PlumStakes.h"
#include "game/course/RotatingPlatform.h"

namespace course_test {
namespace {

class SwingingHazards : public CourseScene {
protected:
    /// An axe pivoting at (0, 5, 0) with its blade (and anchor) `length` metres below; the blade is
    /// a trigger on a kinematic body, as in the shipped prefab.
    Axe* MakeAxe(float maxAngle, float delayTime, float length = 3) {
        GameObject* go = GameObject::Create("Axe");
        go->transform()->SetPosition({0, 5, 0});
        go->AddComponent<Rigidbody>()->SetIsKinematic(true);
        GameObject* blade = GameObject::Create("Blade", go->transform());
        blade->transform()->SetLocalPosition({0, -length, 0});
        auto* trigger = blade->AddComponent<BoxCollider>();
        trigger->SetSize({1.2f, 0.8f, 0.2f});
        trigger->SetIsTrigger(true);
        auto* axe = go->AddComponent<Axe>();
        axe->anchor = blade->transform();
        axe->maxAngle = maxAngle;
        axe->delayTime = delayTime;
        return axe;
    }
    static float TiltDegrees(const Axe* axe) { return Quat::Angle(axe->transform()->rotation(), Quat::Identity()); }
};

TEST_F(SwingingHazards, AnAxeHoldsForItsDelayThenSnapsToItsAngleAndSwingsWithThePendulumsPeriod) {
    Axe* axe = MakeAxe(10, 2);
    Frames(98);  // 1.96 s
    EXPECT_FLOAT_EQ(TiltDegrees(axe), 0) << "still in its scene pose during the delay";
    EXPECT_EQ(axe->AngularVelocity(), 0);
    Frames(4);  // past 2 s
    EXPECT_NEAR(TiltDegrees(axe), 10, 0.3f) << "the first swinging frame starts at maxAngle";
    EXPECT_NEAR(axe->Length(), 3, 1e-4f);

    // Time between two downward crossings of the bottom: 2π√(l/g) for small angles.
    float lastCrossing = -1, period = 0, lowest = 0, highest = 0;
    float previous = axe->SwingAngle();
    for (int i = 0; i < 500 && period == 0; ++i) {
        Frames(1);
        const float a = axe->SwingAngle();
        lowest = std::min(lowest, a);
        highest = std::max(highest, a);
        if (previous > 0 && a <= 0) {
            if (lastCrossing >= 0) period = Time::time() - lastCrossing;
            lastCrossing = Time::time();
        }
        previous = a;
    }
    EXPECT_NEAR(period, 2 * 3.14159265f * std::sqrt(3 / 9.8f), 0.05f);
    EXPECT_NEAR(glm::degrees(lowest), -10, 0.5f) << "swings between ±maxAngle";
    EXPECT_NEAR(glm::degrees(highest), 10, 0.5f);
    // The swing axis is the axe's forward axis: it never tips forward or back.
    EXPECT_NEAR(axe->transform()->forward().z, 1, 1e-4f);
}

TEST_F(SwingingHazards, AnAxePlacedTurnedSwingsAboutItsOwnForwardAndKeepsItsHeading) {
    Axe* axe = MakeAxe(30, 0);
    axe->transform()->SetRotation(Quat::Euler(0, 90, 0));  // swing axis along +x
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        ASSERT_NEAR(axe->transform()->forward().x, 1, 1e-3f) << "frame " << i;
    }
    EXPECT_GT(std::abs(axe->AngularVelocity()), 0.1f);
}

TEST_F(SwingingHazards, TheAxesImpulseGrowsWithItsAngularVelocity) {
    Axe* axe = MakeAxe(45, 0);
    auto [victim, collider] = VictimWithChild({0, 2, 3});  // off the blade's plane: only the calls below hit
    axe->forcePow = 2;
    Frames(1);  // first swinging frame: at the turning point, almost no angular velocity
    axe->OnTriggerEnter(*collider);
    ASSERT_EQ(victim->deaths, 1);
    const float atTurn = Magnitude(victim->lastForce);

    float previous = axe->SwingAngle();
    for (int i = 0; i < 200 && !(previous > 0 && axe->SwingAngle() <= 0); ++i) {
        previous = axe->SwingAngle();
        Frames(1);
    }
    axe->OnTriggerEnter(*collider);  // at the bottom: the fastest point
    ASSERT_EQ(victim->deaths, 2) << "a hazard never asks whether the victim is already dead";
    const Vector3 r = collider->transform()->position() - axe->transform()->position();
    const Vector3 expected = 2.0f * Cross(axe->AngularVelocity() * axe->transform()->forward(), r);
    EXPECT_NEAR(Distance(victim->lastForce, expected), 0, 1e-4f);
    EXPECT_GT(Magnitude(victim->lastForce), 10 * atTurn);
    // Energy: ω at the bottom is √(2 g (1 − cos maxAngle) / l).
    EXPECT_NEAR(std::abs(axe->AngularVelocity()), std::sqrt(2 * 9.8f * (1 - std::cos(glm::radians(45.0f))) / 3), 0.05f);
}

TEST_F(SwingingHazards, TriggerHazardsIgnoreCollidersWithoutAParentOrWhoseParentCannotDie) {
    Axe* axe = MakeAxe(30, 0);
    GameObject* orphan = GameObject::Create("Orphan");
    orphan->AddComponent<Victim>();
    auto* orphanCollider = orphan->AddComponent<SphereCollider>();
    GameObject* crate = GameObject::Create("Crate");
    GameObject* crateChild = GameObject::Create("CrateCollider", crate->transform());
    auto* crateCollider = crateChild->AddComponent<SphereCollider>();
    Frames(1);
    axe->OnTriggerEnter(*orphanCollider);
    axe->OnTriggerEnter(*crateCollider);
    EXPECT_EQ(orphan->GetComponent<Victim>()->deaths, 0);
}

TEST_F(SwingingHazards, TheShippedCharacterUnderASwingingAxeIsKnockedAwayAndDies) {
    Axe* axe = MakeAxe(60, 0, 4);  // blade passes 1 m above the ground at the bottom
    SpawnCharacter({0, 0, 4});     // clear of the blade hanging in its scene pose
    Frames(5);
    ASSERT_FALSE(character->isDie);
    character->rb->SetPosition({0, 0, 0});
    for (int i = 0; i < 200 && !character->isDie; ++i) Frames(1);
    ASSERT_TRUE(character->isDie);
    EXPECT_GT(Magnitude(Vector3(Velocity().x, 0, Velocity().z)), 2) << "thrown sideways by the swing";
    EXPECT_GT(std::abs(axe->AngularVelocity()), 1);
}

TEST_F(SwingingHazards, APendulumTurnsAboutItsOriginAndThrowsAlongItsMotion) {
    GameObject* go = GameObject::Create("Pendulum");
    go->transform()->SetPosition({0, 3, 0});
    Rigidbody* rb = SpinningBody(go);
    // A solid head off-centre would put an automatic centre of mass 2 m below the pivot.
    GameObject* head = GameObject::Create("Head", go->transform());
    head->transform()->SetLocalPosition({0, -2, 0});
    head->AddComponent<BoxCollider>()->SetSize({0.8f, 0.8f, 0.8f});
    auto* pendulum = go->AddComponent<Pendulum>();
    pendulum->rotSpeed = {0, 0, 2};
    pendulum->forcePow = 1.5f;
    Frames(30);
    EXPECT_NEAR(Distance(rb->worldCenterOfMass(), {0, 3, 0}), 0, 1e-4f);
    EXPECT_NEAR(Distance(rb->inertiaTensor(), {1, 1, 1}), 0, 1e-5f);
    EXPECT_NEAR(Distance(rb->angularVelocity(), {0, 0, 2}), 0, 0.01f);  // less one step's angular drag
    EXPECT_NEAR(Distance(head->transform()->position(), {0, 3, 0}), 2, 0.01f) << "the head circles the pivot";
    EXPECT_GT(Distance(head->transform()->position(), {0, 1, 0}), 1) << "and has moved round";

    auto [victim, collider] = VictimWithChild({1, 1, 0});
    pendulum->OnTriggerEnter(*collider);
    ASSERT_EQ(victim->deaths, 1);
    const Vector3 expected = 1.5f * Cross(rb->angularVelocity(), Vector3(1, 1, 0) - Vector3(0, 3, 0));
    EXPECT_NEAR(Distance(victim->lastForce, expected), 0, 1e-3f);
}

TEST_F(SwingingHazards, StakesKeepTheirSpinWhenBumpedAndThrowFromTheirCentreOfMass) {
    GameObject* go = GameObject::Create("Stakes");
    go->transform()->SetPosition({0, 1, 0});
    Rigidbody* rb = SpinningBody(go, 50);
    rb->SetConstraints(RigidbodyConstraints::FreezePosition | RigidbodyConstraints::FreezeRotationX |
                       RigidbodyConstraints::FreezeRotationZ);
    go->AddComponent<BoxCollider>()->SetSize({6, 0.3f, 0.3f});
    auto* stakes = go->AddComponent<PlumStakes>();
    stakes->rotSpeed = {0, 3, 0};
    GameObject* crate = Box("Crate", {2.5f, 1.6f, 0}, {0.6f, 0.6f, 0.6f});  // in the way of the bar
    crate->AddComponent<Rigidbody>()->SetMass(20);
    Frames(40);
    EXPECT_NEAR(rb->angularVelocity().y, 3, 0.01f);

    auto [victim, collider] = VictimWithChild({2, 1, 1});
    stakes->OnTriggerEnter(*collider);
    ASSERT_EQ(victim->deaths, 1);
    const Vector3 expected = Cross(rb->angularVelocity(), Vector3(2, 1, 1) - rb->worldCenterOfMass());
    EXPECT_NEAR(Distance(victim->lastForce, expected), 0, 1e-3f);
}

class PlatformTest : public SwingingHazards {
protected:
    PlatformTest() {
        GameObject* go = Box("Platform", {0, 0.5f, 0}, {8, 1, 8});
        rb = SpinningBody(go, 1000);
        rb->SetConstraints(RigidbodyConstraints::FreezePosition | RigidbodyConstraints::FreezeRotationX |
                           RigidbodyConstraints::FreezeRotationZ);
        platform = go->AddComponent<RotatingPlatform>();
        platform->rotSpeed = {0, 1, 0};
        ground->transform()->SetPosition({0, -5, 0});  // nothing else under the platform
    }
    Rigidbody* rb = nullptr;
    RotatingPlatform* platform = nullptr;
};

TEST_F(PlatformTest, ThePlayerStandingStillRidesTheSpotOfThePlatformUnderIt) {
    SpawnCharacter({2, 1.05f, 0});
    Frames(10);
    ASSERT_EQ(platform->Character(), character);
    // Where the character stands in the platform's own frame, now and a second (about 1 rad) later.
    auto onPlatform = [&] {
        Vector3 local = Quat::Inverse(rb->rotation()) * (Position() - rb->position());
        return Vector3(local.x, 0, local.z);
    };
    const Vector3 spotAtStart = onPlatform();
    Frames(50);
    EXPECT_LT(Distance(onPlatform(), spotAtStart), 0.1f) << "the character stays over the same spot of the platform";
    EXPECT_GT(Distance(Position(), {2, 1, 0}), 1) << "and has gone round with it";
    EXPECT_NEAR(Magnitude(character->outSideSpeed), 2, 0.2f) << "ω r at 2 m";
    EXPECT_EQ(character->outSideSpeed.y, 0);
    EXPECT_FALSE(character->isDie);
}

TEST_F(PlatformTest, JumpingOffThePlatformClearsTheCarrySpeed) {
    SpawnCharacter({2, 1.05f, 0});
    Frames(20);
    ASSERT_GT(Magnitude(character->outSideSpeed), 1);
    stick->pressJump = true;
    bool cleared = false;
    for (int i = 0; i < 30 && !cleared; ++i) {
        Frames(1);
        cleared = character->jumpUping && Magnitude(character->outSideSpeed) == 0;
    }
    EXPECT_TRUE(cleared) << "in the air the platform no longer carries the character";
    EXPECT_EQ(platform->Character(), nullptr);
    Frames(120);  // lands on the platform again and rides on
    EXPECT_EQ(platform->Character(), character);
    EXPECT_GT(Magnitude(character->outSideSpeed), 1);
}

}  // namespace
}  // namespace course_test
