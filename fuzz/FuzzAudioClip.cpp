// Sound files (WAV, Ogg Vorbis) are decoded from the asset folder: any bytes must give no clip
// (logged) or a clip, never a crash or a read outside the bytes.

#include <cstdint>
#include <span>

#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        engine::Debug::SetConsoleEnabled(false);
        return true;
    }();
    (void)once;
    (void)engine::AudioClip::Decode(std::span<const uint8_t>(data, size), "fuzz.wav");
    return 0;
}
