#pragma once
// A text label with a drop shadow, so HUD figures stay readable over any part of the 3D scene.

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace game {

/// A Text (scene type "ShadowText") drawn twice: first in `effectColor`, moved by
/// `effectDistance` (or all round it, `outline`), then as usual. The shadow's alpha follows the
/// label's, so a fading label fades its shadow too. Code that looks for a Text finds it.
class ShadowText : public engine::Text {
public:
    /// Shadow colour; its alpha is multiplied by the label's.
    engine::Color effectColor{0.0f, 0.0f, 0.0f, 0.6f};
    /// Shadow offset in canvas units (+x right, +y up).
    engine::Vector2 effectDistance{2.0f, -2.0f};
    /// Draws the shadow at the eight points round the label, the larger of effectDistance's two
    /// parts away: an outline.
    bool outline = false;

    void Draw(engine::UiDrawContext& context) override;

    /// Every Text field, then effectColor, effectDistance and outline.
    static void Describe(engine::Fields<ShadowText>& f);
};

}  // namespace game
