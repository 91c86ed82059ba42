// The store-platform stand-in's keys of settings.json: any text leaves usable behaviour (a bad
// value keeps the build's, with a line), and the client token never comes from the file.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/UserSettings.h"
#include "sdk/tap/TapStandInSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        engine::Debug::SetConsoleEnabled(false);
        return true;
    }();
    (void)once;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<int> codes{1};
    if (sdk::ParseTapComplianceCodes(text, codes) && codes.empty()) std::abort();
    engine::Engine engine;
    engine::UserSettings settings;
    settings.LoadText(text, "fuzz.json");
    engine.AddSystem(&settings);
    const sdk::TapStandInSettings s = sdk::TapStandInSettings::Defaults();
    const sdk::TapClientConfig client = sdk::DefaultTapClientConfig();
    if (s.complianceCodes.empty()) std::abort();
    if (settings.Has("tapClientToken") && client.clientToken == settings.GetString("tapClientToken", "")) std::abort();
    engine.RemoveSystem(&settings);
    return 0;
}
