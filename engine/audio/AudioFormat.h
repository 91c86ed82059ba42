#pragma once
// The one sample format the mixer works in: every clip is converted to it when loaded.

#include <cstdint>

namespace engine {

/// Mix rate and layout of the output: 32-bit float, interleaved stereo; the clips' sample type.
struct AudioFormat {
    /// Frames per second of every decoded clip and of the output device.
    static constexpr int kFrequency = 48000;
    /// Output channels (left, right). Clips keep 1 or 2 channels; mono plays on both.
    static constexpr int kOutputChannels = 2;
    /// Clips hold 16-bit samples (half the memory of float; a minute of music is 5.8 MB, not
    /// 11.5), a full-scale sample being +-kSampleFullScale. The mix itself is float.
    static constexpr float kSampleFullScale = 32767.0f;
    static int16_t ToSample(float value) {
        const float v = value != value ? 0.0f : (value > 1.0f ? 1.0f : (value < -1.0f ? -1.0f : value));
        return static_cast<int16_t>(v * kSampleFullScale + (v >= 0 ? 0.5f : -0.5f));
    }
    static float FromSample(int16_t sample) { return static_cast<float>(sample) / kSampleFullScale; }
};

}  // namespace engine
