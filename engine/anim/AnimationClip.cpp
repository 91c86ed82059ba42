#include "AnimationClip.h"

#include <algorithm>
#include <array>

#include "engine/core/Debug.h"

namespace engine {
namespace {

constexpr std::array<std::pair<ClipProperty, const char*>, 10> kPropertyNames = {{
    {ClipProperty::PositionX, "localPosition.x"},
    {ClipProperty::PositionY, "localPosition.y"},
    {ClipProperty::PositionZ, "localPosition.z"},
    {ClipProperty::EulerX, "localEulerAngles.x"},
    {ClipProperty::EulerY, "localEulerAngles.y"},
    {ClipProperty::EulerZ, "localEulerAngles.z"},
    {ClipProperty::RotationX, "localRotation.x"},
    {ClipProperty::RotationY, "localRotation.y"},
    {ClipProperty::RotationZ, "localRotation.z"},
    {ClipProperty::RotationW, "localRotation.w"},
}};

ClipTrack& TrackFor(std::vector<ClipTrack>& tracks, const std::string& path) {
    for (ClipTrack& t : tracks)
        if (t.path == path) return t;
    tracks.push_back({});
    tracks.back().path = path;
    return tracks.back();
}

}  // namespace

std::span<const std::pair<ClipProperty, const char*>> EnumNames<ClipProperty>::Get() { return kPropertyNames; }

const char* ClipPropertyName(ClipProperty property) {
    for (const auto& [value, name] : kPropertyNames)
        if (value == property) return name;
    return "?";
}

float AnimationClip::length() const {
    if (length_ > 0) return length_;
    float last = 0;
    for (const ClipCurve& c : curves_)
        if (!c.curve.keys().empty()) last = std::max(last, c.curve.keys().back().time);
    return last;
}

std::string AnimationClip::clipName() const {
    if (!name_.empty()) return name_;
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void AnimationClip::AddCurve(std::string curvePath, ClipProperty property, AnimationCurve curve) {
    curves_.push_back({std::move(curvePath), property, std::move(curve)});
    tracksBuilt_ = false;
}

const std::vector<ClipTrack>& AnimationClip::tracks() const {
    if (!tracksBuilt_) BuildTracks();
    return tracks_;
}

void AnimationClip::BuildTracks() const {
    tracks_.clear();
    for (size_t i = 0; i < curves_.size(); ++i) {
        const ClipCurve& c = curves_[i];
        ClipTrack& t = TrackFor(tracks_, c.path);
        const int index = static_cast<int>(i);
        const int p = static_cast<int>(c.property);
        if (p <= static_cast<int>(ClipProperty::PositionZ)) {
            t.position[p] = index;
            t.hasPosition = true;
        } else if (p <= static_cast<int>(ClipProperty::EulerZ)) {
            t.euler[p - static_cast<int>(ClipProperty::EulerX)] = index;
            t.hasRotation = true;
        } else {
            t.quaternion[p - static_cast<int>(ClipProperty::RotationX)] = index;
            t.hasRotation = true;
            t.usesQuaternion = true;
        }
    }
    for (const ClipTrack& t : tracks_) {
        const bool euler = t.euler[0] >= 0 || t.euler[1] >= 0 || t.euler[2] >= 0;
        if (euler && t.usesQuaternion)
            Debug::LogWarning(
                "clip \"{0}\" keys \"{1}\" with both Euler and quaternion curves; the quaternion curves are used",
                clipName(), t.path);
    }
    tracksBuilt_ = true;
}

bool AnimationClip::SamplePosition(const ClipTrack& track, float time, Vector3& position) const {
    if (!track.hasPosition) return false;
    for (int i = 0; i < 3; ++i)
        if (track.position[i] >= 0) position[i] = curves_[static_cast<size_t>(track.position[i])].curve.Evaluate(time);
    return true;
}

bool AnimationClip::SampleRotation(const ClipTrack& track, float time, const Vector3& baseEuler,
                                   Quaternion& rotation) const {
    if (!track.hasRotation) return false;
    if (track.usesQuaternion) {
        Quaternion q = rotation;
        float* parts[4] = {&q.x, &q.y, &q.z, &q.w};
        for (int i = 0; i < 4; ++i)
            if (track.quaternion[i] >= 0)
                *parts[i] = curves_[static_cast<size_t>(track.quaternion[i])].curve.Evaluate(time);
        const float len = glm::length(q);
        // Keys that cancel out would give no rotation at all; keep the base rather than divide by zero.
        if (len > 1e-6f) rotation = q / len;
        return true;
    }
    Vector3 e = baseEuler;
    for (int i = 0; i < 3; ++i)
        if (track.euler[i] >= 0) e[i] = curves_[static_cast<size_t>(track.euler[i])].curve.Evaluate(time);
    rotation = Quat::Euler(e);
    return true;
}

}  // namespace engine
