#pragma once
// Assets by resource path without extension, under <assets>/Resources ("Config/EggConfig").

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

/// Plain text files (".txt", ".json") read whole.
class TextAsset : public Asset {
public:
    std::string text;
};

/// Reads the file at `fullPath` into an asset; returns null after logging when the file is bad.
using AssetLoader = std::function<std::shared_ptr<Asset>(const std::string& fullPath, const std::string& resourcePath)>;

class Resources {
public:
    /// The assets folder (holding Resources/ and Scenes/). Default: $ENGINE_ASSET_DIR, else the build's source tree.
    static void SetAssetRoot(std::string folder);
    static const std::string& assetRoot();
    static std::string resourcesRoot() { return assetRoot() + "/Resources"; }

    /// Teaches Resources to read type `type` from files with one of `extensions` (".png").
    static void RegisterLoader(std::type_index type, std::vector<std::string> extensions, AssetLoader loader);
    template <typename T>
    static void RegisterLoader(std::vector<std::string> extensions, AssetLoader loader) {
        RegisterLoader(std::type_index(typeid(T)), std::move(extensions), std::move(loader));
    }

    /// The asset at `path`, loaded at most once per (type, path); a failure is cached too and logged once.
    /// Null when missing or of another type.
    static std::shared_ptr<Asset> LoadUntyped(std::type_index type, std::string_view path);
    template <typename T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(LoadUntyped(std::type_index(typeid(T)), path));
    }
    /// Every asset of type T directly in `folder`, sorted by file name.
    template <typename T>
    static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<T>> out;
        for (const std::string& p : ListFolder(std::type_index(typeid(T)), folder))
            if (auto a = Load<T>(p)) out.push_back(std::move(a));
        return out;
    }
    /// Resource paths (without extension) of the files in `folder` that a loader of `type` reads.
    static std::vector<std::string> ListFolder(std::type_index type, std::string_view folder);
    /// True when a file for `path` exists for `type` (no load).
    static bool Exists(std::type_index type, std::string_view path);

    /// Drops the cache (tests, and scene loads that want fresh data).
    static void UnloadUnusedAssets();
};

/// Reads a whole file as bytes; false when it cannot be opened.
bool ReadWholeFile(const std::string& path, std::string& out);

/// Registers the loaders of core asset kinds: prefabs, data assets and text. Called once at start-up.
void RegisterAssetLoaders();

}  // namespace engine
