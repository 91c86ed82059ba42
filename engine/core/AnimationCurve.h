#pragma once
// Curves with Hermite keys, shared by panel animations, the camera and the course.

#include <vector>

namespace engine {

enum class WrapMode { Clamp, Loop, PingPong };

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

/// Evaluates cubic Hermite segments between keys (sorted by time). Outside the key range the wrap
/// modes apply: Clamp holds the end value, Loop repeats, PingPong mirrors. No keys evaluates to 0.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    float Evaluate(float time) const;
    void AddKey(const Keyframe& key);
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }

    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

    /// A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// Zero tangents at both ends: slow in, slow out.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

private:
    void Sort();
    std::vector<Keyframe> keys_;
};

}  // namespace engine
