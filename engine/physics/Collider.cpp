#include "Collider.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "BulletConvert.h"
#include "PhysicsWorld.h"
#include "Rigidbody.h"
#include "engine/core/GameObject.h"

namespace engine {

using physics_detail::ToBt;

Collider::Collider() = default;

Collider::~Collider() {
    if (registered_) world_->Unregister(*this);
}

void Collider::OnEnable() {
    ++serial_;
    if (PhysicsWorld* world = PhysicsWorld::Of(*this)) world->Register(*this);
}

void Collider::OnDisable() {
    ++serial_;
    if (registered_) world_->Unregister(*this);
}

void Collider::SetIsTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    MarkShapeDirty();
}

void Collider::SetCenter(const Vector3& value) {
    center_ = value;
    MarkShapeDirty();
}

void Collider::SetMaterial(const PhysicMaterial& value) {
    // Read per contact, so nothing needs rebuilding.
    material_ = value;
}

void Collider::MarkShapeDirty() {
    shapeDirty_ = true;
    if (registered_) world_->MarkDirty(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (registered_) world_->Flush();
    return body_;
}

bool Collider::GetBounds(Vector3& min, Vector3& max) const {
    if (registered_) world_->Flush();
    return WorldBounds(min, max);
}

bool Collider::WorldBounds(Vector3& min, Vector3& max) const {
    if (!inWorld_ || !shape_) return false;
    btTransform world;
    if (object_) {
        world = object_->getWorldTransform();
    } else if (body_ && body_->body_ && body_->inWorld_) {
        world = body_->body_->getWorldTransform();
        if (childIndex_ >= 0) {
            auto* compound = static_cast<const btCompoundShape*>(body_->body_->getCollisionShape());
            world = world * compound->getChildTransform(childIndex_);
        }
    } else {
        return false;
    }
    btVector3 lo, hi;
    shape_->getAabb(world, lo, hi);
    min = physics_detail::ToGlm(lo);
    max = physics_detail::ToGlm(hi);
    return true;
}

std::unique_ptr<btCollisionShape> Collider::BuildMovingShape(const Vector3& scale) const { return BuildShape(scale); }

void Collider::RebuildShape(bool forMovingBody) {
    shapeScale_ = transform()->lossyScale();
    shape_ = forMovingBody && IsStaticOnlyShape() ? BuildMovingShape(shapeScale_) : BuildShape(shapeScale_);
    if (shape_) shape_->setUserPointer(this);
    shapeForMovingBody_ = forMovingBody;
    shapeDirty_ = false;
}

void Collider::WorldPose(Vector3& position, Quaternion& rotation, Vector3& scale) const {
    const Transform* t = transform();
    scale = t->lossyScale();
    rotation = t->rotation();
    position = t->TransformPoint(center_);
}

}  // namespace engine
