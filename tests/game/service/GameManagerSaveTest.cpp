// The game-state service's start-up, load step, save routine, frame loop and day rollover.

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "GameManagerFixture.h"

using engine::DateTime;
using game::BagItem;
using game::BagItemType;
using game::GameData;
using game::GameManager;
using gamestate_test::GameManagerFixture;

namespace {

// Follows a save through its whole life: read at start-up, moved on to the current day, changed in
// memory, requested, written and read back. A test that needs a stored save puts its text under
// the "GameData" key before the manager's first frame, because that is when the record is loaded.
// Later changes go straight into `manager->gameData`; an event asks for the save, and the text
// reaches the store at the end of the frame or at shutdown. Log lines serve as the count of writes
// and failures, so tests clear the log or take a baseline first.
class GameManagerSave : public GameManagerFixture {};

// Listens to the init event. The event is given this object's address, so the counter must outlive
// the frame in which the event fires.
struct InitCounter {
    GameManager* manager = nullptr;
    int calls = 0;
    // -1 covers both "not called yet" and "called without a record"; `calls` tells the two apart.
    int coinsSeen = -1;
    void OnInit() {
        ++calls;
        coinsSeen = manager->gameData ? manager->gameData->coinNum : -1;
    }
};

}  // namespace

// --- start-up and the load step --------------------------------------------------------------

TEST_F(GameManagerSave, FirstStartCopiesTheStartingRecordThenCountsAsANewDay) {
    prefs.SetString("GameData", "");  // an empty text counts as none
    // StartManager would run the first frame at once. The service is added by hand so that the
    // listener is in place before that frame raises the event.
    manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    InitCounter counter{manager};
    manager->InitGameDataEvent.Add(&counter, &InitCounter::OnInit);
    engine.Frame(1.0f / 60);

    ASSERT_NE(manager->gameData, nullptr);
    // The starting record is a shared asset. If the live record were the same object, play would
    // alter what a later first start copies.
    EXPECT_NE(manager->gameData, manager->initData) << "a copy, not the starting record itself";
    EXPECT_NE(manager->gameData, engine::Resources::Load<GameData>("GameData/Data"));
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(counter.coinsSeen, 500) << "subscribers see the record that is ready";
    // This line marks a load from stored text, so it must be missing when the start came from the
    // starting record.
    EXPECT_FALSE(log.Contains("写入SO数据"));

    // The expected record is a clone with just the rollover's changes applied: (6 + 1) % 7 = 0 for
    // the day. Comparing the JSON texts then covers all saved fields at once, including those that
    // must not have changed.
    GameData expected = *manager->initData->Clone();
    expected.loginTime = "2026-03-04";
    expected.loginDay = 0;  // the starting record's 6, advanced
    expected.challengeWorldNum = 5;
    // The three running times are taken over from the live record because the first frame may
    // already have moved them.
    expected.gameOnlineTime = manager->gameData->gameOnlineTime;
    expected.energyPropRemainTime = manager->gameData->energyPropRemainTime;
    expected.speedAddPropRemainTime = manager->gameData->speedAddPropRemainTime;
    EXPECT_EQ(game::GameDataJson::ToJsonText(*manager->gameData), game::GameDataJson::ToJsonText(expected));
    EXPECT_EQ(manager->fixedSpeed, 1.0f);
}

TEST_F(GameManagerSave, TheShippedLiveRecordStaysAsLoaded) {
    const auto shipped = engine::Resources::Load<GameData>("GameData/Data");
    ASSERT_NE(shipped, nullptr);
    // Text is kept rather than the pointer alone, since a change to the shared asset would show
    // through the pointer as well.
    const std::string asLoaded = game::GameDataJson::ToJsonText(*shipped);
    // A save without some keys: those fields keep the shipped live record's values, copied out.
    auto save = nlohmann::ordered_json::parse(SaveTextOf([](GameData& d) { d.coinNum = 42; }));
    save.erase("characterData");
    save.erase("bagData");
    save.erase("haveSkinList");
    prefs.SetString("GameData", save.dump());
    StartManager();
    ASSERT_NE(manager->gameData, nullptr);
    EXPECT_NE(manager->gameData, shipped);
    EXPECT_EQ(manager->gameData->coinNum, 42);
    EXPECT_EQ(manager->gameData->characterData.maxEnergy, shipped->characterData.maxEnergy);

    // These edits hit the three fields whose keys were erased, the ones filled from the shipped
    // record. If any storage were shared with it, the final comparison would differ.
    manager->gameData->characterData.maxEnergy += 5;
    manager->gameData->bagData.bagItemList.push_back(std::make_shared<BagItem>(BagItemType::Egg, 1, false));
    manager->gameData->haveSkinList.push_back(99);
    manager->SaveGameDataToCache();
    engine.Frame(1.0f / 60);
    EXPECT_EQ(game::GameDataJson::ToJsonText(*engine::Resources::Load<GameData>("GameData/Data")), asLoaded);
}

