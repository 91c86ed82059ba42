#include "Resources.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "SceneFile.h"
#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/JsonText.h"
#include "engine/core/Prefab.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

struct LoaderEntry {
    std::vector<std::string> extensions;
    AssetLoader load;
};

struct ResourceState {
    std::string root;
    std::unordered_map<std::type_index, LoaderEntry> loaders;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> cache;
};

ResourceState& State() {
    static ResourceState state;
    return state;
}

// Data assets: {"$type": "EggConfig", ...fields}. Asset files never reference scene objects.
class DataAssetContext : public FieldReadContext {
public:
    explicit DataAssetContext(std::string label) : label_(std::move(label)) {}
    void Error(const std::string& message) override {
        ++errors;
        Debug::LogError("{0}: {1}", label_, message);
    }
    void ResolveLater(const std::string& path, std::function<bool(Object*)>) override {
        Error("data assets cannot reference scene objects (\"" + path + "\")");
    }
    std::shared_ptr<Asset> LoadAsset(std::type_index type, const std::string& path) override {
        auto a = Resources::LoadUntyped(type, path);
        if (!a) Error("asset \"" + path + "\" not found or of the wrong kind");
        return a;
    }
    int errors = 0;

private:
    std::string label_;
};

std::shared_ptr<Asset> LoadDataAsset(const TypeInfo& expected, const std::string& fullPath) {
    std::string text;
    if (!ReadWholeFile(fullPath, text)) {
        Debug::LogError("{0}: cannot read the asset file", fullPath);
        return nullptr;
    }
    Json doc;
    std::string why;
    if (!ParseJsonText(text, doc, why)) {
        Debug::LogError("{0}: not valid JSON ({1})", fullPath, why);
        return nullptr;
    }
    if (!doc.is_object()) {
        Debug::LogError("{0}: not a JSON object", fullPath);
        return nullptr;
    }
    if (!doc.contains("$type") || !doc["$type"].is_string() || doc["$type"].get<std::string>() != expected.name) {
        Debug::LogError("{0}: expected \"$type\": \"{1}\"", fullPath, expected.name);
        return nullptr;
    }
    std::shared_ptr<Asset> asset = expected.createAsset();
    DataAssetContext ctx(fullPath);
    expected.readFields(static_cast<void*>(asset.get()), doc, ctx);
    return ctx.errors == 0 ? asset : nullptr;
}

const LoaderEntry* FindLoader(std::type_index type) {
    auto& loaders = State().loaders;
    auto it = loaders.find(type);
    return it == loaders.end() ? nullptr : &it->second;
}

std::vector<std::string> ExtensionsFor(std::type_index type) {
    if (const LoaderEntry* e = FindLoader(type)) return e->extensions;
    const TypeInfo* info = TypeRegistry::Get().Find(type);
    if (info && info->createAsset) return {".json"};
    return {};
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

void Resources::SetAssetRoot(std::string folder) {
    State().root = std::move(folder);
    State().cache.clear();
}

const std::string& Resources::assetRoot() {
    ResourceState& s = State();
    if (s.root.empty()) {
        const char* env = std::getenv("ENGINE_ASSET_DIR");
        s.root = env && *env ? env : ENGINE_DEFAULT_ASSET_DIR;
    }
    return s.root;
}

void Resources::RegisterLoader(std::type_index type, std::vector<std::string> extensions, AssetLoader loader) {
    State().loaders[type] = {std::move(extensions), std::move(loader)};
}

static bool SafeResourcePath(std::string_view path) {
    // Resource paths come from data files: keep them inside Resources/.
    if (path.empty() || path.front() == '/') return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        std::string_view part =
            path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part == "..") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

std::shared_ptr<Asset> Resources::LoadUntyped(std::type_index type, std::string_view path) {
    ResourceState& s = State();
    auto key = std::make_pair(type, std::string(path));
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    std::shared_ptr<Asset> asset;
    if (!SafeResourcePath(path)) {
        Debug::LogError("resource path \"{0}\" leaves the Resources folder", path);
    } else {
        const std::string base = resourcesRoot() + "/" + std::string(path);
        const LoaderEntry* loader = FindLoader(type);
        const TypeInfo* info = TypeRegistry::Get().Find(type);
        for (const std::string& ext : ExtensionsFor(type)) {
            std::error_code ec;
            if (!fs::is_regular_file(base + ext, ec)) continue;
            if (loader)
                asset = loader->load(base + ext, std::string(path));
            else if (info && info->createAsset)
                asset = LoadDataAsset(*info, base + ext);
            break;
        }
        if (asset) asset->path = std::string(path);
    }
    s.cache[key] = asset;
    return asset;
}

std::vector<std::string> Resources::ListFolder(std::type_index type, std::string_view folder) {
    std::vector<std::string> out;
    if (!SafeResourcePath(folder)) return out;
    const std::vector<std::string> exts = ExtensionsFor(type);
    std::error_code ec;
    fs::path dir = fs::path(resourcesRoot()) / std::string(folder);
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file()) continue;
        std::string file = entry.path().filename().string();
        for (const std::string& ext : exts) {
            if (file.size() > ext.size() && file.compare(file.size() - ext.size(), ext.size(), ext) == 0) {
                out.push_back(std::string(folder) + "/" + file.substr(0, file.size() - ext.size()));
                break;
            }
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

bool Resources::Exists(std::type_index type, std::string_view path) {
    if (!SafeResourcePath(path)) return false;
    std::error_code ec;
    for (const std::string& ext : ExtensionsFor(type))
        if (fs::is_regular_file(resourcesRoot() + "/" + std::string(path) + ext, ec)) return true;
    return false;
}

void Resources::UnloadUnusedAssets() { State().cache.clear(); }

void RegisterAssetLoaders() {
    Resources::RegisterLoader<Prefab>({".json"}, [](const std::string& full, const std::string&) {
        return std::static_pointer_cast<Asset>(LoadPrefabFile(full));
    });
    Resources::RegisterLoader<TextAsset>({".txt", ".json"}, [](const std::string& full, const std::string&) {
        auto t = std::make_shared<TextAsset>();
        if (!ReadWholeFile(full, t->text)) {
            Debug::LogError("{0}: cannot read the text file", full);
            return std::shared_ptr<Asset>();
        }
        return std::static_pointer_cast<Asset>(t);
    });
}

}  // namespace engine
