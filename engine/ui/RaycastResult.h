#pragma once
// One UI element under a pointer.

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

class Graphic;

/// Results are ordered topmost first: higher canvas sorting order first, then later in drawing order.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    /// Sorting order of the canvas layer the hit lies in.
    int sortingOrder = 0;
    /// Drawing index within that layer (higher is on top).
    int depth = 0;
    Vector2 screenPosition{0.0f};

    bool isValid() const { return static_cast<bool>(gameObject); }
    /// The hit object's name; empty when it has been destroyed.
    std::string_view name() const {
        GameObject* go = gameObject.get();
        return go ? std::string_view(go->name()) : std::string_view();
    }
};

}  // namespace engine
