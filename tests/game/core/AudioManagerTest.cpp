/*
 * Checks AudioManager without a speaker: a test advances the AudioDevice by hand and reads back
 * clip, play position and gain. The fixture builds a small mixer tree with Music and Effects under
 * Master, exposes one volume parameter for each, and wakes the manager after its fields are set.
 * Playback cases fill audioConfigList and call PlayAudio or StopAudio; mute cases read the mixer
 * parameters or the gain that reaches a source. The last test builds its own engine and loads the
 * manager from scene text, so it also covers type registration and reference lookup.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/assets/SceneFile.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/RegisterAudioTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/core/AudioManager.h"
#include "game/core/RegisterGameCoreTypes.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;
using game::AudioConfig;
using game::AudioManager;
using game::AudioType;

namespace {

// Builds a mono clip at 8000 samples per second, so 1 second gives 8000 samples. The constant
// level of 0.25 keeps the content trivial, as the tests look at clip identity and time, not at the
// sound.
std::shared_ptr<AudioClip> Tone(const char* name, float seconds) {
    std::vector<float> samples(static_cast<size_t>(seconds * 8000), 0.25f);
    return AudioClip::FromSamples(samples, 1, 8000, name);
}

class AudioManagerTest : public ::testing::Test {
protected:
    AudioManagerTest() {
        mixer->AddGroup("Master");
        mixer->AddGroup("Music", mixer->FindGroup("Master"));
        mixer->AddGroup("Effects", mixer->FindGroup("Master"));
        mixer->ExposeParameter("BGMVolume", mixer->FindGroup("Music"));
        mixer->ExposeParameter("EffectVolume", mixer->FindGroup("Effects"));
        GameObject* go = GameObject::Create("AudioManager");
        // The object is inactive while the component is added and its fields are filled, so the
        // creation step runs at SetActive(true) and sees the mixer and both parameter names.
        go->SetActive(false);
        manager = go->AddComponent<AudioManager>();
        manager->audioMixer = mixer;
        manager->NormalVolume = -3;
        manager->bgmParameter = "BGMVolume";
        manager->effectParameter = "EffectVolume";
        go->SetActive(true);
    }

    AudioSource* AddSource(const char* name) { return GameObject::Create(name)->AddComponent<AudioSource>(); }

    static float Param(const engine::AudioMixer& m, const char* name) {
        // The odd start value makes a failed read stand out in the later comparison. The check is
        // an EXPECT because ASSERT macros need a function that returns void.
        float value = 12345;
        EXPECT_TRUE(m.GetFloat(name, value)) << name;
        return value;
    }

    // Declared before the engine, so it is capturing before the engine is built and is destroyed
    // after it.
    engine::ScopedLogCapture log;
    engine::Engine engine;
    engine::AudioDevice& audio = engine.Add<engine::AudioDevice>();
    std::shared_ptr<engine::AudioMixer> mixer = std::make_shared<engine::AudioMixer>();
    AudioManager* manager = nullptr;
};

}  // namespace

TEST_F(AudioManagerTest, PlayingAKindAgainRestartsItsSourceWithAFreshlyChosenClip) {
    std::vector<std::shared_ptr<AudioClip>> clips = {Tone("jump a", 1), Tone("jump b", 1), Tone("jump c", 1)};
    AudioSource* source = AddSource("jump source");
    manager->audioConfigList = {{AudioType::跳跃, clips, source}};

    manager->PlayAudio(AudioType::跳跃);
    ASSERT_TRUE(source->isPlaying());
    // Half of a one-second clip: the source is still playing and its time is well away from 0, so
    // a restart can be seen.
    audio.Advance(0.5);
    EXPECT_GT(source->time(), 0.4f);

    std::vector<int> chosen(clips.size(), 0);
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        engine::Random::InitState(seed);
        const int expected = engine::Random::Range(0, 3);
        // Seeding again with the same value makes PlayAudio repeat the draw just taken. This holds
        // as long as its first draw is Range(0, 3) over the three clips; an extra draw before it
        // would shift the result.
        engine::Random::InitState(seed);
        manager->PlayAudio(AudioType::跳跃);
        EXPECT_EQ(source->clip(), clips[static_cast<size_t>(expected)]) << "seed " << seed;
        EXPECT_TRUE(source->isPlaying());
        EXPECT_FLOAT_EQ(source->time(), 0.0f) << "the earlier playback is cut off";
        // Counts the predicted index, which the check above ties to the clip really set. Over 30
        // seeds each of the three indices must turn up at least once.
        ++chosen[static_cast<size_t>(expected)];
        audio.Advance(0.1);
    }
    for (int count : chosen) EXPECT_GT(count, 0) << "every clip must be drawable";
}

TEST_F(AudioManagerTest, TheFirstMatchingEntryServesAndAKindWithoutAnEntryDoesNothing) {
    AudioSource* first = AddSource("first");
    AudioSource* second = AddSource("second");
    AudioSource* music = AddSource("music");
    // Two entries share a kind and a third has another kind, so the test tells "first match" apart
    // from both "last match" and "first entry in the list".
    manager->audioConfigList = {{AudioType::BGM, {Tone("bgm", 2)}, music},
                                {AudioType::拾取, {Tone("pick", 1)}, first},
                                {AudioType::拾取, {Tone("pick 2", 1)}, second}};
    manager->PlayAudio(AudioType::拾取);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_FALSE(second->isPlaying());
    EXPECT_FALSE(music->isPlaying());

    manager->PlayAudio(AudioType::死亡);
    manager->StopAudio(AudioType::死亡);
    // The log has not been cleared since the fixture was built, so this also requires the setup
    // and the earlier PlayAudio to have logged nothing.
    EXPECT_TRUE(log.lines.empty()) << "a kind without an entry plays nothing and reports nothing";
    EXPECT_TRUE(first->isPlaying());

    manager->StopAudio(AudioType::拾取);
    EXPECT_FALSE(first->isPlaying());
}

TEST_F(AudioManagerTest, MuteOperationsDriveOnlyTheirOwnParameter) {
    struct Case {
        bool music;
        bool mute;
        float expectedMusic;
        float expectedEffects;
    };
    // Each case starts from both parameters at +6 dB, so an untouched parameter reads 6.
    const Case cases[] = {
        {true, true, -80, 6},
        {true, false, -3, 6},
        {false, true, 6, -80},
        {false, false, 6, -3},
    };
    for (const Case& c : cases) {
        // Both parameters are reset for each case, because the mixer keeps its values from one
        // pass of the loop to the next.
        mixer->SetFloat("BGMVolume", 6);
        mixer->SetFloat("EffectVolume", 6);
        if (c.music)
            manager->ControlBGMAudioMixer(c.mute);
        else
            manager->ControlEffectAudioMixer(c.mute);
        EXPECT_FLOAT_EQ(Param(*mixer, "BGMVolume"), c.expectedMusic) << c.music << c.mute;
        EXPECT_FLOAT_EQ(Param(*mixer, "EffectVolume"), c.expectedEffects) << c.music << c.mute;
    }
}

TEST_F(AudioManagerTest, MutedMusicSilencesAPlayingMusicSource) {
    AudioSource* music = AddSource("music");
    // Routes the source through the group behind BGMVolume; without this the mute would have no
    // path to its gain.
    music->SetOutput(mixer, "Music");
    manager->audioConfigList = {{AudioType::BGM, {Tone("bgm", 2)}, music}};
    manager->PlayAudio(AudioType::BGM);
    manager->ControlBGMAudioMixer(true);
    // Exactly zero is required. The plain formula gives 10^(-80/20) = 0.0001 at -80 dB, so the
    // muted level has to count as full silence.
    EXPECT_EQ(music->effectiveGain(), 0.0f);
    manager->ControlBGMAudioMixer(false);
    // -3 dB is a gain of about 0.708. The match also relies on the source and the Master group
    // adding no gain of their own.
    EXPECT_NEAR(music->effectiveGain(), engine::AudioMixer::DecibelsToGain(-3), 1e-5f);
}

TEST(AudioManagerScene, SceneFileNamesKindsByMemberAndSourcesByPath) {
    engine::Engine engine;
    engine.Add<engine::AudioDevice>();
    // The scene text names its components by type, so both sets of types are registered before the
    // load.
    engine::RegisterAudioTypes();
    game::RegisterGameCoreTypes();
    const char* scene = R"({"objects": [
        {"name": "Click", "components": [{"type": "AudioSource"}]},
        {"name": "Audio", "components": [{"type": "AudioManager", "NormalVolume": -2, "bgmParameter": "BGMVolume",
            "audioConfigList": [{"audioType": "UI点击", "clips": [], "source": "Click"}]}]}]})";
    ASSERT_TRUE(engine::LoadSceneText(engine.activeScene(), scene, "audio.json"));
    AudioManager* manager = AudioManager::Instance();
    ASSERT_NE(manager, nullptr);
    // The scene text leaves MuteVolume out, so this reads the default, while NormalVolume on the
    // next line comes from the text.
    EXPECT_FLOAT_EQ(manager->MuteVolume, -80);
    EXPECT_FLOAT_EQ(manager->NormalVolume, -2);
    ASSERT_EQ(manager->audioConfigList.size(), 1u);
    EXPECT_EQ(manager->audioConfigList[0].audioType, AudioType::UI点击);
    EXPECT_EQ(manager->audioConfigList[0].source.get(), GameObject::Find("Click")->GetComponent<AudioSource>());
}
