#pragma once
// Packs glyph bitmaps into texture pages of coverage bytes (Alpha8: white ink) on shelves.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

/// Pages are made as needed and never repacked, so a glyph's place stays valid for the atlas's life.
class GlyphAtlas {
public:
    struct Slot {
        const Texture* texture = nullptr;
        int x = 0, y = 0, width = 0, height = 0;  // texels, y from the bottom
    };

    explicit GlyphAtlas(int pageSize = 1024);

    /// Copies `w × h` coverage bytes (rows top to bottom) into a free spot with a 1-texel gap.
    /// False when the bitmap is larger than a page.
    bool Insert(int w, int h, const uint8_t* coverage, Slot& out);
    int pageSize() const { return pageSize_; }
    /// Makes room for glyphs up to `edge` pixels square, so inserting them later allocates nothing.
    void ReserveScratch(int edge) { scratch_.reserve(static_cast<size_t>(edge) * static_cast<size_t>(edge)); }
    const std::vector<std::shared_ptr<Texture>>& pages() const { return pages_; }

private:
    struct Shelf {
        int y = 0, height = 0, x = 0;
    };
    bool Place(int w, int h, int& x, int& y);
    void AddPage();

    int pageSize_;
    std::vector<std::shared_ptr<Texture>> pages_;
    std::vector<Shelf> shelves_;  // shelves of the last page
    int nextShelfY_ = 0;
    std::vector<uint8_t> scratch_;
};

}  // namespace engine
