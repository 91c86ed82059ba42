#pragma once
// Base of the visible UI elements: a colour, a rectangle, and whether pointers hit it.

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {

class Canvas;

/// Drawn by the UI system in hierarchy order (later siblings on top) and hit by the event
/// system's ray-cast when `raycastTarget` is on. Adds a RectTransform to its object if missing.
class Graphic : public Behaviour {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    /// The nearest enabled canvas above (or on) this object, or null.
    Canvas* canvas() const;

    /// Runtime multipliers set by widgets (colour transitions, a toggle's check mark); not saved.
    void SetTint(const Color& tint) { tint_ = tint; }
    const Color& tint() const { return tint_; }
    void SetAlphaMultiplier(float alpha) { alphaMultiplier_ = alpha; }
    float alphaMultiplier() const { return alphaMultiplier_; }
    /// colour × tint, alpha also × the multiplier and `groupAlpha`.
    Color FinalColor(float groupAlpha) const { return FinalColorOf(color, groupAlpha); }
    /// The same for another base colour (per-glyph colours of rich text).
    Color FinalColorOf(const Color& base, float groupAlpha) const;

    /// Adds this graphic's quads to the draw list. Default: nothing.
    virtual void Draw(UiDrawContext& context);
    /// Whether a screen point hits this graphic; default: inside its rectangle.
    virtual bool RaycastContains(Vector2 screenPoint) const;

    void Awake() override;
    template <typename F>
    static void Describe(F& f) {
        Behaviour::Describe(f);
        f.Field("color", &Graphic::color);
        f.Field("raycastTarget", &Graphic::raycastTarget);
    }

private:
    Color tint_ = Color::White();
    float alphaMultiplier_ = 1.0f;
    mutable Ref<RectTransform> rect_;
};

}  // namespace engine
