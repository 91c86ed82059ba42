#pragma once
// Finds installed font files by family name through fontconfig.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Where a family lives: the file and the face within it (collections hold several faces).
struct FontLocation {
    std::string file;
    int faceIndex = 0;
    std::string family;
};

class FontLocator {
public:
    /// The installed face of `family`. fontconfig answers an unknown family with some other font
    /// (which may have no Chinese glyphs at all), so a match whose families do not include the one
    /// asked for is refused: nullopt.
    static std::optional<FontLocation> Find(std::string_view family);
};

}  // namespace engine
