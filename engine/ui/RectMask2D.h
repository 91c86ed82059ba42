#pragma once
// Clips the drawing and the pointer hits of everything below to its rectangle (scroll viewports).

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/render/Rect.h"

namespace engine {

/// Drawing is clipped to the screen-aligned box of the rectangle; hits use the exact rectangle.
class RectMask2D final : public Behaviour {
public:
    /// The clip rectangle in screen pixels.
    Rect ScreenClipRect() const;
    bool Contains(Vector2 screenPoint) const;

    static void Describe(Fields<RectMask2D>& f) { Behaviour::Describe(f); }
};

}  // namespace engine
