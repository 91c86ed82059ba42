// The skin and wing showcases in the shipped game scene, headless: the day's free skins on the
// three skin showcases and their signs, taps through the input service's rays (the free skin at
// once, a locked one only with a verified advertisement), wing showcases wearing an owned wing,
// the store opened on its wing page for a wing not owned, and saved free-skin lists that do not fit
// the scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "EngineSystems.h"
#include "RegisterAllTypes.h"
#include "ShippedGameScene.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/render/components/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/platform/TapAD.h"
#include "game/player/MyCharacterController.h"
#include "game/service/GameManager.h"
#include "game/ui/StoreModel.h"
#include "game/ui/StorePanel.h"
#include "game/ui/LuckySpinModel.h"
#include "game/ui/MainUIHUDModel.h"
#include "game/ui/MainUIHUDPanel.h"
#include "game/world/CharacterSkinShowPlane.h"
#include "game/world/CharacterWingPlane.h"
#include "sdk/ad/AdStandIn.h"

namespace {

constexpr float kFrame = 1.0f / 60;

class GameSceneShowcase : public ShippedGameScene {
protected:
    GameSceneShowcase() : ShippedGameScene({1920, 1080}) {}
    void SetUp() override {
        ASSERT_TRUE(engine.LoadSceneNow(1));
        sdk::AdStandIn::Current().settings = sdk::AdStandInSettings{};
        gm = game::GameManager::Instance();
        ASSERT_NE(gm, nullptr);
        // The day check runs once the network (or, failing it, the device) answers.
        for (int i = 0; i < 1200 && (!gm->gameData || gm->gameData->freeSkinList.empty()); ++i) Step();
        CloseTheDailyCheckIn();
        Step(60);  // both advertisements loaded
        character = gm->player.get();
        ASSERT_TRUE(character && game::TapAD::Instance());
        ASSERT_EQ(gm->characterSkinShowPlanes.size(), 3u);
        ASSERT_EQ(gm->characterWingPlanes.size(), 7u);
        ASSERT_EQ(gm->gameData->freeSkinList.size(), 3u);
    }
    void Step(int frames = 1) { engine.RunFrames(frames, kFrame); }
    void Seconds(double s) { Step(static_cast<int>(s * 60) + 1); }
    /// A finger tap on the world through the input service: down one frame, up the next.
    void TapWorld(const engine::Transform* target) {
        const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(target->position());
        ASSERT_GT(p.z, 0) << target->gameObject()->name() << " is behind the camera";
        ASSERT_TRUE(p.x >= 0 && p.y >= 0 && p.x < 1920 && p.y < 1080)
            << target->gameObject()->name() << " is off screen: " << p.x << " " << p.y;
        input.InjectTouch(0, engine::TouchPhase::Began, {p.x, p.y});
        Step();
        input.InjectTouch(0, engine::TouchPhase::Ended, {p.x, p.y});
        Step();
    }
    const engine::Transform* SignOf(const game::CharacterSkinShowPlane* plane) const {
        return plane->tipTxt->transform();
    }
    nlohmann::json Stored() const { return nlohmann::json::parse(prefs.GetString("GameData"), nullptr, false); }
    int Count(std::string_view text) const {
        return static_cast<int>(std::count_if(log.lines.begin(), log.lines.end(),
                                              [&](const auto& l) { return l.text.find(text) != std::string::npos; }));
    }

