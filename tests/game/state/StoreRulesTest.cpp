// The store's rules over a bare record: every good at exactly its price and one coin short, eggs
// drawn only after paying and never sold from an empty rarity, skins and wings refused when owned
// or missing, and the wing's use decided by the wing actually worn.

#include <gtest/gtest.h>

#include "RecordingLedger.h"
#include "engine/core/Debug.h"
#include "game/state/StoreRules.h"

namespace rules_test {
namespace {

using game::BagItemType;
using game::EggType;
using game::StoreGood;
using game::StoreResult;

// Runs the store's rules over a bare player record, small hand-made tables and a recording ledger.
// A rules object is built for each call, so what lasts from one purchase to the next is the record
// and the ledger. The ledger spends from the same record the rules work on, notes the order of its
// calls and hands out scripted egg rows. A test sets the coins, buys, and then compares the
// result, the coins, the owned lists and the calls.
class StoreRulesTest : public ::testing::Test {
protected:
    StoreRulesTest() {
        // Skin 0 is free and, through the owned list below, already the player's. Skin 1 is the
        // one left to buy.
        skins = {{"小跑者", "Character_01", 0}, {"阳光少年", "Character_02", 1000}};
        wings.resize(2);
        wings[0].Price = 3000;
        wings[1].Price = 6000;
        // One egg for each rarity, from common in row 0 to mythic in row 4. Each value lies inside
        // its band, so none depends on how an edge is treated.
        for (float rarity : {1.0f, 0.55f, 0.35f, 0.18f, 0.08f}) {
            GameConfig::EggConfigInfoClass egg;
            egg.petRarity = rarity;
            eggs.push_back(egg);
        }
        data.haveSkinList = {0};
    }
    // A new object per call means that changes a test makes to the tables or the coins apply to
    // the next purchase.
    game::StoreRules Rules() { return game::StoreRules(data, skins, wings, eggs, ledger); }

    engine::ScopedLogCapture log;
    game::GameData data;
    std::vector<GameConfig::CharacterConfigInfoClass> skins;
    std::vector<GameConfig::WingConfigInfoClass> wings;
    std::vector<GameConfig::EggConfigInfoClass> eggs;
    // Refers to the fixture's own data, so coins set by a test are the coins the ledger spends.
    RecordingLedger ledger{data};
};

struct GoodCase {
    StoreGood good;
    int price;
    BagAdd entry;  // configIdx of an egg: the row the draw gives (7 here)
};

TEST_F(StoreRulesTest, EveryGoodSellsAtExactlyItsPriceAndNotForOneCoinLess) {
    // Props can merge and carry their fixed table row, 0 to 3. Eggs cannot merge and carry the row
    // that was drawn.
    const GoodCase cases[] = {
        {StoreGood::ReviveCoupon, 100, {BagItemType::Prop, 0, true, 1}},
        {StoreGood::LotteryTicket, 200, {BagItemType::Prop, 1, true, 1}},
        {StoreGood::EnergyMedicine, 200, {BagItemType::Prop, 2, true, 1}},
        {StoreGood::SpeedMedicine, 200, {BagItemType::Prop, 3, true, 1}},
        {StoreGood::CommonEgg, 1000, {BagItemType::Egg, 7, false, 1}},
        {StoreGood::RareEgg, 3000, {BagItemType::Egg, 7, false, 1}},
        {StoreGood::EpicEgg, 5000, {BagItemType::Egg, 7, false, 1}},
        {StoreGood::LegendaryEgg, 10000, {BagItemType::Egg, 7, false, 1}},
        {StoreGood::MythicEgg, 20000, {BagItemType::Egg, 7, false, 1}},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.good));
        // The bag is emptied for each good, so the comparison below sees only that good's entry.
        ledger.bag.clear();
        // One coin short, for example 99 for the revive coupon: the purchase is refused, with
        // coins and bag unchanged.
        data.coinNum = c.price - 1;
        EXPECT_EQ(Rules().BuyGood(c.good), StoreResult::NotEnoughCoins);
        EXPECT_EQ(data.coinNum, c.price - 1);
        EXPECT_TRUE(ledger.bag.empty());

        data.coinNum = c.price;
        // The egg table has only five rows, so a 7 in the bag can only have come from the ledger's
        // draw. Assigning replaces the script, so a 7 left over from a prop, which draws nothing,
        // does not pile up.
        ledger.eggRows = {7};
        EXPECT_EQ(Rules().BuyGood(c.good), StoreResult::Bought);
        EXPECT_EQ(data.coinNum, 0);
        EXPECT_EQ(ledger.bag, std::vector<BagAdd>{c.entry});
        EXPECT_EQ(game::StoreGoodOf(c.good).price, c.price);
    }
}

