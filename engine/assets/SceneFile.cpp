// Scene and prefab file reading.
//
// Sections: build context · object construction · references · entry points

#include "SceneFile.h"

#include <fstream>
#include <sstream>

#include "Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/Instantiate.h"
#include "engine/core/JsonText.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
namespace {

// --- build context ----------------------------------------------------------------------------

struct PendingRef {
    std::string path;
    std::function<bool(Object*)> assign;
    std::string where;
};

class Builder : public FieldReadContext {
public:
    Builder(Scene& scene, std::string label) : scene_(scene), label_(std::move(label)) {}

    void Error(const std::string& message) override {
        ++errors_;
        Debug::LogError("{0}: {1}: {2}", label_, where_, message);
    }
    void ResolveLater(const std::string& path, std::function<bool(Object*)> assign) override {
        refs_.push_back({path, std::move(assign), where_});
    }
    std::shared_ptr<Asset> LoadAsset(std::type_index type, const std::string& path) override {
        auto asset = Resources::LoadUntyped(type, path);
        if (!asset) Error("asset \"" + path + "\" not found or of the wrong kind");
        return asset;
    }

    bool Build(const Json& doc) {
        if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
            where_ = "(file)";
            Error("expected {\"objects\": [...]}");
            return false;
        }
        for (const Json& node : doc["objects"]) BuildObject(node, nullptr, "");
        ReadAllFields();
        ResolveRefs();
        return errors_ == 0;
    }

    /// Build, with any JSON access error that slipped past the checks reported as bad data.
    bool BuildGuarded(const Json& doc) {
        try {
            return Build(doc);
        } catch (const std::exception& e) {
            Error(std::string("unreadable value: ") + e.what());
            return false;
        }
    }

    std::vector<GameObject*> roots;
    int errors() const { return errors_; }

private:
    struct PendingFields {
        Component* component;
        const TypeInfo* type;
        const Json* node;
        std::string where;
    };

    // --- object construction ------------------------------------------------------------------

    static bool ReadVec3(const Json& v, Vector3& out) {
        if (!v.is_array() || v.size() != 3) return false;
        for (size_t i = 0; i < 3; ++i) {
            if (!v[i].is_number()) return false;
            out[static_cast<int>(i)] = v[i].get<float>();
        }
        return true;
    }

    void BuildObject(const Json& node, Transform* parent, const std::string& parentPath) {
        if (!node.is_object()) {
            where_ = parentPath.empty() ? "(root)" : parentPath;
            Error("an object must be a JSON object");
            return;
        }
        std::string name = "GameObject";
        if (node.contains("name")) {
            if (!node["name"].is_string()) {
                where_ = parentPath.empty() ? "(root)" : parentPath;
                Error("\"name\" must be a string");
                return;
            }
            name = node["name"].get<std::string>();
        }
        if (!node.contains("name") && node.contains("prefab") && node["prefab"].is_string()) {
            std::string p = node["prefab"].get<std::string>();
            name = p.substr(p.find_last_of('/') + 1);
        }
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        where_ = path;
        GameObject* go = nullptr;
        if (node.contains("prefab")) {
            go = InstancePrefab(node["prefab"], parent);
            if (!go) return;
            go->SetName(name);
        } else {
            go = scene_.CreateGameObject(name, parent, false);
        }
        if (!parent) roots.push_back(go);
        ApplyObjectKeys(node, *go);
        if (node.contains("components")) {
            if (!node["components"].is_array()) {
                Error("\"components\" must be an array");
            } else {
                for (const Json& c : node["components"]) AddComponent(c, *go, path);
            }
        }
        if (node.contains("overrides")) ApplyOverrides(node["overrides"], *go, path);
        if (node.contains("children")) {
            if (!node["children"].is_array()) {
                Error("\"children\" must be an array");
            } else {
                for (const Json& child : node["children"]) BuildObject(child, go->transform(), path);
            }
        }
    }

