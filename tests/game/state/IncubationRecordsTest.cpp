// The incubation records' rules over a bare record list: no scene, no service.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/platform/DateTime.h"
#include "game/state/GameData.h"
#include "game/state/GameDataJson.h"
#include "game/state/IncubationRecords.h"

using engine::DateTime;
using engine::DateTimeKind;
using game::IncubationMachineEggData;
using game::IncubationRecords;

namespace {

// Checks the incubation records on a list held in a plain game data object, with a small egg table
// and a pet table of the same length. The records work through pointers to that list and those
// tables, so results can be read through their own calls and in the list itself. A save request
// only raises a counter, which shows when a write was asked for. Reloading replaces the data with
// what a save text yields and binds again; a test then calls Restore to have the loaded list
// checked.
class IncubationRecordsTest : public ::testing::Test {
protected:
    IncubationRecordsTest() {
        // Egg rows 0, 1 and 2 take 60, 600 and 0 seconds, and each gets a pet row with the same
        // index. Indexes below 0 or above 2 therefore have no row in either table.
        for (float seconds : {60.0f, 600.0f, 0.0f}) {
            GameConfig::EggConfigInfoClass egg;
            egg.incubationTime = seconds;
            eggs.list.push_back(egg);
            pets.list.emplace_back();
        }
        records.Bind(&data.incubationMachineEggDataList, &eggs, &pets);
        records.SaveRequestedEvent.AddListener(this, [this] { ++saves; });
    }

    /// The list as a later start reads it back from the save text.
    void Reload(const std::string& listJson) {
        std::vector<std::string> problems;
        // Starting from a default object keeps earlier values from showing through where the text
        // leaves a key out.
        data = game::GameData();
        ASSERT_TRUE(game::GameDataJson::FromJsonText(R"({"incubationMachineEggDataList":)" + listJson + "}", data,
                                                     problems));
        records.Bind(&data.incubationMachineEggDataList, &eggs, &pets);
    }
    void Reload() {
        const std::string text = game::GameDataJson::ToJsonText(data);
        std::vector<std::string> problems;
        // The text is parsed into a separate object, so a failed parse leaves the current data as
        // it was.
        game::GameData fresh;
        ASSERT_TRUE(game::GameDataJson::FromJsonText(text, fresh, problems));
        data = fresh;
        records.Bind(&data.incubationMachineEggDataList, &eggs, &pets);
    }

    /// Whether a warning containing `part` was logged.
    bool Warned(std::string_view part) const {
        for (const auto& line : log.lines)
            if (line.level == engine::LogLevel::Warning && line.text.find(part) != std::string::npos) return true;
        return false;
    }

    engine::ScopedLogCapture log;
    GameConfig::EggConfig_SO eggs;
    GameConfig::PetConfig_SO pets;
    game::GameData data;
    // Declared after the tables and the data it points to, so it is destroyed before them.
    IncubationRecords records;
    int saves = 0;
    const DateTime start{2026, 3, 4, 13, 6, 7, DateTimeKind::Local};
};

}  // namespace

TEST_F(IncubationRecordsTest, PlacingWritesTheRecordAtOnceAndABusyMachineRefusesASecondEgg) {
    // The arguments are the machine, the egg row and the start: egg row 1, the 600 second egg,
    // goes into machine 2.
    IncubationMachineEggData* placed = records.Place(2, 1, start);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(saves, 1) << "the record is saved with the bag the egg left, not at the next periodic save";
    EXPECT_EQ(placed->petConfigIdx, 1) << "egg row i hatches pet row i";
    EXPECT_EQ(records.Find(2), placed);

    EXPECT_EQ(records.Place(2, 0, start), nullptr) << "a second egg would leave an orphan and lose one egg";
    EXPECT_EQ(records.Place(3, 7, start), nullptr) << "no such egg row";
    EXPECT_EQ(records.Place(3, -1, start), nullptr);
    // The three refusals must leave both the list and the save counter untouched: one record, one
    // request.
    EXPECT_EQ(data.incubationMachineEggDataList.size(), 1u);
    EXPECT_EQ(saves, 1);
    EXPECT_NE(records.Place(3, 0, start), nullptr) << "another machine is free";
}

TEST_F(IncubationRecordsTest, ProgressIsElapsedOverTheEggsTimeUnclamped) {
    struct Case {
        double afterSeconds;
        float need;
        float expected;
    };
    // Elapsed seconds over needed seconds: 1200 / 600 gives 2 and -60 / 600 gives -0.1, as neither
    // end is clamped. With a need of 0 there is nothing to divide by, so the sign of the elapsed
    // time decides: 0 seconds counts as done (1), one second before the start as not begun (0).
    const Case cases[] = {
        {300, 600, 0.5f}, {1200, 600, 2.0f}, {0, 600, 0.0f}, {-60, 600, -0.1f},
        {599.4, 600, 0.999f}, {0, 0, 1.0f}, {-1, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.afterSeconds);
        EXPECT_NEAR(IncubationRecords::Progress(start, start.AddSeconds(c.afterSeconds), c.need), c.expected, 1e-6f);
    }
}

// A 600 s egg placed, the game closed and started again 300 s later: half done.
TEST_F(IncubationRecordsTest, AnEggKeepsItsStartAcrossARestart) {
    ASSERT_NE(records.Place(0, 1, start), nullptr);
    Reload();
    // Zero means that no record was dropped: the saved text gave back a valid egg, pet and start
    // time.
    EXPECT_EQ(records.Restore(), 0);
    const IncubationMachineEggData* record = records.Find(0);
    ASSERT_NE(record, nullptr);
    DateTime restored;
    ASSERT_TRUE(IncubationRecords::StartTimeOf(*record, restored));
    EXPECT_FLOAT_EQ(IncubationRecords::Progress(restored, start.AddSeconds(300), 600), 0.5f);
}

