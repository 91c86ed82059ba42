#pragma once
// A 2D texture (RGBA8, or one coverage byte per texel for white ink): pixels in memory until the
// first draw uploads them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/render/Image.h"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };
/// Rgba8: four bytes per texel. Alpha8: one byte per texel, sampled as white with that alpha (glyph
/// pages: a quarter of the memory on both sides of the upload).
enum class TextureFormat { Rgba8, Alpha8 };

/// Pixel rows are stored bottom to top, so uv (0, 0) is the bottom-left of the picture.
/// Shared through std::shared_ptr (resource caches and materials hold it).
class Texture : public Asset {
public:
    /// An all-clear texture of the given size (an atlas page, a render result).
    Texture(std::string name, int width, int height, TextureFormat format = TextureFormat::Rgba8);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// From a decoded image (rows top to bottom); null (after logging) for an empty image.
    static std::shared_ptr<Texture> FromImage(const Image& image, std::string name);
    /// A texture of a PNG file; null (after logging) when the file is missing or its header is not an
    /// image's. The pixels are decoded when first needed (the first draw, or a pixel read or write),
    /// so a texture never drawn costs no pixel memory; a file that then fails to decode logs and draws
    /// as white. The texture remembers its file, so pixels released after the upload are read again
    /// when a new GL context needs them.
    static std::shared_ptr<Texture> LoadPng(const std::string& path);
    /// A 1 × 1 texture of one colour (default white for untextured materials).
    static std::shared_ptr<Texture> Solid(const Color& color, std::string name);

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    /// Sampling settings; a change applies at the next bind.
    FilterMode filterMode() const { return filter_; }
    void SetFilterMode(FilterMode mode);
    TextureWrapMode wrapMode() const { return wrap_; }
    void SetWrapMode(TextureWrapMode mode);
    /// Keeps the CPU copy after upload (atlases that grow, textures read back by game code). Without
    /// it the pixels are released once uploaded; a texture loaded from a file reads them again after
    /// a context loss, any other one then stays unbound (after logging).
    void SetKeepPixels(bool keep) { keepPixels_ = keep; }

    /// Overwrites a block of pixels (rows bottom to top, `w * h * 4` bytes, or `w * h` alpha bytes
    /// for Alpha8); the GPU copy follows at
    /// the next bind. Ignored (after logging) when the block leaves the texture or the pixels were released.
    void WriteRegion(int x, int y, int w, int h, const uint8_t* rgba);
    /// Sets every pixel to one RGBA value (Alpha8 keeps `a`; uploaded on the next Bind, like WriteRegion).
    void Fill(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    /// Colour at (x, y), y from the bottom; clear black when out of range or released.
    Color GetPixel(int x, int y) const;

    /// Renderer side: uploads pending pixels (needs a current context) and binds to `unit`.
    /// Returns false when no GPU texture could be made.
    bool Bind(int unit) const;
    /// Renderer side: the GL name after a successful Bind, else 0.
    uint32_t glName() const { return glName_; }

private:
    void Upload() const;
    void ApplySampler() const;
    /// Pixels from `image` (rows top to bottom) into pixels_ (bottom to top); sizes must match.
    void CopyRows(const Image& image) const;
    /// Reads the pixels (not decoded yet, or released) from the source file; false (after logging)
    /// when it cannot, and the file is not tried again.
    bool ReadSource() const;
    /// Pixels decoded if they are only pending; false when there are none to touch.
    bool EnsurePixels() const;

    size_t TexelBytes() const { return format_ == TextureFormat::Alpha8 ? 1 : 4; }

    std::string name_;
    int width_ = 0, height_ = 0;
    TextureFormat format_ = TextureFormat::Rgba8;
    FilterMode filter_ = FilterMode::Bilinear;
    TextureWrapMode wrap_ = TextureWrapMode::Repeat;
    bool keepPixels_ = false;
    mutable std::vector<uint8_t> pixels_;
    // Pending upload: whole texture, or the union of written blocks.
    mutable bool fullUpload_ = true;
    mutable int dirtyX0_ = 0, dirtyY0_ = 0, dirtyX1_ = 0, dirtyY1_ = 0;
    mutable bool samplerStale_ = true;
    mutable uint32_t glName_ = 0;
    mutable uint32_t generation_ = 0;
    mutable bool released_ = false;  // no pixels in memory (released after upload, or not decoded yet)
    mutable bool pending_ = false;   // not decoded yet
    mutable std::string source_;     // the file the pixels come from, if any
};

}  // namespace engine
