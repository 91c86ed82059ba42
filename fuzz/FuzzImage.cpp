// PNG textures and sprites are decoded from the asset folder: any bytes must give an empty image
// (logged) or one whose pixels fill its stated size.

#include <cstdint>
#include <span>

#include "engine/core/Debug.h"
#include "engine/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        engine::Debug::SetConsoleEnabled(false);
        return true;
    }();
    (void)once;
    engine::Image image = engine::Image::Decode(std::span<const uint8_t>(data, size), "fuzz.png");
    if (image.width > 0 && image.pixels.size() < static_cast<size_t>(image.width) * image.height * 4) __builtin_trap();
    return 0;
}
