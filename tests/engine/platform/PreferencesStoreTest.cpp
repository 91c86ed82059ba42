#include "engine/platform/PreferencesStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Debug.h"
#include "engine/platform/PlayerPrefs.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class PreferencesStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        PlayerPrefs::Install(nullptr);
        fs::remove_all(dir_);
    }

    static std::string ReadFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void WriteFile(const fs::path& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary);
        out << bytes;
    }
    // The store went on in memory after logging one error that names the file.
    static void ExpectMemoryFallback(PreferencesStore& store, const ScopedLogCapture& log, const fs::path& path) {
        EXPECT_FALSE(store.IsPersistent());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, LogLevel::Error);
        EXPECT_NE(log.lines[0].text.find(path.string()), std::string::npos) << log.lines[0].text;
        EXPECT_TRUE(store.SetString("GameData", "{}"));
        EXPECT_EQ(store.GetString("GameData"), "{}");
    }

    fs::path dir_;
};

TEST_F(PreferencesStoreTest, ValuesSurviveANewStoreOnTheSameFile) {
    fs::path path = dir_ / "not" / "yet" / "there" / "prefs.db";
    // Quotes and SQL in keys and values are data, never part of a statement.
    const std::string tricky = "x'); DROP TABLE preferences; --";
    const std::string json = "{\"coinNum\":120,\"loginTime\":\"2026-12-23\",\"名字\":\"宠物\"}";
    const std::string withNul("a\0b", 3);
    {
        PreferencesStore store;
        ASSERT_TRUE(store.Open(path));
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_FALSE(store.HasKey("GameData"));
        EXPECT_EQ(store.GetString("GameData", "fallback"), "fallback");
        EXPECT_TRUE(store.SetString("GameData", "old"));
        EXPECT_TRUE(fs::exists(path.string() + "-wal")) << "the store runs in WAL mode";
        EXPECT_TRUE(store.SetString("GameData", json));
        EXPECT_TRUE(store.SetString(tricky, tricky));
        EXPECT_TRUE(store.SetString("", withNul));
        EXPECT_TRUE(store.SetString("gone", "soon"));
        EXPECT_TRUE(store.DeleteKey("gone"));
        EXPECT_TRUE(store.DeleteKey("never there"));
        EXPECT_TRUE(store.Save());
    }
    PreferencesStore again;
    ASSERT_TRUE(again.Open(path));
    EXPECT_EQ(again.GetString("GameData"), json);
    EXPECT_EQ(again.GetString(tricky), tricky);
    EXPECT_EQ(again.GetString(""), withNul);
    EXPECT_TRUE(again.HasKey(""));
    EXPECT_FALSE(again.HasKey("gone"));
    EXPECT_EQ(again.GetString("gone", "d"), "d");
}

TEST_F(PreferencesStoreTest, ACommittedWriteSurvivesTheProcessBeingKilled) {
    fs::path path = dir_ / "prefs.db";
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PreferencesStore store;
        bool ok = store.Open(path) && store.SetString("GameData", "{\"coinNum\":7}");
        // No destructor, no close: only what was committed can be on disk.
        if (ok) raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child could not write its value";
    PreferencesStore store;
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(store.GetString("GameData"), "{\"coinNum\":7}");
}

