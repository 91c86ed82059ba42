#pragma once
// Authoring helper for tools: builds clips from keys, in memory or as clip files.
//
//   ClipBuilder run("Run", 0.8f, true);
//   run.Rotation("Hips/Leg_L", {{0, {30, 0, 0}}, {0.4f, {-30, 0, 0}}, {0.8f, {30, 0, 0}}});
//   run.WriteFile(assets + "/Resources/Animation/Player/Run.json");

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AnimationClip.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace engine {

/// A vector value (a position, or Euler angles in degrees) at `time` seconds.
struct VectorKey {
    float time = 0;
    Vector3 value{0.0f};
};

/// How tangents are made from keys: straight segments, or smooth (Catmull-Rom inside, flat at the ends of
/// a clip that does not loop, wrapped around for a looping clip whose first and last keys match).
enum class KeyTangents { Linear, Smooth };

class ClipBuilder {
public:
    /// `length` in seconds; `name` is written into the clip (empty: the file name names it).
    ClipBuilder(std::string name, float length, bool loop);

    /// Adds one curve as given.
    ClipBuilder& Curve(std::string path, ClipProperty property, AnimationCurve curve);
    /// Keys localPosition (x, y, z) of the transform at `path`. Keys must be in time order.
    ClipBuilder& Position(const std::string& path, const std::vector<VectorKey>& keys,
                          KeyTangents tangents = KeyTangents::Smooth);
    /// Keys localEulerAngles (degrees, x, y, z) of the transform at `path`. Keys must be in time order.
    ClipBuilder& Rotation(const std::string& path, const std::vector<VectorKey>& eulerKeys,
                          KeyTangents tangents = KeyTangents::Smooth);

    /// A curve through (time, value) pairs in time order, with tangents made as `tangents` says.
    AnimationCurve MakeCurve(const std::vector<std::pair<float, float>>& keys, KeyTangents tangents) const;

    /// The clip in memory (tests, generated content).
    std::shared_ptr<AnimationClip> Build() const;
    /// The clip file's JSON ({"$type": "AnimationClip", ...}), numbers in their shortest exact form.
    Json ToJson() const;
    /// Writes ToJson() to `fullPath` (folders must exist); false (logged) when the file cannot be written.
    bool WriteFile(const std::string& fullPath) const;

private:
    void AddVector(const std::string& path, const std::vector<VectorKey>& keys, KeyTangents tangents,
                   ClipProperty first);

    std::string name_;
    float length_;
    bool loop_;
    std::vector<ClipCurve> curves_;
};

}  // namespace engine
