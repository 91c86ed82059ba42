#pragma once
// The 2D part of a UI object's local-to-world matrix, for turning local rectangles into screen quads.

#include <array>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace engine {

class Transform;

/// x' = origin + x * axisX + y * axisY. World space of a screen-space canvas is screen pixels.
struct ScreenMapping {
    Vector2 origin{0.0f};
    Vector2 axisX{1.0f, 0.0f};
    Vector2 axisY{0.0f, 1.0f};

    static ScreenMapping Of(const Transform& transform);
    Vector2 Apply(Vector2 local) const { return origin + axisX * local.x + axisY * local.y; }
    /// Corners of a local rectangle in UiDrawList order: bottom-left, bottom-right, top-right, top-left.
    std::array<Vector2, 4> Quad(const Rect& local) const;
    /// No rotation or shear, positive scale: local rectangles stay screen rectangles.
    bool IsAxisAligned() const;
    /// Screen pixels per local unit along y (the size text is rasterised at).
    float VerticalScale() const { return glm::length(axisY); }
};

}  // namespace engine