TEST_F(StoreRulesTest, AnEggIsDrawnOfItsRarityAfterTheCoinsAreTakenAndTwoEggsAreTwoDraws) {
    data.coinNum = 2000;
    // Both draws give the same row, and the eggs must still become two bag entries.
    ledger.eggRows = {0, 0};
    ASSERT_EQ(Rules().BuyGood(StoreGood::CommonEgg), StoreResult::Bought);
    ASSERT_EQ(Rules().BuyGood(StoreGood::CommonEgg), StoreResult::Bought);
    // The coins go first, then the draw, then the bag. Drawing before paying would use up a draw
    // on a purchase that may still be refused.
    EXPECT_EQ(ledger.calls, (std::vector<std::string>{"UseCoin", "GetRandowmEgg", "AddBagItem", "UseCoin",
                                                       "GetRandowmEgg", "AddBagItem"}));
    EXPECT_EQ(ledger.drawnRarities, (std::vector<EggType>{EggType::普通, EggType::普通}));
    EXPECT_EQ(ledger.bag.size(), 2u);

    // The script is used up by now, so the ledger answers this draw with row 0; only the rarity
    // asked for matters here.
    data.coinNum = 20000;
    ASSERT_EQ(Rules().BuyGood(StoreGood::MythicEgg), StoreResult::Bought);
    EXPECT_EQ(ledger.drawnRarities.back(), EggType::神话);
}

TEST_F(StoreRulesTest, AnEggOfARarityWithoutRowsIsNotSoldAndCostsNothing) {
    eggs.resize(1);  // commons only
    data.coinNum = 50000;
    EXPECT_EQ(Rules().BuyGood(StoreGood::RareEgg), StoreResult::NoSuchItem);
    EXPECT_EQ(data.coinNum, 50000);
    // Not even UseCoin was called: the empty rarity is noticed before payment, so there is nothing
    // to give back.
    EXPECT_TRUE(ledger.calls.empty());
    EXPECT_EQ(Rules().BuyGood(StoreGood::CommonEgg), StoreResult::Bought);
}

TEST_F(StoreRulesTest, ASkinOrWingIsBoughtOnceForItsRowPriceAndAskedToBeSaved) {
    data.coinNum = 10000;
    EXPECT_EQ(Rules().BuySkin(1), StoreResult::Bought);
    EXPECT_EQ(data.haveSkinList, (std::vector<int>{0, 1}));
    // 10000 - 1000 leaves 9000, and the wing at 6000 then leaves 3000.
    EXPECT_EQ(data.coinNum, 9000);
    EXPECT_EQ(Rules().BuyWing(1), StoreResult::Bought);
    EXPECT_EQ(data.haveWingList, std::vector<int>{1});
    EXPECT_EQ(data.coinNum, 3000);
    // One save request for the skin and one for the wing.
    EXPECT_EQ(ledger.saves, 2);

    // Owned already (a stale buy button, a wing won on the wheel): nothing spent, no duplicate.
    EXPECT_EQ(Rules().BuySkin(1), StoreResult::AlreadyOwned);
    EXPECT_EQ(Rules().BuyWing(1), StoreResult::AlreadyOwned);
    EXPECT_EQ(Rules().BuySkin(0), StoreResult::AlreadyOwned);
    EXPECT_EQ(data.coinNum, 3000);
    EXPECT_EQ(data.haveSkinList.size(), 2u);
    EXPECT_EQ(data.haveWingList.size(), 1u);
}

TEST_F(StoreRulesTest, ASkinOrWingTooDearOrWithoutARowLeavesCoinsAndListsAlone) {
    // One coin less than wing 0 costs.
    data.coinNum = 2999;
    EXPECT_EQ(Rules().BuyWing(0), StoreResult::NotEnoughCoins);
    // Both tables have two rows, so 2 is the first index past the end.
    for (int idx : {-1, 2, 99}) {
        EXPECT_EQ(Rules().BuySkin(idx), StoreResult::NoSuchItem) << idx;
        EXPECT_EQ(Rules().BuyWing(idx), StoreResult::NoSuchItem) << idx;
    }
    EXPECT_EQ(data.coinNum, 2999);
    EXPECT_EQ(data.haveSkinList, std::vector<int>{0});
    EXPECT_TRUE(data.haveWingList.empty());
    EXPECT_EQ(ledger.saves, 0);
}

TEST_F(StoreRulesTest, TheWingsUseFollowsTheWingActuallyWorn) {
    data.haveWingList = {0, 1};
    struct Case {
        int selected, worn;
        game::WingUse use;
    };
    // Wings 0 and 1 are owned. Selecting one while the other is worn still means equip, and only
    // the worn one is taken off. The case with wing 2 both selected and worn shows that ownership
    // is decided first.
    const Case cases[] = {
        {0, -1, game::WingUse::Equip},   {0, 0, game::WingUse::TakeOff}, {0, 1, game::WingUse::Equip},
        {1, 1, game::WingUse::TakeOff},  {2, -1, game::WingUse::NotOwned}, {2, 2, game::WingUse::NotOwned},
    };
    for (const Case& c : cases) {
        data.characterData.currentWingIdx = c.worn;
        EXPECT_EQ(Rules().UseWing(c.selected), c.use) << c.selected << " worn " << c.worn;
    }
}

}  // namespace
}  // namespace rules_test
