// The save text: exact form, bit-exact floats, overwrite reading, type checks, broken texts.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "game/state/ExactFloatJsonParser.h"
#include "game/state/GameDataJson.h"
#include "game/state/JsonTextWriter.h"

using game::BagItem;
using game::BagItemType;
using game::GameData;
using game::GameDataJson;

namespace {

GameData SampleRecord() {
    GameData d;
    d.characterData = {3, -1, 1, 2.5f, 7, 10, 10, 100};
    auto egg = std::make_shared<BagItem>(BagItemType::Egg, 4, false);
    egg->num = 1;
    auto coupon = std::make_shared<BagItem>(BagItemType::Prop, 0, true);
    coupon->num = 5;
    auto pet = std::make_shared<BagItem>(BagItemType::Pet, 2, false);
    pet->num = 1;
    pet->isPetAndFollow = true;
    d.bagData.bagItemList = {coupon, egg, pet};
    auto machine = std::make_shared<game::IncubationMachineEggData>();
    machine->incubationMachineIdx = 1;
    machine->eggConfigIdx = 4;
    machine->startTime = "2026-12-23T00:30:00.0000000+08:00";
    machine->petConfigIdx = 4;
    d.incubationMachineEggDataList = {machine};
    d.settingData = {0.1f, true, false, true, true};
    d.portalDataList = {std::make_shared<game::PortalData>(game::PortalData{"传送门1", false})};
    d.loginTime = "2026-12-23";
    d.loginDay = 2;
    d.isDailyCheck = true;
    d.gameOnlineTime = 1234.5f;
    d.onlineRewards = {true, false, false};
    d.freeSkinList = {game::FreeSkinData(5, false), game::FreeSkinData(7, true)};
    d.haveSkinList = {0, 5};
    d.haveWingList = {};
    d.coinNum = 1500;
    d.reviveCouponNum = 5;
    d.lotteryTicketNum = 0;
    d.energyPropRemainTime = -0.01f;
    d.speedAddPropRemainTime = 60;
    d.challengeWorldNum = 5;
    return d;
}

uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

TEST(GameDataJson, WritesCompactTextWithKeysInDeclarationOrder) {
    const std::string expected =
        R"({"characterData":{"currentSkinIdx":3,"currentWingIdx":-1,"followPetmaxNum":1,"characterMoveSpeed":2.5,)"
        R"("characterJumpForce":7,"characterSpeedUINum":10,"characterJumpUINum":10,"maxEnergy":100},)"
        R"("bagData":{"bagItemList":[{"itemType":0,"configIdx":0,"canMerge":true,"num":5,"isPetAndFollow":false},)"
        R"({"itemType":1,"configIdx":4,"canMerge":false,"num":1,"isPetAndFollow":false},)"
        R"({"itemType":2,"configIdx":2,"canMerge":false,"num":1,"isPetAndFollow":true}]},)"
        R"("incubationMachineEggDataList":[{"incubationMachineIdx":1,"eggConfigIdx":4,"startTime":"2026-12-23T00:30:00.0000000+08:00",)"
        R"("petConfigIdx":4}],)"
        R"("settingData":{"viewSensitity":0.1,"joystickIsFixed":true,"bgmSourceIsMute":false,"effectSourceIsMute":true,"vibrateShortIsOn":true},)"
        R"("portalDataList":[{"portalName":"传送门1","isLock":false}],)"
        R"("loginTime":"2026-12-23","loginDay":2,"isDailyCheck":true,"gameOnlineTime":1234.5,)"
        R"("onlineRewards":[true,false,false],"freeSkinList":[{"isLock":false,"skinIdx":5},{"isLock":true,"skinIdx":7}],)"
        R"("haveSkinList":[0,5],"haveWingList":[],"coinNum":1500,"reviveCouponNum":5,"lotteryTicketNum":0,)"
        R"("energyPropRemainTime":-0.01,"speedAddPropRemainTime":60,"challengeWorldNum":5})";
    std::vector<std::string> problems;
    EXPECT_EQ(GameDataJson::ToJsonText(SampleRecord(), &problems), expected);
    EXPECT_TRUE(problems.empty());
}

TEST(GameDataJson, SaveThenLoadGivesBackEveryField) {
    const GameData source = SampleRecord();
    GameData loaded;
    std::vector<std::string> problems;
    ASSERT_TRUE(GameDataJson::FromJsonText(GameDataJson::ToJsonText(source), loaded, problems));
    EXPECT_TRUE(problems.empty());
    // Writing the loaded record again gives the same text: every field came back.
    EXPECT_EQ(GameDataJson::ToJsonText(loaded), GameDataJson::ToJsonText(source));
    ASSERT_EQ(loaded.bagData.bagItemList.size(), 3u);
    EXPECT_EQ(loaded.bagData.bagItemList[2]->itemType, BagItemType::Pet);
    EXPECT_TRUE(loaded.bagData.bagItemList[2]->isPetAndFollow);
    EXPECT_EQ(Bits(loaded.settingData.viewSensitity), Bits(0.1f));
    EXPECT_EQ(Bits(loaded.energyPropRemainTime), Bits(-0.01f));
}

TEST(GameDataJson, FloatsRoundTripBitForBit) {
    std::vector<float> values = {0.1f,
                                 -0.0f,
                                 0.0f,
                                 std::numeric_limits<float>::denorm_min(),
                                 std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::max(),
                                 -std::numeric_limits<float>::max(),
                                 16777217.0f,
                                 1e-45f,
                                 3.4e38f,
                                 7.038531e-26f,  // its shortest text read through double lands on a neighbour
                                 -7.038531e-26f};
    uint32_t state = 12345;  // a fixed sweep of bit patterns
    for (int i = 0; i < 20000; ++i) {
        state = state * 1664525u + 1013904223u;
        float f = std::bit_cast<float>(state);
        if (std::isfinite(f)) values.push_back(f);
    }
    for (float f : values) {
        GameData d;
        d.gameOnlineTime = f;
        d.characterData.maxEnergy = f;
        GameData back;
        std::vector<std::string> problems;
        ASSERT_TRUE(GameDataJson::FromJsonText(GameDataJson::ToJsonText(d), back, problems));
        ASSERT_EQ(Bits(back.gameOnlineTime), Bits(f)) << game::JsonTextWriter::FormatFloat(f);
        ASSERT_EQ(Bits(back.characterData.maxEnergy), Bits(f));
    }
}

TEST(GameDataJson, ReadingOverwritesOnlyTheKeysPresent) {
    GameData live = SampleRecord();
    std::vector<std::string> problems;
    // An older build's text: no challengeWorldNum, a partial characterData, a shorter skin list,
    // and a key this build does not know.
    ASSERT_TRUE(GameDataJson::FromJsonText(
        R"({"coinNum":7,"characterData":{"currentSkinIdx":9},"haveSkinList":[4],"retiredField":{"x":1}})", live,
        problems));
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(live.coinNum, 7);
    EXPECT_EQ(live.challengeWorldNum, 5);
    EXPECT_EQ(live.characterData.currentSkinIdx, 9);
    EXPECT_EQ(live.characterData.maxEnergy, 100);  // nested fields without a key keep their value
    EXPECT_EQ(live.haveSkinList, std::vector<int>{4});
    EXPECT_EQ(live.bagData.bagItemList.size(), 3u);
}

TEST(GameDataJson, ListEntriesGetDefaultsForMissingKeys) {
    GameData live;
    std::vector<std::string> problems;
    ASSERT_TRUE(
        GameDataJson::FromJsonText(R"({"bagData":{"bagItemList":[{"itemType":1,"configIdx":3}]}})", live, problems));
    ASSERT_EQ(live.bagData.bagItemList.size(), 1u);
    const BagItem& item = *live.bagData.bagItemList[0];
    EXPECT_EQ(item.itemType, BagItemType::Egg);
    EXPECT_EQ(item.configIdx, 3);
    EXPECT_EQ(item.num, 0);
    EXPECT_FALSE(item.canMerge);
}

TEST(GameDataJson, ValuesOfTheWrongTypeAreSkippedAndTheRestLoads) {
    GameData live = SampleRecord();
    std::vector<std::string> problems;
    ASSERT_TRUE(GameDataJson::FromJsonText(R"({
        "coinNum": 2.7, "loginDay": "3", "isDailyCheck": 1, "gameOnlineTime": "long",
        "reviveCouponNum": 3000000000, "speedAddPropRemainTime": 1e39, "loginTime": null,
        "characterData": {"currentSkinIdx": true, "maxEnergy": 120},
        "settingData": [1, 2],
        "haveSkinList": [1, "2", 3.5, 4],
        "onlineRewards": [true, 1],
        "bagData": {"bagItemList": [{"itemType": 2, "configIdx": 4, "num": "x"}, 5]},
        "lotteryTicketNum": 8
    })",
                                           live, problems));

    const GameData before = SampleRecord();
    EXPECT_EQ(live.coinNum, before.coinNum);  // get<int>() would have made this 2
    EXPECT_EQ(live.loginDay, before.loginDay);
    EXPECT_EQ(live.isDailyCheck, before.isDailyCheck);
    EXPECT_EQ(live.gameOnlineTime, before.gameOnlineTime);
    EXPECT_EQ(live.reviveCouponNum, before.reviveCouponNum);
    EXPECT_EQ(live.speedAddPropRemainTime, before.speedAddPropRemainTime);
    EXPECT_EQ(live.loginTime, before.loginTime);
    EXPECT_EQ(live.characterData.currentSkinIdx, before.characterData.currentSkinIdx);
    EXPECT_EQ(live.characterData.maxEnergy, 120);
    EXPECT_EQ(live.settingData.viewSensitity, before.settingData.viewSensitity);
    EXPECT_EQ(live.haveSkinList, (std::vector<int>{1, 4}));  // bad elements dropped
    EXPECT_EQ(live.onlineRewards, before.onlineRewards);     // positional flags: all or nothing
    ASSERT_EQ(live.bagData.bagItemList.size(), 1u);
    EXPECT_EQ(live.bagData.bagItemList[0]->itemType, BagItemType::Pet);
    EXPECT_EQ(live.bagData.bagItemList[0]->num, 0);
    EXPECT_EQ(live.lotteryTicketNum, 8);

    const char* named[] = {"coinNum",
                           "loginDay",
                           "isDailyCheck",
                           "gameOnlineTime",
                           "reviveCouponNum",
                           "speedAddPropRemainTime",
                           "loginTime",
                           "characterData.currentSkinIdx",
                           "settingData",
                           "haveSkinList[1]",
                           "haveSkinList[2]",
                           "onlineRewards",
                           "bagData.bagItemList[0].num",
                           "bagData.bagItemList[1]"};
    EXPECT_EQ(problems.size(), std::size(named));
    for (const char* field : named) {
        bool found = false;
        for (const std::string& line : problems) found |= line.find("save field " + std::string(field) + ":") == 0;
        EXPECT_TRUE(found) << field;
    }
}

