#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "AudioTestClips.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;
namespace fs = std::filesystem;

TEST(AudioDevice, UnavailableDriverWarnsOnceAndRunsSilent) {
    ScopedLogCapture log;
    Engine engine;
    AudioDevice& device = engine.Add<AudioDevice>();
    EXPECT_FALSE(device.Open({"no-such-driver"}));
    EXPECT_FALSE(device.Open({"no-such-driver"}));
    EXPECT_FALSE(device.isOpen());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
    EXPECT_NE(log.lines[0].text.find("running without sound"), std::string::npos);

    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->SetClip(audio_test::ConstantClip(0.05f));
    source->Play();
    device.Advance(0.06);
    EXPECT_FALSE(source->isPlaying());
}

// The disk driver writes the mixed output to a file in real time: what the player would hear.
TEST(AudioDevice, DiskDriverOutputCarriesTheGroupGain) {
    const fs::path file = fs::temp_directory_path() / ("audiodevice_" + std::to_string(::getpid()) + ".raw");
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    Engine engine;
    AudioDevice& device = engine.Add<AudioDevice>();
    ASSERT_TRUE(device.Open({"disk", 256}));

    auto mixer = std::make_shared<AudioMixer>();
    mixer->ExposeParameter("BGMVolume", mixer->AddGroup("Music", -1, -6.0206f));
    auto* source = GameObject::Create("Music")->AddComponent<AudioSource>();
    source->SetClip(audio_test::ConstantClip(0.5f, 0.8f));
    source->SetLoop(true);
    source->SetOutput(mixer, "Music");
    source->Play();
    // Wait (bounded) until several buffers have been written after Play.
    std::error_code ec;
    for (int i = 0; i < 400 && fs::file_size(file, ec) < 16 * 256 * 8; ++i) SDL_Delay(5);
    device.Close();
    EXPECT_TRUE(source->isPlaying());

    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples((fs::file_size(file, ec)) / sizeof(float));
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(float)));
    fs::remove(file);
    ASSERT_GE(samples.size(), 16u * 256 * 2);
    // Buffers mixed before Play are silent; the last one is full of the clip at half gain.
    for (size_t i = samples.size() - 512; i < samples.size(); ++i) ASSERT_NEAR(samples[i], 0.4f, 1e-4f) << i;
    for (float s : samples) ASSERT_TRUE(s == 0.0f || std::abs(s - 0.4f) < 1e-4f) << s;
}
