#include "engine/render/GraphicsQuality.h"

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/platform/UserSettings.h"

namespace {

using engine::GraphicsQuality;
using engine::ShadowFilter;

bool Mentions(const engine::CaptureSink& log, std::string_view part) {
    for (const auto& line : log.lines)
        if (line.level == engine::LogLevel::Warning && line.text.find(part) != std::string::npos) return true;
    return false;
}

GraphicsQuality Read(const char* json) {
    engine::UserSettings s;
    EXPECT_TRUE(s.LoadText(json, "settings.json"));
    return GraphicsQuality::FromSettings(s);
}

TEST(GraphicsQualityTest, PresetsAndOverridesFromTheSettingsFile) {
    struct Case {
        const char* json;
        GraphicsQuality expected;
    };
    const Case cases[] = {
        {"{}", {true, 0, ShadowFilter::Soft}},  // no file or no key: the scene as designed
        {R"({"graphicsQuality": "high"})", {true, 0, ShadowFilter::Soft}},
        {R"({"graphicsQuality": "medium"})", {true, 1024, ShadowFilter::Hard}},
        {R"({"graphicsQuality": "low"})", {false, 0, ShadowFilter::Hard}},
        {R"({"graphicsQuality": "low", "shadows": true})", {true, 0, ShadowFilter::Hard}},
        {R"({"graphicsQuality": "medium", "shadowFilter": "soft", "shadowMapSize": 512})",
         {true, 512, ShadowFilter::Soft}},
        {R"({"shadowMapSize": 700})", {true, 1024, ShadowFilter::Soft}},  // rounded up to a power of two
        {R"({"shadowMapSize": 4096, "shadowFilter": "hard"})", {true, 4096, ShadowFilter::Hard}},
        {R"({"shadows": false})", {false, 0, ShadowFilter::Soft}},
    };
    for (const Case& c : cases) EXPECT_EQ(Read(c.json), c.expected) << c.json;
}

TEST(GraphicsQualityTest, UnknownValuesAreLoggedAndKeepTheDefaults) {
    engine::ScopedLogCapture log;
    EXPECT_EQ(Read(R"({"graphicsQuality": "ultra"})"), GraphicsQuality{});
    EXPECT_TRUE(Mentions(log, "\"graphicsQuality\" is \"ultra\""));
    EXPECT_EQ(Read(R"({"graphicsQuality": "medium", "shadowMapSize": 100000, "shadowFilter": "blurry"})"),
              (GraphicsQuality{true, 1024, ShadowFilter::Hard}));
    EXPECT_TRUE(Mentions(log, "\"shadowMapSize\" is 100000"));
    EXPECT_TRUE(Mentions(log, "\"shadowFilter\" is \"blurry\""));
    EXPECT_EQ(Read(R"({"shadowMapSize": 0, "shadows": "yes"})"), GraphicsQuality{});  // 0 and a text are wrong too
    EXPECT_TRUE(Mentions(log, "\"shadowMapSize\" is 0"));
}

}  // namespace
