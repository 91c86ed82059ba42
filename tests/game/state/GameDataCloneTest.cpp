// Clone's per-field depths and the incubation start time text.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "game/state/GameData.h"
#include "game/state/GameDataJson.h"

using engine::DateTime;
using engine::DateTimeKind;
using game::GameData;

namespace {

GameData StartingRecord() {
    GameData d;
    d.characterData.currentSkinIdx = 2;
    d.characterData.maxEnergy = 100;
    auto coupon = std::make_shared<game::BagItem>(game::BagItemType::Prop, 0, true);
    coupon->num = 3;
    d.bagData.bagItemList = {coupon};
    d.incubationMachineEggDataList = {std::make_shared<game::IncubationMachineEggData>(
        0, 5, DateTime(2026, 12, 23, 8, 15, 30, 250, DateTimeKind::Local))};
    d.settingData.viewSensitity = 10;
    d.portalDataList = {std::make_shared<game::PortalData>(game::PortalData{"传送门1", true})};
    d.loginTime = "";
    d.loginDay = 6;
    d.onlineRewards = {false, true};
    d.freeSkinList = {game::FreeSkinData(1, true)};
    d.haveSkinList = {2};
    d.haveWingList = {0};
    d.coinNum = 500;
    d.gameOnlineTime = 12.25f;
    d.challengeWorldNum = 5;
    return d;
}

TEST(GameDataClone, CopiesValuesAndSharesOnlyBagEntries) {
    const GameData source = StartingRecord();
    auto copy = source.Clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(game::GameDataJson::ToJsonText(*copy), game::GameDataJson::ToJsonText(source));

    // Bag entries are the same objects; the list itself is new.
    ASSERT_EQ(copy->bagData.bagItemList.size(), 1u);
    EXPECT_EQ(copy->bagData.bagItemList[0], source.bagData.bagItemList[0]);
    copy->bagData.bagItemList.clear();
    EXPECT_EQ(source.bagData.bagItemList.size(), 1u);

    // Everything else is independent of the source.
    EXPECT_NE(copy->portalDataList[0], source.portalDataList[0]);
    EXPECT_NE(copy->incubationMachineEggDataList[0], source.incubationMachineEggDataList[0]);
    copy->portalDataList[0]->isLock = false;
    copy->characterData.currentSkinIdx = 9;
    copy->settingData.viewSensitity = 1;
    copy->onlineRewards[0] = true;
    copy->haveSkinList.push_back(4);
    copy->freeSkinList[0].isLock = false;
    EXPECT_TRUE(source.portalDataList[0]->isLock);
    EXPECT_EQ(source.characterData.currentSkinIdx, 2);
    EXPECT_EQ(source.settingData.viewSensitity, 10);
    EXPECT_FALSE(source.onlineRewards[0]);
    EXPECT_EQ(source.haveSkinList, std::vector<int>{2});
    EXPECT_TRUE(source.freeSkinList[0].isLock);
}

TEST(IncubationMachineEggData, StartTimeIsRoundTripText) {
    game::IncubationMachineEggData noZone(1, 3, DateTime(2026, 12, 23, 0, 30, 0, 0, DateTimeKind::Unspecified));
    EXPECT_EQ(noZone.startTime, "2026-12-23T00:30:00.0000000");
    EXPECT_EQ(noZone.incubationMachineIdx, 1);
    EXPECT_EQ(noZone.eggConfigIdx, 3);
    game::IncubationMachineEggData local(0, 0, DateTime(2026, 12, 23, 0, 30, 0, 123, DateTimeKind::Local));
    EXPECT_TRUE(std::regex_match(local.startTime, std::regex(R"(2026-12-23T00:30:00\.1230000[+-]\d\d:\d\d)")))
        << local.startTime;
}

TEST(IncubationMachineEggData, LocalStartTimeIsTheSameInstantAfterSaveLoadAndClone) {
    const DateTime start(2026, 12, 23, 8, 15, 30, 250, DateTimeKind::Local);
    GameData record;
    record.incubationMachineEggDataList = {std::make_shared<game::IncubationMachineEggData>(2, 7, start)};
    GameData loaded;
    std::vector<std::string> problems;
    ASSERT_TRUE(game::GameDataJson::FromJsonText(game::GameDataJson::ToJsonText(record), loaded, problems));
    auto cloned = loaded.Clone();
    ASSERT_EQ(cloned->incubationMachineEggDataList.size(), 1u);
    DateTime back;
    ASSERT_TRUE(DateTime::TryParse(cloned->incubationMachineEggDataList[0]->startTime, back));
    EXPECT_EQ(back.ToUniversalTime().Ticks(), start.ToUniversalTime().Ticks());
    EXPECT_EQ(cloned->incubationMachineEggDataList[0]->eggConfigIdx, 7);
}

TEST(GameDataClone, KeepsAStartTimeThatIsNoDateTime) {
    GameData record;
    auto entry = std::make_shared<game::IncubationMachineEggData>();
    entry->incubationMachineIdx = 4;
    entry->startTime = "yesterday";
    record.incubationMachineEggDataList = {entry};
    engine::ScopedLogCapture log;
    auto cloned = record.Clone();
    ASSERT_EQ(cloned->incubationMachineEggDataList.size(), 1u);
    EXPECT_EQ(cloned->incubationMachineEggDataList[0]->startTime, "yesterday");
    EXPECT_EQ(cloned->incubationMachineEggDataList[0]->incubationMachineIdx, 4);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, engine::LogLevel::Warning);
}

}  // namespace
