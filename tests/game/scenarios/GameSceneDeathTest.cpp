// Death and revival in the shipped game scene, headless: a death asks for an interstitial, the
// ended death animation opens the death panel, and the player restarts, revives with a coupon or
// revives by a rewarded advertisement (verified or refused), in the main and the challenge world.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "EngineSystems.h"
#include "RegisterAllTypes.h"
#include "ShippedGameScene.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFile.h"
#include "engine/controls/VirtualControlsSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/platform/TapAD.h"
#include "game/course/GradientDoor.h"
#include "game/player/MyCharacterController.h"
#include "game/player/autopilot/Autopilot.h"
#include "game/player/autopilot/AutopilotDriver.h"
#include "game/player/states/PlayerState_Idle.h"
#include "game/service/GameManager.h"
#include "game/world/Portal.h"
#include "game/ui/BagModel.h"
#include "game/ui/CharacterDieModel.h"
#include "game/ui/CharacterDiePanel.h"
#include "game/ui/TipsModel.h"
#include "game/ui/TipsPanel.h"
#include "sdk/ad/AdStandIn.h"

namespace {

constexpr float kFrame = 1.0f / 60;

class GameSceneDeath : public ShippedGameScene {
protected:
    GameSceneDeath() : ShippedGameScene({1920, 1080}) {}
    void SetUp() override {
        ASSERT_TRUE(engine.LoadSceneNow(1));
        sdk::AdStandIn::Current().settings = sdk::AdStandInSettings{};
        Step(60);  // start-up, and both advertisements loaded
        gm = game::GameManager::Instance();
        character = gm ? gm->player.get() : nullptr;
        auto* model = game::CharacterDieModel::Instance();
        panel = model ? model->GetPanel() : nullptr;
        ASSERT_TRUE(gm && character && panel && game::TapAD::Instance());
        ASSERT_TRUE(game::TapAD::Instance()->interstitialAd);
    }
    void Step(int frames = 1) { engine.RunFrames(frames, kFrame); }
    void Seconds(double s) { Step(static_cast<int>(s * 60) + 1); }
    void Tap(engine::Button* button) {
        const engine::Vector2 at = button->GetComponent<engine::RectTransform>()->WorldRect().center();
        input.InjectTouch(0, engine::TouchPhase::Began, at);
        Step();
        input.InjectTouch(0, engine::TouchPhase::Ended, at);
        Step();
    }
    int Count(std::string_view text) const {
        return static_cast<int>(std::count_if(log.lines.begin(), log.lines.end(),
                                              [&](const auto& l) { return l.text.find(text) != std::string::npos; }));
    }
    /// Dies as the water kills, closes the interstitial when it may be closed, and waits for the panel.
    void DieAndWaitForThePanel() {
        character->Die();
        Step(2);
        sdk::AdStandIn& standIn = sdk::AdStandIn::Current();
        EXPECT_NE(standIn.showing(), nullptr) << "every death asks for an interstitial";
        Seconds(3.1);
        standIn.RequestClose();
        for (int i = 0; i < 600 && !panel->panelIsOpen; ++i) Step();
        ASSERT_TRUE(panel->panelIsOpen) << "the ended death animation opens the death panel";
    }
    bool Visible(const engine::Ref<engine::Button>& b) const { return b->gameObject()->activeInHierarchy(); }
    void GiveCoupons(int n) {
        game::BagModel::Instance()->AddBagItem(
            std::make_shared<game::BagItem>(game::BagItemType::Prop, game::BagModel::reviveCouponIdx, true), n);
    }
    bool AliveAndIdle() const {
        return !character->isDie && character->mainFSM->CurrentState() &&
               dynamic_cast<game::PlayerState_Idle*>(character->mainFSM->CurrentState()) != nullptr;
    }

    game::GameManager* gm = nullptr;
    game::MyCharacterController* character = nullptr;
    game::CharacterDiePanel* panel = nullptr;
};

TEST_F(GameSceneDeath, ACouponRevivalSpendsOneAndTheCharacterStandsAgain) {
    GiveCoupons(2);
    DieAndWaitForThePanel();
    ASSERT_TRUE(Visible(panel->reviveBtn));
    EXPECT_FALSE(Visible(panel->adReviveBtn));
    EXPECT_EQ(panel->couponNumTxt->text(), "x2");
    Tap(panel->reviveBtn.get());
    Step(30);
    EXPECT_EQ(gm->GetReviveCouponNum(), 1);
    EXPECT_FALSE(panel->panelIsOpen);
    EXPECT_TRUE(AliveAndIdle());
}

TEST_F(GameSceneDeath, AVerifiedAdvertisementRevivesOnceAndARefusedOneLeavesThePanel) {
    gm->gameData->gameOnlineTime = 200;
    for (sdk::AdVerifyOutcome outcome : {sdk::AdVerifyOutcome::Failed, sdk::AdVerifyOutcome::Verified}) {
        sdk::AdStandIn::Current().settings.verify = outcome;
        if (!panel->panelIsOpen) DieAndWaitForThePanel();
        ASSERT_TRUE(Visible(panel->adReviveBtn));
        EXPECT_FALSE(Visible(panel->reviveBtn));
        Tap(panel->adReviveBtn.get());
        Seconds(15.4);
        ASSERT_TRUE(sdk::AdStandIn::Current().RequestClose());
        Step(30);
        if (outcome == sdk::AdVerifyOutcome::Failed) {
            EXPECT_TRUE(panel->panelIsOpen);
            EXPECT_TRUE(character->isDie);
            EXPECT_EQ(Count("激励视频奖励回调: 验证失败"), 1);
            EXPECT_EQ(Count("激励视频验证未通过，不发放奖励"), 1);
            Seconds(0.6);  // the next video loads
        } else {
            EXPECT_FALSE(panel->panelIsOpen);
            EXPECT_TRUE(AliveAndIdle());
        }
    }
    EXPECT_EQ(Count("激励视频奖励回调: 验证通过"), 1);
}

TEST_F(GameSceneDeath, ARewardArrivingAfterARestartRevivesNothing) {
    gm->gameData->gameOnlineTime = 200;
    DieAndWaitForThePanel();
    panel->AdReviveBtnEvent();
    panel->BackHomeBtnEvent();  // the player went home meanwhile (scripted: the overlay blocks the panel)
    Step(60);
    ASSERT_FALSE(character->isDie);
    character->transform()->SetPosition(character->transform()->position() + engine::Vector3{0, 0, 3});
    const engine::Vector3 before = character->transform()->position();
    Seconds(15.4);
    EXPECT_EQ(Count("激励视频奖励回调: 验证通过"), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "角色已不在死亡状态，复活奖励不再生效"));
    EXPECT_LT(glm::length(character->transform()->position() - before), 0.5f) << "not moved to a revive point";
}

