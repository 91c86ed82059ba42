#include "engine/render/Font.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/render/FontLocator.h"
#include "engine/render/Utf8.h"

namespace engine {

namespace {

constexpr std::string_view kDefaultFamilies[] = {"WenQuanYi Micro Hei", "Noto Sans CJK SC", "Source Han Sans SC",
                                                 "Droid Sans Fallback"};
// '中' and '文': if a face maps neither, Chinese would draw as empty boxes.
constexpr char32_t kChineseProbe[] = {0x4E2D, 0x6587};

bool HasChinese(const Font& font) {
    return std::all_of(std::begin(kChineseProbe), std::end(kChineseProbe),
                       [&](char32_t cp) { return font.HasGlyph(cp); });
}

constexpr size_t kGlyphBlock = 512;
constexpr size_t kInitialIndex = 2048;
// Bitmaps up to this edge are rasterised into buffers made up front; larger glyphs grow them once.
constexpr size_t kReservedGlyphEdge = 128;

size_t HashKey(uint64_t key) { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 20); }

}  // namespace

Font::Font(std::unique_ptr<TrueTypeFace> face, std::string familyName)
    : face_(std::move(face)), familyName_(std::move(familyName)) {
    GrowIndex();
    glyphBlocks_.push_back(std::make_unique<Glyph[]>(kGlyphBlock));
    coverage_.reserve(kReservedGlyphEdge * kReservedGlyphEdge);
    atlas_.ReserveScratch(static_cast<int>(kReservedGlyphEdge));
}

std::shared_ptr<Font> Font::LoadFile(const std::string& path, int faceIndex) {
    auto face = TrueTypeFace::OpenFile(path, faceIndex);
    if (!face) return nullptr;
    return std::make_shared<Font>(std::move(face), path);
}

std::shared_ptr<Font> Font::LoadSystem(std::span<const std::string_view> families) {
    if (families.empty()) families = kDefaultFamilies;
    for (std::string_view family : families) {
        auto location = FontLocator::Find(family);
        if (!location) continue;
        auto font = LoadFile(location->file, location->faceIndex);
        if (!font) continue;
        if (!HasChinese(*font)) {
            Debug::LogError("Font '{0}' ({1}) has no Chinese glyphs; trying the next family", family, location->file);
            continue;
        }
        font->familyName_ = location->family;
        return font;
    }
    Debug::LogError("Fonts: no installed font can draw Chinese; install fonts-wqy-microhei");
    return nullptr;
}

std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> font;
    static bool tried = false;
    if (!tried) {
        tried = true;
        font = LoadSystem();
    }
    return font;
}

int Font::ClampSize(int sizePx) { return std::clamp(sizePx, 1, 512); }

Font::Glyph& Font::Lookup(char32_t cp, int sizePx) {
    sizePx = ClampSize(sizePx);
    const uint64_t key = (static_cast<uint64_t>(sizePx) << 32) | static_cast<uint64_t>(cp);
    const size_t mask = indexKeys_.size() - 1;
    for (size_t i = HashKey(key) & mask;; i = (i + 1) & mask) {
        if (indexKeys_[i] == key) return *indexGlyphs_[i];
        if (indexKeys_[i] == 0) break;
    }
    Glyph g;
    g.glyphIndex = face_->GlyphIndex(cp);
    float scale = face_->ScaleForEm(static_cast<float>(sizePx));
    g.advance = static_cast<float>(face_->AdvanceWidth(g.glyphIndex)) * scale;
    int bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
    face_->PixelBox(g.glyphIndex, scale, bx0, by0, bx1, by1);
    // stb's box has y down from the baseline; the quad has y up.
    g.x0 = static_cast<float>(bx0);
    g.x1 = static_cast<float>(bx1);
    g.y0 = static_cast<float>(-by1);
    g.y1 = static_cast<float>(-by0);
    return Insert(key, g);
}

Font::Glyph& Font::Insert(uint64_t key, const Glyph& glyph) {
    if ((glyphCount_ + 1) * 2 > indexKeys_.size()) GrowIndex();
    if (glyphCount_ == glyphBlocks_.size() * kGlyphBlock)
        glyphBlocks_.push_back(std::make_unique<Glyph[]>(kGlyphBlock));
    Glyph& stored = glyphBlocks_.back()[glyphCount_ % kGlyphBlock];
    stored = glyph;
    ++glyphCount_;
    const size_t mask = indexKeys_.size() - 1;
    size_t i = HashKey(key) & mask;
    while (indexKeys_[i] != 0) i = (i + 1) & mask;
    indexKeys_[i] = key;
    indexGlyphs_[i] = &stored;
    return stored;
}

