#include "engine/platform/UserSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <stdlib.h>

#include "engine/core/Debug.h"

namespace {

using engine::UserSettings;

int CountContaining(const engine::CaptureSink& log, std::string_view part) {
    int n = 0;
    for (const auto& line : log.lines) n += line.text.find(part) != std::string::npos;
    return n;
}

TEST(UserSettingsTest, ReadsTypedValuesAndFallsBackOnMissingOrWrongTypes) {
    engine::ScopedLogCapture log;
    UserSettings s;
    ASSERT_TRUE(s.LoadText(R"({"name": "low", "size": 1024, "scale": 0.5, "on": true, "big": 5000000000})", "t"));
    EXPECT_EQ(s.GetString("name", "high"), "low");
    EXPECT_EQ(s.GetInt("size", 2048), 1024);
    EXPECT_DOUBLE_EQ(s.GetNumber("scale", 1.0), 0.5);
    EXPECT_DOUBLE_EQ(s.GetNumber("size", 1.0), 1024.0);
    EXPECT_TRUE(s.GetBool("on", false));
    EXPECT_EQ(s.GetString("absent", "x"), "x");
    EXPECT_TRUE(log.lines.empty());

    EXPECT_EQ(s.GetInt("name", 7), 7);      // a text where a number belongs
    EXPECT_EQ(s.GetInt("scale", 7), 7);     // 0.5 is not silently cut to 0
    EXPECT_EQ(s.GetInt("big", 7), 7);       // out of range is not wrapped
    EXPECT_FALSE(s.GetBool("size", false));
    EXPECT_EQ(s.GetInt("name", 7), 7);      // warned once per key
    EXPECT_EQ(CountContaining(log, "\"name\""), 1);
}

TEST(UserSettingsTest, BadOrMissingFilesLeaveTheDefaults) {
    engine::ScopedLogCapture log;
    UserSettings s;
    s.Set("kept", 1);
    EXPECT_FALSE(s.LoadText("[1, 2]", "t"));
    EXPECT_FALSE(s.Has("kept"));
    EXPECT_FALSE(s.LoadText("{not json", "t"));
    EXPECT_EQ(CountContaining(log, "not a JSON object"), 1);
    EXPECT_EQ(CountContaining(log, "t is not usable JSON ([json.exception.parse_error.101]"), 1);

    // A folder of this process's own: other suites may run this test at the same time.
    std::string pattern = (std::filesystem::temp_directory_path() / "user-settings-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    EXPECT_TRUE(s.LoadFile(dir / "missing.json"));
    {
        std::ofstream(dir / "settings.json") << R"({"shadows": false})";
    }
    EXPECT_TRUE(s.LoadFile(dir / "settings.json"));
    EXPECT_FALSE(s.GetBool("shadows", true));
    s.Set("shadows", true);
    EXPECT_TRUE(s.GetBool("shadows", false));
    std::filesystem::remove_all(dir);
}

TEST(UserSettingsTest, AFileNestedTooDeepIsRefusedWithTheReasonAndTheDefaultsStay) {
    // Deep enough that copying it recursively ran out of stack at every start.
    const std::string deep = R"({"graphicsQuality": )" + std::string(130000, '[') + std::string(130000, ']') + "}";
    engine::ScopedLogCapture log;
    UserSettings s;
    EXPECT_FALSE(s.LoadText(deep, "settings.json"));
    EXPECT_EQ(s.GetString("graphicsQuality", "high"), "high");
    EXPECT_EQ(CountContaining(log, "settings.json is not usable JSON (nested deeper than 256 levels"), 1);
}

}  // namespace
