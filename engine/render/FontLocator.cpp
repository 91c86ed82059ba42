#include "engine/render/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Debug.h"

namespace engine {

namespace {

bool SameFamily(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

const char* GetString(FcPattern* pattern, const char* object, int n) {
    FcChar8* value = nullptr;
    return FcPatternGetString(pattern, object, n, &value) == FcResultMatch ? reinterpret_cast<const char*>(value)
                                                                           : nullptr;
}

}  // namespace

std::optional<FontLocation> FontLocator::Find(std::string_view family) {
    if (!FcInit()) {
        Debug::LogError("Fonts: fontconfig does not start; install fontconfig and a CJK font (fonts-wqy-microhei)");
        return std::nullopt;
    }
    std::string name(family);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;

    std::optional<FontLocation> found;
    bool familyMatches = false;
    for (int i = 0; const char* f = GetString(match, FC_FAMILY, i); ++i) familyMatches |= SameFamily(f, family);
    const char* file = GetString(match, FC_FILE, 0);
    int index = 0;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);  // faces of a collection differ (SC is not face 0 of Noto CJK)
    if (familyMatches && file) found = FontLocation{file, index, name};
    FcPatternDestroy(match);
    return found;
}

}  // namespace engine
