#pragma once
// One face of a TrueType/OpenType file (or collection): glyph lookup, metrics, kerning, rasterising.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Metrics are in font units unless a method says pixels. Holds the file's bytes (or its read-only
/// mapping) for its lifetime.
/// The parser trusts the file's tables, so faces come only from installed system fonts or the
/// game's own assets, never from downloads.
class TrueTypeFace {
public:
    ~TrueTypeFace();
    TrueTypeFace(const TrueTypeFace&) = delete;
    TrueTypeFace& operator=(const TrueTypeFace&) = delete;

    /// Null (after logging with `sourceName`) when the bytes are not a font or have no face `faceIndex`.
    static std::unique_ptr<TrueTypeFace> Open(std::vector<uint8_t> bytes, int faceIndex, std::string sourceName);
    /// The face of a font file, mapped read-only rather than read: a Chinese font is several MB, of
    /// which the text drawn touches a small part, and mapped pages the system can drop and read again.
    /// Reads the file where mapping is not available. Null (after logging) as Open.
    static std::unique_ptr<TrueTypeFace> OpenFile(const std::string& path, int faceIndex);

    /// 0 when the face has no glyph for `cp` (it would draw the missing-glyph box).
    int GlyphIndex(char32_t cp) const;
    /// Pixels per font unit for an em of `pixels`.
    float ScaleForEm(float pixels) const;
    int ascent() const { return ascent_; }
    int descent() const { return descent_; }  // negative: below the baseline
    int lineGap() const { return lineGap_; }
    int AdvanceWidth(int glyph) const;
    int KernAdvance(int leftGlyph, int rightGlyph) const;
    /// The glyph's ink box in pixels at `scale`, y growing downwards from the baseline (stb's layout).
    void PixelBox(int glyph, float scale, int& x0, int& y0, int& x1, int& y1) const;
    /// Writes 8-bit coverage of the glyph into `out` (w × h, rows top to bottom, `stride` bytes apart).
    void Rasterize(int glyph, float scale, uint8_t* out, int w, int h, int stride) const;
    const std::string& sourceName() const { return sourceName_; }

private:
    TrueTypeFace() = default;
    static std::unique_ptr<TrueTypeFace> Init(std::unique_ptr<TrueTypeFace> face, int faceIndex);
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::vector<uint8_t> bytes_;  // owned bytes, or
    void* mapping_ = nullptr;     // the file's mapping
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
    std::string sourceName_;
    int ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

}  // namespace engine