    GameObject* InstancePrefab(const Json& value, Transform* parent) {
        if (!value.is_string()) {
            Error("\"prefab\" must be a resource path");
            return nullptr;
        }
        auto prefab = Resources::Load<Prefab>(value.get<std::string>());
        if (!prefab || !prefab->root()) {
            Error("prefab \"" + value.get<std::string>() + "\" not found");
            return nullptr;
        }
        keep_.push_back(prefab);
        return InstantiateInactive(*prefab->root(), scene_, parent);
    }

    void ApplyObjectKeys(const Json& node, GameObject& go) {
        static const char* kKnown[] = {"name",  "tag",        "layer",    "static", "active",   "position",
                                       "rotation", "scale", "components", "children", "prefab", "overrides"};
        for (const auto& [key, value] : node.items()) {
            if (std::find(std::begin(kKnown), std::end(kKnown), key) == std::end(kKnown))
                Error("unknown object key \"" + key + "\"");
        }
        if (node.contains("tag")) {
            if (node["tag"].is_string())
                go.SetTag(node["tag"].get<std::string>());
            else
                Error("\"tag\" must be a string");
        }
        if (node.contains("layer")) {
            const Json& l = node["layer"];
            if (l.is_number_integer() && l.get<int>() >= 0 && l.get<int>() < 32)
                go.SetLayer(l.get<int>());
            else
                Error("\"layer\" must be a number 0..31");
        }
        if (node.contains("static")) {
            if (node["static"].is_boolean())
                go.SetStatic(node["static"].get<bool>());
            else
                Error("\"static\" must be true or false");
        }
        if (node.contains("active")) {
            if (node["active"].is_boolean())
                go.InitActiveSelf(node["active"].get<bool>());
            else
                Error("\"active\" must be true or false");
        }
        Vector3 v;
        Transform* t = go.transform();
        if (node.contains("position")) {
            if (ReadVec3(node["position"], v))
                t->SetLocalPosition(v);
            else
                Error("\"position\" must be [x, y, z]");
        }
        if (node.contains("rotation")) {
            if (ReadVec3(node["rotation"], v))
                t->SetLocalRotation(Quat::Euler(v));
            else
                Error("\"rotation\" must be Euler degrees [x, y, z]");
        }
        if (node.contains("scale")) {
            if (ReadVec3(node["scale"], v))
                t->SetLocalScale(v);
            else
                Error("\"scale\" must be [x, y, z]");
        }
    }

