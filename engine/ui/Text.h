#pragma once
// A text label: UTF-8 with rich-text markup, wrapped and aligned in its rectangle.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RichText.h"
#include "engine/ui/SpriteSet.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/TextMetrics.h"

namespace engine {

class Font;

template <>
struct EnumNames<HorizontalWrapMode> {
    static std::span<const std::pair<HorizontalWrapMode, const char*>> Get() {
        static const std::pair<HorizontalWrapMode, const char*> n[] = {{HorizontalWrapMode::Wrap, "Wrap"},
                                                                       {HorizontalWrapMode::Overflow, "Overflow"}};
        return n;
    }
};
template <>
struct EnumNames<VerticalWrapMode> {
    static std::span<const std::pair<VerticalWrapMode, const char*>> Get() {
        static const std::pair<VerticalWrapMode, const char*> n[] = {{VerticalWrapMode::Truncate, "Truncate"},
                                                                     {VerticalWrapMode::Overflow, "Overflow"}};
        return n;
    }
};

/// Laid out in canvas units at `fontSize` and drawn with glyphs rasterised at the size they have on
/// screen. The layout is cached until the text, a setting or the rectangle's size changes. Its
/// preferred layout size is the unwrapped width and the wrapped height at the current width.
class Text : public Graphic, public ILayoutElement {
public:
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    /// Off: markup is shown as written.
    bool supportRichText = true;
    /// For <sprite name="...">; null uses SpriteSet::Default().
    std::shared_ptr<SpriteSet> spriteSet;

    Text() { color = {0.196f, 0.196f, 0.196f, 1.0f}; }

    const std::string& text() const { return text_; }
    void SetText(std::string_view value);
    /// Room for texts of up to `bytes` bytes, so a label that changes during play (a countdown, a
    /// count) takes its longest value without touching the heap.
    void ReserveText(size_t bytes);
    /// Null: the UI's default font.
    void SetFont(std::shared_ptr<Font> font);
    const std::shared_ptr<Font>& font() const { return font_; }
    /// The measurements this text is laid out with.
    TextMetrics& Metrics();

    /// The layout at the current rectangle (glyph pens relative to the rectangle's top-left corner).
    const TextGenerator& Layout();
    float preferredWidth();
    float preferredHeight();
    /// A caret after the last character (input fields).
    void SetCaretVisible(bool visible) { caretVisible_ = visible; }

    void Draw(UiDrawContext& context) override;
    float MinSize(int) const override { return 0.0f; }
    float PreferredSize(int axis) const override;

    static void Describe(Fields<Text>& f);

private:
    struct CacheKey {
        int fontSize;
        TextAnchor alignment;
        HorizontalWrapMode horizontalOverflow;
        VerticalWrapMode verticalOverflow;
        float lineSpacing;
        Vector2 extents;
        const TextMetrics* metrics;
        const SpriteSet* sprites;
        uint64_t parse;
        bool operator==(const CacheKey&) const = default;
    };
    const SpriteSet* Sprites() const;
    void Reparse();
    const TextGenerator& Generate(TextGenerator& gen, CacheKey& key, bool& valid, TextSettings settings);
    void DrawGlyphs(UiDrawContext& context, const TextGenerator& layout);

    std::string text_;
    std::shared_ptr<Font> font_;
    std::unique_ptr<FontTextMetrics> fontMetrics_;
    std::string parsedText_;
    bool parsedRich_ = false;
    bool parsed_ = false;
    uint64_t parseVersion_ = 0;
    std::vector<RichTextSpan> spans_;
    TextGenerator layout_, preferred_, wrappedHeight_;
    CacheKey layoutKey_{}, preferredKey_{}, heightKey_{};
    bool layoutValid_ = false, preferredValid_ = false, heightValid_ = false;
    bool caretVisible_ = false;
};

}  // namespace engine