TEST(GameDataJson, NumbersBeyondDoubleRangeCostOnlyTheirOwnField) {
    // The JSON library stops the whole parse at 1e400; one such figure must not lose the save.
    GameData live = SampleRecord();
    std::vector<std::string> problems;
    ASSERT_TRUE(GameDataJson::FromJsonText(
        R"({"gameOnlineTime":1e400,"coinNum":-1E+999,"loginTime":"1e400 stays text","loginDay":3})", live, problems));
    EXPECT_EQ(live.gameOnlineTime, SampleRecord().gameOnlineTime);
    EXPECT_EQ(live.coinNum, SampleRecord().coinNum);
    EXPECT_EQ(live.loginTime, "1e400 stays text");
    EXPECT_EQ(live.loginDay, 3);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].find("save field gameOnlineTime: number"), 0u) << problems[0];
    EXPECT_EQ(problems[1].find("save field coinNum: expected a whole number"), 0u) << problems[1];
}

TEST(GameDataJson, TextThatIsNoObjectLeavesTheRecordAlone) {
    for (const char* text : {"", "{", "{\"coinNum\":1", "not json", "[1,2]", "42", "{\"coinNum\":1} trailing"}) {
        GameData live = SampleRecord();
        std::vector<std::string> problems;
        EXPECT_FALSE(GameDataJson::FromJsonText(text, live, problems)) << text;
        EXPECT_EQ(GameDataJson::ToJsonText(live), GameDataJson::ToJsonText(SampleRecord())) << text;
        EXPECT_EQ(problems.size(), 1u) << text;
    }
}

