// The store and the wing information panel from their shipped prefabs: fixed-price goods at their
// price and not a coin less (through real taps), the four pages, one entry per skin and wing row,
// skins bought and refused when owned, stale buy buttons that cannot charge twice, eggs as
// separate entries, and the wing bonus lines.

#include <gtest/gtest.h>

#include "UiGameFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/state/CharacterConfig_SO.h"
#include "game/state/EggConfig_SO.h"
#include "game/state/RegisterStateDataTypes.h"
#include "game/state/WingConfig_SO.h"
#include "game/ui/BagModel.h"
#include "game/ui/StoreModel.h"
#include "game/ui/StorePanel.h"
#include "game/ui/TipsModel.h"
#include "game/ui/TipsPanel.h"
#include "game/ui/WingModel.h"
#include "game/ui/WingPanel.h"

namespace gameui_test {
namespace {

class StoreTest : public UiGameTest {
protected:
    StoreTest() {
        game::RegisterStateDataTypes();
        engine::Random::InitState(99);
        AddGameState();
        gameManager->eggData = engine::Resources::Load<GameConfig::EggConfig_SO>("Config/EggConfig");
        gameManager->characterSkinData = engine::Resources::Load<GameConfig::CharacterConfig_SO>("Config/CharacterConfig");
        gameManager->wingData = engine::Resources::Load<GameConfig::WingConfig_SO>("Config/WingConfig");
        gameManager->gameData->haveSkinList = {0};
        bag = engine::GameObject::Create("BagModel")->AddComponent<game::BagModel>();
        LoadPrefab("Prefab/UI/Store");
        LoadPrefab("Prefab/UI/Wing");
        LoadPrefab("Prefab/UI/Tips");
        store = game::StoreModel::Instance();
        panel = store ? store->GetPanel() : nullptr;
        Step();
        bag->InitBagData();
        if (store) store->InitData();
    }
    void SetUp() override {
        ASSERT_NE(store, nullptr);
        ASSERT_NE(panel, nullptr);
    }
    void Open() {
        store->ShowPanel();
        Step(30);
    }
    void Click(const engine::Ref<engine::Button>& button) { Tap(CentreOf(button->gameObject())); }
    void ClickTab(const engine::Ref<engine::Toggle>& tab) {
        Tap(CentreOf(tab->gameObject()));
        Step();
    }
    bool Shown(const engine::Ref<engine::Button>& b) const { return b->gameObject()->activeInHierarchy(); }
    game::TipsPanel* Tips() const { return game::TipsModel::Instance()->GetPanel(); }
    int& Coins() { return gameManager->gameData->coinNum; }
    size_t BagEntries(game::BagItemType type) const {
        const auto* list = bag->GetAllBagItemWithItemType(type);
        return list ? list->size() : 0;
    }

