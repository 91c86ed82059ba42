#pragma once
// Clips and files made in memory for the audio tests.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFormat.h"

namespace audio_test {

/// A mono clip of `seconds` at the mix rate whose every sample is `value`.
inline std::shared_ptr<engine::AudioClip> ConstantClip(float seconds, float value = 0.8f) {
    std::vector<float> samples(static_cast<size_t>(std::lround(seconds * engine::AudioFormat::kFrequency)), value);
    return engine::AudioClip::FromSamples(samples, 1, engine::AudioFormat::kFrequency, "constant");
}

/// The bytes of a 16-bit PCM WAV file holding `samples` (interleaved).
inline std::vector<uint8_t> WavBytes(const std::vector<int16_t>& samples, int channels, int frequency) {
    std::vector<uint8_t> out;
    auto put = [&](const void* p, size_t n) { out.insert(out.end(), (const uint8_t*)p, (const uint8_t*)p + n); };
    auto u32 = [&](uint32_t v) { put(&v, 4); };
    auto u16 = [&](uint16_t v) { put(&v, 2); };
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    put("RIFF", 4), u32(36 + dataBytes), put("WAVE", 4);
    put("fmt ", 4), u32(16), u16(1), u16(static_cast<uint16_t>(channels)), u32(static_cast<uint32_t>(frequency));
    u32(static_cast<uint32_t>(frequency * channels * 2)), u16(static_cast<uint16_t>(channels * 2)), u16(16);
    put("data", 4), u32(dataBytes), put(samples.data(), dataBytes);
    return out;
}

}  // namespace audio_test
