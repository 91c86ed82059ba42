#pragma once
// Finding and calling event handlers on UI objects.

#include <array>

#include "engine/core/GameObject.h"

namespace engine {

/// Only live components (enabled, on active objects) handle events.
class ExecuteEvents {
public:
    /// True when `go` has a live component implementing I.
    template <typename I>
    static bool CanHandle(const GameObject* go) {
        if (!go) return false;
        for (const auto& c : go->components())
            if (c->IsLive() && dynamic_cast<I*>(c.get())) return true;
        return false;
    }

    /// `root` or its nearest ancestor that can handle I; null when none.
    template <typename I>
    static GameObject* GetEventHandler(GameObject* root) {
        for (Transform* t = root ? root->transform() : nullptr; t; t = t->parent())
            if (CanHandle<I>(t->gameObject())) return t->gameObject();
        return nullptr;
    }

    /// Calls `fn(handler)` on every live I of `target`; false when it has none.
    template <typename I, typename Fn>
    static bool Execute(GameObject* target, Fn fn) {
        if (!target) return false;
        // Handlers may add components while we call them; take the list first.
        std::array<I*, 8> handlers{};
        size_t n = 0;
        for (const auto& c : target->components())
            if (c->IsLive())
                if (auto* h = dynamic_cast<I*>(c.get()); h && n < handlers.size()) handlers[n++] = h;
        for (size_t i = 0; i < n; ++i) fn(*handlers[i]);
        return n > 0;
    }

    /// Executes on the first object from `root` upwards that handles I; returns it (or null).
    template <typename I, typename Fn>
    static GameObject* ExecuteHierarchy(GameObject* root, Fn fn) {
        GameObject* target = GetEventHandler<I>(root);
        if (target) Execute<I>(target, fn);
        return target;
    }
};

}  // namespace engine
