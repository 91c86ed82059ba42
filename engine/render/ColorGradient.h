#pragma once
// Colour over a 0..1 parameter from sorted keys (a particle's colour over its life).

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class ColorGradient {
public:
    struct Key {
        float time = 0;  // 0..1
        Color color;
    };
    ColorGradient() = default;
    /// Keys in any order; they are sorted by time.
    explicit ColorGradient(std::vector<Key> keys);

    /// Linear between neighbouring keys, the end keys' colours outside them; white without keys.
    Color Evaluate(float t) const;
    const std::vector<Key>& keys() const { return keys_; }

private:
    std::vector<Key> keys_;
};

}  // namespace engine
