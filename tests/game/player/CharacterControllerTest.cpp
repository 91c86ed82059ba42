// The character controller on real physics: steering relative to the camera, stamina gating,
// jumps, fall starts, landings, the wall probe, carriers, teleports and death.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PlayerTestScene.h"

namespace player_test {
namespace {

Vector3 Horizontal(Vector3 v) { return {v.x, 0, v.z}; }

class CharacterControllerTest : public PlayerScene {};

TEST_F(CharacterControllerTest, StickBelowTheThresholdStaysStillAndAboveItRunsAtFullSpeedInItsDirection) {
    SpawnCharacter();
    stick->move = {0.15f, 0.15f};  // squared length 0.045
    Frames(10);
    EXPECT_FALSE(character->isRun);
    EXPECT_LT(Magnitude(Horizontal(Velocity())), 1e-4f);
    EXPECT_LT(Magnitude(Horizontal(Position())), 1e-3f);

    for (Vector2 deflection : {Vector2(0.2f, 0.15f), Vector2(0.8f, 0.6f)}) {  // squared 0.0625, and full
        stick->move = deflection;
        Frames(5);
        EXPECT_TRUE(character->isRun);
        const Vector3 v = Horizontal(Velocity());
        // The speed is the record's, whatever the deflection; the run grows it a little every frame.
        EXPECT_NEAR(Magnitude(v), record().characterMoveSpeed, 0.002f);
        EXPECT_NEAR(v.x / Magnitude(v), 0.8f, 1e-4f);
        EXPECT_NEAR(v.z / Magnitude(v), 0.6f, 1e-4f);
    }
}

TEST_F(CharacterControllerTest, StickUpWithTheCameraYawAt90RunsAlongWorldX) {
    SpawnCharacter();
    stick->lookX = 450;  // yaw += 450 × sensitivity 10 × 0.02 s
    Frames(1);
    stick->lookX = 0;
    ASSERT_NEAR(camera->yaw(), 90.0f, 1e-3f);
    stick->move = {0, 1};
    Frames(50);
    const Vector3 v = Horizontal(Velocity());
    EXPECT_NEAR(v.x, record().characterMoveSpeed, 0.002f);
    EXPECT_NEAR(v.z, 0.0f, 1e-3f);
    EXPECT_GT(Position().x, 0.5f);
    // The body turns toward its heading.
    EXPECT_GT(Dot(character->transform()->forward(), Vec3::Right()), 0.99f);
}

TEST_F(CharacterControllerTest, WithoutStaminaNeitherTheStickNorTheJumpButtonDoAnything) {
    define->energyRecoverySpeed = 0;  // standing still would otherwise refill it within the frame
    SpawnCharacter();
    character->currentEnergy = 0;
    stick->move = {0, 1};
    stick->pressJump = true;
    Frames(10);
    EXPECT_FALSE(character->isRun);
    EXPECT_FALSE(character->isJump);
    EXPECT_FALSE(character->jumpUping);
    EXPECT_LT(Magnitude(Velocity()), 0.05f);

    character->currentEnergy = 50;
    stick->pressJump = true;
    Frames(2);
    EXPECT_TRUE(character->isRun);
    EXPECT_TRUE(character->jumpUping);
    EXPECT_GT(Velocity().y, 6.0f);
}

TEST_F(CharacterControllerTest, AJumpRisesAtTheJumpForceThenFallsAndLandsInIdle) {
    SpawnCharacter();
    Frames(5);
    ASSERT_TRUE(character->isGround);
    stick->pressJump = true;
    Frames(1);  // the input of this frame sets the request
    EXPECT_TRUE(character->isJump);
    Frames(1);  // the physics step performs it
    EXPECT_FALSE(character->isJump);
    EXPECT_TRUE(character->jumpUping);
    EXPECT_NEAR(Velocity().y, 7.0f - 9.81f * kDt, 0.05f);  // the step's gravity already acted once
    EXPECT_EQ(StateName(), "PlayerState_JumpUp");
    Frames(1);  // still within reach of the ground rays: grounded, but a rising body keeps its jump
    EXPECT_TRUE(character->isGround);
    EXPECT_TRUE(character->jumpUping);

    Frames(200);
    EXPECT_EQ(StateName(), "PlayerState_Idle");
    EXPECT_TRUE(character->isGround);
    EXPECT_FALSE(character->jumpUping || character->jumpDowning);
    EXPECT_TRUE(log.Contains("当前PlayerState_Idle 切换到 PlayerState_JumpUp"));
    EXPECT_TRUE(log.Contains("当前PlayerState_JumpUp 切换到 PlayerState_JumpDown"));
    EXPECT_TRUE(log.Contains("当前PlayerState_JumpDown 切换到 PlayerState_Idle"));
}

TEST_F(CharacterControllerTest, TheSpeedFactorScalesTheWalkButNotTheJump) {
    define->moveSpeedUIRatio = 0;  // keep the walking speed at the record's for the comparison
    float apexAtOne = 0;
    for (float factor : {1.0f, 0.5f, 3.0f}) {
        SpawnCharacter();
        Frames(5);
        gm->fixedSpeed = factor;
        stick->move = {0, 1};
        Frames(10);
        EXPECT_NEAR(Velocity().z, record().characterMoveSpeed * factor, 1e-3f) << factor;
        const float groundY = Position().y;
        stick->pressJump = true;
        float apex = groundY;
        for (int i = 0; i < 150; ++i) {
            Frames(1);
            apex = std::max(apex, Position().y);
        }
        EXPECT_TRUE(character->isGround) << factor << ": landed again";
        if (factor == 1.0f) apexAtOne = apex - groundY;
        EXPECT_NEAR(apex - groundY, apexAtOne, apexAtOne * 0.01f) << factor;
        stick->move = {0, 0};
        Object::Destroy(character->gameObject());
        Frames(1);
    }
    EXPECT_GT(apexAtOne, 2.0f);
}

TEST_F(CharacterControllerTest, FallsStartAtMinusOneBelowSixMetresPerSecondAndMinusTwoFromSix) {
    const struct {
        float speed;
        float sink;
    } cases[] = {{5.99f, -1.0f}, {6.0f, -2.0f}};
    define->moveSpeedUIRatio = 0;  // the binding's speed growth would lift 6.0 above the boundary
    for (const auto& c : cases) {
        record().characterMoveSpeed = c.speed;
        SpawnCharacter({0, 20, 0});  // in the air: the first frame's update sees it sinking
        EXPECT_EQ(StateName(), "PlayerState_JumpDown") << c.speed;
        EXPECT_FLOAT_EQ(Velocity().y, c.sink) << c.speed;
        EXPECT_FLOAT_EQ(character->jumpDownFixForce, -c.sink);
        Object::Destroy(character->gameObject());
        Frames(1);
    }
}

TEST_F(CharacterControllerTest, RunningOffALedgeStartsAFallAndLandingWithTheStickHeldGoesStraightToRun) {
    Box("Platform", {0, 0.5f, -5}, {4, 1, 16});  // top at 1, edge at z = 3
    SpawnCharacter({0, 1, 0});
    stick->move = {0, 1};
    bool sawFallStart = false;
    for (int i = 0; i < 300 && !sawFallStart; ++i) {
        Frames(1);
        if (StateName() == "PlayerState_JumpDown") {
            sawFallStart = true;
            EXPECT_FLOAT_EQ(Velocity().y, -1.0f);
        }
    }
    ASSERT_TRUE(sawFallStart);
    EXPECT_TRUE(log.Contains("当前PlayerState_Run 切换到 PlayerState_JumpDown"));
    Frames(100);
    EXPECT_EQ(StateName(), "PlayerState_Run");
    EXPECT_LT(Position().y, 0.1f);
    EXPECT_TRUE(log.Contains("当前PlayerState_JumpDown 切换到 PlayerState_Run"));
    EXPECT_FALSE(log.Contains("当前PlayerState_JumpDown 切换到 PlayerState_Idle"));
}

TEST_F(CharacterControllerTest, FallingAgainstAWallRemovesTheSpeedAlongTheFacingUntilLanding) {
    Box("Wall", {0, 3, 1.05f}, {4, 6, 1});  // front face at z = 0.55, within the 0.6 wall rays
    SpawnCharacter({0, 4, 0});
    stick->move = {0, 1};
    Frames(5);
    ASSERT_EQ(StateName(), "PlayerState_JumpDown");
    EXPECT_TRUE(character->isDisableFowrdInput);
    EXPECT_LT(std::abs(Velocity().z), 1e-4f);
    EXPECT_LT(Position().z, 0.1f);  // one step toward the wall before the first probe

    Frames(100);  // landed: leaving the fall clears the flag and the stick drives into the wall again
    EXPECT_EQ(StateName(), "PlayerState_Run");
    EXPECT_FALSE(character->isDisableFowrdInput);
}

TEST_F(CharacterControllerTest, CarrierSpeedMovesTheCharacterHorizontallyOnlyAtEverySpeedFactor) {
    SpawnCharacter();
    Frames(5);
    character->outSideSpeed = {1.5f, 4, -0.5f};
    for (float factor : {1.0f, 0.5f, 3.0f}) {
        gm->fixedSpeed = factor;
        Frames(10);
        EXPECT_NEAR(Velocity().x, 1.5f, 1e-4f) << factor;
        EXPECT_NEAR(Velocity().z, -0.5f, 1e-4f) << factor;
        EXPECT_LT(Velocity().y, 0.5f) << factor;
    }
}

TEST_F(CharacterControllerTest, TeleportKeepsTheVelocity) {
    SpawnCharacter({0, 30, 0});
    Frames(10);
    const Vector3 before = Velocity();
    GameObject* point = GameObject::Create("SpawnPoint");
    point->transform()->SetPositionAndRotation({5, 30, 5}, Quat::Euler(0, 90, 0));
    character->MoveToSpawnPoint(point->transform());
    EXPECT_EQ(Position(), Vector3(5, 30, 5));
    EXPECT_LT(Quat::Angle(character->rb->rotation(), Quat::Euler(0, 90, 0)), 0.01f);
    EXPECT_EQ(Velocity(), before);
}

TEST_F(CharacterControllerTest, DeathStopsControlUntilRevivalAndAKnockBackPlaysOutUnderPhysics) {
    SpawnCharacter();
    stick->move = {0, 1};
    Frames(10);
    character->Die({0, 0, -3});
    EXPECT_TRUE(character->isDie);
    EXPECT_NEAR(Velocity().z, record().characterMoveSpeed - 3, 0.01f);  // impulse ÷ mass 1
    Frames(1);
    EXPECT_EQ(StateName(), "PlayerState_Die");
    const float zAfter = Position().z;
    Frames(10);
    EXPECT_LT(Position().z, zAfter);  // still sliding backwards: the controller no longer drives

    character->Die();  // a second death repeats and stops the slide
    EXPECT_NEAR(Horizontal(Velocity()).z, 0.0f, 1e-5f);
    character->Revive();
    Frames(1);
    EXPECT_EQ(StateName(), "PlayerState_Idle");
    Frames(2);
    EXPECT_TRUE(character->isRun);
}

}  // namespace
}  // namespace player_test
