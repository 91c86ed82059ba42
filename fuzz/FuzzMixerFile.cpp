// The mixer file (groups and their exposed dB parameters) is JSON from the asset folder: any text
// must give no mixer (logged) or a usable one.

#include <cstdint>
#include <string_view>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Debug.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        engine::Debug::SetConsoleEnabled(false);
        return true;
    }();
    (void)once;
    (void)engine::AudioMixer::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.mixer");
    return 0;
}
