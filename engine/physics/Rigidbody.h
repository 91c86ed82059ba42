#pragma once
// A body moved by the physics world: mass, damping, gravity, kinematic switch, per-axis freezes,
// velocities, forces, teleports and kinematic moves, mass distribution, sleeping, interpolation.

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "PhysicsObject.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

class btRigidBody;
class btCollisionShape;

namespace engine {

class Collider;
class PhysicsWorld;

/// Per-axis freezes, in world axes. Combine with |.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flags)) != 0;
}

template <>
struct EnumNames<RigidbodyConstraints> {
    static std::span<const std::pair<RigidbodyConstraints, const char*>> Get();
};

/// Scene files write constraints as a number (the bits), one name ("FreezeRotation") or an
/// array of names (["FreezeRotationX", "FreezeRotationZ"]).
template <>
struct FieldTraits<RigidbodyConstraints> {
    static void Read(const Json& v, RigidbodyConstraints& out, FieldReadContext& ctx);
    static void Copy(const RigidbodyConstraints& s, RigidbodyConstraints& d, const CloneContext&) { d = s; }
};

/// How a force passed to AddForce/AddTorque is applied.
enum class ForceMode {
    /// Newtons (N·m for torque), spread over the next step.
    Force,
    /// m/s² (rad/s² for torque) over the next step, whatever the mass.
    Acceleration,
    /// N·s, at once: velocity change = impulse ÷ mass.
    Impulse,
    /// m/s (rad/s), at once, whatever the mass.
    VelocityChange,
};

/// Whether the transform shows the body between physics steps.
enum class RigidbodyInterpolation {
    /// The transform jumps to each step's pose.
    None,
    /// Between steps the transform shows the pose blended from the last two steps (one step behind).
    Interpolate,
};

template <>
struct EnumNames<ForceMode> {
    static std::span<const std::pair<ForceMode, const char*>> Get();
};
template <>
struct EnumNames<RigidbodyInterpolation> {
    static std::span<const std::pair<RigidbodyInterpolation, const char*>> Get();
};

