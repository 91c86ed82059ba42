#include <gtest/gtest.h>

#include <cstring>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "AudioTestClips.h"
#include "engine/assets/Resources.h"
#include "engine/audio/RegisterAudioTypes.h"
#include "engine/core/Debug.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

fs::path TempFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    fs::path path = fs::temp_directory_path() / ("audioclip_" + std::to_string(::getpid()) + "_" + name);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

float Rms(const AudioClip& clip, int channel) {
    double sum = 0;
    for (int64_t f = 0; f < clip.frames(); ++f) {
        const float s = clip.sample(static_cast<size_t>(f * clip.channels() + channel));
        sum += s * s;
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(clip.frames())));
}

}  // namespace

TEST(AudioClip, WavFileIsDecodedAndResampledToTheMixRate) {
    std::vector<int16_t> pcm(6000);  // 0.25 s at 24 kHz of a 16384-amplitude square wave
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = (i / 30) % 2 ? 16384 : -16384;
    const fs::path path = TempFile("square.wav", audio_test::WavBytes(pcm, 1, 24000));
    auto clip = AudioClip::LoadFile(path.string());
    fs::remove(path);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), AudioFormat::kFrequency);
    EXPECT_NEAR(clip->length(), 0.25f, 0.002f);
    EXPECT_NEAR(Rms(*clip, 0), 0.5f, 0.05f);
}

TEST(AudioClip, LongClipsConvertSmoothlyWholeAndAtTheExactLength) {
    // 4 s of a 441 Hz sine at 22.05 kHz: several of the slices a conversion is fed in. The result
    // is the same sine at the mix rate, with no step where one slice meets the next.
    constexpr int kRate = 22050, kFrames = kRate * 4;
    std::vector<int16_t> pcm(kFrames);
    for (int i = 0; i < kFrames; ++i) pcm[i] = static_cast<int16_t>(std::lround(16000.0 * std::sin(2 * M_PI * 441.0 * i / kRate)));
    const fs::path path = TempFile("long.wav", audio_test::WavBytes(pcm, 1, kRate));
    auto clip = AudioClip::LoadFile(path.string());
    fs::remove(path);
    ASSERT_TRUE(clip);
    ASSERT_EQ(clip->frames(), static_cast<int64_t>(kFrames) * AudioFormat::kFrequency / kRate);
    const double amplitude = 16000.0 / 32768.0;
    float worst = 0;
    // Away from the two ends, where the resampler has nothing on one side.
    for (int64_t f = 200; f < clip->frames() - 200; ++f) {
        const double expected = amplitude * std::sin(2 * M_PI * 441.0 * static_cast<double>(f) / AudioFormat::kFrequency);
        worst = std::max(worst, static_cast<float>(std::abs(clip->sample(static_cast<size_t>(f)) - expected)));
    }
    EXPECT_LT(worst, 0.02f);  // the resampler's own error is about 0.0126 here; a drifting joint makes it 0.12
}

TEST(AudioClip, OggVorbisFileIsDecoded) {
    // 0.5 s at 44.1 kHz: a 440 Hz sine of amplitude 0.5 on the left, 880 Hz on the right
    // (encoded once with oggenc -q 0 from vorbis-tools; the build does not need it).
    auto clip = AudioClip::LoadFile(AUDIO_TEST_DATA "/Tone440Stereo.ogg");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
    EXPECT_NEAR(Rms(*clip, 0), 0.354f, 0.05f);
    EXPECT_NEAR(Rms(*clip, 1), 0.354f, 0.05f);
}

TEST(AudioClip, FromSamplesAtTheMixRateKeepsSamplesToHalfAStep) {
    // Out of range and not-a-number samples are clipped and silenced, not wrapped round.
    const std::vector<float> stereo = {0.1f, -0.2f, 1.0f, -1.0f, 0.5f, -0.6f, 3.0f, -7.0f, NAN, 0.0f};
    const std::vector<float> expected = {0.1f, -0.2f, 1.0f, -1.0f, 0.5f, -0.6f, 1.0f, -1.0f, 0.0f, 0.0f};
    auto clip = AudioClip::FromSamples(stereo, 2, AudioFormat::kFrequency, "exact");
    ASSERT_TRUE(clip);
    ASSERT_EQ(clip->frames(), 5);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(clip->sample(i), expected[i], 0.5f / AudioFormat::kSampleFullScale) << i;
}

TEST(AudioClip, MissingOrBadFilesAreLoggedAndAbsent) {
    std::vector<uint8_t> riffJunk = {'R', 'I', 'F', 'F', 1, 2, 3, 4, 'W', 'A', 'V', 'E', 9, 9};
    std::vector<uint8_t> oggJunk = {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 5, 5, 5, 5};
    std::vector<uint8_t> hugeClaim = audio_test::WavBytes({1, 2, 3, 4}, 1, 22050);
    const uint8_t gigabyte[4] = {0x40, 0x52, 0x49, 0x46};  // 0x46495240 bytes
    std::memcpy(&hugeClaim[40], gigabyte, 4);                // the data chunk's size, after "data"
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty.wav", {}},
        {"text.wav", {'h', 'e', 'l', 'l', 'o'}},
        {"junk.wav", riffJunk},
        {"junk.ogg", oggJunk},
        {"nodata.wav", audio_test::WavBytes({}, 1, 22050)},
        // A few bytes whose data chunk claims a gigabyte: the decoder allocated all of it.
        {"huge-claim.wav", hugeClaim},
        {"gigahertz.wav", audio_test::WavBytes({1, 2, 3, 4}, 2, 1919903266)},
        {"one-hertz.wav", audio_test::WavBytes({1, 2, 3, 4}, 1, 1)},
    };
    for (const Case& c : cases) {
        const fs::path path = TempFile(c.name, c.bytes);
        ScopedLogCapture log;
        EXPECT_EQ(AudioClip::LoadFile(path.string()), nullptr) << c.name;
        ASSERT_EQ(log.lines.size(), 1u) << c.name;
        EXPECT_EQ(log.lines[0].level, LogLevel::Error);
        EXPECT_NE(log.lines[0].text.find(path.string()), std::string::npos) << log.lines[0].text;
        fs::remove(path);
    }
    ScopedLogCapture log;
    EXPECT_EQ(AudioClip::LoadFile("/nonexistent/Jump.wav"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/Jump.wav: cannot open the audio file"));
}

TEST(AudioClip, ShippedSoundsLoadByResourcePath) {
    RegisterAudioTypes();
    struct Case {
        const char* path;
        float minSeconds;
        float maxSeconds;
    };
    const Case cases[] = {
        {"Audio/BGM", 20, 40},   {"Audio/Death", 0.5f, 3},  {"Audio/UIClick", 0.02f, 0.3f},
        {"Audio/Jump", 0.1f, 1}, {"Audio/PickUp", 0.1f, 1},
    };
    for (const Case& c : cases) {
        auto clip = Resources::Load<AudioClip>(c.path);
        ASSERT_TRUE(clip) << c.path;
        EXPECT_EQ(clip->path, c.path);
        EXPECT_GE(clip->length(), c.minSeconds) << c.path;
        EXPECT_LE(clip->length(), c.maxSeconds) << c.path;
        float peak = 0;
        for (size_t i = 0; i < clip->samples().size(); ++i) peak = std::max(peak, std::abs(clip->sample(i)));
        EXPECT_GT(peak, 0.3f) << c.path;  // not silent
        EXPECT_LE(peak, 1.0f) << c.path;
    }
}
