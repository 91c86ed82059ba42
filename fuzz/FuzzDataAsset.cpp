// Data assets (the five tables, the two shipped records) are JSON files read by resource path:
// a broken one must load as absent with an error naming the file, never crash the reader.
//
// Input: the first byte picks the asset type (a table or a record); the rest is the file.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "game/state/CharacterConfig_SO.h"
#include "game/state/EggConfig_SO.h"
#include "game/state/GameData.h"
#include "game/state/PropConfig_SO.h"
#include "game/state/RegisterStateDataTypes.h"

namespace {

const std::filesystem::path& Root() {
    static const std::filesystem::path root = [] {
        auto dir = std::filesystem::temp_directory_path() / ("fuzz-data-asset-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir / "Resources" / "Fuzz");
        return dir;
    }();
    return root;
}

template <typename T>
void LoadAs(const std::string& text) {
    std::ofstream(Root() / "Resources" / "Fuzz" / "Asset.json", std::ios::binary | std::ios::trunc) << text;
    (void)engine::Resources::Load<T>("Fuzz/Asset");
    engine::Resources::UnloadUnusedAssets();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        engine::Debug::SetConsoleEnabled(false);
        engine::RegisterAssetLoaders();
        game::RegisterStateDataTypes();
        engine::Resources::SetAssetRoot(Root().string());
        return true;
    }();
    (void)once;
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4) {
        case 0: LoadAs<GameConfig::EggConfig_SO>(text); break;
        case 1: LoadAs<GameConfig::CharacterConfig_SO>(text); break;
        case 2: LoadAs<GameConfig::PropConfig_SO>(text); break;
        default: LoadAs<game::GameData>(text); break;
    }
    return 0;
}
