#include "AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { Sort(); }

void AnimationCurve::Sort() {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

void AnimationCurve::AddKey(const Keyframe& key) {
    keys_.push_back(key);
    Sort();
}

static float WrapTime(float t, float start, float end, WrapMode mode) {
    float len = end - start;
    if (len <= 0) return start;
    switch (mode) {
        case WrapMode::Clamp:
            return std::clamp(t, start, end);
        case WrapMode::Loop: {
            float r = std::fmod(t - start, len);
            if (r < 0) r += len;
            return start + r;
        }
        case WrapMode::PingPong: {
            float r = std::fmod(t - start, 2 * len);
            if (r < 0) r += 2 * len;
            return start + (r > len ? 2 * len - r : r);
        }
    }
    return t;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (keys_.size() == 1) return keys_[0].value;
    const float start = keys_.front().time, end = keys_.back().time;
    if (time < start)
        time = WrapTime(time, start, end, preWrapMode);
    else if (time > end)
        time = WrapTime(time, start, end, postWrapMode);
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    if (it == keys_.begin()) return keys_.front().value;
    if (it == keys_.end()) return keys_.back().value;
    const Keyframe& a = *(it - 1);
    const Keyframe& b = *it;
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    // A key with an infinite tangent is a step.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    float t = (time - a.time) / dt;
    float t2 = t * t, t3 = t2 * t;
    float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    float s = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve({{t0, v0, 0, s}, {t1, v1, s, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

}  // namespace engine
