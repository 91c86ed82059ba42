// Stamina spending and recovery, and the two speed figures: fast and slow growth, the cap, props.

#include <gtest/gtest.h>

#include "PlayerTestScene.h"

namespace player_test {
namespace {

class StaminaSpeedTest : public PlayerScene {
protected:
    void SetUp() override {
        SpawnCharacter();
        Frames(1);  // every later direct call sees a frame time of kDt
    }
};

TEST_F(StaminaSpeedTest, TwentySecondsOfSpeedTrainingTakeTwoMetresPerSecondToThree) {
    record().characterMoveSpeed = 2.0f;
    record().characterSpeedUINum = 10.0f;
    character->EnterSpeedTrain();
    Frames(1000);
    EXPECT_NEAR(record().characterMoveSpeed, 3.0f, 1e-3f);
    EXPECT_NEAR(record().characterSpeedUINum, 12.0f, 1e-3f);
}

TEST_F(StaminaSpeedTest, TheSpeedBeforeAStepPicksTheRateAndTheCapHoldsWhileTheShownNumberGrows) {
    const struct {
        float before;
        float after;
    } cases[] = {
        {3.0f, 3.0f + 0.1f * kDt * 0.5f},         // at the threshold: still fast
        {3.0001f, 3.0001f + 0.1f * kDt * 0.01f},  // above it: slow
        {14.99999f, 15.0f},                       // capped
        {15.0f, 15.0f},
    };
    for (const auto& c : cases) {
        record().characterMoveSpeed = c.before;
        const float shown = record().characterSpeedUINum;
        character->UpdateMoveSpeed();
        EXPECT_FLOAT_EQ(record().characterMoveSpeed, c.after) << c.before;
        EXPECT_FLOAT_EQ(record().characterSpeedUINum, shown + 0.1f * kDt) << c.before;
    }
}

TEST_F(StaminaSpeedTest, PropsHalveTheDrainAndSpeedUpBothFiguresBy20Percent) {
    define->energyCostSpeed = 10;
    gm->gameData->energyPropRemainTime = 5;
    gm->gameData->speedAddPropRemainTime = 5;
    character->currentEnergy = 50;
    character->CostCurrentEnergy();
    EXPECT_FLOAT_EQ(character->currentEnergy, 50 - 0.5f * 10 * kDt);

    record().characterMoveSpeed = 2;
    const float shown = record().characterSpeedUINum;
    character->UpdateMoveSpeed();
    EXPECT_FLOAT_EQ(record().characterMoveSpeed, 2 + 0.12f * kDt * 0.5f);
    EXPECT_FLOAT_EQ(record().characterSpeedUINum, shown + 0.12f * kDt);

    gm->gameData->energyPropRemainTime = 0;  // ran out: full drain again
    character->CostCurrentEnergy();
    EXPECT_FLOAT_EQ(character->currentEnergy, 50 - 0.5f * 10 * kDt - 10 * kDt);
}

TEST_F(StaminaSpeedTest, RecoveryStopsAtTheMaximumAndBindingRefillsIt) {
    character->currentEnergy = 99.95f;
    Frames(10);  // idle, 10 per second
    EXPECT_FLOAT_EQ(character->currentEnergy, 100.0f);
    character->currentEnergy = 3;
    record().maxEnergy = 120;
    gm->InitGameDataEvent.Invoke();
    EXPECT_FLOAT_EQ(character->currentEnergy, 120.0f);
}

}  // namespace
}  // namespace player_test
