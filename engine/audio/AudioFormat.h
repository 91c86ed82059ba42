#pragma once
// The one sample format the mixer works in: every clip is converted to it when loaded.

namespace engine {

/// Mix rate and layout of the output: 32-bit float, interleaved stereo.
struct AudioFormat {
    /// Frames per second of every decoded clip and of the output device.
    static constexpr int kFrequency = 48000;
    /// Output channels (left, right). Clips keep 1 or 2 channels; mono plays on both.
    static constexpr int kOutputChannels = 2;
};

}  // namespace engine
