#pragma once
// Markup in UI text: <color=name|#hex>…</color> (nestable) and <sprite name="…">.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// One piece of parsed text: a run of characters in one colour, or an inline sprite.
struct RichTextSpan {
    std::string text;
    /// The colour of the innermost open <color> tag; empty for the text's own colour.
    std::optional<Color> color;
    /// Non-empty for a sprite element (then `text` is empty).
    std::string sprite;
    bool operator==(const RichTextSpan&) const = default;
};

/// Anything that is not one of the two tags (or is malformed: a colour that does not parse, a
/// </color> with nothing open) stays in the text as written. A <color> left open runs to the end.
class RichText {
public:
    /// Replaces `out` with the spans of `markup`.
    static void Parse(std::string_view markup, std::vector<RichTextSpan>& out);
    /// The same text with every recognised tag removed (what a plain label shows).
    static std::string StripTags(std::string_view markup);
    /// "red", "#FF8000", "#FF800080", "#F80" (case-insensitive names); empty when not a colour.
    static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace engine
