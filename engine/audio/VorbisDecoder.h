#pragma once
// Ogg Vorbis to 16-bit PCM (stb_vorbis).

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

/// Decodes a whole Ogg Vorbis stream held in memory.
class VorbisDecoder {
public:
    /// Fills `samples` (interleaved), `channels` and `frequency`; false when the data is not a
    /// readable Ogg Vorbis stream.
    static bool Decode(std::span<const uint8_t> bytes, std::vector<int16_t>& samples, int& channels, int& frequency);
};

}  // namespace engine
