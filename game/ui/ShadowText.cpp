#include "ShadowText.h"

#include <algorithm>
#include <cmath>
#include <span>

#include <glm/mat3x3.hpp>

#include "engine/render/UiDrawList.h"
#include "engine/ui/ScreenMapping.h"

namespace game {

void ShadowText::Describe(engine::Fields<ShadowText>& f) {
    // Text lists its fields for its own type: each is read through the Text part of this object.
    for (const engine::FieldInfo& base : engine::Fields<engine::Text>::Of()) {
        engine::FieldInfo info = base;
        info.read = [read = base.read](void* object, const engine::Json& value, engine::FieldReadContext& ctx) {
            read(static_cast<engine::Text*>(static_cast<ShadowText*>(object)), value, ctx);
        };
        info.copy = [copy = base.copy](const void* source, void* target, const engine::CloneContext& ctx) {
            copy(static_cast<const engine::Text*>(static_cast<const ShadowText*>(source)),
                 static_cast<engine::Text*>(static_cast<ShadowText*>(target)), ctx);
        };
        f.list.push_back(std::move(info));
    }
    f.Field("effectColor", &ShadowText::effectColor);
    f.Field("effectDistance", &ShadowText::effectDistance);
    f.Field("outline", &ShadowText::outline);
}

void ShadowText::Draw(engine::UiDrawContext& context) {
    if (!context.list) return;
    const engine::Color label = color;
    const float shadowAlpha = effectColor.a * label.a;
    if (shadowAlpha > 0) {
        color = engine::Color{effectColor.r, effectColor.g, effectColor.b, shadowAlpha};
        const engine::ScreenMapping m = engine::ScreenMapping::Of(*transform());
        // An outline is the shadow drawn all round: over bright grass a light label needs a dark
        // edge on every side, not only below.
        const float d = std::max(std::abs(effectDistance.x), std::abs(effectDistance.y));
        const engine::Vector2 ring[] = {{d, 0}, {-d, 0}, {0, d}, {0, -d}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
        const std::span<const engine::Vector2> offsets =
            outline ? std::span<const engine::Vector2>(ring) : std::span<const engine::Vector2>(&effectDistance, 1);
        for (const engine::Vector2& o : offsets) {
            const size_t first = context.list->vertexCount();
            Text::Draw(context);
            // Whole screen pixels keep the shadow's glyphs as sharp as the label's.
            const engine::Vector2 offset = m.axisX * o.x + m.axisY * o.y;
            glm::mat3 move(1.0f);
            move[2][0] = std::round(offset.x);
            move[2][1] = std::round(offset.y);
            context.list->TransformVertices(first, move);
        }
        color = label;
    }
    Text::Draw(context);
}

}  // namespace game
