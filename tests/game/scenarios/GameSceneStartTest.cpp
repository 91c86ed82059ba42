// The shipped scenes, headless: the start scene hands over to the game scene, whose services
// start, save on their timer and pick the save up again at the next start.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "EngineSystems.h"
#include "FrozenDeviceClock.h"
#include "RegisterAllTypes.h"
#include "ShippedScenes.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFile.h"
#include "engine/audio/RegisterAudioTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/render/components/RegisterRenderTypes.h"
#include "game/core/AudioManager.h"
#include "game/core/GameDefine.h"
#include "game/core/RegisterGameCoreTypes.h"
#include "game/player/MyCharacterController.h"
#include "game/state/GameDataJson.h"
#include "game/service/GameManager.h"
#include "game/service/RegisterGameStateTypes.h"
#include "game/state/RegisterStateDataTypes.h"

using engine::DateTime;
using game::GameManager;

namespace {

constexpr float kFrame = 1.0f / 60;

class GameSceneStart : public ::testing::Test {
protected:
    GameSceneStart() {
        app::RegisterAllTypes();
        engine::Resources::UnloadUnusedAssets();
        engine::PlayerPrefs::Install(&prefs);
        engine.SetBuildList(ReadBuildList());
        engine.SetSceneFileLoader(engine::LoadBuildScene);
    }
    ~GameSceneStart() override {
        engine.Shutdown();
        engine::PlayerPrefs::Install(nullptr);
        engine::Resources::UnloadUnusedAssets();
    }

    /// The stored save as an ordered document (key order as written).
    nlohmann::ordered_json Stored() const {
        return nlohmann::ordered_json::parse(prefs.GetString("GameData"), nullptr, false);
    }

    int CountLinesStartingWith(std::string_view prefix) const {
        int n = 0;
        for (const auto& line : log.lines) n += line.text.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }

    testing_support::FrozenDeviceClock deviceClock;  // first in, last out: every other member sees it
    engine::ScopedLogCapture log;
    engine::PreferencesStore prefs;
    engine::Engine engine;
    testing_support::GameSystems systems = testing_support::AddGameSystems(engine);
};

}  // namespace

TEST_F(GameSceneStart, StartSceneHandsOverToTheGameSceneWhoseServicesStartAndSave) {
    ASSERT_EQ(engine.buildList(), (std::vector<std::string>{"Scenes/Start", "Scenes/Game"}));
    ASSERT_TRUE(engine.LoadSceneNow(0));
    // The start scene logs the player in (the stand-in accepts by itself after a moment) and,
    // once the compliance check lets the player in, asks for build index 1.
    int frames = 0;
    for (; frames < 600 && engine.activeScene().buildIndex() == 0; ++frames) engine.Frame(kFrame);
    ASSERT_EQ(engine.activeScene().buildIndex(), 1);
    EXPECT_GT(frames, 30) << "the login screen shows for a moment";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "正常登录"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "转场登录"));
    GameManager* manager = GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(game::GameDefine::Instance(), nullptr);
    EXPECT_EQ(game::GameDefine::Instance()->saveTimer, 10.0f);
    // The service holds the scene's player character from its creation on.
    EXPECT_NE(manager->player.get(), nullptr);
    EXPECT_EQ(manager->player.get(), engine::GameObject::FindObjectOfType<game::MyCharacterController>());

    engine.RunFrames(620, kFrame);  // just past the first periodic save
    ASSERT_NE(manager->gameData, nullptr);
    const game::AudioManager* audio = game::AudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    ASSERT_FALSE(audio->audioConfigList.empty());
    EXPECT_TRUE(audio->audioConfigList[0].source->isPlaying()) << "the music plays from the first frame";

    const std::string text = prefs.GetString("GameData");
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find_first_of(" \n\t"), std::string::npos) << "compact text";
    std::vector<std::string> keys;
    const nlohmann::ordered_json stored = Stored();
    for (const auto& item : stored.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"characterData", "bagData", "incubationMachineEggDataList", "settingData",
                                              "portalDataList", "loginTime", "loginDay", "isDailyCheck",
                                              "gameOnlineTime", "onlineRewards", "freeSkinList", "haveSkinList",
                                              "haveWingList", "coinNum", "reviveCouponNum", "lotteryTicketNum",
                                              "energyPropRemainTime", "speedAddPropRemainTime", "challengeWorldNum"}));
    EXPECT_EQ(Stored()["loginTime"], "2026-03-04");
    EXPECT_EQ(Stored()["loginDay"], 0);
    EXPECT_EQ(Stored()["challengeWorldNum"], 5);
    EXPECT_NEAR(Stored()["gameOnlineTime"].get<float>(), 10.0f, 0.1f);
    EXPECT_EQ(log.Count("写入缓存"), 2) << "the character's start-up wing and the first periodic save";
    for (const auto& line : log.lines) {
        if (line.level == engine::LogLevel::Error) {
            ADD_FAILURE() << "every pool has its template and nothing else is missing: " << line.text;
        }
    }

    // Closing the game keeps the third of a second run since that periodic save.
    engine.Shutdown();
    EXPECT_EQ(log.Count("写入缓存"), 3);
    EXPECT_NEAR(Stored()["gameOnlineTime"].get<float>(), 620 * kFrame, 0.05f);
}

TEST_F(GameSceneStart, NextStartLoadsTheSaveAndRollsOverOnlyOnANewDay) {
    ASSERT_TRUE(engine.LoadSceneNow(1));
    engine.RunFrames(620, kFrame);
    const float firstOnline = Stored()["gameOnlineTime"].get<float>();
    ASSERT_GT(firstOnline, 9.0f);
    EXPECT_EQ(CountLinesStartingWith("新的一天"), 1);

    // Leaving the scene writes the record once more: the online time since the periodic save is kept.
    // Same day: the save is read, nothing daily changes, online time goes on from the save.
    ASSERT_TRUE(engine.LoadSceneNow(1));
    const float carried = Stored()["gameOnlineTime"].get<float>();
    EXPECT_NEAR(carried, 620 * kFrame, 0.05f);
    engine.RunFrames(620, kFrame);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "写入SO数据"));
    EXPECT_EQ(CountLinesStartingWith("新的一天"), 1);
    EXPECT_EQ(Stored()["loginDay"], 0);
    EXPECT_NEAR(Stored()["gameOnlineTime"].get<float>(), carried + 10.0f, 0.2f);

    // The next morning: one rollover, the check-in day moves on by one.
    DateTime::FreezeClock(DateTime(2026, 3, 5, 0, 30, 0, engine::DateTimeKind::Utc));
    nlohmann::ordered_json spent = Stored();
    spent["challengeWorldNum"] = 1;  // entries spent yesterday
    prefs.SetString("GameData", spent.dump());
    ASSERT_TRUE(engine.LoadSceneNow(1));
    engine.RunFrames(620, kFrame);
    EXPECT_EQ(CountLinesStartingWith("新的一天"), 2);
    EXPECT_EQ(Stored()["loginTime"], "2026-03-05");
    EXPECT_EQ(Stored()["loginDay"], 1);
    EXPECT_EQ(Stored()["challengeWorldNum"], 5);
}
