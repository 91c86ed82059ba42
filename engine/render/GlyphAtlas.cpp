#include "engine/render/GlyphAtlas.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {
constexpr int kGap = 1;  // keeps bilinear sampling from bleeding between neighbours
}

GlyphAtlas::GlyphAtlas(int pageSize) : pageSize_(std::clamp(pageSize, 64, 4096)) {
    // A page of UI text rarely holds more shelves than this; new glyphs then place without allocating.
    shelves_.reserve(256);
}

void GlyphAtlas::AddPage() {
    // One coverage byte per texel, sampled as white ink, so filtering at glyph edges blends towards
    // white, not black; a page starts all clear. The copy is kept: glyphs are added all along.
    auto page = std::make_shared<Texture>("GlyphAtlas" + std::to_string(pages_.size()), pageSize_, pageSize_,
                                          TextureFormat::Alpha8);
    page->SetKeepPixels(true);
    page->SetWrapMode(TextureWrapMode::Clamp);
    pages_.push_back(std::move(page));
    shelves_.clear();
    nextShelfY_ = 0;
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
    for (auto& shelf : shelves_) {
        // A shelf takes glyphs up to its height and not much shorter, so little height is wasted.
        if (h <= shelf.height && h * 4 >= shelf.height * 3 && shelf.x + w + kGap <= pageSize_) {
            x = shelf.x;
            y = shelf.y;
            shelf.x += w + kGap;
            return true;
        }
    }
    if (nextShelfY_ + h + kGap > pageSize_) return false;
    shelves_.push_back({nextShelfY_, h, w + kGap});
    x = 0;
    y = nextShelfY_;
    nextShelfY_ += h + kGap;
    return true;
}

bool GlyphAtlas::Insert(int w, int h, const uint8_t* coverage, Slot& out) {
    if (w <= 0 || h <= 0 || w + kGap > pageSize_ || h + kGap > pageSize_) return false;
    int x = 0, y = 0;
    if (pages_.empty() || !Place(w, h, x, y)) {
        AddPage();
        Place(w, h, x, y);
    }
    // Coverage rows run top to bottom; texture rows bottom to top.
    scratch_.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int row = 0; row < h; ++row)
        std::copy_n(coverage + static_cast<size_t>(h - 1 - row) * static_cast<size_t>(w), w,
                    &scratch_[static_cast<size_t>(row) * static_cast<size_t>(w)]);
    Texture& page = *pages_.back();
    page.WriteRegion(x, y, w, h, scratch_.data());
    out = {&page, x, y, w, h};
    return true;
}

}  // namespace engine
