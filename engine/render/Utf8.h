#pragma once
// UTF-8 decoding for text layout. Malformed input never stops a run: each bad byte reads as U+FFFD.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;
    /// Decodes the code point starting at `pos` and moves `pos` past it. Overlong forms, surrogates,
    /// values above U+10FFFF and cut sequences give U+FFFD and advance one byte. `pos` must be < size.
    static char32_t Next(std::string_view text, size_t& pos);
    /// Number of code points (bad bytes count one each).
    static size_t CountCodePoints(std::string_view text);
    /// Appends the UTF-8 form of `cp` (U+FFFD for values that are not scalar values).
    static void Append(std::string& out, char32_t cp);
};

}  // namespace engine
