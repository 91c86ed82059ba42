// The lucky spin from its shipped prefab: the weighted draw, tickets checked before they are spent,
// the spin coming to rest in the first drawn sector (under the pointer, with its prize picture),
// ten prizes in drawing order through the bag, paid with the spend, and the wing prize saved once.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <fmt/format.h>

#include "UiGameFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/state/EggConfig_SO.h"
#include "game/state/RegisterStateDataTypes.h"
#include "game/ui/BagModel.h"
#include "game/ui/LuckySpinModel.h"
#include "game/ui/LuckySpinPanel.h"
#include "game/ui/TipsModel.h"
#include "game/ui/TipsPanel.h"

namespace gameui_test {
namespace {

class LuckySpinTest : public UiGameTest {
protected:
    LuckySpinTest() {
        game::RegisterStateDataTypes();
        engine::Random::InitState(1234);
        AddGameState();
        gameManager->eggData = engine::Resources::Load<GameConfig::EggConfig_SO>("Config/EggConfig");
        bag = engine::GameObject::Create("BagModel")->AddComponent<game::BagModel>();
        LoadPrefab("Prefab/UI/LuckySpin");
        LoadPrefab("Prefab/UI/Tips");
        model = game::LuckySpinModel::Instance();
        panel = model ? model->GetPanel() : nullptr;
        Step();
        bag->InitBagData();
        gameManager->SaveGameDataEvent.AddListener(this, [this] { ++saves; });
    }
    void SetUp() override {
        ASSERT_NE(model, nullptr);
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(model->gridSprites.size(), 6u);
        ASSERT_EQ(panel->tenPullResultImgs.size(), 10u);
    }
    void GiveTickets(int n) {
        bag->AddBagItem(
            std::make_shared<game::BagItem>(game::BagItemType::Prop, game::BagModel::lotteryTicketIdx, true), n);
    }
    void Open() {
        model->ShowPanel();
        Step(30);
    }
    void SpinToTheEnd() { Step(static_cast<int>(model->rotateTime * 60) + 5); }
    int Tickets() const { return gameManager->GetLotteryTicketNum(); }
    /// The index of the wheel's prize picture nearest the pointer.
    int PrizeUnderThePointer() const {
        const engine::Vector2 pointer = CentreOf(panel->transform()->Find("Card/WheelStage/Pointer")->gameObject());
        int best = -1;
        float bestDistance = 1e9f;
        for (int k = 0; k < 6; ++k) {
            engine::Transform* prize = panel->luckSpinImg->transform()->Find("Prize" + std::to_string(k));
            const float d = glm::length(CentreOf(prize->gameObject()) - pointer);
            if (d < bestDistance) bestDistance = d, best = k;
        }
        return best;
    }

