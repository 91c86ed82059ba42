#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RenderHeaders.h"
#include "engine/ui/SpriteSet.h"
#include "engine/ui/TextMetrics.h"

namespace engine {

namespace {
constexpr char32_t kObject = 0xFFFC;  // stands for an inline sprite

bool IsSpace(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

bool IsClosingPunctuation(char32_t cp) {
    constexpr char32_t kClosing[] = {U'，', U'。', U'、', U'；', U'：', U'？', U'！', U'）', U'》', U'」', U'』',
                                     U'】', U'〉', U'〕', U'…',  U'’',  U'”',  U'．', U'］', U'｝', U'·',  U'～',
                                     U',',  U'.',  U';',  U':',  U'?',  U'!',  U')',  U']',  U'}',  U'%',  U'％'};
    return std::find(std::begin(kClosing), std::end(kClosing), cp) != std::end(kClosing);
}

bool IsOpeningPunctuation(char32_t cp) {
    constexpr char32_t kOpening[] = {U'（', U'《', U'「', U'『', U'【', U'〈', U'〔',
                                     U'‘',  U'“',  U'［', U'｛', U'(',  U'[',  U'{'};
    return std::find(std::begin(kOpening), std::end(kOpening), cp) != std::end(kOpening);
}

bool Breakable(char32_t cp) { return cp == kObject || IsWideCharacter(cp); }

// May a line end between `a` and `b`?
bool CanBreakBetween(char32_t a, char32_t b) {
    if (IsClosingPunctuation(b) || IsOpeningPunctuation(a)) return false;
    return Breakable(a) || Breakable(b);
}
}  // namespace

void TextGenerator::CollectItems(const std::vector<RichTextSpan>& spans, TextMetrics& metrics, int size,
                                 float boxHeight, const SpriteSet* sprites) {
    items_.clear();
    for (const RichTextSpan& span : spans) {
        if (!span.sprite.empty()) {
            const Sprite* s = sprites ? sprites->Find(span.sprite) : nullptr;
            if (!s || s->rect().height <= 0) continue;
            const float aspect = s->rect().width / s->rect().height;
            items_.push_back({kObject, boxHeight * aspect, false, Color::White(), s});
            continue;
        }
        const Color color = span.color.value_or(Color::White());
        for (size_t pos = 0; pos < span.text.size();) {
            const char32_t cp = Utf8::Next(span.text, pos);
            if (cp == '\r') continue;
            const float advance = cp == '\n' ? 0.0f : metrics.Advance(cp, size);
            items_.push_back({cp, advance, span.color.has_value(), color, nullptr});
        }
    }
}

float TextGenerator::Kern(size_t i, size_t lineBegin, TextMetrics& metrics, int size) const {
    if (i == lineBegin || items_[i].sprite || items_[i - 1].sprite) return 0.0f;
    return metrics.Kerning(items_[i - 1].cp, items_[i].cp, size);
}

float TextGenerator::LineWidth(const Line& line, TextMetrics& metrics, int size) const {
    size_t end = line.end;
    while (end > line.begin && IsSpace(items_[end - 1].cp)) --end;
    float w = 0;
    for (size_t i = line.begin; i < end; ++i) w += Kern(i, line.begin, metrics, size) + items_[i].advance;
    return w;
}

void TextGenerator::BreakLines(TextMetrics& metrics, const TextSettings& settings) {
    lines_.clear();
    const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap && settings.extents.x > 0;
    const float maxWidth = settings.extents.x;
    const size_t n = items_.size();
    size_t lineStart = 0, breakAt = 0;
    float width = 0;
    for (size_t i = 0; i < n; ++i) {
        const char32_t cp = items_[i].cp;
        if (cp == '\n') {
            lines_.push_back({lineStart, i});
            lineStart = i + 1;
            width = 0;
            breakAt = lineStart;
            continue;
        }
        const float advance = Kern(i, lineStart, metrics, settings.fontSize) + items_[i].advance;
        if (wrap && i > lineStart && width + advance > maxWidth + 1e-3f && !IsSpace(cp)) {
            const size_t end = breakAt > lineStart ? breakAt : i;
            lines_.push_back({lineStart, end});
            lineStart = end;
            while (lineStart < n && IsSpace(items_[lineStart].cp)) ++lineStart;
            breakAt = lineStart;
            width = 0;
            i = lineStart - 1;  // rescan the carried-over part on the new line
            continue;
        }
        width += advance;
        if (IsSpace(cp)) {
            breakAt = i + 1;
        } else if (i + 1 < n && items_[i + 1].cp != '\n' && CanBreakBetween(cp, items_[i + 1].cp)) {
            breakAt = i + 1;
        }
    }
    lines_.push_back({lineStart, n});
}

void TextGenerator::Generate(const std::vector<RichTextSpan>& spans, TextMetrics& metrics, const TextSettings& settings,
                             const SpriteSet* sprites) {
    // Room for a short label from the first layout on (an empty one included), so a label first
    // filled during play ("+100", a count) lays out without growing these lists.
    constexpr size_t kShortLabel = 16;
    if (items_.capacity() < kShortLabel) items_.reserve(kShortLabel);
    if (glyphs_.capacity() < kShortLabel) glyphs_.reserve(kShortLabel);
    if (lines_.capacity() < 2) lines_.reserve(2);
    const int size = std::max(settings.fontSize, 1);
    const float ascent = metrics.Ascent(size);
    const float descent = metrics.Descent(size);
    const float boxHeight = ascent - descent;
    const float lineHeight = metrics.LineHeight(size) * settings.lineSpacing;
    CollectItems(spans, metrics, size, boxHeight, sprites);
    BreakLines(metrics, settings);

    size_t shown = lines_.size();
    if (settings.verticalOverflow == VerticalWrapMode::Truncate && settings.extents.y > 0) {
        const float h = settings.extents.y;
        const size_t fit = h + 1e-3f < boxHeight || lineHeight <= 0
                               ? 0
                               : 1 + static_cast<size_t>(std::floor((h - boxHeight) / lineHeight + 1e-4f));
        shown = std::min(shown, fit);
    }
    lineCount_ = static_cast<int>(shown);
    height_ = shown > 0 ? boxHeight + static_cast<float>(shown - 1) * lineHeight : 0.0f;
    const float top = -(settings.extents.y - height_) * VerticalFractionFromTop(settings.alignment);
    const float hFraction = HorizontalFraction(settings.alignment);

    glyphs_.clear();
    width_ = 0;
    caret_ = {(settings.extents.x) * hFraction, top - ascent};
    for (size_t l = 0; l < shown; ++l) {
        const Line& line = lines_[l];
        const float lineWidth = LineWidth(line, metrics, size);
        width_ = std::max(width_, lineWidth);
        Vector2 pen((settings.extents.x - lineWidth) * hFraction, top - ascent - static_cast<float>(l) * lineHeight);
        for (size_t i = line.begin; i < line.end; ++i) {
            const Item& it = items_[i];
            pen.x += Kern(i, line.begin, metrics, size);
            TextGlyph g;
            g.cp = it.cp;
            g.pen = pen;
            g.advance = it.advance;
            g.hasColor = it.hasColor;
            g.color = it.color;
            g.sprite = it.sprite;
            g.spriteHeight = it.sprite ? boxHeight : 0.0f;
            glyphs_.push_back(g);
            pen.x += it.advance;
        }
        caret_ = pen;
    }
}

}  // namespace engine
