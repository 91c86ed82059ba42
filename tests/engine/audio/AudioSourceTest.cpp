#include <gtest/gtest.h>

#include <vector>

#include "AudioTestClips.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFile.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RegisterAudioTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;
using audio_test::ConstantClip;

namespace {

// Sources in the silent simulation: no device is opened in this file.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(device.isOpen());
        mixer = std::make_shared<AudioMixer>();
        const int master = mixer->AddGroup("Master");
        mixer->ExposeParameter("MasterVolume", master);
        mixer->ExposeParameter("BGMVolume", mixer->AddGroup("Music", master));
        mixer->ExposeParameter("EffectVolume", mixer->AddGroup("Effects", master));
        source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    }

    // Mixes one block and returns the left and right sample of its first frame.
    std::pair<float, float> MixFirstFrame() {
        std::vector<float> block(128);
        device.MixInto(block.data(), 64);
        return {block[0], block[1]};
    }

    Engine engine;
    AudioDevice& device = engine.Add<AudioDevice>();
    std::shared_ptr<AudioMixer> mixer;
    AudioSource* source = nullptr;
};

}  // namespace

TEST_F(AudioSourceTest, DefaultsDoNotPlay) {
    EXPECT_FALSE(source->playOnAwake());
    EXPECT_FALSE(source->loop());
    EXPECT_EQ(source->volume(), 1.0f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ParameterChangeAppliesToAPlayingSource) {
    source->SetClip(ConstantClip(1.0f, 0.8f));
    ASSERT_TRUE(source->SetOutput(mixer, "Music"));
    source->Play();
    EXPECT_FLOAT_EQ(source->effectiveGain(), 1.0f);
    auto [left, right] = MixFirstFrame();
    EXPECT_NEAR(left, 0.8f, 1.0f / AudioFormat::kSampleFullScale);  // clips hold 16-bit samples
    EXPECT_NEAR(right, 0.8f, 1.0f / AudioFormat::kSampleFullScale);

    source->SetVolume(0.5f);
    mixer->SetFloat("BGMVolume", -6.0206f);
    mixer->SetFloat("MasterVolume", -6.0206f);
    EXPECT_NEAR(source->effectiveGain(), 0.125f, 1e-4f);
    std::tie(left, right) = MixFirstFrame();
    EXPECT_NEAR(left, 0.1f, 1e-4f);
    EXPECT_NEAR(right, 0.1f, 1e-4f);

    mixer->SetFloat("EffectVolume", -80);  // another group: no effect here
    EXPECT_NEAR(source->effectiveGain(), 0.125f, 1e-4f);
    mixer->SetFloat("BGMVolume", -80);
    EXPECT_EQ(source->effectiveGain(), 0.0f);
    EXPECT_EQ(MixFirstFrame().first, 0.0f);
    EXPECT_TRUE(source->isPlaying());  // muted, not stopped
}

TEST_F(AudioSourceTest, PlayTwiceRestartsFromTheBeginning) {
    source->SetClip(ConstantClip(1.0f));
    source->Play();
    device.Advance(0.4);
    EXPECT_NEAR(source->time(), 0.4f, 1e-3f);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    device.Advance(0.7);  // would have ended without the restart
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, NonLoopingClipEndsAndLoopingClipWraps) {
    source->SetClip(ConstantClip(0.1f));
    source->Play();
    device.Advance(0.099);
    EXPECT_TRUE(source->isPlaying());
    device.Advance(0.002);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);

    source->SetLoop(true);
    source->Play();
    device.Advance(12.345);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.045f, 1e-3f);
    source->SetLoop(false);  // takes effect mid-play: the current lap is the last
    device.Advance(0.06);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, MixingPlaysAClipToItsEnd) {
    source->SetClip(ConstantClip(100.0f / AudioFormat::kFrequency));  // 100 frames
    source->Play();
    std::vector<float> block(128);
    device.MixInto(block.data(), 64);
    EXPECT_TRUE(source->isPlaying());
    device.MixInto(block.data(), 64);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NEAR(block[70], 0.8f, 1.0f / AudioFormat::kSampleFullScale);  // frame 99 of the clip
    EXPECT_EQ(block[72], 0.0f);  // after its end
}

TEST_F(AudioSourceTest, EngineFramesAdvanceTheSilentSimulation) {
    source->SetClip(ConstantClip(0.1f));
    source->Play();
    engine.RunFrames(4, 0.02f);
    EXPECT_TRUE(source->isPlaying());
    engine.RunFrames(2, 0.02f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, StopDisableAndClipChangeEndPlayback) {
    auto clip = ConstantClip(1.0f);
    source->SetClip(clip);
    source->Play();
    source->Stop();
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    source->SetClip(clip);  // the same clip again changes nothing
    EXPECT_TRUE(source->isPlaying());
    source->SetClip(ConstantClip(1.0f));
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    ScopedLogCapture log;
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AudioSource on \"Speaker\" cannot play while disabled or inactive"));

    source->SetEnabled(true);
    source->Play();
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabled) {
    GameObject* go = GameObject::Create("Ambience");
    go->SetActive(false);
    auto* ambience = go->AddComponent<AudioSource>();
    ambience->SetClip(ConstantClip(1.0f));
    ambience->SetPlayOnAwake(true);
    go->SetActive(true);
    EXPECT_TRUE(ambience->isPlaying());
}

TEST_F(AudioSourceTest, MissingClipOrGroupIsReported) {
    ScopedLogCapture log;
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AudioSource on \"Speaker\" has no clip to play"));

    source->SetVolume(0.5f);
    EXPECT_FALSE(source->SetOutput(mixer, "Voices"));
    EXPECT_EQ(log.lines.back().level, LogLevel::Warning);
    source->SetClip(ConstantClip(1.0f));
    source->Play();
    EXPECT_FLOAT_EQ(source->effectiveGain(), 0.5f);  // played without a group
}

TEST_F(AudioSourceTest, SceneFileFieldsRouteThroughTheShippedMixer) {
    RegisterAssetLoaders();
    RegisterAudioTypes();
    const char* scene = R"({"objects": [{"name": "Jumper", "components": [{"type": "AudioSource",
        "clip": "Audio/Jump", "volume": 0.5, "loop": true, "playOnAwake": true,
        "outputMixer": "Audio/GameMixer", "outputGroup": "Effects"}]}]})";
    ASSERT_TRUE(LoadSceneText(engine.activeScene(), scene, "audio scene"));
    auto* jumper = GameObject::Find("Jumper")->GetComponent<AudioSource>();
    ASSERT_TRUE(jumper);
    EXPECT_TRUE(jumper->isPlaying());
    EXPECT_TRUE(jumper->loop());
    EXPECT_EQ(jumper->clip(), Resources::Load<AudioClip>("Audio/Jump"));
    auto shipped = Resources::Load<AudioMixer>("Audio/GameMixer");
    EXPECT_EQ(jumper->outputMixer(), shipped);
    EXPECT_FLOAT_EQ(jumper->effectiveGain(), 0.5f);
    shipped->SetFloat("EffectVolume", -6.0206f);
    EXPECT_NEAR(jumper->effectiveGain(), 0.25f, 1e-4f);
    shipped->SetFloat("EffectVolume", 0);  // the cached asset outlives this test
}
