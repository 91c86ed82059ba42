#include "engine/render/Texture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Debug.h"
#include "engine/render/GpuContext.h"

namespace engine {

Texture::Texture(std::string name, int width, int height, TextureFormat format)
    : name_(std::move(name)),
      width_(std::max(1, width)),
      height_(std::max(1, height)),
      format_(format),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * TexelBytes(), 0) {}

Texture::~Texture() {
    if (glName_ != 0 && GpuContext::IsCurrent() && generation_ == GpuContext::Generation())
        glDeleteTextures(1, &glName_);
}

std::shared_ptr<Texture> Texture::FromImage(const Image& image, std::string name) {
    if (image.empty() ||
        image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
        Debug::LogError("Texture '{0}': the image is empty", name);
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(std::move(name), image.width, image.height);
    texture->CopyRows(image);
    return texture;
}

void Texture::CopyRows(const Image& image) const {
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    const size_t rowBytes = static_cast<size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&pixels_[static_cast<size_t>(y) * rowBytes],
                    &image.pixels[static_cast<size_t>(image.height - 1 - y) * rowBytes], rowBytes);
}

std::shared_ptr<Texture> Texture::LoadPng(const std::string& path) {
    int width = 0, height = 0;
    if (!Image::ReadSize(path, width, height)) return nullptr;
    auto texture = std::make_shared<Texture>(path, 1, 1);
    texture->width_ = width;
    texture->height_ = height;
    texture->pixels_ = {};
    texture->released_ = texture->pending_ = true;
    texture->source_ = path;
    return texture;
}

bool Texture::ReadSource() const {
    if (source_.empty()) return false;
    Image image = Image::Load(source_);
    const bool sameSize = image.width == width_ && image.height == height_ &&
                          image.pixels.size() == static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4;
    if (!image.empty() && !sameSize)
        Debug::LogError("Texture '{0}': the file is now {1}x{2}, not {3}x{4}", name_, image.width, image.height,
                        width_, height_);
    if (image.empty() || !sameSize) {
        source_.clear();  // tried once: a broken file is not read again at every draw
        pending_ = false;
        return false;
    }
    CopyRows(image);
    released_ = pending_ = false;
    fullUpload_ = true;
    return true;
}

bool Texture::EnsurePixels() const { return pending_ ? ReadSource() : !released_; }

std::shared_ptr<Texture> Texture::Solid(const Color& color, std::string name) {
    Image image;
    image.width = image.height = 1;
    image.pixels.resize(4);
    image.SetPixel(0, 0, color);
    auto texture = FromImage(image, std::move(name));
    texture->SetFilterMode(FilterMode::Point);
    return texture;
}

void Texture::SetFilterMode(FilterMode mode) {
    filter_ = mode;
    samplerStale_ = true;
}

void Texture::SetWrapMode(TextureWrapMode mode) {
    wrap_ = mode;
    samplerStale_ = true;
}

void Texture::WriteRegion(int x, int y, int w, int h, const uint8_t* rgba) {
    if (!EnsurePixels() || x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > width_ || y + h > height_) {
        Debug::LogError("Texture '{0}': block {1},{2} {3}x{4} is outside the texture or its pixels were released",
                        name_, x, y, w, h);
        return;
    }
    const size_t texel = TexelBytes();
    for (int row = 0; row < h; ++row)
        std::memcpy(&pixels_[(static_cast<size_t>(y + row) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * texel],
                    rgba + static_cast<size_t>(row) * static_cast<size_t>(w) * texel, static_cast<size_t>(w) * texel);
    if (dirtyX1_ <= dirtyX0_ || dirtyY1_ <= dirtyY0_) {
        dirtyX0_ = x, dirtyY0_ = y, dirtyX1_ = x + w, dirtyY1_ = y + h;
    } else {
        dirtyX0_ = std::min(dirtyX0_, x), dirtyY0_ = std::min(dirtyY0_, y);
        dirtyX1_ = std::max(dirtyX1_, x + w), dirtyY1_ = std::max(dirtyY1_, y + h);
    }
}

void Texture::Fill(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (!EnsurePixels()) {
        Debug::LogError("Texture '{0}': cannot be filled, its pixels were released", name_);
        return;
    }
    if (format_ == TextureFormat::Alpha8) std::fill(pixels_.begin(), pixels_.end(), a);
    for (size_t i = 0; format_ == TextureFormat::Rgba8 && i + 3 < pixels_.size(); i += 4) {
        pixels_[i] = r;
        pixels_[i + 1] = g;
        pixels_[i + 2] = b;
        pixels_[i + 3] = a;
    }
    dirtyX0_ = dirtyY0_ = 0;
    dirtyX1_ = width_;
    dirtyY1_ = height_;
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || !EnsurePixels()) return Color::Clear();
    if (format_ == TextureFormat::Alpha8)
        return {1.0f, 1.0f, 1.0f, pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] / 255.0f};
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::ApplySampler() const {
    GLint minFilter = filter_ == FilterMode::Point      ? GL_NEAREST
                      : filter_ == FilterMode::Bilinear ? GL_LINEAR
                                                        : GL_LINEAR_MIPMAP_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter_ == FilterMode::Point ? GL_NEAREST : GL_LINEAR);
    GLint wrap = wrap_ == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    samplerStale_ = false;
}

void Texture::Upload() const {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool alpha = format_ == TextureFormat::Alpha8;
    const GLenum layout = alpha ? GL_RED : GL_RGBA;
    if (fullUpload_) {
        glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, width_, height_, 0, layout, GL_UNSIGNED_BYTE,
                     pixels_.data());
        if (alpha) {
            // One channel at a time: ES 3.0 has no four-channel swizzle parameter.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
        }
    } else {
        glPixelStorei(GL_UNPACK_ROW_LENGTH, width_);
        const uint8_t* start =
            &pixels_[(static_cast<size_t>(dirtyY0_) * static_cast<size_t>(width_) + static_cast<size_t>(dirtyX0_)) *
                     TexelBytes()];
        glTexSubImage2D(GL_TEXTURE_2D, 0, dirtyX0_, dirtyY0_, dirtyX1_ - dirtyX0_, dirtyY1_ - dirtyY0_, layout,
                        GL_UNSIGNED_BYTE, start);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
    if (filter_ == FilterMode::Trilinear) glGenerateMipmap(GL_TEXTURE_2D);
    fullUpload_ = false;
    dirtyX0_ = dirtyY0_ = dirtyX1_ = dirtyY1_ = 0;
    if (!keepPixels_) {
        pixels_.clear();
        pixels_.shrink_to_fit();
        released_ = true;
    }
}

bool Texture::Bind(int unit) const {
    if (!GpuContext::IsCurrent()) return false;
    if (glName_ != 0 && generation_ != GpuContext::Generation()) {
        glName_ = 0;  // its context is gone
        if (released_ && !ReadSource()) {
            Debug::LogError("Texture '{0}': its pixels were released with an earlier GL context", name_);
            return false;
        }
        fullUpload_ = true;
    }
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    if (glName_ == 0) {
        if (released_ && !(pending_ && ReadSource())) return false;
        glGenTextures(1, &glName_);
        generation_ = GpuContext::Generation();
        fullUpload_ = samplerStale_ = true;
    }
    glBindTexture(GL_TEXTURE_2D, glName_);
    if (fullUpload_ || dirtyX1_ > dirtyX0_) Upload();
    if (samplerStale_) ApplySampler();
    return true;
}

}  // namespace engine