TEST(GameDataJson, NonFiniteFloatsAreWrittenAsNullAndReportedThenKeepTheLiveValue) {
    GameData d = SampleRecord();
    d.characterData.characterMoveSpeed = std::numeric_limits<float>::quiet_NaN();
    d.gameOnlineTime = std::numeric_limits<float>::infinity();
    std::vector<std::string> problems;
    const std::string text = GameDataJson::ToJsonText(d, &problems);
    EXPECT_NE(text.find("\"characterMoveSpeed\":null"), std::string::npos);
    EXPECT_NE(text.find("\"gameOnlineTime\":null"), std::string::npos);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].find("characterData.characterMoveSpeed"), 0u);
    EXPECT_EQ(problems[1].find("gameOnlineTime"), 0u);

    GameData shipped = SampleRecord();
    std::vector<std::string> readProblems;
    ASSERT_TRUE(GameDataJson::FromJsonText(text, shipped, readProblems));
    EXPECT_EQ(shipped.characterData.characterMoveSpeed, 2.5f);
    EXPECT_EQ(shipped.gameOnlineTime, 1234.5f);
    EXPECT_EQ(readProblems.size(), 2u);
}

TEST(GameDataJson, StringsKeepChineseAndEscapeControlCharacters) {
    GameData d;
    d.loginTime = "第\"1\"天\n\\";
    d.portalDataList = {std::make_shared<game::PortalData>(game::PortalData{"挑战\x01", true})};
    GameData back;
    std::vector<std::string> problems;
    const std::string text = GameDataJson::ToJsonText(d);
    EXPECT_NE(text.find(R"("loginTime":"第\"1\"天\n\\")"), std::string::npos);
    ASSERT_TRUE(GameDataJson::FromJsonText(text, back, problems));
    EXPECT_EQ(back.loginTime, d.loginTime);
    EXPECT_EQ(back.portalDataList[0]->portalName, "挑战\x01");
}

// The writer escapes strings itself; its text must be what nlohmann writes (and reads back), the
// broken UTF-8 cases included.
TEST(GameDataJson, StringEscapingMatchesTheJsonLibraryByteForByte) {
    const std::vector<std::string> cases = {"",
                                            "plain",
                                            "速度药剂",
                                            "\"q\" \\ /",
                                            std::string("\0\x01\x1f\x7f\b\t\n\f\r", 10),
                                            "\xF0\x9F\x90\xA3 egg",
                                            "\xC0\x80",          // overlong
                                            "\xED\xA0\x80",      // a surrogate
                                            "\xF4\x90\x80\x80",  // above U+10FFFF
                                            "ab\xE4\xBD",        // cut off
                                            "\x80lead",
                                            "\xFF"};
    for (const std::string& value : cases) {
        game::JsonTextWriter out;
        out.String(value);
        const std::string expected =
            nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        EXPECT_EQ(out.Text(), expected) << "case of " << value.size() << " bytes";
    }
    // A reused writer starts each document afresh.
    game::JsonTextWriter reused;
    reused.BeginArray();
    reused.Int(1);
    reused.Reset();
    reused.BeginObject();
    reused.Key("a");
    reused.Int(2);
    reused.EndObject();
    EXPECT_EQ(reused.Text(), R"({"a":2})");
}

TEST(GameDataJson, TextNestedPastTheLimitIsRefusedWholeAndTheRecordStays) {
    // A corrupted save must not exhaust the stack while it is parsed, reported or freed; a text
    // this game never writes is refused as a whole (the load step keeps it aside).
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    GameData live = SampleRecord();
    std::vector<std::string> problems;
    EXPECT_FALSE(GameDataJson::FromJsonText(R"({"bagData":)" + deep + R"(,"coinNum":3})", live, problems));
    EXPECT_EQ(GameDataJson::ToJsonText(live), GameDataJson::ToJsonText(SampleRecord()));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("nested deeper than 256 levels (at byte 266)"), std::string::npos) << problems[0];
}

TEST(ExactFloatJsonParser, ReadsFractionsAsFloats) {
    nlohmann::json doc;
    ASSERT_TRUE(game::ExactFloatJsonParser::Parse(R"({"a":[7.038531e-26,0.1,1e39,{"b":-0.0}],"c":"x","d":null})", doc));
    EXPECT_EQ(Bits(static_cast<float>(doc["a"][0].get<double>())), Bits(7.038531e-26f));
    EXPECT_EQ(doc["a"][1].get<double>(), static_cast<double>(0.1f));
    EXPECT_EQ(doc["a"][2].get<double>(), 1e39);  // out of float range: left for the reader to reject
    EXPECT_TRUE(std::signbit(doc["a"][3]["b"].get<double>()));
    EXPECT_EQ(doc["c"], "x");
    EXPECT_TRUE(doc["d"].is_null());
    std::string error;
    EXPECT_FALSE(game::ExactFloatJsonParser::Parse("[1,", doc, &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