void Font::GrowIndex() {
    std::vector<uint64_t> keys(std::max<size_t>(kInitialIndex, indexKeys_.size() * 2), 0);
    std::vector<Glyph*> glyphs(keys.size(), nullptr);
    const size_t mask = keys.size() - 1;
    for (size_t j = 0; j < indexKeys_.size(); ++j) {
        if (indexKeys_[j] == 0) continue;
        size_t i = HashKey(indexKeys_[j]) & mask;
        while (keys[i] != 0) i = (i + 1) & mask;
        keys[i] = indexKeys_[j];
        glyphs[i] = indexGlyphs_[j];
    }
    indexKeys_.swap(keys);
    indexGlyphs_.swap(glyphs);
}

const Font::Glyph& Font::GetGlyph(char32_t cp, int sizePx) { return Lookup(cp, sizePx); }

const Font::Glyph& Font::GetRenderGlyph(char32_t cp, int sizePx) {
    Glyph& g = Lookup(cp, sizePx);
    if (!g.rasterized) Rasterize(g, ClampSize(sizePx));
    return g;
}

void Font::Rasterize(Glyph& g, int sizePx) {
    g.rasterized = true;
    const int w = static_cast<int>(g.x1 - g.x0), h = static_cast<int>(g.y1 - g.y0);
    if (w <= 0 || h <= 0) return;  // blank glyph: advance only
    coverage_.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    face_->Rasterize(g.glyphIndex, face_->ScaleForEm(static_cast<float>(sizePx)), coverage_.data(), w, h, w);
    GlyphAtlas::Slot slot;
    if (!atlas_.Insert(w, h, coverage_.data(), slot)) {
        Debug::LogWarning("Font '{0}': a glyph of {1} px does not fit the atlas; drawn blank", familyName_, sizePx);
        return;
    }
    const auto page = static_cast<float>(atlas_.pageSize());
    g.texture = slot.texture;
    g.uv = {static_cast<float>(slot.x) / page, static_cast<float>(slot.y) / page, static_cast<float>(w) / page,
            static_cast<float>(h) / page};
}

float Font::Kerning(const Glyph& left, const Glyph& right, int sizePx) const {
    if (left.glyphIndex == 0 || right.glyphIndex == 0) return 0.0f;
    return static_cast<float>(face_->KernAdvance(left.glyphIndex, right.glyphIndex)) *
           face_->ScaleForEm(static_cast<float>(ClampSize(sizePx)));
}

float Font::Ascent(int sizePx) const {
    return static_cast<float>(face_->ascent()) * face_->ScaleForEm(static_cast<float>(ClampSize(sizePx)));
}

float Font::Descent(int sizePx) const {
    return static_cast<float>(face_->descent()) * face_->ScaleForEm(static_cast<float>(ClampSize(sizePx)));
}

float Font::LineHeight(int sizePx) const {
    return static_cast<float>(face_->ascent() - face_->descent() + face_->lineGap()) *
           face_->ScaleForEm(static_cast<float>(ClampSize(sizePx)));
}

float Font::MeasureLine(std::string_view utf8, int sizePx) {
    float width = 0.0f;
    const Glyph* previous = nullptr;
    for (size_t pos = 0; pos < utf8.size();) {
        char32_t cp = Utf8::Next(utf8, pos);
        if (cp == '\n') break;
        const Glyph& g = Lookup(cp, sizePx);
        if (previous) width += Kerning(*previous, g, sizePx);
        width += g.advance;
        previous = &g;
    }
    return width;
}

Vector2 Font::MeasureText(std::string_view utf8, int sizePx) {
    float widest = 0.0f;
    int lines = 1;
    size_t start = 0;
    while (true) {
        size_t end = utf8.find('\n', start);
        widest = std::max(widest, MeasureLine(utf8.substr(start, end == std::string_view::npos ? std::string_view::npos
                                                                                               : end - start),
                                              sizePx));
        if (end == std::string_view::npos) break;
        ++lines;
        start = end + 1;
    }
    return {widest, static_cast<float>(lines) * LineHeight(sizePx)};
}

}  // namespace engine
