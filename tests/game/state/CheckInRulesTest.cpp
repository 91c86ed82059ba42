// The daily check-in and the gift pack's rules over a bare record: each day's and each slot's
// reward, one claim per day even when tapped twice, slots claimable only once due and once ever,
// and the countdown text.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "RecordingLedger.h"
#include "game/state/DailyCheckRules.h"
#include "game/state/GiftPackRules.h"

namespace rules_test {
namespace {

using game::BagItemType;
using game::EggType;
using game::GiftSlotState;

// One expected payout, shared by the day test and the slot test: idx is the check-in day in the
// first and the gift slot in the second.
struct RewardCase {
    int idx;
    int coins;                  // coins gained
    std::vector<BagAdd> bag;    // bag entries added (eggs get row 5 from the draw)
    std::vector<EggType> drawn;
};

class CheckInRulesTest : public ::testing::Test {
protected:
    // Gives the record seven claim flags, for slots 0 to 6. A slot without a flag cannot be
    // claimed, so 7 is the first index above the range that is refused.
    CheckInRulesTest() { data.onlineRewards.assign(7, false); }
    // Clears exactly what ExpectPaid compares, so one case's reward cannot show up in the next.
    // The ledger's save count and the claim flags are left alone, so a test that claims again has
    // to clear its own flag.
    void Reset() {
        data.coinNum = 0;
        ledger.bag.clear();
        ledger.drawnRarities.clear();
        ledger.eggRows = {5};
    }
    void ExpectPaid(const RewardCase& c) {
        EXPECT_EQ(data.coinNum, c.coins);
        EXPECT_EQ(ledger.bag, c.bag);
        EXPECT_EQ(ledger.drawnRarities, c.drawn);
    }
    game::GameData data;
    // Built over data, so it must stay declared after it: members are initialised in declaration
    // order.
    RecordingLedger ledger{data};
};

TEST_F(CheckInRulesTest, EachDayOfTheCyclePaysItsReward) {
    // Days 7 and -1 lie outside the cycle. Claim still succeeds and marks the day as checked in,
    // but neither coins nor items nor a draw follow.
    const RewardCase cases[] = {
        {0, 0, {{BagItemType::Prop, 0, true, 1}}, {}},
        {1, 0, {{BagItemType::Prop, 1, true, 2}}, {}},
        {2, 1000, {}, {}},
        {3, 0, {{BagItemType::Prop, 0, true, 2}}, {}},
        {4, 0, {{BagItemType::Egg, 5, false, 1}}, {EggType::稀有}},
        {5, 0, {{BagItemType::Prop, 0, true, 3}}, {}},
        {6, 0, {{BagItemType::Egg, 5, false, 1}}, {EggType::传说}},
        {7, 0, {}, {}},
        {-1, 0, {}, {}},
    };
    for (const RewardCase& c : cases) {
        SCOPED_TRACE(c.idx);
        Reset();
        data.loginDay = c.idx;
        // The previous round's Claim set this flag, and with it still set the next Claim would be
        // refused.
        data.isDailyCheck = false;
        EXPECT_TRUE(game::DailyCheckRules(data, ledger).Claim());
        EXPECT_TRUE(data.isDailyCheck);
        ExpectPaid(c);
    }
}

TEST_F(CheckInRulesTest, TodayIsPaidOnceEvenForASecondTapInTheSameFrame) {
    data.loginDay = 2;
    game::DailyCheckRules rules(data, ledger);
    EXPECT_TRUE(rules.Claim());
    EXPECT_FALSE(rules.Claim());
    // A second rules object over the same record refuses as well, so the claim is remembered in
    // the record and not in the object that made it.
    EXPECT_FALSE(game::DailyCheckRules(data, ledger).Claim());
    EXPECT_EQ(data.coinNum, 1000);
    EXPECT_EQ(ledger.saves, 1);
    EXPECT_TRUE(rules.IsClaimed());
}

TEST_F(CheckInRulesTest, ASlotCountsDownThenIsDueOnlyAfterItsTimeIsPassed) {
    struct Case {
        float online;
        const char* text;
        GiftSlotState state;
    };
    // Online time counts in whole seconds: 299.5 becomes 299 and leaves 300 - 299 = 1 second,
    // shown as 00:01. 300.9 becomes 300, which shows 00:00 but is still Waiting, because Due needs
    // more than 300. 301 is the first due second, and far beyond it the text stays at 00:00.
    const Case cases[] = {
        {0, "05:00", GiftSlotState::Waiting},     {0.9f, "05:00", GiftSlotState::Waiting},
        {299.5f, "00:01", GiftSlotState::Waiting}, {300, "00:00", GiftSlotState::Waiting},
        {300.9f, "00:00", GiftSlotState::Waiting}, {301, "00:00", GiftSlotState::Due},
        {1e9f, "00:00", GiftSlotState::Due},
    };
    for (const Case& c : cases) {
        data.gameOnlineTime = c.online;
        game::GiftPackRules rules(data, ledger);
        EXPECT_EQ(game::GiftPackRules::Countdown(rules.Remaining(300)), c.text) << c.online;
        EXPECT_EQ(rules.State(0, 300), c.state) << c.online;
    }
    // Converting NaN to an integer is undefined in C++, so such a time has to be caught before the
    // conversion; it counts as zero seconds online.
    data.gameOnlineTime = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(game::GiftPackRules(data, ledger).OnlineSeconds(), 0);
}

TEST_F(CheckInRulesTest, CountdownShowsWholeMinutesWithAtLeastTwoDigits) {
    // Minutes never roll over into hours: 7200 / 60 gives 120:00, and 5999 is 99 * 60 + 59. A
    // negative rest shows as zero.
    const std::pair<int, const char*> cases[] = {{7200, "120:00"}, {5999, "99:59"}, {6000, "100:00"},
                                                 {65, "01:05"},    {9, "00:09"},     {-3, "00:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(game::GiftPackRules::Countdown(seconds), text) << seconds;
}

TEST_F(CheckInRulesTest, ASlotIsClaimedOnlyWhenDueAndOnlyOnce) {
    // Made once, before the times are set: each call reads the online time from the record anew.
    game::GiftPackRules rules(data, ledger);
    data.gameOnlineTime = 100;
    EXPECT_FALSE(rules.Claim(2, 100));  // at its time, not yet past it
    EXPECT_FALSE(data.onlineRewards[2]);
    data.gameOnlineTime = 101;
    EXPECT_TRUE(rules.Claim(2, 100));
    EXPECT_FALSE(rules.Claim(2, 100));
    EXPECT_TRUE(data.onlineRewards[2]);
    EXPECT_EQ(rules.State(2, 100), GiftSlotState::Claimed);
    EXPECT_EQ(data.coinNum, 1000);
    EXPECT_EQ(ledger.saves, 1);

    // No flag for the slot in the record: refused, nothing paid, nothing grows.
    for (int idx : {7, 8, -1}) {
        // With a due time of 0 and 101 seconds online the time condition is met, so the missing
        // flag alone causes the refusal.
        EXPECT_EQ(rules.State(idx, 0), GiftSlotState::NoSlot) << idx;
        EXPECT_FALSE(rules.Claim(idx, 0)) << idx;
    }
    EXPECT_EQ(data.onlineRewards.size(), 7u);
    EXPECT_EQ(data.coinNum, 1000);
}

TEST_F(CheckInRulesTest, EachSlotPaysItsRewardAndSlotZeroTwoEggsOfOneRow) {
    // Slot 0 makes a single draw and adds a count of 2, so both eggs share row 5. Index 9 pays the
    // same egg as slot 6.
    const RewardCase cases[] = {
        {0, 0, {{BagItemType::Egg, 5, false, 2}}, {EggType::普通}},
        {1, 0, {{BagItemType::Prop, 1, true, 1}}, {}},
        {2, 1000, {}, {}},
        {3, 0, {{BagItemType::Egg, 5, false, 1}}, {EggType::稀有}},
        {4, 0, {{BagItemType::Prop, 1, true, 5}}, {}},
        {5, 0, {{BagItemType::Prop, 0, true, 5}}, {}},
        {6, 0, {{BagItemType::Egg, 5, false, 1}}, {EggType::史诗}},
        {9, 0, {{BagItemType::Egg, 5, false, 1}}, {EggType::史诗}},
    };
    for (const RewardCase& c : cases) {
        SCOPED_TRACE(c.idx);
        Reset();
        // Called directly, so neither the due time nor a claim flag plays a part here, only the
        // mapping from slot to reward.
        game::GiftPackRules::GiveReward(c.idx, ledger);
        ExpectPaid(c);
    }
}

}  // namespace
}  // namespace rules_test
