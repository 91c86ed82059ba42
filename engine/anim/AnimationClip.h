#pragma once
// Clips: curves keying the local position and rotation of named transforms below the animated object.
//
// {"$type": "AnimationClip", "length": 0.8, "loop": true,
//  "curves": [{"path": "Hips/Leg_L", "property": "localEulerAngles.x", "curve": {"keys": [[0, 30], [0.4, -30], [0.8,
//  30]]}},
//             {"path": "", "property": "localPosition.y", "curve": {"keys": [[0, 0, 0, 0], [0.4, 0.1, 0, 0]]}}]}
//
// A path is a '/'-separated chain of child names from the animated object ("" is the object itself).
// Rotations are keyed either as Euler angles in degrees (applied Z, then X, then Y) or as quaternion
// components; components a clip does not key keep the value the player supplies (the bind pose).

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Asset.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace engine {

/// What one curve of a clip drives.
enum class ClipProperty {
    PositionX,
    PositionY,
    PositionZ,
    EulerX,
    EulerY,
    EulerZ,
    RotationX,
    RotationY,
    RotationZ,
    RotationW,
};

/// File names of the properties: "localPosition.x", "localEulerAngles.x", "localRotation.x" (and .w).
template <>
struct EnumNames<ClipProperty> {
    static std::span<const std::pair<ClipProperty, const char*>> Get();
};

/// One keyed property of one transform.
struct ClipCurve {
    std::string path;
    ClipProperty property = ClipProperty::PositionX;
    AnimationCurve curve;

    static void Describe(Fields<ClipCurve>& f) {
        f.Field("path", &ClipCurve::path).Field("property", &ClipCurve::property).Field("curve", &ClipCurve::curve);
    }
};

/// The curves of one transform, grouped by the clip. Indices point into AnimationClip::curves(); -1 = not keyed.
struct ClipTrack {
    std::string path;
    int position[3] = {-1, -1, -1};
    int euler[3] = {-1, -1, -1};
    int quaternion[4] = {-1, -1, -1, -1};  // x, y, z, w
    bool hasPosition = false;
    bool hasRotation = false;
    bool usesQuaternion = false;  // quaternion curves win over Euler curves on the same transform
};

/// A data asset; shared by every player of it and not changed while playing (AddCurve is for building).
class AnimationClip : public Asset {
public:
    /// Seconds of one pass: the "length" field when positive, else the time of the last key (0 for a pose).
    float length() const;
    bool loop() const { return loop_; }
    /// The "name" field, or else the last part of the resource path ("Animation/Chest/Open" → "Open").
    std::string clipName() const;

    const std::vector<ClipCurve>& curves() const { return curves_; }
    /// The curves grouped per transform, in order of first appearance; built on first use.
    const std::vector<ClipTrack>& tracks() const;

    /// Writes the keyed position components at `time` seconds into `position`; false when none are keyed.
    bool SamplePosition(const ClipTrack& track, float time, Vector3& position) const;
    /// Writes the rotation at `time` seconds into `rotation`; components not keyed come from `baseEuler`
    /// (Euler tracks, degrees) or `rotation` itself (quaternion tracks). False when no rotation is keyed.
    bool SampleRotation(const ClipTrack& track, float time, const Vector3& baseEuler, Quaternion& rotation) const;

    // Building in code (tools and tests); files are read through Describe.
    void SetName(std::string name) { name_ = std::move(name); }
    void SetLength(float seconds) { length_ = seconds; }
    void SetLoop(bool loop) { loop_ = loop; }
    void AddCurve(std::string path, ClipProperty property, AnimationCurve curve);

    static void Describe(Fields<AnimationClip>& f) {
        f.Field("name", &AnimationClip::name_).Field("length", &AnimationClip::length_);
        f.Field("loop", &AnimationClip::loop_).Field("curves", &AnimationClip::curves_);
    }

private:
    void BuildTracks() const;

    std::string name_;
    float length_ = 0;
    bool loop_ = false;
    std::vector<ClipCurve> curves_;
    mutable std::vector<ClipTrack> tracks_;
    mutable bool tracksBuilt_ = false;
};

/// The text of a property in clip files ("localEulerAngles.x").
const char* ClipPropertyName(ClipProperty property);

}  // namespace engine
