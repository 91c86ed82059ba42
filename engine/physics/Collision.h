#pragma once
// What OnCollisionEnter/Stay/Exit receive: the other collider, its body and object, and the contact points.

#include <array>
#include <span>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

/// One point where two colliders touch, seen from the receiving side.
struct ContactPoint {
    /// World position, midway between the two surfaces.
    Vector3 point{0.0f};
    /// Unit world normal pointing from the other collider towards this one.
    Vector3 normal{0.0f};
    /// Distance between the surfaces in metres; negative while they interpenetrate.
    float separation = 0.0f;
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

/// Passed to the collision callbacks of both sides after a physics step. Valid during the callback;
/// its references are checked handles, so a copy kept longer reads null once an object is gone.
struct Collision {
    static constexpr int kMaxContacts = 4;

    /// The other collider.
    Ref<Collider> collider;
    /// The other collider's rigid body; null for a static collider.
    Ref<Rigidbody> rigidbody;
    /// The object owning the other rigid body, or the other collider's own object when it has none.
    Ref<GameObject> gameObject;
    /// That object's transform.
    Ref<Transform> transform;
    /// Velocity of this side's body minus the other's at the start of the step (m/s); zero on Exit.
    Vector3 relativeVelocity{0.0f};
    /// Sum of the impulses the solver applied at the contacts this step (N·s), along their normals.
    Vector3 impulse{0.0f};

    int contactCount = 0;
    std::array<ContactPoint, kMaxContacts> contactBuffer{};

    /// The contact points (empty on Exit).
    std::span<const ContactPoint> contacts() const { return {contactBuffer.data(), static_cast<size_t>(contactCount)}; }
    /// Contact `index` (0 .. contactCount-1); a default point when out of range.
    ContactPoint GetContact(int index) const {
        return index >= 0 && index < contactCount ? contactBuffer[static_cast<size_t>(index)] : ContactPoint{};
    }
};

}  // namespace engine