TEST_F(IncubationRecordsTest, HatchingKeepsThePetAndStoppingOrTakingThePetEmptiesTheMachine) {
    records.Place(0, 1, start);
    records.Place(1, 0, start);
    // The two placements asked for saves of their own; clearing the count leaves only the later
    // calls to be counted.
    saves = 0;
    ASSERT_TRUE(records.Hatch(0));
    // An egg index of -1 beside a valid pet index is how a record says that a hatched pet is
    // waiting in the machine.
    EXPECT_EQ(records.Find(0)->eggConfigIdx, -1);
    EXPECT_EQ(records.Find(0)->petConfigIdx, 1);
    EXPECT_FALSE(records.Hatch(0)) << "a second finish makes no second pet";
    EXPECT_FALSE(records.SetStartTime(0, start)) << "a waiting pet has no egg to move";

    ASSERT_TRUE(records.Remove(1));  // stopped
    ASSERT_TRUE(records.Remove(0));  // pet taken
    EXPECT_FALSE(records.Remove(0));
    // One request each for the hatch and the two removals. The second Hatch, the SetStartTime and
    // the last Remove were refused and add none.
    EXPECT_EQ(saves, 3);
    Reload();
    EXPECT_TRUE(data.incubationMachineEggDataList.empty()) << "after a stop the machine is empty after a restart";
}

TEST_F(IncubationRecordsTest, TheNetworkTimeMovesThePlacedEggsStart) {
    records.Place(0, 1, start);
    // Only the start moves, here 30 seconds back, which makes the egg 30 seconds further along.
    ASSERT_TRUE(records.SetStartTime(0, start.AddSeconds(-30)));
    DateTime moved;
    ASSERT_TRUE(IncubationRecords::StartTimeOf(*records.Find(0), moved));
    EXPECT_EQ(moved, start.AddSeconds(-30));
    // Machine 5 holds no record, so there is no start to move.
    EXPECT_FALSE(records.SetStartTime(5, start));
}

TEST_F(IncubationRecordsTest, LoadingDropsBadRecordsAndRestoresOlderOnes) {
    // Machines 0 and 1 lack the pet key, as in older texts. Machine 2 names egg row 9, machine 3
    // has a start that is no date, machine 5 names pet row 8, and the -7 of machine 6 is neither a
    // row nor the -1 of a waiting pet. Machine 4 is a valid waiting pet.
    Reload(R"([)"
           R"({"incubationMachineIdx":0,"eggConfigIdx":1,"startTime":"2026-03-04T13:00:00.0000000+08:00"},)"
           R"({"incubationMachineIdx":1,"eggConfigIdx":-1,"startTime":"2026-03-04T13:00:00.0000000+08:00"},)"
           R"({"incubationMachineIdx":2,"eggConfigIdx":9,"startTime":"2026-03-04T13:00:00.0000000+08:00","petConfigIdx":9},)"
           R"({"incubationMachineIdx":3,"eggConfigIdx":0,"startTime":"yesterday","petConfigIdx":0},)"
           R"({"incubationMachineIdx":4,"eggConfigIdx":-1,"startTime":"","petConfigIdx":2},)"
           R"({"incubationMachineIdx":5,"eggConfigIdx":-1,"startTime":"","petConfigIdx":8},)"
           R"({"incubationMachineIdx":6,"eggConfigIdx":-7,"startTime":"2026-03-04T13:00:00.0000000+08:00","petConfigIdx":0})"
           R"(])");
    // The result counts dropped records only: of seven, machines 2, 3, 5 and 6 go. Machines 0 and
    // 1 are mended and stay, and are not part of the 4.
    EXPECT_EQ(records.Restore(), 4);
    EXPECT_GE(saves, 1) << "what was mended or dropped reaches storage";

    ASSERT_NE(records.Find(0), nullptr) << "an older text without petConfigIdx still loads";
    EXPECT_EQ(records.Find(0)->petConfigIdx, 1) << "its pet is the egg's row";
    ASSERT_NE(records.Find(1), nullptr);
    EXPECT_EQ(records.Find(1)->petConfigIdx, 0) << "an older waiting pet has lost its kind: the first pet";
    ASSERT_NE(records.Find(4), nullptr) << "a waiting pet needs no start time";
    EXPECT_EQ(records.Find(4)->petConfigIdx, 2);
    for (int gone : {2, 3, 5, 6}) EXPECT_EQ(records.Find(gone), nullptr) << gone;
    EXPECT_TRUE(Warned("开始时间无法解析"));
    EXPECT_TRUE(Warned("蛋的配置不存在"));
    EXPECT_TRUE(Warned("宠物的配置不存在"));
    EXPECT_TRUE(Warned("（旧存档）"));

    // A second pass over the mended list finds nothing to do, so repeated loading does not change
    // the records further.
    saves = 0;
    EXPECT_EQ(records.Restore(), 0);
    EXPECT_EQ(saves, 0) << "a clean list is not written again";
}

TEST_F(IncubationRecordsTest, AnUnboundListRefusesEverything) {
    // Bind is not called on this object, so it has no list or tables. Each call must give its
    // refusal value instead of following a null pointer.
    IncubationRecords unbound;
    EXPECT_EQ(unbound.Place(0, 0, start), nullptr);
    EXPECT_FALSE(unbound.Hatch(0));
    EXPECT_FALSE(unbound.Remove(0));
    EXPECT_EQ(unbound.Restore(), 0);
    EXPECT_EQ(unbound.Find(0), nullptr);
}
