#pragma once
// Base of the collider shapes: trigger switch, centre offset, surface material, and how a collider
// joins the physics world (as part of its rigid body, as a trigger sensor, or as static geometry).

#include <memory>
#include <utility>

#include "PhysicMaterial.h"
#include "PhysicsObject.h"
#include "engine/core/Behaviour.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class Rigidbody;
class PhysicsWorld;
class ContactTracker;

/// A shape that collides or, as a trigger, reports overlaps. It moves with the nearest live
/// Rigidbody on its object or its parents (a compound whose children keep their identity in
/// contacts and hits); without one it is static geometry that follows its transform when game
/// code moves it. Its layer is its object's layer. Disabling it ends its contacts with Exit.
class Collider : public Behaviour {
public:
    Collider();
    ~Collider() override;

    /// A trigger reports OnTriggerEnter/Stay/Exit and pushes nothing.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);
    /// Offset of the shape in the object's local space (scaled with the object).
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& value);
    const PhysicMaterial& material() const { return material_; }
    void SetMaterial(const PhysicMaterial& value);

    /// The live rigid body this collider moves with, or null for static geometry and while disabled.
    Rigidbody* attachedRigidbody() const;
    /// World-space axis-aligned bounds of the shape as the physics world holds it; false when not in the world.
    bool GetBounds(Vector3& min, Vector3& max) const;

    template <typename F>
    static void Describe(F& f) {
        Behaviour::Describe(f);
        f.Field("isTrigger", &Collider::isTrigger_);
        f.Field("center", &Collider::center_);
        f.Field("material", &Collider::material_);
    }

    void OnEnable() final;
    void OnDisable() final;

protected:
    /// Builds the Bullet shape from the current fields at the object's world scale `scale`.
    virtual std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const = 0;
    /// Volume in m³ at `scale`, for spreading a body's mass over its colliders.
    virtual float Volume(const Vector3& scale) const = 0;
    /// Whether BuildShape can serve inside a moving body; a static-only shape is replaced by `BuildMovingShape`.
    virtual bool IsStaticOnlyShape() const { return false; }
    virtual std::unique_ptr<btCollisionShape> BuildMovingShape(const Vector3& scale) const;
    /// Call after changing a field that changes the shape; the world rebuilds it before the next query or step.
    void MarkShapeDirty();

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class ContactTracker;

    /// (Re)builds shape_ for the current fields and scale; the owner must not be in the Bullet world.
    void RebuildShape(bool forMovingBody);
    /// GetBounds without flushing pending changes first.
    bool WorldBounds(Vector3& min, Vector3& max) const;
    /// World pose of the shape (centre applied) and the object's world scale.
    void WorldPose(Vector3& position, Quaternion& rotation, Vector3& scale) const;

    // Designer-set fields.
    bool isTrigger_ = false;
    Vector3 center_{0.0f};
    PhysicMaterial material_;

    // Runtime state, kept by PhysicsWorld and Rigidbody while the collider is registered.
    std::unique_ptr<btCollisionShape> shape_;
    bool shapeForMovingBody_ = false;
    bool shapeDirty_ = true;
    Vector3 shapeScale_{1.0f};
    /// Own Bullet object: static geometry, or a trigger sensor that follows its body.
    std::unique_ptr<btCollisionObject> object_;
    physics_detail::PhysicsObject record_;
    /// The body this collider is part of; registration keeps it live (cleared when either side disables).
    Rigidbody* body_ = nullptr;
    /// Child index in the body's compound; -1 when the shape is the body's whole shape or has its own object.
    int childIndex_ = -1;
    /// Pose relative to the body's transform (position, rotation), refreshed when either moves.
    Vector3 localPosition_{0.0f};
    Quaternion localRotation_{1, 0, 0, 0};
    int layer_ = 0;
    bool registered_ = false;
    PhysicsWorld* world_ = nullptr;  // the world it is registered with
    bool inWorld_ = false;
    bool attachDirty_ = false;
    /// Bumped on every enable and disable, so that queued events of an earlier life are dropped.
    uint32_t serial_ = 0;
    /// Tracked contact pairs involving this collider.
    int touchCount_ = 0;
    /// Where it stands in the order contacts are reported: the world's count of registrations when
    /// it registered. Its handle's slot would do as a key, but which slot an object gets depends on
    /// what the process freed before, and the order of the callbacks must follow the run alone.
    uint64_t contactOrder_ = 0;
};

}  // namespace engine