TEST_F(GameManagerSave, SameDayStartChangesNoDailyValue) {
    prefs.SetString("GameData", SaveTextOf([](GameData& d) {
                        // This is the frozen clock's date. The other values differ from what a
                        // rollover would leave (day 4, no check-in, the full challenge count), so
                        // an unwanted one would show.
                        d.loginTime = "2026-03-04";
                        d.loginDay = 3;
                        d.isDailyCheck = true;
                        d.challengeWorldNum = 2;
                    }));
    StartManager();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "写入SO数据"));
    EXPECT_EQ(manager->gameData->loginTime, "2026-03-04");
    EXPECT_EQ(manager->GetLoginDay(), 3);
    EXPECT_TRUE(manager->GetIsDailyCheck());
    EXPECT_EQ(manager->gameData->challengeWorldNum, 2);
}

TEST_F(GameManagerSave, NewDayAdvancesTheCheckInDayByExactlyOne) {
    struct Case {
        const char* loginTime;
        int loginDay;
        int expectedDay;
    };
    // Yesterday; after a gap of twelve days; the end of the cycle; a damaged negative day.
    const Case cases[] = {{"2026-03-03", 2, 3}, {"2026-02-20", 4, 5}, {"2026-03-03", 6, 0}, {"garbage", -1, 0}};
    StartManager();
    for (const Case& c : cases) {
        manager->gameData->loginTime = c.loginTime;
        manager->gameData->loginDay = c.loginDay;
        // Set to the opposite of the expected result, as is the challenge count below, so the
        // reset is visible in each case.
        manager->gameData->isDailyCheck = true;
        manager->gameData->challengeWorldNum = 0;
        manager->JudgeTimeIsNewDay(DateTime::Now());
        EXPECT_EQ(manager->gameData->loginTime, "2026-03-04") << c.loginTime;
        EXPECT_EQ(manager->GetLoginDay(), c.expectedDay) << c.loginTime;
        EXPECT_FALSE(manager->GetIsDailyCheck()) << c.loginTime;
        EXPECT_EQ(manager->gameData->challengeWorldNum, define->maxChallengeNum) << c.loginTime;
    }
}

TEST_F(GameManagerSave, OnlyALaterDateStartsANewDayAndAnEarlierOneIsLoggedAndIgnored) {
    struct Case {
        DateTime time;
        bool newDay;
    };
    // The stored day is 2026-03-04. An earlier answer (a wrong clock, another server) must not
    // hand out the daily values again; alternating two servers a day apart gives one new day.
    const Case cases[] = {
        {DateTime(2026, 3, 3, 12, 0, 0, engine::DateTimeKind::Local), false},
        {DateTime(1970, 1, 1, 0, 0, 0, engine::DateTimeKind::Local), false},
        {DateTime(2026, 3, 4, 23, 59, 59, engine::DateTimeKind::Local), false},
        {DateTime(2026, 3, 5, 0, 0, 1, engine::DateTimeKind::Local), true},
        {DateTime(2026, 3, 4, 12, 0, 0, engine::DateTimeKind::Local), false},
        {DateTime(2026, 3, 5, 12, 0, 0, engine::DateTimeKind::Local), false},
    };
    // The record carries over from case to case, so the order matters: the fifth case is earlier
    // only because the fourth moved the stored day to 2026-03-05.
    StartManager();
    manager->gameData->loginTime = "2026-03-04";
    manager->gameData->loginDay = 2;
    int expectedDay = 2;
    for (const Case& c : cases) {
        // Copied before the call, because a new day overwrites it and the warning text quotes the
        // old value.
        const std::string before = manager->gameData->loginTime;
        manager->gameData->isDailyCheck = true;
        log.Clear();
        manager->JudgeTimeIsNewDay(c.time);
        const std::string label = c.time.ToString();
        // The day goes from 2 to 3 at the fourth case and stays there. Were the fifth case to set
        // the date back, the sixth would count as another new day and give 4.
        expectedDay = c.newDay ? (expectedDay + 1) % 7 : expectedDay;
        EXPECT_EQ(manager->GetLoginDay(), expectedDay) << label;
        EXPECT_EQ(manager->GetIsDailyCheck(), !c.newDay) << label;
        EXPECT_EQ(manager->gameData->loginTime, c.newDay ? c.time.ToString("yyyy-MM-dd") : before) << label;
        // Comparing the texts is enough: with four-digit years and zero-padded months and days,
        // alphabetical order is date order.
        const bool earlier = c.time.ToString("yyyy-MM-dd") < before;
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning,
                               "日期 " + c.time.ToString("yyyy-MM-dd") + " 早于上次登录的 " + before + "：不算新的一天"),
                  earlier)
            << label;
    }
}

