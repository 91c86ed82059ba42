#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/RegisterAudioTypes.h"
#include "engine/core/Debug.h"

using namespace engine;

namespace {

constexpr const char* kMixerJson = R"({
  "groups": [{"name": "Master", "volume": -6.0206},
             {"name": "Music", "parent": "Master", "volume": -6.0206},
             {"name": "Effects", "parent": "Master"}],
  "exposedParameters": {"MasterVolume": "Master", "BGMVolume": "Music", "EffectVolume": "Effects"}})";

}  // namespace

TEST(AudioMixer, DecibelsToGain) {
    struct Case {
        float db;
        float gain;
        float tolerance;
    };
    const Case cases[] = {
        {-80.0f, 0.0f, 0.0f},   {-200.0f, 0.0f, 0.0f},
        {0.0f, 1.0f, 0.0f},     {-6.0206f, 0.5f, 1e-4f},
        {-20.0f, 0.1f, 1e-6f},  {-79.0f, 1.122e-4f, 1e-6f},
        {6.0206f, 2.0f, 1e-3f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(AudioMixer::DecibelsToGain(c.db), c.gain, c.tolerance) << c.db << " dB";
    EXPECT_GT(AudioMixer::DecibelsToGain(-79.99f), 0.0f);
}

TEST(AudioMixer, GroupGainMultipliesTheChainAndFollowsParameters) {
    auto mixer = AudioMixer::Parse(kMixerJson, "test mixer");
    ASSERT_TRUE(mixer);
    const int music = mixer->FindGroup("Music");
    const int effects = mixer->FindGroup("Effects");
    EXPECT_NEAR(mixer->GroupGain(music), 0.25f, 1e-4f);
    EXPECT_NEAR(mixer->GroupGain(effects), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(mixer->GroupGain(-1), 1.0f);

    ASSERT_TRUE(mixer->SetFloat("MasterVolume", 0));
    EXPECT_NEAR(mixer->GroupGain(music), 0.5f, 1e-4f);
    ASSERT_TRUE(mixer->SetFloat("BGMVolume", -80));
    EXPECT_EQ(mixer->GroupGain(music), 0.0f);
    EXPECT_FLOAT_EQ(mixer->GroupGain(effects), 1.0f);  // a sibling is untouched

    float value = 1;
    ASSERT_TRUE(mixer->GetFloat("BGMVolume", value));
    EXPECT_EQ(value, -80.0f);
    // Out-of-range values are clamped; NaN is refused with a warning and changes nothing.
    mixer->SetFloat("BGMVolume", -500);
    mixer->GetFloat("BGMVolume", value);
    EXPECT_EQ(value, AudioMixer::kSilentDb);
    mixer->SetFloat("EffectVolume", 90);
    mixer->GetFloat("EffectVolume", value);
    EXPECT_EQ(value, AudioMixer::kMaxDb);
    ScopedLogCapture log;
    EXPECT_FALSE(mixer->SetFloat("EffectVolume", std::numeric_limits<float>::quiet_NaN()));
    mixer->GetFloat("EffectVolume", value);
    EXPECT_EQ(value, AudioMixer::kMaxDb);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(AudioMixer, UnknownParameterReturnsFalseAndLogsNothing) {
    auto mixer = AudioMixer::Parse(kMixerJson, "test mixer");
    ASSERT_TRUE(mixer);
    ScopedLogCapture log;
    float value = 42;
    EXPECT_FALSE(mixer->SetFloat("Music", -10));  // a group name is not a parameter
    EXPECT_FALSE(mixer->GetFloat("NoSuchParameter", value));
    EXPECT_EQ(value, 42.0f);
    EXPECT_TRUE(log.lines.empty());
}

TEST(AudioMixer, MalformedDescriptionsAreLoggedAndAbsent) {
    const char* cases[] = {
        "not json",
        R"([1, 2])",
        R"({"groups": []})",
        R"({"groups": [{"volume": 0}]})",
        R"({"groups": [{"name": "Music", "parent": "Master"}, {"name": "Master"}]})",
        R"({"groups": [{"name": "Master"}, {"name": "Master"}]})",
        R"({"groups": [{"name": "Master", "volume": "loud"}]})",
        R"({"groups": [{"name": "Master"}], "exposedParameters": {"BGMVolume": "Music"}})",
        R"({"groups": [{"name": "Master"}], "exposedParameters": ["Master"]})",
        R"({"groups": [{"name": "Master"}], "extra": 1})",
    };
    for (const char* text : cases) {
        ScopedLogCapture log;
        EXPECT_EQ(AudioMixer::Parse(text, "Broken.json"), nullptr) << text;
        ASSERT_EQ(log.lines.size(), 1u) << text;
        EXPECT_EQ(log.lines[0].level, LogLevel::Error);
        EXPECT_EQ(log.lines[0].text.rfind("Broken.json: bad mixer description: ", 0), 0u) << log.lines[0].text;
    }
}

TEST(AudioMixer, ShippedGameMixerExposesMusicAndEffectVolumes) {
    RegisterAudioTypes();
    auto mixer = Resources::Load<AudioMixer>("Audio/GameMixer");
    ASSERT_TRUE(mixer);
    float value = 1;
    for (const char* name : {"MasterVolume", "BGMVolume", "EffectVolume"}) {
        EXPECT_TRUE(mixer->GetFloat(name, value)) << name;
        EXPECT_EQ(value, 0.0f) << name;
    }
    const int master = mixer->FindGroup("Master");
    EXPECT_EQ(mixer->group(mixer->FindGroup("Music")).parent, master);
    EXPECT_EQ(mixer->group(mixer->FindGroup("Effects")).parent, master);
}
