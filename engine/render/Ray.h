#pragma once
// A half-line in game space, as made by a camera through a screen point.

#include "engine/core/Math.h"

namespace engine {

/// `direction` is unit length (zero only for a degenerate camera).
struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};
    /// The point `distance` units along the ray.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
