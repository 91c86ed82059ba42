#include "engine/render/ShaderProperty.h"

#include <functional>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

// Transparent hashing lets a string_view find its entry without building a std::string.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct Registry {
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> ids;
    std::vector<std::string> names;
    void Add(const char* name) {
        ids.emplace(name, static_cast<int>(names.size()));
        names.emplace_back(name);
    }
    // Same order as the constants in the header.
    Registry() {
        for (const char* n :
             {"_BaseColor", "_BaseMap", "_BaseMap_ST", "_Main_Texture", "_Break_Color", "_Slider", "_EmissionColor"})
            Add(n);
    }
};

Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

int ShaderProperty::PropertyToID(std::string_view name) {
    Registry& r = GetRegistry();
    auto it = r.ids.find(name);
    if (it != r.ids.end()) return it->second;
    r.Add(std::string(name).c_str());
    return static_cast<int>(r.names.size()) - 1;
}

const std::string& ShaderProperty::NameOf(int id) {
    static const std::string empty;
    const Registry& r = GetRegistry();
    return id >= 0 && id < static_cast<int>(r.names.size()) ? r.names[static_cast<size_t>(id)] : empty;
}

}  // namespace engine
