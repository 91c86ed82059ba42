#include "engine/render/ColorGradient.h"

#include <algorithm>

namespace engine {

ColorGradient::ColorGradient(std::vector<Key> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

Color ColorGradient::Evaluate(float t) const {
    if (keys_.empty()) return Color::White();
    if (t <= keys_.front().time) return keys_.front().color;
    if (t >= keys_.back().time) return keys_.back().color;
    for (size_t i = 1; i < keys_.size(); ++i) {
        if (t <= keys_[i].time) {
            const Key& a = keys_[i - 1];
            const Key& b = keys_[i];
            float span = b.time - a.time;
            return Color::Lerp(a.color, b.color, span > 0 ? (t - a.time) / span : 1.0f);
        }
    }
    return keys_.back().color;
}

}  // namespace engine
