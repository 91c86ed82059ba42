#pragma once
// Component and data-asset types by name, for scene files and Instantiate. Each module
// registers its types once, at start-up, in one function (RegisterCoreTypes, RegisterPhysicsTypes...).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "Component.h"
#include "Fields.h"

namespace engine {

/// A registered type: how to make one and how to read and copy its designer-set fields.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> createComponent;  // components
    std::function<std::shared_ptr<Asset>()> createAsset;          // data assets
    std::function<void(void* object, const Json& json, FieldReadContext& ctx)> readFields;
    std::function<void(const void* source, void* copy, const CloneContext& ctx)> copyFields;
};

class TypeRegistry {
public:
    static TypeRegistry& Get();

    /// Registers a component type under `name`; registering the same type again is harmless.
    template <typename T>
    void RegisterComponent(std::string name) {
        TypeInfo info = MakeInfo<T, Component>(std::move(name));
        info.createComponent = [] { return std::make_unique<T>(); };
        Add(std::move(info));
    }
    /// Registers a data-asset type (a plain asset file with "$type": name).
    template <typename T>
    void RegisterAsset(std::string name) {
        TypeInfo info = MakeInfo<T, Asset>(std::move(name));
        info.createAsset = [] { return std::make_shared<T>(); };
        Add(std::move(info));
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;

private:
    // Type-erased pointers are always the base pointer (Component* or Asset*), cast here.
    template <typename T, typename Base>
    static TypeInfo MakeInfo(std::string name) {
        TypeInfo info;
        info.name = std::move(name);
        info.type = typeid(T);
        info.readFields = [](void* object, const Json& json, FieldReadContext& ctx) {
            static constexpr std::string_view kSkip[] = {"type", "$type"};
            ReadFieldList(Fields<T>::Of(), json, static_cast<T*>(static_cast<Base*>(object)), ctx, kSkip);
        };
        info.copyFields = [](const void* source, void* copy, const CloneContext& ctx) {
            const T* s = static_cast<const T*>(static_cast<const Base*>(source));
            T* d = static_cast<T*>(static_cast<Base*>(copy));
            for (const FieldInfo& f : Fields<T>::Of()) f.copy(s, d, ctx);
        };
        return info;
    }
    void Add(TypeInfo info);

    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

}  // namespace engine
