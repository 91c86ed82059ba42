#include "engine/render/GraphicsQuality.h"

#include <gtest/gtest.h>

#include <string>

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

GraphicsQuality Preset(const char* name) {
    GraphicsQuality q;
    EXPECT_TRUE(GraphicsQuality::FromPreset(name, q)) << name;
    return q;
}

GraphicsQuality With(GraphicsQuality q, bool shadows, int mapSize, ShadowFilter filter) {
    q.shadows = shadows;
    q.shadowMapSize = mapSize;
    q.shadowFilter = filter;
    return q;
}

TEST(GraphicsQualityTest, PresetsAndOverridesFromTheSettingsFile) {
    const GraphicsQuality high = Preset("high"), medium = Preset("medium"), low = Preset("low");
    EXPECT_EQ(high, GraphicsQuality{});
    // Each step down is cheaper in every part: shadows, detail, culling and pixels.
    EXPECT_EQ(medium.shadowMapSize, 1024);
    EXPECT_EQ(medium.shadowFilter, ShadowFilter::Hard);
    EXPECT_FALSE(low.shadows);
    EXPECT_GT(high.renderScale, medium.renderScale);
    EXPECT_GT(medium.renderScale, low.renderScale);
    EXPECT_GT(high.lodBias, medium.lodBias);
    EXPECT_GT(medium.lodBias, low.lodBias);
    EXPECT_LT(high.minScreenSize, medium.minScreenSize);
    EXPECT_LT(medium.minScreenSize, low.minScreenSize);
    EXPECT_GE(low.renderScale, 0.5f);

    GraphicsQuality scaled = high;
    scaled.renderScale = 0.8f;
    GraphicsQuality unbatched = low;
    unbatched.staticBatching = false;
    struct Case {
        const char* json;
        GraphicsQuality expected;
    };
    const Case cases[] = {
        {"{}", high},  // no file or no key: "auto", which is "high" on a hardware renderer
        {R"({"graphicsQuality": "auto"})", high},
        {R"({"graphicsQuality": "high"})", high},
        {R"({"graphicsQuality": "medium"})", medium},
        {R"({"graphicsQuality": "low"})", low},
        {R"({"graphicsQuality": "low", "shadows": true})", With(low, true, 0, ShadowFilter::Hard)},
        {R"({"graphicsQuality": "medium", "shadowFilter": "soft", "shadowMapSize": 512})",
         With(medium, true, 512, ShadowFilter::Soft)},
        {R"({"shadowMapSize": 700})", With(high, true, 1024, ShadowFilter::Soft)},  // rounded up to a power of two
        {R"({"shadowMapSize": 4096, "shadowFilter": "hard"})", With(high, true, 4096, ShadowFilter::Hard)},
        {R"({"shadows": false})", With(high, false, 0, ShadowFilter::Soft)},
        {R"({"renderScale": 0.8})", scaled},
        {R"({"graphicsQuality": "low", "staticBatching": false})", unbatched},
    };
    for (const Case& c : cases) EXPECT_EQ(Read(c.json), c.expected) << c.json;
}

TEST(GraphicsQualityTest, AutoChoosesByRendererAndCpus) {
    using engine::MachineProfile;
    struct Case {
        const char* glRenderer;
        int cpus;
        const char* preset;
    };
    const Case cases[] = {
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 2, "high"},  // hardware: whatever the CPUs
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 15, "high"},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 12, "high"},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 11, "medium"},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 6, "medium"},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 4, "low"},
        {"softpipe", 2, "low"},
        {"Google SwiftShader", 1, "low"},
    };
    for (const Case& c : cases) {
        const MachineProfile machine{MachineProfile::IsSoftwareRenderer(c.glRenderer), c.cpus};
        EXPECT_EQ(GraphicsQuality::AutoPreset(machine), c.preset) << c.glRenderer << " on " << c.cpus;
        engine::UserSettings s;
        ASSERT_TRUE(s.LoadText("{}", "settings.json"));
        std::string chosen;
        EXPECT_EQ(GraphicsQuality::FromSettings(s, machine, &chosen), Preset(c.preset));
        EXPECT_EQ(chosen, c.preset);
    }
    // An explicit preset is the player's choice, machine or not.
    engine::UserSettings s;
    ASSERT_TRUE(s.LoadText(R"({"graphicsQuality": "high"})", "settings.json"));
    EXPECT_EQ(GraphicsQuality::FromSettings(s, MachineProfile{true, 2}), Preset("high"));
    EXPECT_GE(MachineProfile::Detect("llvmpipe").cpus, 1);
    EXPECT_TRUE(MachineProfile::Detect("llvmpipe").softwareRenderer);
}

TEST(GraphicsQualityTest, UnknownValuesAreLoggedAndKeepTheDefaults) {
    engine::ScopedLogCapture log;
    EXPECT_EQ(Read(R"({"graphicsQuality": "ultra"})"), GraphicsQuality{});
    EXPECT_TRUE(Mentions(log, "\"graphicsQuality\" is \"ultra\""));
    // A bad name falls back to what "auto" would pick, not to the most expensive preset.
    engine::UserSettings s;
    ASSERT_TRUE(s.LoadText(R"({"graphicsQuality": "ultra"})", "settings.json"));
    EXPECT_EQ(GraphicsQuality::FromSettings(s, engine::MachineProfile{true, 2}), Preset("low"));
    EXPECT_EQ(Read(R"({"graphicsQuality": "medium", "shadowMapSize": 100000, "shadowFilter": "blurry"})"),
              Preset("medium"));
    EXPECT_TRUE(Mentions(log, "\"shadowMapSize\" is 100000"));
    EXPECT_TRUE(Mentions(log, "\"shadowFilter\" is \"blurry\""));
    EXPECT_EQ(Read(R"({"shadowMapSize": 0, "shadows": "yes"})"), GraphicsQuality{});  // 0 and a text are wrong too
    EXPECT_TRUE(Mentions(log, "\"shadowMapSize\" is 0"));
    for (const char* json : {R"({"renderScale": 0.2})", R"({"renderScale": 1.5})", R"({"renderScale": "half"})"})
        EXPECT_EQ(Read(json), GraphicsQuality{}) << json;
    EXPECT_TRUE(Mentions(log, "\"renderScale\" is 0.2"));
}

TEST(GraphicsQualityTest, DescribeNamesShadowsAndTheSceneSize) {
    EXPECT_EQ(Preset("high").Describe(), "shadows at the scene's size soft");
    EXPECT_EQ(Preset("medium").Describe(), "shadows 1024 hard, 3D at 75 %");
    EXPECT_EQ(Preset("low").Describe(), "shadows off, 3D at 50 %");
}

}  // namespace
