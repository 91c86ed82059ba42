#pragma once
// The 2D overlay of one frame: textured, tinted quads and text in screen pixels (origin bottom
// left), with clip rectangles for scroll views. The UI fills it each frame; the renderer draws it
// over the 3D scene in the order things were added.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace engine {

class Font;
class Sprite;
class Texture;

/// Position in pixels, uv, colour as RGBA bytes.
struct UiVertex {
    float x, y;
    float u, v;
    uint32_t color;
};

/// A run of indices sharing one texture (null = plain colour) and one clip rectangle.
struct UiBatch {
    const Texture* texture = nullptr;
    bool clipped = false;
    Rect clip;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

/// Needs no GL context. Textures and fonts referenced must outlive the frame's drawing.
/// Clear() keeps the buffers, so a steady frame adds without allocating.
class UiDrawList {
public:
    /// Starts a new frame: empties the lists and keeps their capacity.
    void Clear();

    /// Later quads are cut to `rect` (pixels), intersected with the current clip. Pair with PopClipRect.
    void PushClipRect(const Rect& rect);
    /// Restores the clip in force before the matching PushClipRect (warns when there is none).
    void PopClipRect();

    /// An axis-aligned quad. `uv` is the texture rectangle in 0..1 (ignored without a texture).
    void AddQuad(const Rect& rect, const Texture* texture, const Rect& uv, const Color& color);
    /// A quad from four corners in the order bottom-left, bottom-right, top-right, top-left
    /// (rotated images).
    void AddQuad(const std::array<Vector2, 4>& corners, const Texture* texture, const Rect& uv, const Color& color);
    /// The whole sprite stretched over `rect`.
    void AddSprite(const Sprite& sprite, const Rect& rect, const Color& color);
    /// Nine-slice: the sprite's borders keep their pixel size, the middle stretches.
    void AddSlicedSprite(const Sprite& sprite, const Rect& rect, const Color& color);

    /// Text from the pen position `baselineStart` (left end of the first baseline); '\n' starts a
    /// new line one line height lower. `glyphColors[i]` colours the i-th code point (`color` past
    /// its end). Returns the pen position after the last glyph.
    Vector2 AddText(Font& font, int sizePx, Vector2 baselineStart, std::string_view utf8, const Color& color,
                    std::span<const Color> glyphColors = {});
    /// A sprite inside a text run: `height` pixels tall, standing on the baseline at `pen`; returns
    /// the pen moved past it.
    Vector2 AddInlineSprite(const Sprite& sprite, Vector2 pen, float height, const Color& color);

    /// Vertices added so far; with TransformVertices, rotates or scales whatever was added since.
    size_t vertexCount() const { return vertices_.size(); }
    /// Applies a 2D affine transform (homogeneous 3 × 3) to vertices from `firstVertex` on.
    void TransformVertices(size_t firstVertex, const glm::mat3& transform);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<UiBatch>& batches() const { return batches_; }
    bool empty() const { return indices_.empty(); }

    /// RGBA bytes of a colour (components clamped to 0..1), as vertices store it.
    static uint32_t PackColor(const Color& c);

private:
    void Emit(const std::array<Vector2, 4>& corners, const Texture* texture, const Rect& uv, uint32_t color);
    bool OutsideClip(const std::array<Vector2, 4>& corners) const;

    std::vector<UiVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<UiBatch> batches_;
    std::vector<Rect> clipStack_;
};

}  // namespace engine
