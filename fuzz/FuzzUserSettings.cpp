// settings.json is edited by players and testers: any text must leave usable settings (the
// defaults when the file is bad) and every getter must answer.

#include <cstdint>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/platform/UserSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        engine::Debug::SetConsoleEnabled(false);
        return true;
    }();
    (void)once;
    engine::UserSettings settings;
    settings.LoadText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    for (const char* key : {"networkTimeUrl", "graphicsQuality", "adMediaId", "adLoadSeconds", "adVerify"}) {
        (void)settings.GetString(key, "x");
        (void)settings.GetInt(key, 1);
        (void)settings.GetNumber(key, 1.0);
        (void)settings.GetBool(key, true);
    }
    return 0;
}