    game::GameManager* gm = nullptr;
    game::MyCharacterController* character = nullptr;
};

TEST_F(GameSceneShowcase, TheDaysThreeSkinsAreDistinctTheFirstFreeAndTheSignsSayWhichNeedAVideo) {
    const auto& free = gm->gameData->freeSkinList;
    std::set<int> skins;
    for (size_t i = 0; i < free.size(); ++i) {
        skins.insert(free[i].skinIdx);
        EXPECT_EQ(free[i].isLock, i != 0) << i;
        const game::CharacterSkinShowPlane* plane = gm->characterSkinShowPlanes[i].get();
        EXPECT_EQ(plane->GetSkinIdx(), free[i].skinIdx);
        EXPECT_EQ(plane->GetSkinLock(), free[i].isLock);
        EXPECT_EQ(plane->generatePoint->childCount(), 1) << "one mannequin wearing the skin";
        // The sign draws the words and the video picture, never the markup itself.
        EXPECT_EQ(plane->tipTxt->LabelText(), "切换皮肤");
        EXPECT_EQ(plane->tipTxt->IconSpriteName(), free[i].isLock ? "VIDEO" : "");
        EXPECT_EQ(plane->tipTxt->icon->gameObject()->activeSelf(), free[i].isLock);
    }
    EXPECT_EQ(skins.size(), 3u);
    for (const auto& wing : gm->characterWingPlanes)
        EXPECT_EQ(wing->tipTxt->text, "购买") << "a new player owns no wing";

    // A wing bought in the store or won on the wheel: its showcase changes its sign at once.
    gm->AddWing(2);
    EXPECT_EQ(gm->characterWingPlanes[2]->tipTxt->text, "切换");
    EXPECT_EQ(gm->characterWingPlanes[1]->tipTxt->text, "购买");
    ASSERT_NE(game::LuckySpinModel::Instance(), nullptr);
    game::LuckySpinModel::Instance()->SendReward(4);
    EXPECT_EQ(gm->characterWingPlanes[4]->tipTxt->text, "切换");
}

TEST_F(GameSceneShowcase, ALockedSkinNeedsAVerifiedVideoThenItIsUnlockedWornAndSaved) {
    game::CharacterSkinShowPlane* locked = gm->characterSkinShowPlanes[1].get();
    const int skin = locked->GetSkinIdx();
    const int before = gm->GetCharacterData()->currentSkinIdx;

    sdk::AdStandIn::Current().settings.verify = sdk::AdVerifyOutcome::Failed;
    TapWorld(SignOf(locked));
    EXPECT_EQ(character->selectedSkinIdx, skin);
    Seconds(15.4);
    ASSERT_TRUE(sdk::AdStandIn::Current().RequestClose());
    Step(30);
    EXPECT_TRUE(locked->GetSkinLock()) << "no reward: still locked";
    EXPECT_EQ(gm->GetCharacterData()->currentSkinIdx, before);
    Seconds(1);  // the next video loads

    sdk::AdStandIn::Current().settings.verify = sdk::AdVerifyOutcome::Verified;
    TapWorld(SignOf(locked));
    Seconds(15.4);
    ASSERT_TRUE(sdk::AdStandIn::Current().RequestClose());
    Step(30);
    EXPECT_FALSE(locked->GetSkinLock());
    EXPECT_FALSE(gm->gameData->freeSkinList[1].isLock);
    EXPECT_EQ(locked->tipTxt->IconSpriteName(), "") << "the sign loses its video icon";
    EXPECT_EQ(gm->GetCharacterData()->currentSkinIdx, skin);
    const nlohmann::json saved = Stored();
    EXPECT_EQ(saved["characterData"]["currentSkinIdx"], skin);
    EXPECT_EQ(saved["freeSkinList"][1]["isLock"], false);

    // Unlocked now: a second tap puts it on at once, without a video.
    const int videos = Count("激励视频奖励回调: 验证通过");
    gm->SetCharacterSkin(0);
    TapWorld(SignOf(locked));
    Step(5);
    EXPECT_EQ(gm->GetCharacterData()->currentSkinIdx, skin);
    EXPECT_EQ(Count("激励视频奖励回调: 验证通过"), videos);
}

// The button's handler hides its panel before the input service looks at the lifted finger: the
// finger began on the UI, so it is no tap on the showcase behind the button.
TEST_F(GameSceneShowcase, ClosingAPanelOverAShowcaseLeavesTheSkinAlone) {
    game::MainUIHUDPanel* hud = game::MainUIHUDModel::Instance()->GetPanel();
    ASSERT_TRUE(hud && hud->fixSpeedPanel && hud->fixSpeedOkBtn);
    const game::CharacterSkinShowPlane* free = gm->characterSkinShowPlanes[0].get();
    ASSERT_FALSE(free->GetSkinLock());
    const int before = gm->GetCharacterData()->currentSkinIdx;
    ASSERT_NE(free->GetSkinIdx(), before) << "the fixture's free skin must differ from the worn one";

    hud->fixSpeedPanel->SetActive(true);
    Step();
    const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(SignOf(free)->position());
    auto* ok = hud->fixSpeedOkBtn->gameObject()->GetComponent<engine::RectTransform>();
    ok->SetWorldPosition({p.x, p.y});
    Step();
    input.InjectTouch(0, engine::TouchPhase::Began, {p.x, p.y});
    Step();
    input.InjectTouch(0, engine::TouchPhase::Ended, {p.x, p.y});
    Step(3);
    EXPECT_FALSE(hud->fixSpeedPanel->activeSelf()) << "the button was pressed";
    EXPECT_EQ(gm->GetCharacterData()->currentSkinIdx, before);
    EXPECT_NE(character->selectedSkinIdx, free->GetSkinIdx());

    TapWorld(SignOf(free));  // the same place with the panel gone is a tap on the showcase
    EXPECT_EQ(gm->GetCharacterData()->currentSkinIdx, free->GetSkinIdx());
}

TEST_F(GameSceneShowcase, AnUnownedWingsShowcaseOpensTheStoresWingPageWhereItIsBoughtAndWornThenTheShowcaseWearsIt) {
    game::CharacterWingPlane* plane = gm->characterWingPlanes[3].get();
    ASSERT_EQ(plane->wingIdx, 3);
    ASSERT_EQ(plane->tipTxt->text, "购买");
    game::StoreModel* store = game::StoreModel::Instance();
    ASSERT_NE(store, nullptr);
    game::StorePanel* panel = store->GetPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->storeWingItems.size(), gm->GetAllWingConfig().size());
    ASSERT_TRUE(panel->propItemCard->isOn()) << "the store would open on its prop page";