TEST_F(GameManagerSave, TheDayIsTheLocalCalendarDateOfTheTimeGiven) {
    StartManager();
    manager->gameData->loginTime = "2026-03-04";
    // 16:30 UTC on the 4th is already 00:30 on the 5th in UTC+8.
    manager->JudgeTimeIsNewDay(DateTime(2026, 3, 4, 16, 30, 0, engine::DateTimeKind::Utc).ToLocalTime());
    // The test converts to local time before the call. The date taken is then one day after the
    // stored one, so the record moves to the 5th; the UTC date would have changed nothing.
    EXPECT_EQ(manager->gameData->loginTime, "2026-03-05");
}

TEST_F(GameManagerSave, MinimumDateTimeNeverReachesTheRollover) {
    prefs.SetString("GameData", SaveTextOf([](GameData& d) {
                        d.loginTime = "2026-03-04";
                        d.loginDay = 3;
                        d.isDailyCheck = true;
                    }));
    StartManager();
    // MinValue lies in year 1. The stored day equals the frozen clock's day, so neither date gives
    // a reason to change the daily fields.
    manager->JudgeTimeIsNewDay(DateTime::MinValue);
    EXPECT_EQ(manager->gameData->loginTime, "2026-03-04") << "the device's day, not year 1";
    EXPECT_EQ(manager->GetLoginDay(), 3);
    EXPECT_TRUE(manager->GetIsDailyCheck());
}

TEST_F(GameManagerSave, UnreadableSaveTextIsKeptAndTheGameStartsFromTheStartingRecord) {
    // The text breaks off after a complete coinNum. The 500 coins expected below show that nothing
    // is taken from a text that cannot be parsed as a whole.
    prefs.SetString("GameData", R"({"coinNum": 9999, "loginDay": )");
    StartManager();
    EXPECT_EQ(prefs.GetString("GameData.unreadable"), R"({"coinNum": 9999, "loginDay": )");
    EXPECT_EQ(manager->gameData->coinNum, 500);
    EXPECT_EQ(manager->gameData->loginTime, "2026-03-04") << "a usable record, rolled over as a first start";
    EXPECT_FALSE(log.Contains("写入SO数据"));
    bool reported = false;
    // Level and key must match on the same line, so an unrelated error does not satisfy the check.
    for (const auto& line : log.lines)
        reported |= line.level == engine::LogLevel::Error && line.text.find("GameData.unreadable") != std::string::npos;
    EXPECT_TRUE(reported) << "the error says where the text is kept";

    // A later unreadable text never replaces the one already kept.
    prefs.SetString("GameData", "[1, 2, 3]");
    // Runs the load step again on the same manager. The new text is valid JSON but not an object,
    // which counts as unreadable too; the first key is taken, so the copy goes under the one
    // ending in ".2".
    manager->ReadGameDataToWriteSO();
    EXPECT_EQ(prefs.GetString("GameData.unreadable"), R"({"coinNum": 9999, "loginDay": )");
    EXPECT_EQ(prefs.GetString("GameData.unreadable.2"), "[1, 2, 3]");
}