    void AddComponent(const Json& node, GameObject& go, const std::string& path) {
        if (!node.is_object() || !node.contains("type") || !node["type"].is_string()) {
            Error("a component needs a \"type\" name");
            return;
        }
        const std::string typeName = node["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Get().Find(typeName);
        if (!type || !type->createComponent) {
            Error("unknown component type \"" + typeName + "\"");
            return;
        }
        Component* c = go.AddComponentOwned(type->createComponent(), false);
        pending_.push_back({c, type, &node, path + " [" + typeName + "]"});
    }

    void ApplyOverrides(const Json& list, GameObject& go, const std::string& path) {
        if (!list.is_array()) {
            Error("\"overrides\" must be an array");
            return;
        }
        for (const Json& o : list) {
            if (!o.is_object() || !o.contains("type") || !o["type"].is_string()) {
                Error("an override needs a \"type\"");
                continue;
            }
            if (o.contains("path") && !o["path"].is_string()) {
                Error("an override's \"path\" must be a string");
                continue;
            }
            std::string sub = o.contains("path") ? o["path"].get<std::string>() : std::string();
            Transform* target = sub.empty() ? go.transform() : go.transform()->Find(sub);
            const std::string typeName = o["type"].get<std::string>();
            const TypeInfo* type = TypeRegistry::Get().Find(typeName);
            if (!target || !type) {
                Error("override target \"" + sub + "\" or type \"" + typeName + "\" not found");
                continue;
            }
            Component* found = nullptr;
            for (const auto& c : target->gameObject()->components()) {
                const Component& component = *c;
                if (std::type_index(typeid(component)) == type->type) found = c.get();
            }
            if (!found) {
                Error("\"" + sub + "\" has no " + typeName + " to override");
                continue;
            }
            pending_.push_back({found, type, &o, path + "/" + sub + " [" + typeName + "]"});
        }
    }

    void ReadAllFields() {
        for (const PendingFields& p : pending_) {
            where_ = p.where;
            Json fields = *p.node;
            fields.erase("type");
            fields.erase("path");
            p.type->readFields(static_cast<void*>(p.component), fields, *this);
        }
    }

    // --- references ---------------------------------------------------------------------------

    Object* FindByPath(const std::string& path) const {
        size_t slash = path.find('/');
        std::string rootName = path.substr(0, slash);
        for (GameObject* root : roots) {
            if (root->name() != rootName) continue;
            if (slash == std::string::npos) return root;
            if (Transform* t = root->transform()->Find(path.substr(slash + 1))) return t->gameObject();
        }
        return nullptr;
    }

    void ResolveRefs() {
        for (PendingRef& r : refs_) {
            where_ = r.where;
            Object* target = FindByPath(r.path);
            if (!target) {
                Error("reference \"" + r.path + "\" names no object in this file");
                continue;
            }
            if (!r.assign(target)) Error("object \"" + r.path + "\" has no component of the referenced type");
        }
    }

    Scene& scene_;
    std::string label_;
    std::string where_ = "(file)";
    int errors_ = 0;
    std::vector<PendingFields> pending_;
    std::vector<PendingRef> refs_;
    std::vector<std::shared_ptr<Prefab>> keep_;
};

bool ParseJson(const std::string& text, const std::string& label, Json& out) {
    std::string why;
    if (!ParseJsonText(text, out, why)) {
        Debug::LogError("{0}: not valid JSON ({1})", label, why);
        return false;
    }
    return true;
}

void DiscardRoots(const std::vector<GameObject*>& roots) {
    for (GameObject* root : roots) Object::Destroy(root);
}

}  // namespace

// --- entry points -----------------------------------------------------------------------------

bool LoadSceneText(Scene& scene, const std::string& text, const std::string& label) {
    Json doc;
    if (!ParseJson(text, label, doc)) return false;
    Builder builder(scene, label);
    if (!builder.BuildGuarded(doc)) {
        // Nothing of a bad file goes live: the half-built objects never ran any lifecycle.
        DiscardRoots(builder.roots);
        return false;
    }
    GameObject::RunLifecycleAfterLoad(builder.roots);
    return true;
}

bool LoadSceneFile(Scene& scene, const std::string& fullPath) {
    std::string text;
    if (!ReadWholeFile(fullPath, text)) {
        Debug::LogError("{0}: cannot read the scene file", fullPath);
        return false;
    }
    return LoadSceneText(scene, text, fullPath);
}

std::shared_ptr<Prefab> LoadPrefabText(const std::string& text, const std::string& label) {
    Json doc;
    if (!ParseJson(text, label, doc)) return nullptr;
    auto prefab = std::make_shared<Prefab>();
    Builder builder(prefab->stage(), label);
    bool ok = builder.BuildGuarded(doc);
    if (ok && builder.roots.size() != 1) {
        Debug::LogError("{0}: a prefab has exactly one root object, this file has {1}", label, builder.roots.size());
        ok = false;
    }
    if (!ok) return nullptr;
    prefab->SetRoot(builder.roots.front());
    return prefab;
}

std::shared_ptr<Prefab> LoadPrefabFile(const std::string& fullPath) {
    std::string text;
    if (!ReadWholeFile(fullPath, text)) {
        Debug::LogError("{0}: cannot read the prefab file", fullPath);
        return nullptr;
    }
    return LoadPrefabText(text, fullPath);
}

bool LoadBuildScene(Scene& scene, const std::string& scenePath) {
    return LoadSceneFile(scene, Resources::assetRoot() + "/" + scenePath + ".json");
}

}  // namespace engine
