#pragma once
// A small skeleton and clip makers shared by the animation tests.

#include <memory>
#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipBuilder.h"
#include "engine/anim/RegisterAnimTypes.h"
#include "engine/core/GameObject.h"

namespace anim_test {

using namespace engine;

/// "Character" (with the Animator) → "Hips" → "Arm_L", "Leg_L".
struct Rig {
    GameObject* root = nullptr;
    Transform* hips = nullptr;
    Transform* arm = nullptr;
    Transform* leg = nullptr;
    Animator* animator = nullptr;
};

inline Rig MakeRig() {
    Rig r;
    r.root = GameObject::Create("Character");
    r.hips = GameObject::Create("Hips", r.root->transform())->transform();
    r.arm = GameObject::Create("Arm_L", r.hips)->transform();
    r.leg = GameObject::Create("Leg_L", r.hips)->transform();
    r.leg->SetLocalPosition({0.2f, -0.5f, 0});
    r.animator = r.root->AddComponent<Animator>();
    return r;
}

/// One property going linearly from v0 at 0 s to v1 at `length`.
inline std::shared_ptr<AnimationClip> LinearClip(const std::string& path, ClipProperty property, float v0, float v1,
                                                 float length, bool loop) {
    ClipBuilder b("", length, loop);
    b.Curve(path, property, AnimationCurve::Linear(0, v0, length, v1));
    return b.Build();
}

/// Holds the Euler X angle of each given path for the whole clip.
inline std::shared_ptr<AnimationClip> HoldClip(std::initializer_list<std::pair<std::string, float>> anglesX,
                                               float length = 1, bool loop = true) {
    ClipBuilder b("", length, loop);
    for (const auto& [path, angle] : anglesX)
        b.Curve(path, ClipProperty::EulerX, AnimationCurve::Constant(0, length, angle));
    return b.Build();
}

inline AnimatorState State(std::string name, std::shared_ptr<AnimationClip> clip, std::string speedParameter = {},
                           float speed = 1, StateLoop loop = StateLoop::FromClip) {
    AnimatorState s;
    s.name = std::move(name);
    s.clip = std::move(clip);
    s.speedParameter = std::move(speedParameter);
    s.speed = speed;
    s.loop = loop;
    return s;
}

/// Signed Euler X of a local rotation in degrees (-180..180).
inline float AngleX(const Transform* t) {
    float x = t->localEulerAngles().x;
    return x > 180 ? x - 360 : x;
}

}  // namespace anim_test

namespace anim_test {
/// Degrees between a transform's local rotation and the rotation of the given Euler angles.
inline float DegreesFrom(const engine::Transform* t, const engine::Vector3& euler) {
    return engine::Quat::Angle(t->localRotation(), engine::Quat::Euler(euler));
}
}  // namespace anim_test