    game::BagModel* bag = nullptr;
    game::LuckySpinModel* model = nullptr;
    game::LuckySpinPanel* panel = nullptr;
    int saves = 0;
};

TEST_F(LuckySpinTest, TheDrawFollowsTheWeightsAndFallsBackToTheFirstSector) {
    struct Case {
        std::vector<float> weights;
        std::set<int> allowed;
        int mustSee;
    };
    const Case cases[] = {{{0.5f, 0.5f, 0, 0, 0, 0}, {0, 1}, 1},
                          {{0, 0.2f, 0.1f, 0, 0, 0}, {0, 1, 2}, 0},  // above 0.3 nothing matches: sector 0
                          {{0, 0, 0, 0, 0, 1}, {5}, 5}};
    for (const Case& c : cases) {
        model->gridProbability = c.weights;
        std::map<int, int> seen;
        for (int i = 0; i < 2000; ++i) ++seen[model->GetRandomRewardIndex()];
        for (const auto& [sector, n] : seen) EXPECT_TRUE(c.allowed.count(sector)) << sector;
        EXPECT_GT(seen[c.mustSee], 0);
    }
}

TEST_F(LuckySpinTest, NineTicketsRefuseATenPullAndTenAreAllSpent) {
    model->gridProbability = {0, 0, 0, 0, 0, 1};  // no ticket among the prizes paid with the pull
    GiveTickets(9);
    Open();
    Tap(CentreOf(panel->tenPullBtn->gameObject()));
    EXPECT_EQ(Tickets(), 9);
    EXPECT_FALSE(model->isRotating);
    EXPECT_EQ(game::TipsModel::Instance()->GetPanel()->propNoEnoughTxt->text(), "抽奖券不足");
    EXPECT_TRUE(game::TipsModel::Instance()->GetPanel()->lotteryTicketImg->enabled());
    GiveTickets(1);
    panel->TenPullBtnEvent();
    EXPECT_EQ(Tickets(), 0);
    EXPECT_TRUE(model->isRotating);
    EXPECT_EQ(model->rewardList.size(), 10u);
}

TEST_F(LuckySpinTest, ATenPullPaysTenPrizesWithItsTicketsAndStopsInItsFirstSector) {
    model->gridProbability = {0, 0.3f, 0, 0.3f, 0, 0.4f};  // tickets, coupons and coins: countable
    GiveTickets(10);
    Open();
    const int coinsBefore = gameManager->GetCoinNum();
    const int savesBefore = saves;
    panel->TenPullBtnEvent();
    ASSERT_TRUE(model->isRotating);
    const std::vector<int> drawn = model->rewardList;
    int coins = 0, coupons = 0, tickets = 0;
    for (int s : drawn) (s == 5 ? coins : s == 3 ? coupons : tickets) += (s == 5 ? 200 : 1);
    // A quit while the wheel turns must find the prizes in the record that lost the tickets: the
    // pull pays at once and asks for the save of this frame; the turn only shows the result.
    EXPECT_EQ(gameManager->GetCoinNum() - coinsBefore, coins);
    EXPECT_EQ(gameManager->GetReviveCouponNum(), coupons);
    EXPECT_EQ(Tickets(), tickets);
    EXPECT_GT(saves, savesBefore);
    SpinToTheEnd();
    EXPECT_FALSE(model->isRotating);
    EXPECT_EQ(panel->GetSelectedIndex(), drawn.front());
    EXPECT_EQ(PrizeUnderThePointer(), drawn.front()) << "the wheel's art and the sector formula disagree";
    ASSERT_TRUE(panel->tenPullResultPanel->activeSelf());
    EXPECT_FALSE(panel->singlePullResultPanel->activeSelf());
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(panel->tenPullResultImgs[i]->sprite, model->gridSprites[drawn[i]]) << i;
        EXPECT_EQ(panel->tenPullResultNumTxts[i]->text(), fmt::format("x{}", model->gridNums[drawn[i]])) << i;
    }
    EXPECT_EQ(gameManager->GetCoinNum() - coinsBefore, coins) << "paid once";
    EXPECT_EQ(gameManager->GetReviveCouponNum(), coupons);
    EXPECT_EQ(Tickets(), tickets);
    Tap(CentreOf(panel->tenPullResultSureBtn->gameObject()));
    EXPECT_FALSE(panel->tenPullResultPanel->activeSelf());
}

TEST_F(LuckySpinTest, DuringASpinNothingIsSpentNothingClosesAndReopeningKeepsThePrizes) {
    model->gridProbability = {0, 0, 0, 1, 0, 0};
    GiveTickets(3);
    Open();
    panel->SinglePullBtnEvent();
    ASSERT_TRUE(model->isRotating);
    Step(20);
    EXPECT_FALSE(panel->closeBtn->interactable);
    Tap(CentreOf(panel->closeBtn->gameObject()));
    EXPECT_TRUE(panel->panelIsOpen);
    panel->SinglePullBtnEvent();
    panel->TenPullBtnEvent();
    EXPECT_EQ(Tickets(), 2);  // the spin's own ticket only
    model->ShowPanel();       // the bag's ticket button may open it again meanwhile
    EXPECT_EQ(model->rewardList, std::vector<int>{3});
    SpinToTheEnd();
    EXPECT_EQ(gameManager->GetReviveCouponNum(), 1) << "paid once";
    ASSERT_TRUE(panel->singlePullResultPanel->activeSelf());
    EXPECT_EQ(panel->singlePullResultImg->sprite, model->gridSprites[3]);
    EXPECT_EQ(panel->singlePullResultNumTxt->text(), "x1");
    EXPECT_TRUE(panel->closeBtn->interactable);
    model->ShowPanel();
    EXPECT_TRUE(model->rewardList.empty());  // idle: a new list at the opening
}

TEST_F(LuckySpinTest, TheMenusLotteryButtonOpensTheWheelWithAFreshList) {
    engine::GameObject* menu = LoadPrefab("Prefab/UI/MainUI");
    ASSERT_NE(menu, nullptr);
    Step(40);
    model->rewardList = {5};  // left from an earlier, finished pull
    engine::Transform* button = menu->transform()->Find("MainUIPanel/MenuRow/LotteryBtn");
    ASSERT_NE(button, nullptr);
    Tap(CentreOf(button->gameObject()));
    Step(30);
    EXPECT_TRUE(panel->panelIsOpen);
    EXPECT_TRUE(model->rewardList.empty());
    Tap(CentreOf(panel->closeBtn->gameObject()));
    Step(30);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

TEST_F(LuckySpinTest, TheWingPrizeIsSavedOnceAndAnOwnedWingGivesNothingNew) {
    const int savesBefore = saves;
    model->SendReward(4);
    EXPECT_EQ(gameManager->gameData->haveWingList, std::vector<int>{4});
    EXPECT_GT(saves, savesBefore);
    model->SendReward(4);
    EXPECT_EQ(gameManager->gameData->haveWingList, std::vector<int>{4});
    model->SendReward(6);  // outside the wheel: nothing
    EXPECT_EQ(gameManager->gameData->haveWingList.size(), 1u);
}

TEST_F(LuckySpinTest, EggPrizesComeFromTheirRarityBand) {
    model->SendReward(0);
    model->SendReward(2);
    const auto* eggs = bag->GetAllBagItemWithItemType(game::BagItemType::Egg);
    ASSERT_TRUE(eggs && eggs->size() == 2u);
    EXPECT_LE(gameManager->GetEggConfigInfoByIndex((*eggs)[0]->configIdx)->petRarity, 0.1f);
    const float legendary = gameManager->GetEggConfigInfoByIndex((*eggs)[1]->configIdx)->petRarity;
    EXPECT_TRUE(legendary > 0.1f && legendary <= 0.2f) << legendary;
}

}  // namespace
}  // namespace gameui_test
