#include "engine/platform/Paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Debug.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class PathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "paths-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        Save("XDG_DATA_HOME", data_);
        Save("XDG_CONFIG_HOME", config_);
        Save("HOME", home_);
        Paths::SetIdentity("TestOrg", "TestApp");
    }
    void TearDown() override {
        Restore("XDG_DATA_HOME", data_);
        Restore("XDG_CONFIG_HOME", config_);
        Restore("HOME", home_);
        Paths::SetDataDirOverride({});
        Paths::SetIdentity("ObstacleRun", "ObstacleRun");
        fs::remove_all(dir_);
    }
    struct Saved {
        bool present = false;
        std::string value;
    };
    static void Save(const char* name, Saved& saved) {
        const char* value = getenv(name);
        saved.present = value != nullptr;
        saved.value = value != nullptr ? value : "";
    }
    static void Restore(const char* name, const Saved& saved) {
        if (saved.present) {
            setenv(name, saved.value.c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

    fs::path dir_;
    Saved data_, config_, home_;
};

TEST_F(PathsTest, DataFolderHonoursXdgAndTheOverride) {
    setenv("XDG_DATA_HOME", (dir_ / "data").c_str(), 1);
    fs::path data = Paths::DataDir();
    EXPECT_EQ(data, dir_ / "data" / "TestOrg" / "TestApp");
    EXPECT_TRUE(fs::is_directory(data));
    EXPECT_EQ(Paths::PreferencesFile(), data / "preferences.db");

    Paths::SetDataDirOverride(dir_ / "given" / "by" / "flag");
    EXPECT_EQ(Paths::DataDir(), dir_ / "given" / "by" / "flag");
    EXPECT_TRUE(fs::is_directory(dir_ / "given" / "by" / "flag"));
    EXPECT_EQ(Paths::PreferencesFile(), dir_ / "given" / "by" / "flag" / "preferences.db");
}

TEST_F(PathsTest, ConfigFolderUsesXdgOrHome) {
    setenv("XDG_CONFIG_HOME", (dir_ / "cfg").c_str(), 1);
    EXPECT_EQ(Paths::ConfigDir(), dir_ / "cfg" / "TestApp");
    EXPECT_TRUE(fs::is_directory(dir_ / "cfg" / "TestApp"));

    // A relative XDG_CONFIG_HOME is invalid and ignored.
    setenv("XDG_CONFIG_HOME", "relative/cfg", 1);
    setenv("HOME", dir_.c_str(), 1);
    EXPECT_EQ(Paths::ConfigDir(), dir_ / ".config" / "TestApp");
    EXPECT_TRUE(fs::is_directory(dir_ / ".config" / "TestApp"));
}

TEST_F(PathsTest, AFolderThatCannotBeMadeIsReported) {
    std::ofstream(dir_ / "file") << "x";
    Paths::SetDataDirOverride(dir_ / "file");
    ScopedLogCapture log;
    EXPECT_TRUE(Paths::DataDir().empty());
    EXPECT_TRUE(Paths::PreferencesFile().empty());
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].text.find((dir_ / "file").string()), std::string::npos);
}

}  // namespace
}  // namespace engine
