// The daily check-in and the newbie gift pack from their shipped prefabs: today's picture and
// button, a day's reward paid once however often it is tapped, the opening after the day check, and
// the gift slots' countdowns, claims and refusals.

#include <gtest/gtest.h>

#include "UiGameFixture.h"
#include "engine/core/Random.h"
#include "game/state/EggConfig_SO.h"
#include "game/state/RegisterStateDataTypes.h"
#include "game/ui/BagModel.h"
#include "game/ui/DailyCheckModel.h"
#include "game/ui/DailyCheckPanel.h"
#include "game/ui/NewbieGiftPackModel.h"
#include "game/ui/NewbieGiftPackPanel.h"
#include "game/ui/TipsModel.h"
#include "game/ui/TipsPanel.h"

namespace gameui_test {
namespace {

class CheckInTest : public UiGameTest {
protected:
    CheckInTest() {
        game::RegisterStateDataTypes();
        engine::Random::InitState(7);
        AddGameState();
        gameManager->eggData = engine::Resources::Load<GameConfig::EggConfig_SO>("Config/EggConfig");
        gameManager->gameData->onlineRewards.assign(7, false);
        bag = engine::GameObject::Create("BagModel")->AddComponent<game::BagModel>();
        LoadPrefab("Prefab/UI/DailyCheck");
        LoadPrefab("Prefab/UI/NewbieGiftPack");
        LoadPrefab("Prefab/UI/Tips");
        daily = game::DailyCheckModel::Instance();
        gift = game::NewbieGiftPackModel::Instance();
        Step();
        bag->InitBagData();
    }
    void SetUp() override {
        ASSERT_TRUE(daily && daily->GetPanel());
        ASSERT_TRUE(gift && gift->GetPanel());
        ASSERT_EQ(Gift()->rewardImgs.size(), 7u);
        ASSERT_EQ(Daily()->rewardImgs.size(), 7u);
    }
    game::DailyCheckPanel* Daily() const { return daily->GetPanel(); }
    game::NewbieGiftPackPanel* Gift() const { return gift->GetPanel(); }
    game::GameData& Record() const { return *gameManager->gameData; }
    void TapButton(const engine::Ref<engine::Button>& b) { Tap(CentreOf(b->gameObject())); }
    std::string SlotText(size_t i) const { return Gift()->timeTxts[i]->text(); }
    bool SlotOpen(size_t i) const { return Gift()->rewardBtns[i]->IsInteractable(); }
    size_t Eggs() const {
        const auto* list = bag->GetAllBagItemWithItemType(game::BagItemType::Egg);
        return list ? list->size() : 0;
    }