TEST_F(GameManagerSave, AFieldSkippedOrMendedKeepsTheTextAsReadAsideAndTheRestLoads) {
    struct Case {
        std::string text;
        std::string field;  // named in the skip or mend line
    };
    // A wrong type or an out-of-range number loses that one value; the next save would replace
    // the only copy of it, so the text as read is kept under the unreadable key first.
    const Case cases[] = {
        {R"({"coinNum":"1400","loginDay":4,"loginTime":"2026-03-04"})", "coinNum"},
        {R"({"coinNum":1400,"loginDay":4,"loginTime":"2026-03-04","gameOnlineTime":1e39})", "gameOnlineTime"},
        {R"({"coinNum":1400,"loginDay":4,"loginTime":"2026-03-04","gameOnlineTime":1e400})", "gameOnlineTime"},
        {R"({"coinNum":1400,"loginDay":4,"loginTime":"2026-03-04","coinNum":-3})", "coinNum"},
    };
    // Among the texts, 1e39 is too large for a float but fits a double, while 1e400 is too large
    // for both. The last one holds coinNum twice, first with a good value and then with a negative
    // one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A copy left from the previous case would not be replaced, and this case's text would end
        // up under another key.
        prefs.DeleteKey("GameData.unreadable");
        prefs.SetString("GameData", c.text);
        StartManager();
        EXPECT_EQ(manager->GetLoginDay(), 4) << "the rest loads";
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "写入SO数据"));
        EXPECT_EQ(prefs.GetString("GameData.unreadable"), c.text);
        // The field may be named in more than one line, so one is the minimum. The line about the
        // kept copy must appear exactly once per load.
        int named = 0, kept = 0;
        for (const auto& line : log.lines) {
            named += line.text.find(c.field) != std::string::npos;
            kept += line.text.find("读到的原文已原样保存在键 \"GameData.unreadable\"") != std::string::npos;
        }
        EXPECT_GE(named, 1);
        EXPECT_EQ(kept, 1);
        // This save replaces the text under "GameData", after which the copy kept aside is the one
        // place that still holds the lost value.
        manager->SaveGameDataEvent.Invoke();
        engine.Frame(1.0f / 60);
        EXPECT_EQ(prefs.GetString("GameData.unreadable"), c.text) << "the save after it leaves the copy alone";
        // The old service is removed, with a frame to finish it, before the next round adds
        // another. Two of them would share one store and one log.
        engine::Object::Destroy(manager->gameObject());
        engine.Frame(1.0f / 60);
        log.Clear();
    }
    // A clean save keeps nothing aside.
    prefs.DeleteKey("GameData.unreadable");
    prefs.SetString("GameData", R"({"coinNum":1400,"loginDay":4,"loginTime":"2026-03-04"})");
    StartManager();
    EXPECT_EQ(manager->gameData->coinNum, 1400);
    EXPECT_FALSE(prefs.HasKey("GameData.unreadable"));
}

