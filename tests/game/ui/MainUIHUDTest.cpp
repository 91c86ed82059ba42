// The HUD from its shipped prefab, fed through its model as the game state, the character and
// the checkpoint doors feed it.

#include <gtest/gtest.h>

#include <cmath>

#include "UiGameFixture.h"
#include "game/ui/MainUIHUDModel.h"
#include "game/ui/MainUIHUDPanel.h"

namespace gameui_test {
namespace {

using engine::GameObject;

class HudTest : public UiGameTest {
protected:
    HudTest() {
        AddGameState();
        LoadPrefab("Prefab/UI/HUD");
        model = game::MainUIHUDModel::Instance();
        panel = model ? model->GetPanel() : nullptr;
        Step();  // the model's first frame shows the panel
    }
    void SetUp() override {
        ASSERT_NE(model, nullptr);
        ASSERT_NE(panel, nullptr);
    }

    game::GameData& record() { return *gameManager->gameData; }
    float HintAlpha() const { return panel->addTipTxt->color.a; }

    game::MainUIHUDModel* model = nullptr;
    game::MainUIHUDPanel* panel = nullptr;
};

TEST_F(HudTest, ThePrefabWiresEveryFieldAndTheModelShowsThePanel) {
    EXPECT_TRUE(panel->characterSpeedTxt && panel->characterJumpTxt && panel->coinTxt && panel->reviveCouponTxt &&
                panel->lotteryTicketTxt && panel->addTipTxt && panel->energyPropObj && panel->energyPropTimeTxt &&
                panel->speedAddPropObj && panel->speedAddTimeTxt && panel->energySlider && panel->maxEnergyTxt &&
                panel->playerAvator && panel->progressHandPoint && panel->levelProgressHandPoint &&
                panel->fixSpeedPanel && panel->fixSpeedSlider && panel->fixSpeedOkBtn && panel->fixSettingBtn);
    EXPECT_NE(panel->levelImgPrefab, nullptr);
    EXPECT_NE(panel->npcAvatorPrefab, nullptr);
    EXPECT_GT(panel->addTipTxtShowTime, 0.0f);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    Step(30);
    EXPECT_TRUE(panel->panelIsOpen);
    EXPECT_FALSE(panel->addTipTxt->enabled());
    EXPECT_FALSE(panel->fixSpeedPanel->activeSelf());
}

TEST_F(HudTest, SpeedTextIgnoresChangesBelowATenth) {
    model->UpdateCharacterSpeedTxt(12.34f);
    EXPECT_EQ(panel->characterSpeedTxt->text(), " 12.3");
    model->UpdateCharacterSpeedTxt(12.39f);  // 0.05 since the last shown value
    EXPECT_EQ(panel->characterSpeedTxt->text(), " 12.3");
    model->UpdateCharacterSpeedTxt(12.54f);  // 0.2
    EXPECT_EQ(panel->characterSpeedTxt->text(), " 12.5");
    model->UpdateCharacterSpeedTxt(1000.5f);
    EXPECT_EQ(panel->characterSpeedTxt->text(), " 1.0K");

    model->UpdateCharacterJumpTxt(2.5f);  // no filter, plain form
    EXPECT_EQ(panel->characterJumpTxt->text(), "2.5");
    model->UpdateCharacterJumpTxt(0.0f);
    EXPECT_EQ(panel->characterJumpTxt->text(), "0");
}

TEST_F(HudTest, StaminaBarIsTheShareOfTheSavedMaximum) {
    record().characterData.maxEnergy = 100;
    model->UpdateCharacterEnergy(50);
    EXPECT_FLOAT_EQ(panel->energySlider->value(), 0.5f);
    model->UpdateCharacterEnergy(50.4f);  // ratio moves by less than 0.005
    EXPECT_FLOAT_EQ(panel->energySlider->value(), 0.5f);
    model->UpdateCharacterEnergy(51);
    EXPECT_FLOAT_EQ(panel->energySlider->value(), 0.51f);

    record().characterData.maxEnergy = 0;  // no maximum yet: an empty bar, never NaN
    model->UpdateCharacterEnergy(30);
    EXPECT_FLOAT_EQ(panel->energySlider->value(), 0.0f);

    model->UpdateMaxEnergy(99.9f);
    EXPECT_EQ(panel->maxEnergyTxt->text(), "99");
    model->UpdateMaxEnergy(120.2f);
    EXPECT_EQ(panel->maxEnergyTxt->text(), "120");
}

TEST_F(HudTest, StartUpCountsShowNoHint) {
    record().coinNum = 1500;
    record().reviveCouponNum = 3;
    record().lotteryTicketNum = 1000001;
    gameManager->InitGameDataEvent.Invoke();
    EXPECT_EQ(panel->coinTxt->text(), " 1.5K");
    EXPECT_EQ(panel->reviveCouponTxt->text(), "3");
    EXPECT_EQ(panel->lotteryTicketTxt->text(), " 1.0M");
    Step();
    EXPECT_FALSE(panel->addTipTxt->enabled());

    model->UpdateReviveCouponTxt(1001);
    model->UpdateLotteryTicket(1000);
    EXPECT_EQ(panel->reviveCouponTxt->text(), " 1.0K");
    EXPECT_EQ(panel->lotteryTicketTxt->text(), "1000");
}

TEST_F(HudTest, CoinHintShowsTheSignedChangeBelowTheCoinsAndFades) {
    Step(30);
    model->UpdateCoinTxt(950, -50);
    EXPECT_EQ(panel->coinTxt->text(), "950");
    EXPECT_TRUE(panel->addTipTxt->enabled());
    EXPECT_EQ(panel->addTipTxt->text(), "-50");
    const engine::Vector3 coin = panel->coinTxt->transform()->position();
    const engine::Vector3 hint = panel->addTipTxt->transform()->position();
    EXPECT_NEAR(hint.x, coin.x, 1e-3f);
    EXPECT_NEAR(hint.y, coin.y - 100, 1e-3f);

    Step(30);
    EXPECT_NEAR(HintAlpha(), (panel->addTipTxtShowTime - 30 / 60.0f) / panel->addTipTxtShowTime, 0.02f);
    model->UpdateCoinTxt(1050, 100);  // a second change restarts the hint
    EXPECT_EQ(panel->addTipTxt->text(), "+100");
    Step(2);
    EXPECT_GT(HintAlpha(), 0.9f);  // its fade starts over

    // The first hint would have ended by now; the second is still fading.
    Step(static_cast<int>(std::lround((panel->addTipTxtShowTime - 0.5f) * 60)) + 10);
    EXPECT_TRUE(panel->addTipTxt->enabled());
    Step(60);
    EXPECT_FALSE(panel->addTipTxt->enabled());
    EXPECT_FLOAT_EQ(HintAlpha(), 0.0f);
}

TEST_F(HudTest, PropCountdownsFollowTheRecordAndHideBelowOneSecond) {
    struct Case {
        float seconds;
        const char* text;
        bool shown;
    };
    const Case cases[] = {{125, "02:05", true}, {6000, "100:00", true}, {59.9f, "00:59", true}, {0.9f, "00:00", false}};
    for (const Case& c : cases) {
        record().energyPropRemainTime = c.seconds;
        record().speedAddPropRemainTime = c.seconds;
        Step();
        EXPECT_EQ(panel->energyPropTimeTxt->text(), c.text) << c.seconds;
        EXPECT_EQ(panel->energyPropObj->activeSelf(), c.shown) << c.seconds;
        EXPECT_EQ(panel->speedAddTimeTxt->text(), c.text) << c.seconds;
        EXPECT_EQ(panel->speedAddPropObj->activeSelf(), c.shown) << c.seconds;
        EXPECT_EQ(model->lastEnergyPropTime, static_cast<int>(c.seconds));
    }
}

TEST_F(HudTest, ProgressBarWithoutDoorsStillPlacesThePlayerAtTheStart) {
    const float width = panel->progressHandPoint->rect().width;
    ASSERT_GT(width, 0.0f);
    const engine::Vector3 before = panel->playerAvator->localPosition();
    model->ShowLevelProgerss();  // the scene has no checkpoint doors
    model->UpdatePlayerLevelProgress(-1);
    EXPECT_EQ(panel->progressHandPoint->transform()->childCount(), 0);
    EXPECT_TRUE(panel->levelImgTransforms.empty());
    const engine::Vector3 after = panel->playerAvator->localPosition();
    EXPECT_FLOAT_EQ(after.x, before.x - width / 2);
    EXPECT_FLOAT_EQ(after.y, before.y);
    Step(3);  // the layout passes of later frames keep it there
    EXPECT_FLOAT_EQ(panel->playerAvator->localPosition().x, before.x - width / 2);
}

TEST_F(HudTest, MarkersAndAvatarsMoveAlongTheBar) {
    Step(30);
    panel->ShowLevelProgerss(3);
    ASSERT_EQ(panel->levelImgTransforms.size(), 3u);
    float lastX = -1e9f;
    for (int i = 0; i < 3; ++i) {
        engine::Transform* marker = panel->levelImgTransforms[static_cast<size_t>(i)].get();
        EXPECT_EQ(marker->gameObject()->GetComponentInChildren<engine::Text>(true)->text(), std::to_string(i));
        EXPECT_GT(marker->position().x, lastX);  // laid out at once, left to right
        lastX = marker->position().x;
    }
    model->UpdatePlayerLevelProgress(-1);
    model->UpdatePlayerLevelProgress(1);
    EXPECT_FLOAT_EQ(panel->playerAvator->position().x, panel->levelImgTransforms[1]->position().x);

    model->GenerateNPCAvator(5, 0);
    model->GenerateNPCAvator(7, 1);
    ASSERT_EQ(panel->npcImgTransforms.size(), 2u);
    EXPECT_EQ(panel->npcImgTransforms[1]->GetSiblingIndex(), 0);  // the newest draws beneath
    EXPECT_EQ(model->npcAvatorDic.at(7), 1);
    // A new avatar stands where its template says, on the player's line above the bar.
    const engine::Vector2 templatePos =
        panel->npcAvatorPrefab->root()->GetComponent<engine::RectTransform>()->anchoredPosition();
    const engine::Vector3 startLocal = panel->npcImgTransforms[0]->localPosition();
    EXPECT_FLOAT_EQ(startLocal.x, templatePos.x);
    EXPECT_FLOAT_EQ(startLocal.y, templatePos.y);
    model->UpdateNPCLevelProgress(5, -1);
    const engine::Vector3 atStart = panel->npcImgTransforms[0]->localPosition();
    EXPECT_FLOAT_EQ(atStart.x, startLocal.x - panel->progressHandPoint->rect().width / 2);
    EXPECT_FLOAT_EQ(atStart.y, startLocal.y);
    model->UpdateNPCLevelProgress(7, 2);
    EXPECT_FLOAT_EQ(panel->npcImgTransforms[1]->position().x, panel->levelImgTransforms[2]->position().x);
    EXPECT_FLOAT_EQ(panel->npcImgTransforms[1]->position().y, panel->playerAvator->position().y);

    model->UpdateNPCLevelProgress(99, 0);  // no avatar for that skin: ignored, logged
    model->UpdatePlayerLevelProgress(3);   // past the last marker: ignored, logged
    EXPECT_FLOAT_EQ(panel->playerAvator->position().x, panel->levelImgTransforms[1]->position().x);
}

TEST_F(HudTest, TuningPanelOpensWritesTheSpeedFactorAndCloses) {
    Step(30);
    Tap(CentreOf(panel->fixSettingBtn->gameObject()));
    ASSERT_TRUE(panel->fixSpeedPanel->activeSelf());
    panel->fixSpeedSlider->SetValue(2.0f);
    EXPECT_FLOAT_EQ(gameManager->fixedSpeed, 2.0f);
    Tap(CentreOf(panel->fixSpeedOkBtn->gameObject()));
    EXPECT_FALSE(panel->fixSpeedPanel->activeSelf());
}

}  // namespace
}  // namespace gameui_test
