// The only translation unit with stb_truetype compiled in (static, so no other copy can clash).
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include "engine/render/TrueTypeFace.h"

#include <limits>

#include "engine/core/Debug.h"

namespace engine {

struct TrueTypeFace::Impl {
    stbtt_fontinfo info{};
};

TrueTypeFace::~TrueTypeFace() = default;

std::unique_ptr<TrueTypeFace> TrueTypeFace::Open(std::vector<uint8_t> bytes, int faceIndex, std::string sourceName) {
    if (bytes.size() < 12 || bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        Debug::LogError("Font '{0}': the file is empty or not a font", sourceName);
        return nullptr;
    }
    int offset = stbtt_GetFontOffsetForIndex(bytes.data(), faceIndex);
    if (offset < 0) {
        Debug::LogError("Font '{0}': there is no face {1} in the file", sourceName, faceIndex);
        return nullptr;
    }
    std::unique_ptr<TrueTypeFace> face(new TrueTypeFace());
    face->impl_ = std::make_unique<Impl>();
    face->bytes_ = std::move(bytes);
    face->sourceName_ = std::move(sourceName);
    if (stbtt_InitFont(&face->impl_->info, face->bytes_.data(), offset) == 0) {
        Debug::LogError("Font '{0}': face {1} cannot be read", face->sourceName_, faceIndex);
        return nullptr;
    }
    stbtt_GetFontVMetrics(&face->impl_->info, &face->ascent_, &face->descent_, &face->lineGap_);
    return face;
}

int TrueTypeFace::GlyphIndex(char32_t cp) const { return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp)); }

float TrueTypeFace::ScaleForEm(float pixels) const { return stbtt_ScaleForMappingEmToPixels(&impl_->info, pixels); }

int TrueTypeFace::AdvanceWidth(int glyph) const {
    int advance = 0, leftBearing = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, glyph, &advance, &leftBearing);
    return advance;
}

int TrueTypeFace::KernAdvance(int leftGlyph, int rightGlyph) const {
    return stbtt_GetGlyphKernAdvance(&impl_->info, leftGlyph, rightGlyph);
}

void TrueTypeFace::PixelBox(int glyph, float scale, int& x0, int& y0, int& x1, int& y1) const {
    stbtt_GetGlyphBitmapBox(&impl_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
}

void TrueTypeFace::Rasterize(int glyph, float scale, uint8_t* out, int w, int h, int stride) const {
    stbtt_MakeGlyphBitmap(&impl_->info, out, w, h, stride, scale, scale, glyph);
}

}  // namespace engine