TEST_F(GameManagerSave, ImpossibleCharacterFiguresAreMendedToTheStartingOnesWithOneLineEach) {
    using game::CharacterData;
    struct Case {
        // A pointer to member lets a table row choose the figure, which is set and read back with
        // `.*` below.
        float CharacterData::*figure;
        const char* field;
        float saved;
        bool mended;
    };
    // Starting figures: move speed 2 (up to maxMoveSpeed 15), jump force 7, stamina 100, HUD speed 10.
    const Case cases[] = {
        {&CharacterData::characterMoveSpeed, "characterMoveSpeed", -10, true},
        {&CharacterData::characterMoveSpeed, "characterMoveSpeed", 1e30f, true},
        {&CharacterData::characterMoveSpeed, "characterMoveSpeed", 15, false},
        {&CharacterData::characterMoveSpeed, "characterMoveSpeed", 7.5f, false},
        {&CharacterData::characterJumpForce, "characterJumpForce", -7, true},
        {&CharacterData::characterJumpForce, "characterJumpForce", 3e38f, true},
        {&CharacterData::characterJumpForce, "characterJumpForce", 0, true},
        {&CharacterData::characterJumpForce, "characterJumpForce", 7, false},
        {&CharacterData::maxEnergy, "maxEnergy", 0, true},
        {&CharacterData::maxEnergy, "maxEnergy", -1, true},
        {&CharacterData::maxEnergy, "maxEnergy", 2e6f, true},
        {&CharacterData::maxEnergy, "maxEnergy", 350.5f, false},
        {&CharacterData::characterSpeedUINum, "characterSpeedUINum", -4, true},
        {&CharacterData::characterSpeedUINum, "characterSpeedUINum", 12000, false},
    };
    // The limits show in the pairs: a move speed of 15 equals the maximum and is kept, 1e30 is
    // mended. Zero is mended for jump force and stamina, not just negative numbers.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.saved));
        prefs.DeleteKey("GameData.unreadable");
        prefs.SetString("GameData", SaveTextOf([&c](GameData& d) {
                            d.loginTime = "2026-03-04";
                            d.characterData.*c.figure = c.saved;
                        }));
        StartManager();
        // Read from the starting record instead of written out here: a saved move speed of -10
        // comes back as that record's 2.
        const float start = manager->initData->characterData.*c.figure;
        EXPECT_EQ(manager->gameData->characterData.*c.figure, c.mended ? start : c.saved);
        int lines = 0;
        for (const auto& line : log.lines)
            lines += line.text.find(std::string("存档中的 characterData.") + c.field + " 为") != std::string::npos;
        EXPECT_EQ(lines, c.mended ? 1 : 0);
        // The original text is put aside exactly when something was mended. The key was deleted
        // above, so its presence belongs to this case.
        EXPECT_EQ(prefs.HasKey("GameData.unreadable"), c.mended);
        engine::Object::Destroy(manager->gameObject());
        engine.Frame(1.0f / 60);
        log.Clear();
    }
}

// --- the save routine ------------------------------------------------------------------------

TEST_F(GameManagerSave, TwoRequestsInOneFrameGiveOneWriteHoldingBothChanges) {
    StartManager();
    log.Clear();
    // Runs inside the service's frame, so both requests arrive before the end of frame where the
    // write happens.
    action->action = [this] {
        // A purchase: coins are spent (which saves), then the skin is added in the same frame.
        manager->gameData->coinNum -= 300;
        manager->SaveGameDataEvent.Invoke();
        manager->gameData->haveSkinList.push_back(7);
        manager->SaveGameDataEvent.Invoke();
        // The write has not happened yet at this point. The flag must be down again once the frame
        // is over, or later requests could not be told from this one.
        EXPECT_TRUE(manager->IsSaveInFlight());
    };
    engine.Frame(1.0f / 60);
    EXPECT_EQ(log.Count("写入缓存"), 1);
    EXPECT_FALSE(manager->IsSaveInFlight());
    GameData stored = StoredRecord();
    // 500 - 300 = 200. A write made at the first request would hold these coins but lack skin 7,
    // which was added after it.
    EXPECT_EQ(stored.coinNum, 200);
    EXPECT_EQ(stored.haveSkinList, (std::vector<int>{0, 7}));

    engine.Frame(1.0f / 60);
    EXPECT_EQ(log.Count("写入缓存"), 1) << "no request, no write";
    // FrameAction empties its action when it runs it, so it has to be set again for another
    // request.
    action->action = [this] { manager->SaveGameDataEvent.Invoke(); };
    engine.Frame(1.0f / 60);
    EXPECT_EQ(log.Count("写入缓存"), 2) << "the next frame's request writes again";
}

