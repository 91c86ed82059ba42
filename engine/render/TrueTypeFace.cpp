// The only translation unit with stb_truetype compiled in (static, so no other copy can clash).
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include "engine/render/TrueTypeFace.h"

#include <fstream>
#include <iterator>
#include <limits>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#define ENGINE_FONT_MMAP 1
#endif

#include "engine/core/Debug.h"

namespace engine {

struct TrueTypeFace::Impl {
    stbtt_fontinfo info{};
};

TrueTypeFace::~TrueTypeFace() {
#ifdef ENGINE_FONT_MMAP
    if (mapping_) munmap(mapping_, size_);
#endif
}

std::unique_ptr<TrueTypeFace> TrueTypeFace::Open(std::vector<uint8_t> bytes, int faceIndex, std::string sourceName) {
    std::unique_ptr<TrueTypeFace> face(new TrueTypeFace());
    face->bytes_ = std::move(bytes);
    face->data_ = face->bytes_.data();
    face->size_ = face->bytes_.size();
    face->sourceName_ = std::move(sourceName);
    return Init(std::move(face), faceIndex);
}

std::unique_ptr<TrueTypeFace> TrueTypeFace::OpenFile(const std::string& path, int faceIndex) {
#ifdef ENGINE_FONT_MMAP
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Debug::LogError("Font '{0}': the file cannot be read", path);
        return nullptr;
    }
    struct stat info{};
    void* mapping = MAP_FAILED;
    if (fstat(fd, &info) == 0 && info.st_size > 0)
        mapping = mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);  // the mapping stays valid without the descriptor
    if (mapping == MAP_FAILED) {
        Debug::LogError("Font '{0}': the file is empty or cannot be mapped", path);
        return nullptr;
    }
    std::unique_ptr<TrueTypeFace> face(new TrueTypeFace());
    face->mapping_ = mapping;
    face->data_ = static_cast<const uint8_t*>(mapping);
    face->size_ = static_cast<size_t>(info.st_size);
    face->sourceName_ = path;
    return Init(std::move(face), faceIndex);
#else
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Debug::LogError("Font '{0}': the file cannot be read", path);
        return nullptr;
    }
    return Open({std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()}, faceIndex, path);
#endif
}

std::unique_ptr<TrueTypeFace> TrueTypeFace::Init(std::unique_ptr<TrueTypeFace> face, int faceIndex) {
    if (face->size_ < 12 || face->size_ > static_cast<size_t>(std::numeric_limits<int>::max())) {
        Debug::LogError("Font '{0}': the file is empty or not a font", face->sourceName_);
        return nullptr;
    }
    int offset = stbtt_GetFontOffsetForIndex(face->data_, faceIndex);
    if (offset < 0) {
        Debug::LogError("Font '{0}': there is no face {1} in the file", face->sourceName_, faceIndex);
        return nullptr;
    }
    face->impl_ = std::make_unique<Impl>();
    if (stbtt_InitFont(&face->impl_->info, face->data_, offset) == 0) {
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
