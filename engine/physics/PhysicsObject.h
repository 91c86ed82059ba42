#pragma once
// The record behind every Bullet collision object the engine adds (its user pointer).
// Internal to engine/physics: game code never sees it.

#include <cstdint>
#include <vector>

class btCollisionObject;

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace engine::physics_detail {

enum class ObjectKind : uint8_t { Static, Kinematic, Dynamic };

/// Owned by the collider (static colliders and trigger sensors) or the rigid body (its solid
/// colliders) that added the Bullet object; lives exactly as long as that object is in the world.
struct PhysicsObject {
    ObjectKind kind = ObjectKind::Static;
    /// A trigger: overlaps are reported, nothing is pushed.
    bool sensor = false;
    /// The rigid body the object moves with; null for a static collider.
    Rigidbody* body = nullptr;
    /// The collider when the object has one shape; null for a compound.
    Collider* single = nullptr;
    /// Compound children by child index (the body's solid colliders).
    const std::vector<Collider*>* children = nullptr;
    /// Layers of the object's colliders, one bit each.
    uint32_t layerBits = 0;
    /// The contact-tracking step in which this object's contacts may last have changed (it was awake
    /// before the step, joined the world or lost a manifold); see ContactTracker::MarkUnsettled.
    uint64_t unsettledStep = 0;

    /// The collider behind compound child `childIndex`, or the single collider.
    Collider* ColliderAt(int childIndex) const {
        if (single) return single;
        if (!children || childIndex < 0 || childIndex >= static_cast<int>(children->size())) return nullptr;
        return (*children)[static_cast<size_t>(childIndex)];
    }
};

/// The record of a Bullet object, or null for objects the engine did not add.
PhysicsObject* RecordOf(const btCollisionObject* object);

}  // namespace engine::physics_detail
