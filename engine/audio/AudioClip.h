#pragma once
// Sound data: decoded once, at load, to 16-bit samples at the mix rate.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

/// A decoded sound ("Audio/Jump"), 1 or 2 channels at AudioFormat::kFrequency. Immutable once
/// made; sources hold it through std::shared_ptr.
class AudioClip : public Asset {
public:
    /// Reads a WAV (PCM, float or ADPCM) or Ogg Vorbis file, told apart by content.
    /// Null after logging one error naming the file when it is missing, unreadable or empty.
    static std::shared_ptr<AudioClip> LoadFile(const std::string& fullPath);
    /// The same for bytes in memory; `sourceName` names them in the log.
    static std::shared_ptr<AudioClip> Decode(std::span<const uint8_t> bytes, const std::string& sourceName);
    /// A clip from interleaved float samples of `channels` (1..8; more than 2 are mixed down) at
    /// `frequency` Hz, resampled to the mix rate. Null after logging on an empty or malformed buffer.
    static std::shared_ptr<AudioClip> FromSamples(std::span<const float> interleaved, int channels, int frequency,
                                                  const std::string& name);

    /// Duration in seconds.
    float length() const;
    /// Frames at the mix rate.
    int64_t frames() const { return channels_ ? static_cast<int64_t>(samples_.size()) / channels_ : 0; }
    /// 1 (mono) or 2 (stereo).
    int channels() const { return channels_; }
    /// Always AudioFormat::kFrequency.
    int frequency() const;
    /// Interleaved samples, frames() x channels(), full scale +-AudioFormat::kSampleFullScale.
    const std::vector<int16_t>& samples() const { return samples_; }
    /// Sample `index` of samples() as a float, full scale +-1.
    float sample(size_t index) const;

private:
    /// Converts raw samples in an SDL format to this clip's layout; false (after logging) on failure.
    bool Convert(uint16_t sdlFormat, int channels, int frequency, const void* data, size_t bytes,
                 const std::string& sourceName);

    std::vector<int16_t> samples_;
    int channels_ = 0;
};

}  // namespace engine