TEST_F(GameSceneDeath, TheChallengeWorldOnlyLeadsBackToTheMainWorld) {
    GiveCoupons(3);
    gm->TransportChallengeWorld();
    Step(30);
    ASSERT_FALSE(character->isDie);
    DieAndWaitForThePanel();
    EXPECT_TRUE(Visible(panel->backMainWorldBtn));
    EXPECT_FALSE(Visible(panel->backHomeBtn) || Visible(panel->reviveBtn) || Visible(panel->adReviveBtn));
    Tap(panel->backMainWorldBtn.get());
    Step(30);
    EXPECT_EQ(gm->GetCurrentWorldType(), game::WorldType::主世界);
    EXPECT_EQ(gm->GetReviveCouponNum(), 3);
    EXPECT_TRUE(AliveAndIdle());
    EXPECT_LT(glm::length(character->transform()->position() - gm->spawanPortal->portalPoint->position()), 1.0f)
        << "back at the spawn portal";
}

// The autopilot dies as a player does and plays the death out on the real screens: it closes the
// interstitial once it may, and on the death panel revives at the checkpoint with a coupon, or by
// watching the rewarded video to its end, or else goes home; then it runs on.
TEST_F(GameSceneDeath, TheAutopilotPlaysADeathOutThroughTheAdvertisementAndTheDeathPanel) {
    struct Case {
        const char* name;
        int coupons;
        int onlineSeconds;
        bool revived;  // at the checkpoint door, else at home
    };
    for (const Case& c : {Case{"a coupon", 1, 0, true}, Case{"no coupon, early", 0, 0, false},
                          Case{"no coupon, an advertisement", 0, 200, true}}) {
        SCOPED_TRACE(c.name);
        game::SetAutopilotEnabled(true);
        if (c.coupons) GiveCoupons(c.coupons);
        gm->gameData->gameOnlineTime = c.onlineSeconds;
        auto* driver = engine::GameObject::FindObjectOfType<game::AutopilotDriver>();
        ASSERT_NE(driver, nullptr);
        // Past the first checkpoint door (the autopilot runs there), then dead in the water.
        for (int i = 0; i < 6000 && !(gm->currentCheckPointDoor && gm->currentCheckPointDoor->doorIdx >= 1); ++i) Step();
        ASSERT_TRUE(gm->currentCheckPointDoor && gm->currentCheckPointDoor->doorIdx >= 1);
        const engine::Vector3 revivePoint = gm->currentCheckPointDoor->revivePoint->position();
        const int deaths = driver->deaths(), revivals = driver->revivals();
        character->Die();
        for (int i = 0; i < 60 * 40 && character->isDie; ++i) Step();
        ASSERT_FALSE(character->isDie) << "the autopilot never got the character up again";
        EXPECT_EQ(driver->deaths(), deaths + 1);
        EXPECT_EQ(driver->revivals(), revivals + (c.revived ? 1 : 0));
        EXPECT_EQ(gm->GetReviveCouponNum(), 0);
        const engine::Vector3 home = gm->spawanPortal->portalPoint->position();
        const engine::Vector3 at = character->transform()->position();
        EXPECT_LT(glm::length(at - (c.revived ? revivePoint : home)), 1.0f);
        if (c.onlineSeconds > 0) {
            EXPECT_EQ(Count("激励视频奖励回调: 验证通过"), 1) << "watched to the end: the reward came";
        }
        // And it runs on from there, past any advertisement the revival brought.
        for (int i = 0; i < 60 * 10 && glm::length(character->transform()->position() - at) < 2.0f; ++i) Step();
        EXPECT_GT(glm::length(character->transform()->position() - at), 2.0f);
        EXPECT_EQ(sdk::AdStandIn::Current().showing(), nullptr) << "no advertisement left on screen";
        game::SetAutopilotEnabled(false);
        Step(2);
        if (!c.revived) continue;
        gm->ReStartCharacter();  // the next case starts from home
        Step(2);
    }
}

}  // namespace
