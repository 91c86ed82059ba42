// The economy, the inventory and the day rollover over a bare record, with no scene: what each
// operation changes in the record, which events it raises in which order, and what it refuses.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Debug.h"
#include "game/state/DayRollover.h"
#include "game/state/Economy.h"
#include "game/state/GameData.h"
#include "game/state/Inventory.h"
#include "game/state/StateEvents.h"

namespace rules_test {
namespace {

using game::BagItem;
using game::BagItemType;
using game::Inventory;
using game::RecordCounter;

/// Every event of a StateEvents set and of the inventory, as one line each in raise order.
struct EventLog {
    // One list for the economy's and the inventory's events, so that a test can check their order
    // relative to each other.
    std::vector<std::string> lines;
    void Coins(int total, int change) { lines.push_back("coins " + std::to_string(total) + " " + std::to_string(change)); }
    // Any counter other than the revive coupons is logged as tickets.
    void Counter(RecordCounter c, int v) {
        lines.push_back((c == RecordCounter::ReviveCoupon ? "coupons " : "tickets ") + std::to_string(v));
    }
    // std::to_string prints a float with six decimals, hence "jump 1.000000" in the expected
    // lines.
    void Jump(float sum) { lines.push_back("jump " + std::to_string(sum)); }
    void Notice(std::string text) { lines.push_back("notice " + text); }
    void Save() { lines.push_back("save"); }
    void Removed() { lines.push_back("removed"); }
    void Changed() { lines.push_back("changed"); }
};

/// Whether an error line starts with `start` (the lines end with the entry they name).
bool HasError(const engine::CaptureSink& log, std::string_view start) {
    // Compares only the first start.size() characters. substr cuts at the end of a shorter line,
    // so such a line simply does not match.
    for (const auto& line : log.lines)
        if (line.level == engine::LogLevel::Error && std::string_view(line.text).substr(0, start.size()) == start)
            return true;
    return false;
}

class RulesTest : public ::testing::Test {
protected:
    // Subscribes the log to both sources before a test acts, so events raised by setup steps such
    // as AddBagItem are logged too. A test that does not want them clears seen.lines first.
    RulesTest() {
        events.CoinsChangedEvent.Add(&seen, &EventLog::Coins);
        events.CounterChangedEvent.Add(&seen, &EventLog::Counter);
        events.JumpBuffChangedEvent.Add(&seen, &EventLog::Jump);
        events.NoticeEvent.Add(&seen, &EventLog::Notice);
        events.SaveRequestedEvent.Add(&seen, &EventLog::Save);
        inventory.EntryRemovedEvent.Add(&seen, &EventLog::Removed);
        inventory.ItemsChangedEvent.Add(&seen, &EventLog::Changed);
    }
    // Makes a new object on each call. Props are found in the bag by their row, so a fresh Prop(2)
    // can be used to remove from the stack that an earlier Prop(2) started. The count is passed to
    // the inventory separately.
    static std::shared_ptr<BagItem> Prop(int idx) { return std::make_shared<BagItem>(BagItemType::Prop, idx, true); }
    // The count is set here because a pet may be put straight into the record's list, without
    // AddBagItem. Two calls with the same row give two different pets, which matters for removal.
    static std::shared_ptr<BagItem> Pet(int idx) {
        auto pet = std::make_shared<BagItem>(BagItemType::Pet, idx, false);
        pet->num = 1;
        return pet;
    }
    /// The record's bag list as "kind:row:count" entries.
    std::vector<std::string> Saved() const {
        // The kind is printed as its enum number, so a pet of row 4 reads "2:4:1".
        std::vector<std::string> out;
        for (const auto& e : record->bagData.bagItemList)
            out.push_back(std::to_string(static_cast<int>(e->itemType)) + ":" + std::to_string(e->configIdx) + ":" +
                          std::to_string(e->num));
        return out;
    }