/// The object's rigid body. Its colliders are the live colliders on its object and on children
/// without a nearer Rigidbody. Angles at this API are radians for velocities (rad/s) as physics
/// formulas use them; rotations are quaternions.
///
/// Interpolation: with `Interpolate`, from the last physics step of a frame until the next frame's
/// first step the transform holds the blended pose, so Update, LateUpdate (a follow camera) and the
/// renderer all see smooth motion with nothing extra to do; FixedUpdate and `position()` see the
/// exact physics pose. Writing the transform in between teleports the body as usual.
class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    // --- designer-set properties ------------------------------------------------------------
    /// kg, > 0.
    float mass() const { return mass_; }
    void SetMass(float value);
    /// Linear damping per second: velocity shrinks by 1/(1 + drag·dt) each step. 0 = none.
    float drag() const { return drag_; }
    void SetDrag(float value);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float value);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool value);
    /// Kinematic bodies are moved by MovePosition/MoveRotation or by their transform and push
    /// dynamic bodies without being pushed back; forces and velocities do not move them.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool value);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints value);
    RigidbodyInterpolation interpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation value);
    /// rad/s cap on the angular speed (default 7).
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float value);

    // --- motion ------------------------------------------------------------------------------
    /// World linear velocity, m/s.
    Vector3 velocity() const;
    /// Sets the velocity (frozen axes stay zero) and wakes the body.
    void SetVelocity(const Vector3& value);
    /// World angular velocity, rad/s.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& value);
    /// Velocity of the body's material at a world point.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    /// The physics pose of the object (its transform's pose after the last step or teleport).
    Vector3 position() const;
    Quaternion rotation() const;
    /// Teleports: the body and its transform jump at once; the velocity is kept; no interpolation across it.
    void SetPosition(const Vector3& value);
    void SetRotation(const Quaternion& value);
    /// Kinematic bodies: reach this pose during the next step, pushing and carrying what they touch.
    /// Dynamic bodies: a teleport at the next step.
    void MovePosition(const Vector3& value);
    void MoveRotation(const Quaternion& value);

    /// Applies a force at the centre of mass (see ForceMode). No effect on kinematic bodies.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// AddForce with `force` in the object's local axes.
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// Applies a force at a world point: also turns the body.
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode = ForceMode::Force);
    /// Torque about world axes (N·m for Force, rad/s² Acceleration, N·m·s Impulse, rad/s VelocityChange).
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    // --- mass distribution ---------------------------------------------------------------------
    /// Centre of mass in the object's local space. Automatic: the volume-weighted centre of the solid colliders.
    Vector3 centerOfMass() const;
    /// Sets it and switches automatic computation off.
    void SetCenterOfMass(const Vector3& local);
    Vector3 worldCenterOfMass() const;
    /// Principal moments of inertia (kg·m²) along the axes rotated by inertiaTensorRotation (local).
    /// Automatic: from the solid colliders' shapes and the mass.
    Vector3 inertiaTensor() const;
    Quaternion inertiaTensorRotation() const;
    /// Sets the diagonal (and rotation) and switches automatic computation off.
    void SetInertiaTensor(const Vector3& diagonal);
    void SetInertiaTensorRotation(const Quaternion& rotation);
    bool automaticCenterOfMass() const { return automaticCenterOfMass_; }
    void SetAutomaticCenterOfMass(bool value);
    bool automaticInertiaTensor() const { return automaticInertiaTensor_; }
    void SetAutomaticInertiaTensor(bool value);
    /// Back to automatic computation.
    void ResetCenterOfMass() { SetAutomaticCenterOfMass(true); }
    void ResetInertiaTensor() { SetAutomaticInertiaTensor(true); }

    // --- sleeping ------------------------------------------------------------------------------
    /// A body that has been nearly still for a while sleeps until touched, moved, pushed or given a velocity.
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    /// The colliders that move with this body (solid and trigger), in attachment order.
    const std::vector<Collider*>& attachedColliders() const { return colliders_; }

    static void Describe(Fields<Rigidbody>& f);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;
    friend class ContactTracker;

    /// Builds or rebuilds the Bullet body from the attached colliders and the settings; the world
    /// calls it while flushing changes.
    void Rebuild();
    /// Takes the body out of the Bullet world (keeping its velocities for the rebuild) and marks it dirty.
    void Unbuild();
    void MarkStructureDirty();
    /// Flushes pending physics changes if this body has some, so that reads and writes hit Bullet.
    void EnsureBuilt() const;
    void ComputeMassFrame();
    void ApplySettingsToBody();
    btCollisionShape* BuildCompound();
    /// The transform's pose for the Bullet body pose, and back.
    void PoseFromBody(Vector3& position, Quaternion& rotation) const;
    void PlaceBody(const Vector3& position, const Quaternion& rotation, bool keepKinematicVelocity);
    Vector3 FrozenMask(bool angular) const;
    void SyncTriggers();
    void ClearColliderChangeFlags();
    bool isDynamic() const { return !isKinematic_; }

    // Designer-set fields.
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    float maxAngularVelocity_ = 7.0f;
    bool automaticCenterOfMass_ = true;
    bool automaticInertiaTensor_ = true;
    Vector3 centerOfMass_{0.0f};
    Vector3 inertiaTensor_{1.0f};
    Quaternion inertiaTensorRotation_{1, 0, 0, 0};

    // Velocities while the Bullet body does not exist (before the first build, while disabled).
    Vector3 velocity_{0.0f};
    Vector3 angularVelocity_{0.0f};

    // Runtime state.
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCollisionShape>
        ownShape_;  // compound or empty shape; null when a collider's shape is used directly
    physics_detail::PhysicsObject record_;
    std::vector<Collider*> colliders_;  // attached, solid and trigger
    std::vector<Collider*> solids_;     // compound children by child index
    bool registered_ = false;
    PhysicsWorld* world_ = nullptr;  // the world it is registered with
    bool inWorld_ = false;
    bool structureDirty_ = true;
    uint32_t layerBits_ = 0;
    // Body frame (centre of mass, principal axes) relative to the transform.
    Vector3 comPosition_{0.0f};
    Quaternion comRotation_{1, 0, 0, 0};
    Vector3 principalInertia_{1.0f};
    // Pending MovePosition/MoveRotation.
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    Vector3 movePosition_{0.0f};
    Quaternion moveRotation_{1, 0, 0, 0};
    // Interpolation: poses of the last two steps, and whether the transform shows the blend now.
    Vector3 previousPosition_{0.0f}, currentPosition_{0.0f};
    Quaternion previousRotation_{1, 0, 0, 0}, currentRotation_{1, 0, 0, 0};
    bool renderPoseApplied_ = false;
    // Velocity at the start of the step, for Collision::relativeVelocity.
    Vector3 stepStartVelocity_{0.0f};
    bool movedThisStep_ = false;
    std::vector<float> volumeScratch_;
};

}  // namespace engine