    game::BagModel* bag = nullptr;
    game::StoreModel* store = nullptr;
    game::StorePanel* panel = nullptr;
};

TEST_F(StoreTest, ExactlyOneHundredCoinsBuyACouponAndNinetyNineShowNotEnoughWithNothingSpent) {
    Open();
    Coins() = 99;
    Click(panel->buyReviveBtn);
    EXPECT_EQ(Coins(), 99);
    EXPECT_EQ(gameManager->GetReviveCouponNum(), 0);
    EXPECT_EQ(BagEntries(game::BagItemType::Prop), 0u);
    EXPECT_EQ(Tips()->propNoEnoughTxt->text(), "金币不足");
    EXPECT_TRUE(Tips()->coinImg->enabled());

    Coins() = 100;
    Click(panel->buyReviveBtn);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(gameManager->GetReviveCouponNum(), 1);
    EXPECT_EQ(bag->GetPropNum(game::BagModel::reviveCouponIdx), 1);
    EXPECT_EQ(Tips()->successInfo->text(), "获得复活券x1");
}

TEST_F(StoreTest, EachTabShowsOnlyItsPageAndTheShowcasesCallOpensTheWingPageFromAnyTab) {
    Open();
    const std::pair<engine::Ref<engine::Toggle>, engine::Ref<engine::GameObject>> tabs[] = {
        {panel->eggItemCard, panel->eggPanel},
        {panel->characterItemCard, panel->characterPanel},
        {panel->wingItemCard, panel->wingPanel},
        {panel->propItemCard, panel->propPanel},
    };
    const engine::Ref<engine::GameObject> pages[] = {panel->propPanel, panel->eggPanel, panel->characterPanel,
                                                     panel->wingPanel};
    for (const auto& [tab, page] : tabs) {
        ClickTab(tab);
        for (const auto& p : pages) EXPECT_EQ(p->activeSelf(), p == page) << tab->gameObject()->name();
    }
    ClickTab(panel->eggItemCard);
    store->ShowWingPanel();
    Step(2);
    EXPECT_TRUE(panel->wingPanel->activeSelf());
    EXPECT_FALSE(panel->eggPanel->activeSelf());
}

TEST_F(StoreTest, EverySkinAndWingRowHasAnEntryWithItsNameIconAndPrice) {
    Open();
    const auto& skins = gameManager->GetAllCharacterConfig();
    const auto& wings = gameManager->GetAllWingConfig();
    ASSERT_EQ(panel->storeCharacterItems.size(), skins.size());
    ASSERT_EQ(panel->storeWingItems.size(), wings.size());
    for (size_t i = 0; i < skins.size(); ++i) {
        const game::StoreCharacterItem* entry = panel->storeCharacterItems[i].get();
        EXPECT_EQ(entry->characterIdx, static_cast<int>(i));
        EXPECT_EQ(entry->name->text(), skins[i].characterName);
        EXPECT_EQ(entry->toggle->group(), panel->characterItemParent.get());
    }
    for (size_t i = 0; i < wings.size(); ++i) {
        const game::StoreWingItem* entry = panel->storeWingItems[i].get();
        EXPECT_EQ(entry->wingIdx, static_cast<int>(i));
        EXPECT_EQ(entry->name->text(), wings[i].wingName);
        EXPECT_EQ(entry->priceTxt->text(), "$" + std::to_string(wings[i].Price));
    }
}

TEST_F(StoreTest, ASkinIsBoughtForItsPriceThenOnlyWornAndABuyButtonGoneStaleChargesNothing) {
    Open();
    ClickTab(panel->characterItemCard);
    Tap(CentreOf(panel->storeCharacterItems[1]->gameObject()));
    EXPECT_EQ(store->GetCurrentSelectedCharacterItem(), 1);
    EXPECT_TRUE(Shown(panel->buyCharacterBtn));
    EXPECT_FALSE(Shown(panel->useCharacterBtn));
    EXPECT_EQ(panel->buyBtnTxt->text(), "$1000购买");

    Coins() = 999;
    Click(panel->buyCharacterBtn);
    EXPECT_EQ(Tips()->propNoEnoughTxt->text(), "金币不足");
    EXPECT_EQ(gameManager->gameData->haveSkinList, std::vector<int>{0});

    Coins() = 2500;
    Click(panel->buyCharacterBtn);
    EXPECT_EQ(Coins(), 1500);
    EXPECT_EQ(gameManager->gameData->haveSkinList, (std::vector<int>{0, 1}));
    EXPECT_FALSE(Shown(panel->buyCharacterBtn));
    EXPECT_TRUE(Shown(panel->useCharacterBtn));
    EXPECT_EQ(Tips()->successInfo->text(), "购买成功");
    EXPECT_EQ(gameManager->gameData->characterData.currentSkinIdx, 0) << "bought, not put on";

    // A wing won on the wheel while its buy button was showing: the tap buys nothing.
    Tap(CentreOf(panel->storeWingItems[2]->gameObject()));
    ClickTab(panel->wingItemCard);
    Tap(CentreOf(panel->storeWingItems[2]->gameObject()));
    ASSERT_TRUE(Shown(panel->buyWingBtn));
    gameManager->AddWing(2);
    Coins() = 50000;
    panel->BuyWingEvent();
    EXPECT_EQ(Coins(), 50000);
    EXPECT_EQ(gameManager->gameData->haveWingList, std::vector<int>{2});
    EXPECT_TRUE(Shown(panel->useWingBtn)) << "the page shows the wing as owned now";
}

TEST_F(StoreTest, OpeningShowsWhatChangedWhileTheStoreWasClosed) {
    Open();
    ClickTab(panel->wingItemCard);
    Tap(CentreOf(panel->storeWingItems[4]->gameObject()));
    ASSERT_TRUE(Shown(panel->buyWingBtn));
    panel->OnClickCloseBtnEvent();
    Step(30);
    gameManager->AddWing(4);  // the lucky spin's wing
    gameManager->gameData->characterData.currentWingIdx = 4;
    Open();
    EXPECT_TRUE(Shown(panel->useWingBtn));
    EXPECT_EQ(panel->useWingTxt->text(), "脱下");
    EXPECT_TRUE(panel->storeWingItems[4]->toggle->isOn());
}

TEST_F(StoreTest, TwoCommonEggsAreTwoSeparateEntriesAndAnEggCostsItsPrice) {
    Open();
    ClickTab(panel->eggItemCard);
    Coins() = 2500;
    Click(panel->commonEggBtn);
    Click(panel->commonEggBtn);
    Click(panel->commonEggBtn);
    EXPECT_EQ(Coins(), 500);
    ASSERT_EQ(BagEntries(game::BagItemType::Egg), 2u);
    for (const auto& egg : *bag->GetAllBagItemWithItemType(game::BagItemType::Egg)) {
        EXPECT_EQ(egg->num, 1);
        EXPECT_FALSE(egg->canMerge);
        EXPECT_EQ(game::GameManager::GetRarityName(gameManager->GetEggConfigInfoByIndex(egg->configIdx)->petRarity),
                  game::GameManager::EggType::普通);
    }
    EXPECT_EQ(Tips()->successInfo->text(), "获得普通蛋x1");
}

TEST_F(StoreTest, TheWingPanelShowsEachBonusAsAWholePercentInItsColour) {
    auto& wings = const_cast<std::vector<GameConfig::WingConfigInfoClass>&>(gameManager->GetAllWingConfig());
    wings[0].speedBuff = 0.35f;
    wings[0].jumpBuff = 0;
    wings[1].speedBuff = 0.95f;
    wings[1].jumpBuff = 0.5f;
    game::WingModel* info = game::WingModel::Instance();
    ASSERT_NE(info, nullptr);
    info->Show(0);
    Step(30);
    game::WingPanel* wp = info->GetPanel();
    EXPECT_TRUE(wp->panelIsOpen);
    EXPECT_EQ(wp->wingNameTxt->text(), wings[0].wingName);
    EXPECT_EQ(wp->speedBuffTxt->text(), "速度加成：<color=green>35%</color>");
    EXPECT_EQ(wp->jumpBuffTxt->text(), "跳跃加成：<color=white>0%</color>");
    EXPECT_EQ(wp->wingDescriptionTxt->text(), wings[0].description);
    info->Show(1);  // already open: filled again, shown once
    EXPECT_EQ(wp->speedBuffTxt->text(), "速度加成：<color=red>95%</color>");
    EXPECT_EQ(wp->jumpBuffTxt->text(), "跳跃加成：<color=green>50%</color>") << "0.5 is not above 0.5";
}

}  // namespace
}  // namespace gameui_test
