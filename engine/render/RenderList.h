#pragma once
// What the 3D part of a frame draws: meshes, particle systems and world text. Refilled every frame.

#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {

/// Clear() keeps capacity, so a steady scene refills without allocating.
class RenderList {
public:
    void Clear() {
        items_.clear();
        particles_.clear();
        texts_.clear();
    }
    void Add(const DrawItem& item) { items_.push_back(item); }
    void Add(const ParticleDraw& particles) { particles_.push_back(particles); }
    void Add(const WorldTextDraw& text) { texts_.push_back(text); }

    const std::vector<DrawItem>& items() const { return items_; }
    const std::vector<ParticleDraw>& particles() const { return particles_; }
    const std::vector<WorldTextDraw>& texts() const { return texts_; }

private:
    std::vector<DrawItem> items_;
    std::vector<ParticleDraw> particles_;
    std::vector<WorldTextDraw> texts_;
};

}  // namespace engine