    game::BagModel* bag = nullptr;
    game::DailyCheckModel* daily = nullptr;
    game::NewbieGiftPackModel* gift = nullptr;
};

TEST_F(CheckInTest, DayTwoPaysOneThousandCoinsOnceHoweverOftenItIsClaimed) {
    Record().loginDay = 2;
    daily->Show();
    Step(30);
    ASSERT_TRUE(Daily()->panelIsOpen);
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(Daily()->rewardImgs[i]->color, i == 2 ? Daily()->selectedColor : Daily()->normalColor) << i;
    EXPECT_NE(Daily()->selectedColor, Daily()->normalColor);
    EXPECT_EQ(Daily()->getBtnTxt->text(), "领取");

    TapButton(Daily()->getBtn);
    EXPECT_EQ(Record().coinNum, 1000);
    EXPECT_TRUE(Record().isDailyCheck);
    EXPECT_EQ(Daily()->getBtnTxt->text(), "已领取");
    EXPECT_FALSE(Daily()->getBtn->IsInteractable());
    EXPECT_EQ(game::TipsModel::Instance()->GetPanel()->successInfo->text(), "领取成功");

    TapButton(Daily()->getBtn);
    daily->GetReward();  // a second tap that reached the handler in the same frame
    EXPECT_EQ(Record().coinNum, 1000);
}

TEST_F(CheckInTest, TheDayCheckOpensItAndAClaimedDayShowsClaimedWithTodayHighlighted) {
    Record().loginDay = 4;
    Record().isDailyCheck = true;
    EXPECT_FALSE(Daily()->gameObject()->activeSelf());
    gameManager->DayCheckedEvent.Invoke();
    Step(30);
    EXPECT_TRUE(Daily()->panelIsOpen);
    EXPECT_EQ(daily->currentDay, 4);
    EXPECT_EQ(Daily()->rewardImgs[4]->color, Daily()->selectedColor);
    EXPECT_EQ(Daily()->getBtnTxt->text(), "已领取");
    EXPECT_FALSE(Daily()->getBtn->IsInteractable());
    TapButton(Daily()->getBtn);
    EXPECT_EQ(Eggs(), 0u) << "day 4's egg is not paid twice";
}

TEST_F(CheckInTest, ASlotCountsDownFromItsTimeAndOpensOnlyOncePassed) {
    Gift()->rewardTimes[0] = 300;
    ASSERT_EQ(Gift()->rewardTimes[6], 7200);
    Record().gameOnlineTime = 0;
    gift->Show();
    Step(30);
    EXPECT_EQ(SlotText(0), "05:00");
    EXPECT_EQ(SlotText(6), "120:00");
    EXPECT_FALSE(SlotOpen(0));
    EXPECT_EQ(Gift()->rewardImgs[0]->color, Gift()->disableColor);

    Record().gameOnlineTime = 300;
    Step();
    EXPECT_EQ(SlotText(0), "00:00");
    EXPECT_FALSE(SlotOpen(0));
    gift->GetPanel()->Reward(0);  // not yet due: refused, whatever reached the handler
    EXPECT_EQ(Eggs(), 0u);

    Record().gameOnlineTime = 301;
    Step();
    EXPECT_EQ(SlotText(0), "可领取");
    EXPECT_TRUE(SlotOpen(0));
    EXPECT_EQ(Gift()->rewardImgs[0]->color, Gift()->enableColor);
}

TEST_F(CheckInTest, SlotZeroGivesTwoEggsOfOneKindOnceAndShowsClaimedAtOnce) {
    Record().gameOnlineTime = static_cast<float>(Gift()->rewardTimes[0] + 1);
    gift->Show();
    Step(30);
    ASSERT_TRUE(SlotOpen(0));
    TapButton(Gift()->rewardBtns[0]);
    EXPECT_TRUE(Record().onlineRewards[0]);
    ASSERT_EQ(Eggs(), 2u);
    const auto& eggs = *bag->GetAllBagItemWithItemType(game::BagItemType::Egg);
    EXPECT_EQ(eggs[0]->configIdx, eggs[1]->configIdx);
    EXPECT_EQ(game::GameManager::GetRarityName(gameManager->GetEggConfigInfoByIndex(eggs[0]->configIdx)->petRarity),
              game::GameManager::EggType::普通);
    EXPECT_EQ(SlotText(0), "已领取");
    EXPECT_FALSE(SlotOpen(0));
    EXPECT_EQ(game::TipsModel::Instance()->GetPanel()->successInfo->text(), "领取成功");

    Gift()->Reward(0);
    Gift()->Reward(1);  // not due
    Gift()->Reward(7);  // no such slot
    Gift()->Reward(-1);
    EXPECT_EQ(Eggs(), 2u);
    EXPECT_EQ(Record().lotteryTicketNum, 0);
    EXPECT_EQ(Record().onlineRewards, (std::vector<bool>{true, false, false, false, false, false, false}));
}

TEST_F(CheckInTest, ASlotClaimedInAnEarlierRunReadsClaimedAsSoonAsThePackOpens) {
    Record().onlineRewards[1] = true;
    Record().gameOnlineTime = 100000;
    gift->Show();
    EXPECT_EQ(SlotText(1), "已领取");
    EXPECT_FALSE(SlotOpen(1));
    EXPECT_EQ(SlotText(2), "可领取");
    Step(30);
    EXPECT_EQ(SlotText(1), "已领取");
    TapButton(Gift()->rewardBtns[1]);
    EXPECT_EQ(Record().lotteryTicketNum, 0);
}

TEST_F(CheckInTest, SlotsWithoutAFlagInTheRecordCannotBeClaimed) {
    Record().onlineRewards.assign(3, false);  // an old save with fewer flags than the pack has slots
    Record().gameOnlineTime = 100000;
    gift->Show();
    Step(30);
    EXPECT_EQ(SlotText(2), "可领取");
    EXPECT_FALSE(SlotOpen(5));
    Gift()->Reward(5);
    EXPECT_EQ(Record().reviveCouponNum, 0);
    EXPECT_EQ(Record().onlineRewards.size(), 3u);
}

}  // namespace
}  // namespace gameui_test
