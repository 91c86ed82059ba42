#include "engine/render/UiDrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/render/Utf8.h"

namespace engine {

namespace {

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

std::array<Vector2, 4> CornersOf(const Rect& r) {
    return {Vector2(r.x, r.y), Vector2(r.xMax(), r.y), Vector2(r.xMax(), r.yMax()), Vector2(r.x, r.yMax())};
}

}  // namespace

uint32_t UiDrawList::PackColor(const Color& c) {
    return static_cast<uint32_t>(ToByte(c.r)) | static_cast<uint32_t>(ToByte(c.g)) << 8 |
           static_cast<uint32_t>(ToByte(c.b)) << 16 | static_cast<uint32_t>(ToByte(c.a)) << 24;
}

void UiDrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    if (!clipStack_.empty()) {
        Debug::LogWarning("UiDrawList: {0} clip rectangles were pushed and never popped", clipStack_.size());
        clipStack_.clear();
    }
}

void UiDrawList::PushClipRect(const Rect& rect) {
    clipStack_.push_back(clipStack_.empty() ? rect : Rect::Intersect(clipStack_.back(), rect));
}

void UiDrawList::PopClipRect() {
    if (clipStack_.empty()) {
        Debug::LogWarning("UiDrawList: PopClipRect without a matching PushClipRect");
        return;
    }
    clipStack_.pop_back();
}

bool UiDrawList::OutsideClip(const std::array<Vector2, 4>& corners) const {
    if (clipStack_.empty()) return false;
    const Rect& clip = clipStack_.back();
    Vector2 lo = corners[0], hi = corners[0];
    for (const auto& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return hi.x <= clip.x || hi.y <= clip.y || lo.x >= clip.xMax() || lo.y >= clip.yMax();
}

void UiDrawList::Emit(const std::array<Vector2, 4>& corners, const Texture* texture, const Rect& uv, uint32_t color) {
    if ((color >> 24) == 0 || OutsideClip(corners)) return;
    const bool clipped = !clipStack_.empty();
    const Rect clip = clipped ? clipStack_.back() : Rect{};
    if (batches_.empty() || batches_.back().texture != texture || batches_.back().clipped != clipped ||
        (clipped && !(batches_.back().clip == clip))) {
        batches_.push_back({texture, clipped, clip, static_cast<uint32_t>(indices_.size()), 0});
    }
    const auto base = static_cast<uint32_t>(vertices_.size());
    const Vector2 uvs[4] = {{uv.x, uv.y}, {uv.xMax(), uv.y}, {uv.xMax(), uv.yMax()}, {uv.x, uv.yMax()}};
    for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i].x, corners[i].y, uvs[i].x, uvs[i].y, color});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    batches_.back().indexCount += 6;
}

void UiDrawList::AddQuad(const Rect& rect, const Texture* texture, const Rect& uv, const Color& color) {
    Emit(CornersOf(rect), texture, uv, PackColor(color));
}

void UiDrawList::AddQuad(const std::array<Vector2, 4>& corners, const Texture* texture, const Rect& uv,
                         const Color& color) {
    Emit(corners, texture, uv, PackColor(color));
}

void UiDrawList::AddSprite(const Sprite& sprite, const Rect& rect, const Color& color) {
    Emit(CornersOf(rect), sprite.texture().get(), sprite.uvRect(), PackColor(color));
}

void UiDrawList::AddSlicedSprite(const Sprite& sprite, const Rect& rect, const Color& color) {
    const Vector4 b = sprite.border();  // left, bottom, right, top in texture pixels
    if (b == Vector4(0.0f)) {
        AddSprite(sprite, rect, color);
        return;
    }
    const Rect& uv = sprite.uvRect();
    const Rect& px = sprite.rect();
    // Borders shrink together when the target is smaller than both borders.
    float shrinkX = std::min(1.0f, rect.width / std::max(b.x + b.z, 1e-6f));
    float shrinkY = std::min(1.0f, rect.height / std::max(b.y + b.w, 1e-6f));
    const float xs[4] = {rect.x, rect.x + b.x * shrinkX, rect.xMax() - b.z * shrinkX, rect.xMax()};
    const float ys[4] = {rect.y, rect.y + b.y * shrinkY, rect.yMax() - b.w * shrinkY, rect.yMax()};
    const float us[4] = {uv.x, uv.x + uv.width * b.x / px.width, uv.xMax() - uv.width * b.z / px.width, uv.xMax()};
    const float vs[4] = {uv.y, uv.y + uv.height * b.y / px.height, uv.yMax() - uv.height * b.w / px.height, uv.yMax()};
    const uint32_t packed = PackColor(color);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Rect cell = Rect::MinMax(xs[col], ys[row], xs[col + 1], ys[row + 1]);
            if (cell.width <= 0 || cell.height <= 0) continue;
            Emit(CornersOf(cell), sprite.texture().get(), Rect::MinMax(us[col], vs[row], us[col + 1], vs[row + 1]),
                 packed);
        }
    }
}

Vector2 UiDrawList::AddText(Font& font, int sizePx, Vector2 baselineStart, std::string_view utf8, const Color& color,
                            std::span<const Color> glyphColors) {
    Vector2 pen = baselineStart;
    const uint32_t packed = PackColor(color);
    const Font::Glyph* previous = nullptr;
    size_t index = 0;
    for (size_t pos = 0; pos < utf8.size(); ++index) {
        char32_t cp = Utf8::Next(utf8, pos);
        if (cp == '\n') {
            pen = {baselineStart.x, pen.y - font.LineHeight(sizePx)};
            previous = nullptr;
            continue;
        }
        const Font::Glyph& g = font.GetRenderGlyph(cp, sizePx);
        if (previous) pen.x += font.Kerning(*previous, g, sizePx);
        previous = &g;
        if (g.texture) {
            // Whole-pixel origins keep glyph bitmaps sharp (they were rasterised on the pixel grid).
            Vector2 origin(std::round(pen.x), std::round(pen.y));
            Rect quad = Rect::MinMax(origin.x + g.x0, origin.y + g.y0, origin.x + g.x1, origin.y + g.y1);
            uint32_t c = index < glyphColors.size() ? PackColor(glyphColors[index]) : packed;
            Emit(CornersOf(quad), g.texture, g.uv, c);
        }
        pen.x += g.advance;
    }
    return pen;
}

Vector2 UiDrawList::AddInlineSprite(const Sprite& sprite, Vector2 pen, float height, const Color& color) {
    const Rect& px = sprite.rect();
    float width = px.height > 0 ? height * px.width / px.height : height;
    AddSprite(sprite, {pen.x, pen.y, width, height}, color);
    return {pen.x + width, pen.y};
}

void UiDrawList::TransformVertices(size_t firstVertex, const glm::mat3& transform) {
    for (size_t i = firstVertex; i < vertices_.size(); ++i) {
        glm::vec3 p = transform * glm::vec3(vertices_[i].x, vertices_[i].y, 1.0f);
        vertices_[i].x = p.x;
        vertices_[i].y = p.y;
    }
}

}  // namespace engine
