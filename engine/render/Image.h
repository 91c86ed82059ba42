#pragma once
// RGBA8 pixels in memory, rows top to bottom (as image files store them), with PNG read and write.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// A plain pixel buffer; no GPU state. Row 0 is the top of the picture.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes, RGBA

    bool empty() const { return width <= 0 || height <= 0; }
    /// Colour at (x, y) with y counted from the top; clear black outside the image.
    Color GetPixel(int x, int y) const;
    /// Writes (x, y) with y from the top; ignored outside the image.
    void SetPixel(int x, int y, const Color& c);

    /// Decodes PNG (or any format stb_image reads) bytes to RGBA; empty image and a logged error
    /// naming `sourceName` on bad data.
    static Image Decode(std::span<const uint8_t> bytes, const std::string& sourceName);
    /// Reads and decodes a file; empty image (after logging) when missing or unreadable.
    static Image Load(const std::string& path);
    /// The picture's size from the file's header alone (nothing decoded); false (after logging)
    /// when the file is missing or not an image.
    static bool ReadSize(const std::string& path, int& width, int& height);
    /// Writes a PNG; false (after logging) when the image is empty or the file cannot be written.
    bool WritePng(const std::string& path) const;
};

}  // namespace engine
