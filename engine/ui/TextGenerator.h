#pragma once
// Line breaking and placement of parsed rich text in a rectangle.

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Sprite;
class SpriteSet;
class TextMetrics;

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    /// Multiplies the font's line height.
    float lineSpacing = 1.0f;
    /// Width and height of the rectangle the text is placed in.
    Vector2 extents{0.0f};
};

/// One placed glyph or inline sprite. `pen` is its origin on the baseline, relative to the top-left
/// corner of the rectangle (x right, y up, so baselines are negative).
struct TextGlyph {
    char32_t cp = 0;
    Vector2 pen{0.0f};
    float advance = 0.0f;
    bool hasColor = false;
    Color color;
    /// Inline sprite drawn from the descent up, `spriteHeight` tall; null for characters.
    const Sprite* sprite = nullptr;
    float spriteHeight = 0.0f;
};

/// Lines break at '\n', after spaces and around CJK characters (never before closing punctuation
/// or after opening punctuation); a word longer than the line breaks between characters. Spaces
/// at the end of a line hang past the edge and do not count for alignment. Truncate drops the
/// lines that do not fit in the height entirely.
class TextGenerator {
public:
    /// Lays out `spans`; sprites are looked up in `sprites` (unknown names take no space).
    void Generate(const std::vector<RichTextSpan>& spans, TextMetrics& metrics, const TextSettings& settings,
                  const SpriteSet* sprites);

    const std::vector<TextGlyph>& glyphs() const { return glyphs_; }
    /// Width of the widest shown line and height of the shown lines (ascent to last descent).
    float width() const { return width_; }
    float height() const { return height_; }
    int lineCount() const { return lineCount_; }
    /// Pen position after the last shown glyph (for a caret), same frame as the glyphs.
    Vector2 caret() const { return caret_; }

private:
    struct Item {
        char32_t cp;
        float advance;
        bool hasColor;
        Color color;
        const Sprite* sprite;
    };
    struct Line {
        size_t begin, end;
    };
    void CollectItems(const std::vector<RichTextSpan>& spans, TextMetrics& metrics, int size, float boxHeight,
                      const SpriteSet* sprites);
    void BreakLines(TextMetrics& metrics, const TextSettings& settings);
    float Kern(size_t i, size_t lineBegin, TextMetrics& metrics, int size) const;
    float LineWidth(const Line& line, TextMetrics& metrics, int size) const;

    std::vector<Item> items_;
    std::vector<Line> lines_;
    std::vector<TextGlyph> glyphs_;
    float width_ = 0, height_ = 0;
    int lineCount_ = 0;
    Vector2 caret_{0.0f};
};

}  // namespace engine
