// The only translation unit with stb_image and stb_image_write compiled in. Both are static here so
// no other library's copy of stb can clash with them at link time.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_FAILURE_USERMSG
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/render/Image.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/core/Debug.h"

namespace engine {

namespace {

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

Color Image::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

Image Image::Decode(std::span<const uint8_t> bytes, const std::string& sourceName) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        Debug::LogError("Image '{0}': no data to decode", sourceName);
        return {};
    }
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        Debug::LogError("Image '{0}': cannot decode ({1})", sourceName, stbi_failure_reason());
        return {};
    }
    Image image;
    image.width = w;
    image.height = h;
    image.pixels.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    return image;
}

Image Image::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Debug::LogError("Image '{0}': the file cannot be opened", path);
        return {};
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return Decode(bytes, path);
}

bool Image::ReadSize(const std::string& path, int& width, int& height) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        Debug::LogError("Image '{0}': the file cannot be opened", path);
        return false;
    }
    int channels = 0;
    const bool ok = stbi_info_from_file(file, &width, &height, &channels) != 0 && width > 0 && height > 0;
    std::fclose(file);
    if (!ok) Debug::LogError("Image '{0}': cannot decode ({1})", path, stbi_failure_reason());
    return ok;
}

bool Image::WritePng(const std::string& path) const {
    if (empty() || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Debug::LogError("Image: nothing to write to '{0}'", path);
        return false;
    }
    if (stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) == 0) {
        Debug::LogError("Image: cannot write '{0}' (check the folder exists and is writable)", path);
        return false;
    }
    return true;
}

}  // namespace engine
