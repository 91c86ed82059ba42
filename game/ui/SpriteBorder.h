#pragma once
// Nine-slice borders for the sprite of an Image, which the PNG sprite loader cannot carry.

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace game {

/// On the object of an Image (imageType "Sliced"): at creation replaces the image's sprite by the
/// same texture rectangle with `border` (sprite pixels: left, bottom, right, top), so rounded
/// panels keep their corners at any size. A sprite set later from code has no border.
class SpriteBorder : public engine::Component {
public:
    engine::Vector4 border{0.0f};

    void Awake() override;
    /// Gives the image its bordered sprite, once. Awake does it; the scene's UI manager does it at
    /// load for the images of closed panels too, so a panel's first opening makes no sprite.
    void Apply();
    /// Apply for every SpriteBorder loaded, inactive ones included.
    static void ApplyAllLoaded();
    static void Describe(engine::Fields<SpriteBorder>& f) { f.Field("border", &SpriteBorder::border); }

private:
    bool applied_ = false;
};

}  // namespace game