    engine::ScopedLogCapture log;
    // Declared before events and inventory, which hold its address: members are destroyed in
    // reverse order, so the log outlives both of them.
    EventLog seen;
    // The economy is built over this pointer and follows it: once a test resets it, the economy
    // behaves as having no record.
    std::shared_ptr<game::GameData> record = std::make_shared<game::GameData>();
    game::StateEvents events;
    game::Economy economy{events, record};
    Inventory inventory{events, economy};
};

TEST_F(RulesTest, CoinsAreSpentOnlyWhenHeldAndGainsSaturate) {
    record->coinNum = 100;
    // The boundary from both sides: with 100 coins, 101 is refused, while the exact balance of 100
    // can be spent below.
    EXPECT_FALSE(economy.UseCoin(101)) << "one coin short";
    EXPECT_FALSE(economy.UseCoin(-5)) << "a negative spend would be a gift";
    EXPECT_TRUE(HasError(log, "花费金币数量 -5 无效"));
    EXPECT_TRUE(seen.lines.empty()) << "a refused spend raises nothing";
    EXPECT_TRUE(economy.UseCoin(100));
    // A negative gain changes nothing and raises nothing, which is why the expected events hold
    // only two coin changes.
    economy.AddCoin(-1);
    EXPECT_EQ(record->coinNum, 0);
    // 2147483000 + 1000 would pass the largest int, 2147483647, by 353. The balance stops at that
    // limit and rises by 647, while the event still reports the 1000 that was asked for.
    record->coinNum = 2147483000;
    economy.AddCoin(1000);
    EXPECT_EQ(record->coinNum, 2147483647) << "saturates instead of wrapping";
    EXPECT_EQ(seen.lines, (std::vector<std::string>{"coins 0 -100", "save", "coins 2147483647 1000", "save"}));
}

TEST_F(RulesTest, WithoutARecordEveryQueryIsNeutralAndNothingIsRaised) {
    record.reset();
    // Even a spend of zero fails here: without a record there is nothing to spend from.
    EXPECT_FALSE(economy.UseCoin(0));
    economy.AddCoin(5);
    economy.UpdateReviveCoupon(3);
    economy.UseEnergyProp();
    economy.UpgrateMaxFollowNum(3);
    EXPECT_EQ(economy.GetCoinNum(), 0);
    EXPECT_FALSE(economy.IsHaveSkin(0));
    EXPECT_FLOAT_EQ(economy.GetEnergyCostSpeed(4), 4) << "no prop runs without a record";
    EXPECT_TRUE(seen.lines.empty());
    // The inventory has its own binding to the bag, so dropping the record is not enough and it is
    // unbound separately. An add is then reported as an error, and a removal just returns false.
    inventory.Bind(nullptr);
    inventory.AddBagItem(Prop(2), 1);
    EXPECT_TRUE(HasError(log, "背包尚未初始化"));
    EXPECT_FALSE(inventory.RemoveBagItem(Prop(2), 1));
    EXPECT_TRUE(seen.lines.empty());
}

TEST_F(RulesTest, TimedPropsChangeTheRatesOnlyWhileTheyRunAndBonusesSum) {
    EXPECT_FLOAT_EQ(economy.GetEnergyCostSpeed(4), 4);
    EXPECT_FLOAT_EQ(economy.GetSpeedAddRatio(10), 10);
    economy.UseEnergyProp();
    economy.UseSpeedAddProp();
    // The second use does not add to the first: the remaining time below is 120, not 240.
    economy.UseSpeedAddProp();
    EXPECT_FLOAT_EQ(economy.GetEnergyPropRemainTime(), 120);
    EXPECT_FLOAT_EQ(economy.GetSpeedAddPropRemainTime(), 120);
    // While the props run, an energy cost of 4 drops to 2 and a speed of 10 rises to 12.
    EXPECT_FLOAT_EQ(economy.GetEnergyCostSpeed(4), 2);
    EXPECT_FLOAT_EQ(economy.GetSpeedAddRatio(10), 12);
    economy.AddPetSpeedBuff(0.5f);
    economy.AddWingSpeedBuff(0.25f);
    economy.SetPetJumpBuff(1);
    economy.SetWingJumpBuff(2);
    // Pet and wing bonuses are summed and then scaled by the argument: (0.5 + 0.25) * 2 = 1.5 for
    // speed and (1 + 2) * 2 = 6 for the jump.
    EXPECT_FLOAT_EQ(economy.GetSpeedBuff(2), 1.5f);
    EXPECT_FLOAT_EQ(economy.GetJumpBuff(2), 6);
    economy.ResetWingBuff();
    // Only the wing's share is gone; the pet's 0.5 stays.
    EXPECT_FLOAT_EQ(economy.GetSpeedBuff(1), 0.5f);
    // Only jump changes raise an event: 1 from the pet, 1 + 2 = 3 with the wing, and 1 again after
    // the wing reset. Speed bonuses and timed props raise none.
    EXPECT_EQ(seen.lines, (std::vector<std::string>{"jump 1.000000", "jump 3.000000", "jump 1.000000"}))
        << "the HUD's jump figure is the sum without the factor";
}

TEST_F(RulesTest, MergeableKindsStackOthersGetOneEntryEachAndTheRecordFollows) {
    // Put in the record before Bind, so that the inventory has to take over an existing entry and
    // not just what is added through it.
    record->bagData.bagItemList = {Pet(4)};
    inventory.Bind(&record->bagData);
    EXPECT_EQ(inventory.GetAllBagItemWithItemType(BagItemType::Pet)->front(), record->bagData.bagItemList.front())
        << "the inventory holds the record's own entries";
    inventory.AddBagItem(Prop(2), 3);
    inventory.AddBagItem(Prop(2), 4);
    // Pets do not merge, so a count of 2 becomes two entries of one each. With the pet bound at
    // the start that makes three.
    inventory.AddBagItem(Pet(5), 2);
    inventory.AddBagItem(Prop(3), 0);
    EXPECT_TRUE(HasError(log, "背包添加数量 0 无效"));
    EXPECT_EQ(inventory.GetPropNum(2), 7);
    EXPECT_EQ(inventory.GetAllBagItemWithItemType(BagItemType::Pet)->size(), 3u);
    // Kinds in order, each kind's entries in the order they came.
    EXPECT_EQ(Saved(), (std::vector<std::string>{"0:2:7", "2:4:1", "2:5:1", "2:5:1"}));
    // Three pairs for three accepted adds. Adding two pets at once still raises one pair, and
    // neither Bind nor the refused zero raises anything.
    EXPECT_EQ(seen.lines, (std::vector<std::string>{"changed", "save", "changed", "save", "changed", "save"}));
}

TEST_F(RulesTest, RemovalsAreRefusedBeyondTheStackAndAnEmptiedKindDisappears) {
    inventory.Bind(&record->bagData);
    inventory.AddBagItem(Prop(2), 3);
    inventory.AddBagItem(Pet(5), 1);
    // Drops the events of the two adds above, so that the refusals can be checked against an empty
    // list.
    seen.lines.clear();
    // The bag holds three props of row 2 and one pet of row 5. A zero count is refused with the
    // same message as too large a count, and a null item gets an error line instead of being
    // dereferenced.
    struct Case {
        std::shared_ptr<BagItem> item;
        int num;
        const char* error;
    } refused[] = {
        {Prop(2), 4, "背包物品数量不足：需要 4，现有 3"},
        {Prop(2), 0, "背包物品数量不足：需要 0，现有 3"},
        {Prop(3), 1, "背包不存在该物体"},
        {Pet(5), 1, "背包不存在该物体"},  // not the bag's own entry
        {std::make_shared<BagItem>(BagItemType::Egg, 0, false), 1, "背包不存在该物体"},
        {nullptr, 1, "背包不存在该物体 null"},
    };
    for (const Case& c : refused) {
        // Several cases expect the same text, so without clearing the log an earlier case's error
        // could satisfy a later one.
        log.Clear();
        EXPECT_FALSE(inventory.RemoveBagItem(c.item, c.num)) << c.error;
        EXPECT_TRUE(HasError(log, c.error)) << c.error;
    }
    EXPECT_TRUE(seen.lines.empty()) << "a refused removal raises nothing";
    // Taking 2 of 3 leaves the stack in place; taking the last one below removes the entry and
    // with it the whole kind.
    EXPECT_TRUE(inventory.RemoveBagItem(Prop(2), 2));
    EXPECT_TRUE(inventory.RemoveBagItem(Prop(2), 1));
    EXPECT_EQ(inventory.GetAllBagItemWithItemType(BagItemType::Prop), nullptr) << "an emptied kind is gone";
    // Pets are matched by identity, so the entry is fetched from the bag itself; an equal copy was
    // refused above.
    EXPECT_TRUE(inventory.RemoveBagItem(inventory.GetAllBagItemWithItemType(BagItemType::Pet)->front(), 1));
    EXPECT_TRUE(inventory.Items().empty());
    EXPECT_TRUE(record->bagData.bagItemList.empty());
    // "removed" is raised only when an entry disappears, and then before "changed". The first
    // removal leaves one prop, so it raises only the changed and save pair.
    EXPECT_EQ(seen.lines, (std::vector<std::string>{"changed", "save", "removed", "changed", "save", "removed",
                                                    "changed", "save"}));
}

TEST_F(RulesTest, CouponAndTicketStacksAreMirroredIntoTheRecordsCounters) {
    inventory.Bind(&record->bagData);
    inventory.AddBagItem(Prop(Inventory::reviveCouponIdx), 2);
    inventory.AddBagItem(Prop(Inventory::lotteryTicketIdx), 5);
    // A prop without a counter raises no counter event, so its add shows as a plain changed and
    // save pair.
    inventory.AddBagItem(Prop(Inventory::energyPropIdx), 1);  // not mirrored
    EXPECT_TRUE(inventory.RemoveBagItem(Prop(Inventory::lotteryTicketIdx), 5));
    EXPECT_EQ(record->reviveCouponNum, 2);
    EXPECT_EQ(record->lotteryTicketNum, 0);
    // The counter event comes between "changed" and "save", so the save request is always last.
    // Removing the last ticket reports 0 instead of leaving the counter at 5.
    EXPECT_EQ(seen.lines, (std::vector<std::string>{"changed", "coupons 2", "save", "changed", "tickets 5", "save",
                                                    "changed", "save", "removed", "changed", "tickets 0", "save"}));
}

// The next day is (day + 1) modulo 7, kept from 0 to 6 even for damaged values: 6 wraps to 0, 13
// gives 14 and so 0, and -3 gives -2, which becomes 5. A plain % in C++ would leave -2.
TEST(DayRolloverTest, TheCheckInDayStaysWithinTheWeekAndTheChallengeRefillsWhenTuned) {
    struct Case {
        int loginDay;
        int expectedDay;
    } cases[] = {{0, 1}, {5, 6}, {6, 0}, {-3, 5}, {13, 0}};
    for (const Case& c : cases) {
        game::GameData record;
        record.loginDay = c.loginDay;
        record.isDailyCheck = true;
        // Different from the tuned 5, so that the refill is visible.
        record.challengeWorldNum = 1;
        game::DayRollover::StartNewDay(record, "2027-01-05", 5);
        EXPECT_EQ(record.loginDay, c.expectedDay) << c.loginDay;
        EXPECT_EQ(record.loginTime, "2027-01-05");
        EXPECT_FALSE(record.isDailyCheck);
        EXPECT_EQ(record.challengeWorldNum, 5);
    }
    game::GameData untuned;
    untuned.challengeWorldNum = 1;
    // nullopt means that no tuning value is available; the day still changes, but the challenge
    // entries are not refilled.
    game::DayRollover::StartNewDay(untuned, "2027-01-05", std::nullopt);
    EXPECT_EQ(untuned.challengeWorldNum, 1) << "without tuning the entries are left as they are";
}

}  // namespace
}  // namespace rules_test
