#pragma once
// A font face with a glyph cache per (code point, pixel size) and a glyph atlas for drawing.
// Measuring needs no GL context: headless UI layout uses the same numbers the renderer draws with.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Rect.h"
#include "engine/render/TrueTypeFace.h"

namespace engine {

/// Shared through std::shared_ptr. Sizes are pixels per em, clamped to 1..512. Main thread only.
class Font : public Asset {
public:
    /// One cached glyph at one size. Quad coordinates are pixels relative to the pen on the
    /// baseline, y up.
    struct Glyph {
        int glyphIndex = 0;
        float advance = 0;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool rasterized = false;
        const Texture* texture = nullptr;  // atlas page; null for blank glyphs (space)
        Rect uv;
    };

    /// Takes the face; `familyName` is what familyName() reports. Usually made by LoadSystem or LoadFile.
    Font(std::unique_ptr<TrueTypeFace> face, std::string familyName);

    /// The first of `families` that fontconfig has and that holds Chinese glyphs; with an empty
    /// list, the usual CJK families of Debian. Logs an error and returns null when none does.
    static std::shared_ptr<Font> LoadSystem(std::span<const std::string_view> families = {});
    /// A font file of the game's assets (face `faceIndex` of a collection).
    static std::shared_ptr<Font> LoadFile(const std::string& path, int faceIndex = 0);
    /// The UI's font: loaded through LoadSystem on first use, then shared. Null when none is installed.
    static std::shared_ptr<Font> Default();

    const std::string& familyName() const { return familyName_; }
    /// True when the face has a real glyph (not the missing-glyph box) for `cp`.
    bool HasGlyph(char32_t cp) const { return face_->GlyphIndex(cp) != 0; }

    /// Metrics only; cached after the first call.
    const Glyph& GetGlyph(char32_t cp, int sizePx);
    /// Metrics plus the bitmap in the atlas (rasterised on first use). Needs no GL context either.
    const Glyph& GetRenderGlyph(char32_t cp, int sizePx);
    /// Extra advance between two glyphs in pixels (usually 0 or negative).
    float Kerning(const Glyph& left, const Glyph& right, int sizePx) const;

    /// Pixels from the baseline to the top of the tallest glyphs.
    float Ascent(int sizePx) const;
    /// Negative: how far glyphs reach below the baseline.
    float Descent(int sizePx) const;
    /// Baseline-to-baseline distance.
    float LineHeight(int sizePx) const;
    /// Width of the widest line ('\n' breaks lines) and the height of all lines, in pixels.
    Vector2 MeasureText(std::string_view utf8, int sizePx);
    /// Advance of one line (stops at '\n').
    float MeasureLine(std::string_view utf8, int sizePx);

    /// The pages rasterised glyphs live in.
    GlyphAtlas& atlas() { return atlas_; }
    /// Entries in the (code point, size) cache.
    size_t cachedGlyphCount() const { return glyphCount_; }
    /// The size actually used for a requested size (1..512).
    static int ClampSize(int sizePx);

private:
    Glyph& Lookup(char32_t cp, int sizePx);
    Glyph& Insert(uint64_t key, const Glyph& glyph);
    void GrowIndex();
    void Rasterize(Glyph& glyph, int sizePx);

    std::unique_ptr<TrueTypeFace> face_;
    std::string familyName_;
    // Text changes while the game runs (scores, tips), so glyphs first seen mid-game must not cost
    // an allocation each. Glyphs live in fixed blocks (callers keep references across lookups, so
    // they never move) and are found through an open-addressed index of keys (size << 32 | code
    // point, never 0); both grow only when a block or half the index is full.
    std::vector<std::unique_ptr<Glyph[]>> glyphBlocks_;
    size_t glyphCount_ = 0;
    std::vector<uint64_t> indexKeys_;
    std::vector<Glyph*> indexGlyphs_;
    GlyphAtlas atlas_;
    std::vector<uint8_t> coverage_;
};

}  // namespace engine
