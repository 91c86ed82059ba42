#pragma once
// Reading of object and component references; needs the complete GameObject.

#include "GameObject.h"

namespace engine {

template <typename T>
void FieldTraits<Ref<T>>::Read(const Json& v, Ref<T>& out, FieldReadContext& ctx) {
    if (v.is_null()) {
        out = nullptr;
        return;
    }
    if (!v.is_string()) return ctx.Error("expected an object path, found " + fields_detail::Describe(v));
    Ref<T>* target = &out;  // fields stay put until loading ends
    ctx.ResolveLater(v.get<std::string>(), [target](Object* object) {
        auto* go = dynamic_cast<GameObject*>(object);
        if (!go) return false;
        if constexpr (std::is_same_v<T, GameObject>) {
            *target = go;
            return true;
        } else {
            T* c = go->GetComponent<T>();
            *target = c;
            return c != nullptr;
        }
    });
}

}  // namespace engine