TEST_F(GameManagerSave, FailingWritesAreToldOnceAndRetriedUntilTheyGoThrough) {
    StartManager();
    engine.Frame(1.0f / 60);
    // A full disk: the store may not grow, and the record has grown past what it holds.
    ASSERT_TRUE(prefs.LimitPages(1));
    // Every entry needs at least a digit and a separator, so the list alone adds about 60,000
    // characters to the text.
    manager->gameData->haveSkinList.assign(30000, 1);
    manager->gameData->coinNum = 1234;
    log.Clear();
    manager->SaveGameDataEvent.Invoke();
    // 200 frames of 1/60 s are about 3.3 s, enough for several retries without a further request.
    for (int i = 0; i < 200; ++i) engine.Frame(1.0f / 60);  // about three retries
    EXPECT_EQ(log.Count("写入缓存"), 0);
    int told = 0;
    for (const auto& line : log.lines) told += line.text.find("存档写入失败") == 0;
    EXPECT_EQ(told, 1) << "once per failing stretch, not once per retry";
    // The old contents must survive a failed write, so the new coin count may not appear in the
    // store.
    EXPECT_EQ(StoredText().find("\"coinNum\":1234"), std::string::npos);

    ASSERT_TRUE(prefs.LimitPages(1 << 20));  // space again: the next retry writes, without a new request
    // 70 frames are about 1.17 s, a little more than the time between two retries, so one of them
    // falls inside.
    for (int i = 0; i < 70; ++i) engine.Frame(1.0f / 60);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "存档已恢复写入"));
    EXPECT_EQ(StoredRecord().coinNum, 1234);
    EXPECT_EQ(StoredRecord().haveSkinList.size(), 30000u);
    log.Clear();
    for (int i = 0; i < 70; ++i) engine.Frame(1.0f / 60);
    EXPECT_EQ(log.Count("写入缓存"), 0) << "no retries once writes work";
}

TEST_F(GameManagerSave, RequestPendingAtShutdownIsWritten) {
    StartManager();
    // After the last frame (a quit handler): no end of frame will come, the shutdown writes it.
    manager->gameData->coinNum = 123;
    manager->SaveGameDataEvent.Invoke();
    // The request alone stores nothing. This proves that the text found after the shutdown was
    // written by the shutdown.
    EXPECT_FALSE(prefs.HasKey("GameData"));
    // Called here so that the result can be checked. The fixture's destructor calls it again, so a
    // second call has to be harmless.
    engine.Shutdown();
    EXPECT_EQ(StoredRecord().coinNum, 123);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "写入缓存"));
}

TEST_F(GameManagerSave, DisabledServiceSavesNothingOnTheEvent) {
    StartManager();
    manager->SetEnabled(false);
    manager->SaveGameDataEvent.Invoke();
    // A frame is run before the check; otherwise the key could be missing merely because the write
    // was still waiting.
    engine.Frame(1.0f / 60);
    EXPECT_FALSE(prefs.HasKey("GameData"));
    manager->SetEnabled(true);
    manager->SaveGameDataEvent.Invoke();
    engine.Frame(1.0f / 60);
    EXPECT_TRUE(prefs.HasKey("GameData"));
}

TEST_F(GameManagerSave, MissingLiveRecordIsReportedBySaveAndLoad) {
    StartManager();
    manager->gameData = nullptr;
    manager->SaveGameDataEvent.Invoke();
    engine.Frame(1.0f / 60);
    manager->ReadGameDataToWriteSO();
    // One line comes from the save at the end of the frame and one from the load. The periodic
    // save, set to 10 s by the fixture, is too far away to add a third.
    EXPECT_EQ(log.Count("本地SO文件不存在"), 2);
    EXPECT_FALSE(prefs.HasKey("GameData"));
}

TEST_F(GameManagerSave, SaveThenLoadGivesBackFloatsBitForBitAndKindsAsNumbers) {
    StartManager();
    // The float right after 2.5 differs from it in the last bit, so printing too few digits would
    // bring back 2.5.
    const float speed = std::nextafter(2.5f, 3.0f);
    const float online = 0.1f;
    const float energy = -1.0e-7f;
    manager->gameData->characterData.characterMoveSpeed = speed;
    manager->gameData->gameOnlineTime = online;
    manager->gameData->energyPropRemainTime = energy;
    manager->gameData->settingData.viewSensitity = 1.0f / 3.0f;
    auto egg = std::make_shared<BagItem>(BagItemType::Egg, 4, false);
    egg->num = 1;
    manager->gameData->bagData.bagItemList.push_back(egg);
    manager->SaveGameDataEvent.Invoke();
    engine.Frame(0);  // a zero-length frame: the timers keep their values

    EXPECT_NE(StoredText().find(R"("itemType":1)"), std::string::npos);
    // The fields are wiped so that the values checked below can come from nowhere but the stored
    // text.
    manager->gameData->characterData.characterMoveSpeed = 0;
    manager->gameData->gameOnlineTime = 0;
    manager->gameData->energyPropRemainTime = 0;
    manager->gameData->settingData.viewSensitity = 0;
    manager->gameData->bagData.bagItemList.clear();
    manager->ReadGameDataToWriteSO();

    const GameData& d = *manager->gameData;
    // Comparing bits is stricter than comparing floats, which treats 0 and -0 as equal.
    EXPECT_EQ(std::bit_cast<uint32_t>(d.characterData.characterMoveSpeed), std::bit_cast<uint32_t>(speed));
    EXPECT_EQ(std::bit_cast<uint32_t>(d.gameOnlineTime), std::bit_cast<uint32_t>(online));
    EXPECT_EQ(std::bit_cast<uint32_t>(d.energyPropRemainTime), std::bit_cast<uint32_t>(energy));
    EXPECT_EQ(std::bit_cast<uint32_t>(d.settingData.viewSensitity), std::bit_cast<uint32_t>(1.0f / 3.0f));
    ASSERT_EQ(d.bagData.bagItemList.size(), 1u);
    EXPECT_EQ(d.bagData.bagItemList[0]->itemType, BagItemType::Egg);
    EXPECT_EQ(d.bagData.bagItemList[0]->configIdx, 4);
}