    TapWorld(plane->tipTxt->transform());
    EXPECT_EQ(character->GetCurrentEquipWing(), -1) << "not owned: nothing is worn";
    EXPECT_NE(sdk::AdStandIn::Current().showing(), nullptr) << "the store's opening shows an interstitial";
    Seconds(3.1);
    EXPECT_TRUE(sdk::AdStandIn::Current().RequestClose());
    Step(30);
    ASSERT_TRUE(panel->panelIsOpen);
    EXPECT_TRUE(panel->wingPanel->activeSelf());
    EXPECT_FALSE(panel->propPanel->activeSelf());

    panel->storeWingItems[3]->toggle->SetIsOn(true);
    EXPECT_TRUE(panel->buyWingBtn->gameObject()->activeSelf());
    EXPECT_FALSE(panel->useWingBtn->gameObject()->activeSelf());
    gm->gameData->coinNum = gm->GetAllWingConfig()[3].Price;
    panel->BuyWingEvent();
    EXPECT_EQ(gm->GetCoinNum(), 0);
    EXPECT_TRUE(gm->IsHaveWing(3));
    EXPECT_FALSE(panel->buyWingBtn->gameObject()->activeSelf());
    EXPECT_TRUE(panel->useWingBtn->gameObject()->activeSelf());
    EXPECT_EQ(panel->useWingTxt->text(), "装备");
    EXPECT_EQ(plane->tipTxt->text, "切换") << "the showcase's sign follows the purchase";
    Step();
    const nlohmann::json bought = Stored();
    EXPECT_EQ(bought["coinNum"], 0);
    EXPECT_EQ(bought["haveWingList"], nlohmann::json::array({3})) << "the coins and the wing in one write";

    panel->UseWingEvent();
    EXPECT_EQ(character->GetCurrentEquipWing(), 3);
    EXPECT_EQ(panel->useWingTxt->text(), "脱下");
    panel->UseWingEvent();
    EXPECT_EQ(character->GetCurrentEquipWing(), -1);
    EXPECT_EQ(panel->useWingTxt->text(), "装备");
    // Worn behind the store's back: the button acts on the wing actually worn, not on its label.
    character->SetWing(3);
    panel->UseWingEvent();
    EXPECT_EQ(character->GetCurrentEquipWing(), -1);

    panel->OnClickCloseBtnEvent();
    Step(30);
    TapWorld(plane->tipTxt->transform());
    EXPECT_EQ(character->GetCurrentEquipWing(), 3);
    EXPECT_EQ(Stored()["characterData"]["currentWingIdx"], 3);
}

TEST_F(GameSceneShowcase, SavedFreeSkinsThatDoNotFitTheSceneAreSkippedAndAnEmptyListIsDrawnTheSameDay) {
    const std::string today = gm->gameData->loginTime;
    ASSERT_FALSE(today.empty());
    const int y = std::stoi(today.substr(0, 4)), m = std::stoi(today.substr(5, 2)), d = std::stoi(today.substr(8, 2));
    const engine::DateTime sameDay(y, m, d, 12, 0, 0);

    // Longer than the showcases, one skin without a row: four entries visit three showcases.
    gm->gameData->freeSkinList = {{3, false}, {999, true}, {4, true}, {5, true}};
    gm->JudgeTimeIsNewDay(sameDay);
    EXPECT_EQ(gm->characterSkinShowPlanes[0]->GetSkinIdx(), 3);
    EXPECT_EQ(gm->characterSkinShowPlanes[2]->GetSkinIdx(), 4);
    EXPECT_EQ(Count("存档的免费皮肤 999 不在角色配置表中"), 1);
    EXPECT_EQ(gm->gameData->freeSkinList.size(), 4u) << "the same day keeps the saved list";

    // Unlocking a skin that is not among today's changes nothing.
    gm->UnLockFreeSkin(12);
    EXPECT_TRUE(gm->gameData->freeSkinList[2].isLock);

    // A save from before the showcases: the same day, but no skins drawn yet.
    gm->gameData->freeSkinList.clear();
    const int loginDay = gm->gameData->loginDay;
    gm->JudgeTimeIsNewDay(sameDay);
    ASSERT_EQ(gm->gameData->freeSkinList.size(), 3u);
    EXPECT_FALSE(gm->gameData->freeSkinList[0].isLock);
    EXPECT_EQ(gm->gameData->loginDay, loginDay) << "no new day for it";
    EXPECT_EQ(gm->characterSkinShowPlanes[0]->GetSkinIdx(), gm->gameData->freeSkinList[0].skinIdx);
}

}  // namespace
