#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/ui/RenderHeaders.h"
#include "engine/ui/ScreenMapping.h"

namespace engine {

void Text::Describe(Fields<Text>& f) {
    Graphic::Describe(f);
    f.Field("text", &Text::text_);
    f.Field("fontSize", &Text::fontSize);
    f.Field("alignment", &Text::alignment);
    f.Field("horizontalOverflow", &Text::horizontalOverflow);
    f.Field("verticalOverflow", &Text::verticalOverflow);
    f.Field("lineSpacing", &Text::lineSpacing);
    f.Field("supportRichText", &Text::supportRichText);
    f.Field("spriteSet", &Text::spriteSet);
    f.Field("font", &Text::font_);
}

void Text::SetText(std::string_view value) {
    if (value != text_) text_.assign(value);
}

void Text::ReserveText(size_t bytes) {
    text_.reserve(bytes);
    parsedText_.reserve(bytes);
}

void Text::SetFont(std::shared_ptr<Font> font) { font_ = std::move(font); }

TextMetrics& Text::Metrics() {
    if (TextMetrics* o = TextMetrics::Override()) return *o;
    if (!font_) return TextMetrics::Default();
    // The font may also have been set as a field by the scene loader.
    if (!fontMetrics_ || fontMetrics_->font() != font_.get()) fontMetrics_ = std::make_unique<FontTextMetrics>(font_);
    return *fontMetrics_;
}

const SpriteSet* Text::Sprites() const { return spriteSet ? spriteSet.get() : SpriteSet::Default().get(); }

void Text::Reparse() {
    if (parsed_ && parsedText_ == text_ && parsedRich_ == supportRichText) return;
    parsed_ = true;
    if (spans_.capacity() < 4) spans_.reserve(4);  // a label first filled during play: see TextGenerator
    parsedText_ = text_;
    parsedRich_ = supportRichText;
    ++parseVersion_;
    if (!supportRichText) {
        spans_.resize(1);  // the span's string keeps its room from the last parse
        spans_[0].text.assign(text_);
        spans_[0].color.reset();
        spans_[0].sprite.clear();
        return;
    }
    RichText::Parse(text_, spans_);
    const SpriteSet* sprites = Sprites();
    for (const RichTextSpan& s : spans_)
        if (!s.sprite.empty() && (!sprites || !sprites->Find(s.sprite)))
            Debug::LogWarning("Text '{0}': no sprite named \"{1}\" in its sprite set; it is left out", name(),
                              s.sprite);
}

const TextGenerator& Text::Generate(TextGenerator& gen, CacheKey& key, bool& valid, TextSettings settings) {
    Reparse();
    TextMetrics& metrics = Metrics();
    const CacheKey now{settings.fontSize,
                       settings.alignment,
                       settings.horizontalOverflow,
                       settings.verticalOverflow,
                       settings.lineSpacing,
                       settings.extents,
                       &metrics,
                       Sprites(),
                       parseVersion_};
    if (!valid || !(now == key)) {
        gen.Generate(spans_, metrics, settings, Sprites());
        key = now;
        valid = true;
    }
    return gen;
}

const TextGenerator& Text::Layout() {
    const RectTransform* rt = rectTransform();
    TextSettings s{fontSize,         alignment,   horizontalOverflow,
                   verticalOverflow, lineSpacing, rt ? rt->size() : Vector2(0)};
    return Generate(layout_, layoutKey_, layoutValid_, s);
}

float Text::preferredWidth() {
    TextSettings s{fontSize,    TextAnchor::UpperLeft, HorizontalWrapMode::Overflow, VerticalWrapMode::Overflow,
                   lineSpacing, Vector2(0.0f)};
    return Generate(preferred_, preferredKey_, preferredValid_, s).width();
}

float Text::preferredHeight() {
    const RectTransform* rt = rectTransform();
    TextSettings s{fontSize,           TextAnchor::UpperLeft,
                   horizontalOverflow, VerticalWrapMode::Overflow,
                   lineSpacing,        Vector2(rt ? rt->size().x : 0.0f, 0.0f)};
    return Generate(wrappedHeight_, heightKey_, heightValid_, s).height();
}

float Text::PreferredSize(int axis) const {
    // Layout reads sizes through a const interface; the caches are what change.
    auto* self = const_cast<Text*>(this);
    return axis == 0 ? self->preferredWidth() : self->preferredHeight();
}

void Text::Draw(UiDrawContext& context) {
    const RectTransform* rt = rectTransform();
    if (!rt || !context.list) return;
    const TextGenerator& layout = Layout();
    DrawGlyphs(context, layout);
    if (caretVisible_) {
        TextMetrics& metrics = Metrics();
        const Rect r = rt->rect();
        const ScreenMapping m = ScreenMapping::Of(*transform());
        const float width = 2.0f / std::max(m.VerticalScale(), 1e-4f);
        const Vector2 base(r.x + layout.caret().x, r.yMax() + layout.caret().y);
        const Rect caret{base.x, base.y + metrics.Descent(fontSize), width,
                         metrics.Ascent(fontSize) - metrics.Descent(fontSize)};
        context.list->AddQuad(m.Quad(caret), nullptr, {0, 0, 1, 1}, FinalColor(context.groupAlpha));
    }
}

void Text::DrawGlyphs(UiDrawContext& context, const TextGenerator& layout) {
    TextMetrics& metrics = Metrics();
    Font* font = metrics.font();
    const Rect r = rectTransform()->rect();
    const ScreenMapping m = ScreenMapping::Of(*transform());
    const bool aligned = m.IsAxisAligned();
    // Glyphs are rasterised at their size on screen; `toLocal` turns their pixel boxes back into
    // canvas units for the general (rotated) case.
    const float screenScale = m.VerticalScale();
    const int pixelSize = Font::ClampSize(static_cast<int>(std::lround(static_cast<float>(fontSize) * screenScale)));
    const float toLocal = static_cast<float>(fontSize) / static_cast<float>(pixelSize);
    const float pixelFit = screenScale * toLocal;  // ~1: screen pixels per glyph-bitmap pixel
    const float descent = metrics.Descent(fontSize);
    const Vector2 topLeft(r.x, r.yMax());
    for (const TextGlyph& g : layout.glyphs()) {
        const Vector2 pen = topLeft + g.pen;
        if (g.sprite) {
            const Color c = FinalColorOf({1, 1, 1, color.a}, context.groupAlpha);
            const Rect box{pen.x, pen.y + descent, g.advance, g.spriteHeight};
            context.list->AddQuad(m.Quad(box), g.sprite->texture().get(), g.sprite->uvRect(), c);
            continue;
        }
        if (!font || g.cp == '\n' || g.cp == ' ') continue;
        const Font::Glyph& glyph = font->GetRenderGlyph(g.cp, pixelSize);
        if (!glyph.texture) continue;
        const Color base = g.hasColor ? Color{g.color.r, g.color.g, g.color.b, g.color.a * color.a} : color;
        const Color c = FinalColorOf(base, context.groupAlpha);
        if (aligned) {
            // Whole-pixel origins keep the bitmaps sharp.
            const Vector2 screenPen = m.Apply(pen);
            const Vector2 o(std::round(screenPen.x), std::round(screenPen.y));
            const Rect quad = Rect::MinMax(o.x + glyph.x0 * pixelFit, o.y + glyph.y0 * pixelFit,
                                           o.x + glyph.x1 * pixelFit, o.y + glyph.y1 * pixelFit);
            context.list->AddQuad(quad, glyph.texture, glyph.uv, c);
        } else {
            const Rect box = Rect::MinMax(pen.x + glyph.x0 * toLocal, pen.y + glyph.y0 * toLocal,
                                          pen.x + glyph.x1 * toLocal, pen.y + glyph.y1 * toLocal);
            context.list->AddQuad(m.Quad(box), glyph.texture, glyph.uv, c);
        }
    }
}

}  // namespace engine
