// The player states: registration, the end-of-animation hooks, training, running out of stamina,
// death and revival.

#include <gtest/gtest.h>

#include "PlayerTestScene.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Prefab.h"
#include "engine/ui/RegisterUiTypes.h"
#include "game/player/states/PlayerState_DoNothing.h"
#include "game/player/states/PlayerState_JumpUp.h"
#include "game/player/states/PlayerState_Run.h"
#include "game/ui/RegisterUiTypes.h"
#include "game/ui/TipsModel.h"
#include "game/ui/TipsPanel.h"

namespace player_test {
namespace {

class PlayerStatesTest : public PlayerScene {
protected:
    Animator* animator() const { return character->animator.get(); }
};

TEST_F(PlayerStatesTest, TheFirstFrameRegistersEveryStateAndEntersIdleAndDoNothing) {
    SpawnCharacter();
    EXPECT_EQ(character->mainFSM->stateDic().size(), 7u);
    EXPECT_EQ(character->armFSM->stateDic().size(), 1u);
    EXPECT_EQ(StateName(), "PlayerState_Idle");
    EXPECT_NE(dynamic_cast<PlayerState_DoNothing*>(character->armFSM->CurrentState()), nullptr);
    Frames(10);
    EXPECT_TRUE(animator()->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_TRUE(animator()->GetCurrentAnimatorStateInfo(1).IsName("DoNothing"));
    EXPECT_FALSE(log.Contains("当前PlayerState_Idle 切换到 PlayerState_Idle"));
}

TEST_F(PlayerStatesTest, JumpUpEndOnTheGroundNextToAWallLandsInIdleWithTheWallFlagStillSet) {
    Box("Wall", {0, 3, 1.05f}, {4, 6, 1});  // 0.55 ahead, within the wall rays
    SpawnCharacter();
    Frames(5);
    ASSERT_TRUE(character->isGround);
    character->mainFSM->SwitchState<PlayerState_JumpUp>();
    animator()->Play("JumpUp", 0, 1.0f);  // its animation has ended
    Frames(1);
    EXPECT_EQ(StateName(), "PlayerState_Idle");
    EXPECT_TRUE(log.Contains("当前PlayerState_JumpUp 切换到 PlayerState_Idle"));
    Frames(20);
    EXPECT_TRUE(character->isDisableFowrdInput);  // only an airborne miss or leaving a fall clears it
}

TEST_F(PlayerStatesTest, JumpUpEndWhileAirborneWaitsForTheFallStart) {
    SpawnCharacter();
    Frames(5);
    stick->pressJump = true;
    Frames(3);
    ASSERT_EQ(StateName(), "PlayerState_JumpUp");
    animator()->Play("JumpUp", 0, 1.0f);
    Frames(1);
    EXPECT_EQ(StateName(), "PlayerState_JumpUp");  // still rising: no switch
    Frames(60);
    EXPECT_TRUE(log.Contains("当前PlayerState_JumpUp 切换到 PlayerState_JumpDown"));
}

TEST_F(PlayerStatesTest, SpeedTrainingHoldsTheCharacterGrowsTheSpeedAndAJumpLeavesIt) {
    SpawnCharacter();
    stick->move = {0, 1};
    Frames(20);
    ASSERT_EQ(StateName(), "PlayerState_Run");
    character->EnterSpeedTrain();
    const float shownBefore = record().characterSpeedUINum;
    Frames(5);
    const Vector3 held = Position();
    Frames(20);
    EXPECT_EQ(StateName(), "PlayerState_SpeedTrain");
    EXPECT_LT(Distance(Position(), held), 1e-3f);
    EXPECT_TRUE(animator()->GetCurrentAnimatorStateInfo(0).IsName("Run"));  // the run keeps playing
    EXPECT_NEAR(record().characterSpeedUINum - shownBefore, 25 * kDt * 0.1f, 1e-4f);

    stick->pressJump = true;
    Frames(3);
    EXPECT_TRUE(log.Contains("当前PlayerState_SpeedTrain 切换到 PlayerState_JumpUp"));
    Frames(10);
    EXPECT_GT(Position().z, held.z + 0.1f);  // moving again with the stick still held
}

TEST_F(PlayerStatesTest, StaminaTrainingRaisesTheMaximumOnlyAndAJumpLeavesIt) {
    SpawnCharacter();
    character->currentEnergy = 40;
    character->EnterEnergyTrain();
    Frames(500);  // 10 s
    EXPECT_EQ(StateName(), "PlayerState_EnergyTrain");
    EXPECT_NEAR(record().maxEnergy, 102.0f, 2e-3f);
    EXPECT_FLOAT_EQ(character->currentEnergy, 40);
    stick->pressJump = true;
    Frames(3);
    EXPECT_TRUE(log.Contains("当前PlayerState_EnergyTrain 切换到 PlayerState_JumpUp"));
}

TEST_F(PlayerStatesTest, RunningOutOfStaminaStopsTheRunAndStandingBringsItBack) {
    engine::RegisterUiTypes();
    game::RegisterUiTypes();
    auto tipsPrefab = Resources::Load<engine::Prefab>("Prefab/UI/Tips");
    ASSERT_TRUE(tipsPrefab);
    engine::Instantiate(tipsPrefab.get());
    define->energyCostSpeed = 10;
    SpawnCharacter();
    stick->move = {0, 1};
    Frames(3);
    ASSERT_EQ(StateName(), "PlayerState_Run");
    character->currentEnergy = 0.1f;  // one frame of running
    Frames(1);
    EXPECT_EQ(character->currentEnergy, 0.0f);
    TipsPanel* tip = TipsModel::Instance() ? TipsModel::Instance()->GetPanel() : nullptr;
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->successPanel->activeInHierarchy());
    EXPECT_EQ(tip->successInfo->text(), "体力不足");
    Frames(2);
    EXPECT_EQ(StateName(), "PlayerState_Idle");
    EXPECT_TRUE(log.Contains("当前PlayerState_Run 切换到 PlayerState_Idle"));
    EXPECT_GT(character->currentEnergy, 0.0f);  // the idle state refills it
    EXPECT_LE(character->currentEnergy, record().maxEnergy);
}

TEST_F(PlayerStatesTest, ARevivalDuringTheDeathAnimationGoesBackToIdle) {
    SpawnCharacter();
    Frames(2);
    character->Die();
    Frames(1);
    EXPECT_EQ(StateName(), "PlayerState_Die");
    Frames(10);
    EXPECT_TRUE(animator()->GetCurrentAnimatorStateInfo(0).IsName("Die"));
    character->isDie = false;  // as the game-state service does when it revives or restarts
    Frames(1);
    EXPECT_EQ(StateName(), "PlayerState_Idle");
    EXPECT_TRUE(log.Contains("当前PlayerState_Die 切换到 PlayerState_Idle"));
}

TEST_F(PlayerStatesTest, TheRunWritesTheAnimationSpeedFromTheMoveSpeed) {
    SpawnCharacter();
    stick->move = {0, 1};
    Frames(10);
    ASSERT_EQ(StateName(), "PlayerState_Run");
    EXPECT_NEAR(animator()->GetFloat("MoveSpeed"), record().characterMoveSpeed * 0.4f, 1e-3f);
}

}  // namespace
}  // namespace player_test
