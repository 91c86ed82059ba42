#pragma once
// The playback state of one source as the mixer sees it.

#include <cstdint>

namespace engine {

class AudioMixer;

/// Owned by an AudioSource and registered with the AudioDevice for the source's lifetime.
/// Fields marked "mixer" are read by the device thread: change them only under AudioDevice::Lock.
struct AudioVoice {
    // mixer: what plays and where it is.
    const int16_t* samples = nullptr;  ///< interleaved at AudioFormat::kFrequency; owned by the source's clip
    int64_t frameCount = 0;
    int channels = 1;
    int64_t position = 0;  ///< next frame to play
    float gain = 1;        ///< volume x output group chain, linear
    bool loop = false;
    bool playing = false;

    // main thread only: where `gain` comes from.
    const AudioMixer* mixer = nullptr;  ///< held alive by the source
    int group = -1;                     ///< group index in `mixer`; -1 plays without a group
    float volume = 1;
};

}  // namespace engine