// A damaged file left in place would fail every start: it goes aside whole, a new file takes what
// could be read and goes on saving, and one warning says where the old one is.
TEST_F(PreferencesStoreTest, ADamagedFileIsKeptAsABackupAndANewStoreSavesAgain) {
    fs::path path = dir_ / "prefs.db";
    {
        PreferencesStore store;
        ASSERT_TRUE(store.Open(path));
        // Enough rows for the table to span several pages.
        for (int i = 0; i < 200; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'v'));
        ASSERT_TRUE(store.Save());
    }
    const std::string sound = ReadFile(path);
    ASSERT_GT(sound.size(), 6000u);
    std::string garbage;
    for (int i = 0; i < 5000; ++i) garbage += static_cast<char>('A' + i % 26);
    std::string overwritten = sound;
    for (size_t i = 4096; i < 3 * 4096; ++i) overwritten[i] = static_cast<char>(0xA5);
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {{"truncated to 100 bytes", sound.substr(0, 100)},
                          {"truncated to 1000 bytes", sound.substr(0, 1000)},
                          {"truncated to 6000 bytes", sound.substr(0, 6000)},
                          {"pages overwritten", overwritten},
                          {"not a database", garbage}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        WriteFile(path, c.bytes);
        WriteFile(path.string() + ".damaged", "an earlier backup");
        {
            ScopedLogCapture log;
            PreferencesStore store;
            ASSERT_TRUE(store.Open(path));
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_FALSE(store.LosesChanges());
            const fs::path backup = path.string() + ".damaged.2";
            EXPECT_EQ(store.DamagedBackup(), backup);
            EXPECT_EQ(ReadFile(backup), c.bytes) << "kept whole";
            EXPECT_EQ(ReadFile(path.string() + ".damaged"), "an earlier backup");
            int warnings = 0;
            for (const auto& line : log.lines) {
                EXPECT_NE(line.level, LogLevel::Error) << line.text;
                if (line.level != LogLevel::Warning) continue;
                ++warnings;
                EXPECT_NE(line.text.find(backup.string()), std::string::npos) << line.text;
            }
            EXPECT_EQ(warnings, 1);
            // What could be read is the file's own, never made-up values.
            for (int i = 0; i < 200; ++i) {
                const std::string key = "key" + std::to_string(i);
                if (store.HasKey(key)) {
                    EXPECT_EQ(store.GetString(key), std::string(100, 'v')) << key;
                }
            }
            EXPECT_TRUE(store.SetString("GameData", "{\"coinNum\":5}"));
        }
        PreferencesStore again;
        ScopedLogCapture quiet;
        ASSERT_TRUE(again.Open(path));
        EXPECT_TRUE(again.DamagedBackup().empty());
        EXPECT_EQ(again.GetString("GameData"), "{\"coinNum\":5}");
        EXPECT_TRUE(quiet.lines.empty()) << quiet.lines.front().text;
    }
}

TEST_F(PreferencesStoreTest, AnUnopenablePathFallsBackToMemory) {
    fs::path blocker = dir_ / "a-file";
    WriteFile(blocker, "x");
    for (const fs::path& path : {dir_ / "a-folder", blocker / "prefs.db"}) {
        fs::create_directories(dir_ / "a-folder");
        ScopedLogCapture log;
        PreferencesStore store;
        EXPECT_FALSE(store.Open(path)) << path;
        ExpectMemoryFallback(store, log, path);
        EXPECT_TRUE(store.LosesChanges());
    }
    EXPECT_EQ(ReadFile(blocker), "x");
    // No folder at all (the save folder is a file, or could not be made): the game must still
    // learn that nothing it writes is kept, which an in-memory store by choice does not mean.
    ScopedLogCapture log;
    PreferencesStore store;
    EXPECT_FALSE(store.LosesChanges());
    EXPECT_FALSE(store.Open(fs::path()));
    EXPECT_TRUE(store.LosesChanges());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "PreferencesStore: there is no save folder (see the line above); settings "
                                              "are kept in memory for this run and will not be saved"));
    store.Close();
    EXPECT_FALSE(store.LosesChanges());
}

TEST_F(PreferencesStoreTest, PlayerPrefsForwardsToTheInstalledStore) {
    PlayerPrefs::SetString("k", "memory");
    EXPECT_EQ(PlayerPrefs::GetString("k"), "memory");
    EXPECT_FALSE(PlayerPrefs::Current().IsPersistent());

    PreferencesStore store;
    ASSERT_TRUE(store.Open(dir_ / "prefs.db"));
    PlayerPrefs::Install(&store);
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    PlayerPrefs::SetString("GameData", "{}");
    PlayerPrefs::Save();
    EXPECT_EQ(store.GetString("GameData"), "{}");
    PlayerPrefs::DeleteKey("GameData");
    EXPECT_FALSE(store.HasKey("GameData"));

    PlayerPrefs::Install(nullptr);
    EXPECT_EQ(PlayerPrefs::GetString("k"), "memory");
    PlayerPrefs::DeleteKey("k");
}

}  // namespace
}  // namespace engine