// --- the frame loop --------------------------------------------------------------------------

TEST_F(GameManagerSave, PeriodicSaveOnTheFirstFrameAfterTheInterval) {
    define->saveTimer = 2.5f;  // with frames of 0.25 s: the 11th addition passes it, the 12th frame saves
    std::vector<int> savingFrames;
    StartManager(0.25f);
    int writes = log.Count("写入缓存");
    // Counting starts at 2 because StartManager already ran frame 1, which adds to the timer as
    // well.
    for (int frame = 2; frame <= 36; ++frame) {
        engine.Frame(0.25f);
        if (log.Count("写入缓存") != writes) savingFrames.push_back(frame);
        writes = log.Count("写入缓存");
    }
    // Ten additions give exactly 2.5, which does not pass the interval; the eleventh gives 2.75
    // and the following frame saves. Both numbers are exact in binary, so rounding cannot shift
    // the frame, and the cycle repeats every 12 frames.
    EXPECT_EQ(savingFrames, (std::vector<int>{12, 24, 36}));
}

TEST_F(GameManagerSave, PropTimersRunDownToJustBelowZeroAndStop) {
    StartManager(0.02f);
    manager->gameData->energyPropRemainTime = 0.01f;
    manager->gameData->speedAddPropRemainTime = 0.05f;
    // Energy goes from 0.01 to -0.01 in one frame. Speed goes 0.03, 0.01, -0.01 in three. Five
    // frames therefore leave at least two in which a timer that did not stop would sink further.
    engine.RunFrames(5, 0.02f);
    EXPECT_FLOAT_EQ(manager->gameData->energyPropRemainTime, 0.01f - 0.02f);
    EXPECT_LT(manager->gameData->speedAddPropRemainTime, 0.0f);
    EXPECT_GT(manager->gameData->speedAddPropRemainTime, -0.02f);
}

TEST_F(GameManagerSave, OnlineTimeKeepsGrowingAfterHundredsOfHours) {
    StartManager();
    manager->gameData->gameOnlineTime = 600000.0f;  // about 167 hours: a float step there is 1/16 s
    // The 120 frames add up to 2 s, but 1/60 is under half a float step at this size, so adding it
    // directly would round back to 600000 each time. Reaching 600002 requires the small parts to
    // be gathered before they are added.
    engine.RunFrames(120, 1.0f / 60);
    // The tolerance is just above one step of 0.0625.
    EXPECT_NEAR(manager->gameData->gameOnlineTime, 600002.0f, 0.07f);
    EXPECT_EQ(manager->GetGameOnlineTime(), 600002);
}

TEST_F(GameManagerSave, MissingRecordSkipsTheTimersButThePeriodicRequestStillFires) {
    define->saveTimer = 0.5f;
    StartManager(0.25f);
    manager->gameData = nullptr;
    // Four more frames make 1 s, twice the interval. The periodic request must reach the save
    // routine, which reports the missing record.
    engine.RunFrames(4, 0.25f);
    EXPECT_GE(log.Count("本地SO文件不存在"), 1);
    EXPECT_EQ(manager->GetGameOnlineTime(), 0);
}
