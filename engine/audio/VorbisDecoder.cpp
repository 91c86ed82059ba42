// The only translation unit with stb_vorbis compiled in; its short macro names (L, C, R) end here.
#include <stb_vorbis.h>

#include "VorbisDecoder.h"

#include <climits>
#include <cstdlib>

namespace engine {

bool VorbisDecoder::Decode(std::span<const uint8_t> bytes, std::vector<int16_t>& samples, int& channels,
                           int& frequency) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) return false;
    short* decoded = nullptr;
    int ch = 0;
    int rate = 0;
    const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &ch, &rate, &decoded);
    if (frames < 0 || !decoded || ch <= 0 || rate <= 0) {
        std::free(decoded);
        return false;
    }
    samples.assign(decoded, decoded + static_cast<size_t>(frames) * static_cast<size_t>(ch));
    std::free(decoded);
    channels = ch;
    frequency = rate;
    return true;
}

}  // namespace engine
