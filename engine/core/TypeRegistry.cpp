#include "TypeRegistry.h"

#include "Debug.h"

namespace engine {

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::Add(TypeInfo info) {
    if (auto it = byName_.find(info.name); it != byName_.end()) {
        if (it->second->type != info.type)
            Debug::LogError("two types registered under the name \"{0}\"; the first one stays", info.name);
        return;
    }
    types_.push_back(std::make_unique<TypeInfo>(std::move(info)));
    TypeInfo* t = types_.back().get();
    byName_[t->name] = t;
    byType_.emplace(t->type, t);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

}  // namespace engine
