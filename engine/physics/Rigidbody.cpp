// Rigidbody: settings, motion, forces, and the build of its Bullet body from its colliders.
//
// Sections: names and field reading · lifecycle · settings · motion · forces · mass distribution ·
// sleeping · building the Bullet body

#include "Rigidbody.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "BulletConvert.h"
#include "Collider.h"
#include "PhysicsWorld.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine {

using physics_detail::MakeTransform;
using physics_detail::ObjectKind;
using physics_detail::ToBt;
using physics_detail::ToGlm;

namespace {

// Sleep once nearly still for Bullet's deactivation time (2 s): m/s and rad/s.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;
constexpr float kMinMass = 1e-6f;
constexpr float kMinInertia = 1e-7f;

constexpr std::pair<RigidbodyConstraints, const char*> kConstraintNames[] = {
    {RigidbodyConstraints::None, "None"},
    {RigidbodyConstraints::FreezePositionX, "FreezePositionX"},
    {RigidbodyConstraints::FreezePositionY, "FreezePositionY"},
    {RigidbodyConstraints::FreezePositionZ, "FreezePositionZ"},
    {RigidbodyConstraints::FreezeRotationX, "FreezeRotationX"},
    {RigidbodyConstraints::FreezeRotationY, "FreezeRotationY"},
    {RigidbodyConstraints::FreezeRotationZ, "FreezeRotationZ"},
    {RigidbodyConstraints::FreezePosition, "FreezePosition"},
    {RigidbodyConstraints::FreezeRotation, "FreezeRotation"},
    {RigidbodyConstraints::FreezeAll, "FreezeAll"},
};
constexpr std::pair<ForceMode, const char*> kForceModeNames[] = {{ForceMode::Force, "Force"},
                                                                 {ForceMode::Acceleration, "Acceleration"},
                                                                 {ForceMode::Impulse, "Impulse"},
                                                                 {ForceMode::VelocityChange, "VelocityChange"}};
constexpr std::pair<RigidbodyInterpolation, const char*> kInterpolationNames[] = {
    {RigidbodyInterpolation::None, "None"}, {RigidbodyInterpolation::Interpolate, "Interpolate"}};

// Bullet damps by (1 - d)^dt per step; the engine's drag means 1/(1 + drag·dt) per step.
float BulletDamping(float drag, float dt) {
    if (drag <= 0 || dt <= 0) return 0.0f;
    return 1.0f - std::pow(1.0f + drag * dt, -1.0f / dt);
}

bool NearlyIdentity(const btTransform& t) {
    return t.getOrigin().length2() < 1e-10f && std::abs(std::abs(t.getRotation().w()) - 1.0f) < 1e-6f;
}

}  // namespace

// --- names and field reading ------------------------------------------------------------------

std::span<const std::pair<RigidbodyConstraints, const char*>> EnumNames<RigidbodyConstraints>::Get() {
    return kConstraintNames;
}
std::span<const std::pair<ForceMode, const char*>> EnumNames<ForceMode>::Get() { return kForceModeNames; }
std::span<const std::pair<RigidbodyInterpolation, const char*>> EnumNames<RigidbodyInterpolation>::Get() {
    return kInterpolationNames;
}

void FieldTraits<RigidbodyConstraints>::Read(const Json& v, RigidbodyConstraints& out, FieldReadContext& ctx) {
    auto byName = [&](const Json& item, RigidbodyConstraints& value) {
        if (!item.is_string()) {
            ctx.Error("expected a constraint name, found " + fields_detail::Describe(item));
            return false;
        }
        for (const auto& [flag, name] : kConstraintNames)
            if (item.get<std::string>() == name) {
                value = flag;
                return true;
            }
        ctx.Error("unknown constraint \"" + item.get<std::string>() + "\"");
        return false;
    };
    if (v.is_number_unsigned() || v.is_number_integer()) {
        long long bits = v.get<long long>();
        if (bits < 0 || (bits & ~static_cast<long long>(RigidbodyConstraints::FreezeAll)) != 0)
            return ctx.Error("constraint bits " + std::to_string(bits) + " are outside FreezeAll (126)");
        out = static_cast<RigidbodyConstraints>(bits);
        return;
    }
    if (v.is_string()) {
        RigidbodyConstraints value{};
        if (byName(v, value)) out = value;
        return;
    }
    if (v.is_array()) {
        RigidbodyConstraints all = RigidbodyConstraints::None;
        for (const Json& item : v) {
            RigidbodyConstraints value{};
            if (!byName(item, value)) return;
            all = all | value;
        }
        out = all;
        return;
    }
    ctx.Error("expected constraint bits, a name or an array of names, found " + fields_detail::Describe(v));
}

void Rigidbody::Describe(Fields<Rigidbody>& f) {
    f.Field("mass", &Rigidbody::mass_);
    f.Field("drag", &Rigidbody::drag_);
    f.Field("angularDrag", &Rigidbody::angularDrag_);
    f.Field("useGravity", &Rigidbody::useGravity_);
    f.Field("isKinematic", &Rigidbody::isKinematic_);
    f.Field("constraints", &Rigidbody::constraints_);
    f.Field("interpolation", &Rigidbody::interpolation_);
    f.Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity_);
    f.Field("automaticCenterOfMass", &Rigidbody::automaticCenterOfMass_);
    f.Field("centerOfMass", &Rigidbody::centerOfMass_);
    f.Field("automaticInertiaTensor", &Rigidbody::automaticInertiaTensor_);
    f.Field("inertiaTensor", &Rigidbody::inertiaTensor_);
    f.Field("inertiaTensorRotation", &Rigidbody::inertiaTensorRotation_);
}

// --- lifecycle --------------------------------------------------------------------------------

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    if (registered_) world_->Unregister(*this);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Of(*this)) world->Register(*this);
}

void Rigidbody::OnDisable() {
    if (registered_) world_->Unregister(*this);
}

void Rigidbody::EnsureBuilt() const {
    if (registered_) world_->Flush();
}

void Rigidbody::MarkStructureDirty() {
    if (registered_) world_->MarkDirty(*this);
}

// --- settings ---------------------------------------------------------------------------------

void Rigidbody::SetMass(float value) {
    if (!(value > 0.0f)) {
        Debug::LogWarning("Rigidbody on \"{0}\": mass {1} is not positive; using {2}", name(), value, kMinMass);
        value = kMinMass;
    }
    mass_ = value;
    MarkStructureDirty();
}

void Rigidbody::SetDrag(float value) {
    drag_ = std::max(0.0f, value);
    if (body_) ApplySettingsToBody();
}

void Rigidbody::SetAngularDrag(float value) {
    angularDrag_ = std::max(0.0f, value);
    if (body_) ApplySettingsToBody();
}

void Rigidbody::SetUseGravity(bool value) {
    useGravity_ = value;
    if (body_) {
        ApplySettingsToBody();
        body_->activate(true);
    }
}

void Rigidbody::SetIsKinematic(bool value) {
    if (isKinematic_ == value) return;
    isKinematic_ = value;
    if (value) velocity_ = angularVelocity_ = Vector3(0.0f);
    MarkStructureDirty();
}

void Rigidbody::SetConstraints(RigidbodyConstraints value) {
    constraints_ = value;
    if (body_) {
        ApplySettingsToBody();
        body_->setLinearVelocity(body_->getLinearVelocity() * ToBt(FrozenMask(false)));
        body_->setAngularVelocity(body_->getAngularVelocity() * ToBt(FrozenMask(true)));
    }
}

void Rigidbody::SetInterpolation(RigidbodyInterpolation value) { interpolation_ = value; }

void Rigidbody::SetMaxAngularVelocity(float value) { maxAngularVelocity_ = std::max(0.0f, value); }

Vector3 Rigidbody::FrozenMask(bool angular) const {
    using C = RigidbodyConstraints;
    if (angular)
        return {HasAny(constraints_, C::FreezeRotationX) ? 0.0f : 1.0f,
                HasAny(constraints_, C::FreezeRotationY) ? 0.0f : 1.0f,
                HasAny(constraints_, C::FreezeRotationZ) ? 0.0f : 1.0f};
    return {HasAny(constraints_, C::FreezePositionX) ? 0.0f : 1.0f,
            HasAny(constraints_, C::FreezePositionY) ? 0.0f : 1.0f,
            HasAny(constraints_, C::FreezePositionZ) ? 0.0f : 1.0f};
}

// --- motion -----------------------------------------------------------------------------------

Vector3 Rigidbody::velocity() const {
    EnsureBuilt();
    return body_ && inWorld_ ? ToGlm(body_->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& value) {
    EnsureBuilt();
    Vector3 v = value * FrozenMask(false);
    if (isKinematic_) return;  // kinematic bodies take their velocity from their moves
    velocity_ = v;
    if (body_ && inWorld_) {
        body_->activate(true);  // a sleeping body ignores a new velocity
        body_->setLinearVelocity(ToBt(v));
    }
}

Vector3 Rigidbody::angularVelocity() const {
    EnsureBuilt();
    return body_ && inWorld_ ? ToGlm(body_->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& value) {
    EnsureBuilt();
    if (isKinematic_) return;
    Vector3 w = ClampMagnitude(value * FrozenMask(true), maxAngularVelocity_);
    angularVelocity_ = w;
    if (body_ && inWorld_) {
        body_->activate(true);
        body_->setAngularVelocity(ToBt(w));
    }
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    return velocity() + Cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

Vector3 Rigidbody::position() const {
    EnsureBuilt();
    if (!body_ || !inWorld_) return transform()->position();
    Vector3 p;
    Quaternion q;
    PoseFromBody(p, q);
    return p;
}

Quaternion Rigidbody::rotation() const {
    EnsureBuilt();
    if (!body_ || !inWorld_) return transform()->rotation();
    Vector3 p;
    Quaternion q;
    PoseFromBody(p, q);
    return q;
}

void Rigidbody::SetPosition(const Vector3& value) {
    EnsureBuilt();
    Quaternion q = rotation();
    transform()->SetPosition(value);
    if (body_ && inWorld_) {
        PlaceBody(value, q, false);
        if (!isKinematic_) body_->activate(true);
        SyncTriggers();
    }
    previousPosition_ = currentPosition_ = value;
    previousRotation_ = currentRotation_ = q;
    renderPoseApplied_ = false;
    ClearColliderChangeFlags();
}

void Rigidbody::SetRotation(const Quaternion& value) {
    EnsureBuilt();
    Quaternion q = glm::normalize(value);
    Vector3 p = position();
    transform()->SetRotation(q);
    if (body_ && inWorld_) {
        PlaceBody(p, q, false);
        if (!isKinematic_) body_->activate(true);
        SyncTriggers();
    }
    previousPosition_ = currentPosition_ = p;
    previousRotation_ = currentRotation_ = q;
    renderPoseApplied_ = false;
    ClearColliderChangeFlags();
}

void Rigidbody::MovePosition(const Vector3& value) {
    movePosition_ = value;
    hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(const Quaternion& value) {
    moveRotation_ = glm::normalize(value);
    hasMoveRotation_ = true;
}

// --- forces -----------------------------------------------------------------------------------

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    EnsureBuilt();
    if (isKinematic_ || !body_ || !inWorld_) return;
    body_->activate(true);
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            body_->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            body_->applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            body_->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            body_->setLinearVelocity(body_->getLinearVelocity() + f * body_->getLinearFactor());
            break;
    }
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    AddForce(transform()->TransformDirection(force), mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
    EnsureBuilt();
    if (isKinematic_ || !body_ || !inWorld_) return;
    body_->activate(true);
    btVector3 rel = ToBt(worldPoint) - body_->getCenterOfMassPosition();
    btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            body_->applyForce(f, rel);
            break;
        case ForceMode::Acceleration:
            body_->applyForce(f * mass_, rel);
            break;
        case ForceMode::Impulse:
            body_->applyImpulse(f, rel);
            break;
        case ForceMode::VelocityChange:
            body_->applyImpulse(f * mass_, rel);
            break;
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    EnsureBuilt();
    if (isKinematic_ || !body_ || !inWorld_) return;
    body_->activate(true);
    const btVector3 t = ToBt(torque);
    const btVector3 factor = body_->getAngularFactor();
    switch (mode) {
        case ForceMode::Force:
            body_->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            body_->setAngularVelocity(body_->getAngularVelocity() + t * factor * world_->fixedDeltaTime());
            break;
        case ForceMode::Impulse:
            body_->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            body_->setAngularVelocity(body_->getAngularVelocity() + t * factor);
            break;
    }
}

// --- mass distribution ------------------------------------------------------------------------

Vector3 Rigidbody::centerOfMass() const {
    EnsureBuilt();
    return registered_ ? comPosition_ : centerOfMass_;
}

void Rigidbody::SetCenterOfMass(const Vector3& local) {
    centerOfMass_ = local;
    automaticCenterOfMass_ = false;
    MarkStructureDirty();
}

Vector3 Rigidbody::worldCenterOfMass() const {
    EnsureBuilt();
    if (body_ && inWorld_) return ToGlm(body_->getCenterOfMassPosition());
    return transform()->position() + transform()->rotation() * centerOfMass();
}

Vector3 Rigidbody::inertiaTensor() const {
    EnsureBuilt();
    return registered_ ? principalInertia_ : inertiaTensor_;
}

Quaternion Rigidbody::inertiaTensorRotation() const {
    EnsureBuilt();
    return registered_ ? comRotation_ : inertiaTensorRotation_;
}

void Rigidbody::SetInertiaTensor(const Vector3& diagonal) {
    inertiaTensor_ = glm::max(diagonal, Vector3(kMinInertia));
    automaticInertiaTensor_ = false;
    MarkStructureDirty();
}

void Rigidbody::SetInertiaTensorRotation(const Quaternion& rotation) {
    inertiaTensorRotation_ = glm::normalize(rotation);
    automaticInertiaTensor_ = false;
    MarkStructureDirty();
}

void Rigidbody::SetAutomaticCenterOfMass(bool value) {
    automaticCenterOfMass_ = value;
    MarkStructureDirty();
}

void Rigidbody::SetAutomaticInertiaTensor(bool value) {
    automaticInertiaTensor_ = value;
    MarkStructureDirty();
}

// --- sleeping ---------------------------------------------------------------------------------

bool Rigidbody::IsSleeping() const {
    EnsureBuilt();
    return body_ && inWorld_ && body_->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    EnsureBuilt();
    if (!body_ || !inWorld_ || isKinematic_) return;
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    EnsureBuilt();
    if (body_ && inWorld_) body_->activate(true);
}

// --- building the Bullet body -----------------------------------------------------------------

void Rigidbody::Unbuild() {
    if (body_ && inWorld_) {
        if (!isKinematic_) {
            velocity_ = ToGlm(body_->getLinearVelocity());
            angularVelocity_ = ToGlm(body_->getAngularVelocity());
        }
        world_->RemoveFromBullet(*body_, true);
    }
    inWorld_ = false;
    MarkStructureDirty();
}

void Rigidbody::Rebuild() {
    PhysicsWorld& world = *world_;
    if (body_ && inWorld_) {
        if (!isKinematic_) {
            velocity_ = ToGlm(body_->getLinearVelocity());
            angularVelocity_ = ToGlm(body_->getAngularVelocity());
        }
        world.RemoveFromBullet(*body_, true);
        inWorld_ = false;
    }
    structureDirty_ = false;

    // The solid colliders, their shapes and their poses relative to this transform.
    const Transform* t = transform();
    const Vector3 bodyPosition = t->position();
    const Quaternion bodyRotation = t->rotation();
    const Quaternion toLocal = glm::inverse(bodyRotation);
    solids_.clear();
    layerBits_ = 0;
    for (Collider* c : colliders_) {
        Vector3 p, s;
        Quaternion q;
        c->WorldPose(p, q, s);
        c->localPosition_ = toLocal * (p - bodyPosition);
        c->localRotation_ = glm::normalize(toLocal * q);
        if (c->isTrigger_) continue;  // triggers are sensors of their own
        if (c->shapeDirty_ || !c->shape_ || !c->shapeForMovingBody_ || c->shapeScale_ != s) c->RebuildShape(true);
        c->childIndex_ = -1;
        c->inWorld_ = c->shape_ != nullptr;
        if (!c->shape_) continue;
        solids_.push_back(c);
        layerBits_ |= 1u << c->layer_;
    }

    ComputeMassFrame();
    std::unique_ptr<btCollisionShape> previousShape = std::move(ownShape_);
    btCollisionShape* shape = BuildCompound();
    if (!body_) {
        btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, shape, ToBt(principalInertia_));
        body_ = std::make_unique<btRigidBody>(info);
    } else {
        body_->setCollisionShape(shape);
    }
    previousShape.reset();  // no longer referenced by the body
    body_->setUserPointer(&record_);
    ApplySettingsToBody();
    PlaceBody(bodyPosition, bodyRotation, false);
    body_->setLinearVelocity(isKinematic_ ? btVector3(0, 0, 0) : ToBt(velocity_ * FrozenMask(false)));
    body_->setAngularVelocity(isKinematic_ ? btVector3(0, 0, 0) : ToBt(angularVelocity_ * FrozenMask(true)));
    body_->clearForces();
    world.AddToBullet(*body_, true);
    inWorld_ = true;
    if (!isKinematic_) body_->activate(true);
    previousPosition_ = currentPosition_ = bodyPosition;
    previousRotation_ = currentRotation_ = bodyRotation;
    SyncTriggers();
}

void Rigidbody::ComputeMassFrame() {
    // Uniform density over the solid colliders: each takes mass in proportion to its volume.
    const Transform* t = transform();
    float totalVolume = 0;
    std::vector<float>& volumes = volumeScratch_;
    volumes.clear();
    for (Collider* c : solids_) {
        float v = std::max(1e-9f, c->Volume(t->lossyScale()));
        volumes.push_back(v);
        totalVolume += v;
    }
    Vector3 com = centerOfMass_;
    if (automaticCenterOfMass_) {
        com = Vector3(0.0f);
        for (size_t i = 0; i < solids_.size(); ++i) com += solids_[i]->localPosition_ * (volumes[i] / totalVolume);
    }
    comPosition_ = com;
    if (!automaticInertiaTensor_) {
        principalInertia_ = inertiaTensor_;
        comRotation_ = inertiaTensorRotation_;
        return;
    }
    if (solids_.empty()) {
        principalInertia_ = Vector3(mass_);  // a unit sphere of gyration: something sane to turn
        comRotation_ = Quat::Identity();
        return;
    }
    // Sum each collider's inertia about the common centre (parallel axes), then find the principal axes.
    btMatrix3x3 sum(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (size_t i = 0; i < solids_.size(); ++i) {
        Collider* c = solids_[i];
        const float m = mass_ * volumes[i] / totalVolume;
        btVector3 diag;
        c->shape_->calculateLocalInertia(m, diag);
        btMatrix3x3 r(ToBt(c->localRotation_));
        btMatrix3x3 local = r.scaled(diag) * r.transpose();
        const btVector3 d = ToBt(c->localPosition_ - com);
        btMatrix3x3 shift(d.dot(d) - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(), -d.y() * d.x(),
                          d.dot(d) - d.y() * d.y(), -d.y() * d.z(), -d.z() * d.x(), -d.z() * d.y(),
                          d.dot(d) - d.z() * d.z());
        for (int row = 0; row < 3; ++row) sum[row] += local[row] + shift[row] * m;
    }
    btMatrix3x3 axes;
    axes.setIdentity();
    sum.diagonalize(axes, 1e-6f, 32);
    principalInertia_ = glm::max(Vector3(sum[0][0], sum[1][1], sum[2][2]), Vector3(kMinInertia));
    btQuaternion q;
    axes.getRotation(q);
    comRotation_ = glm::normalize(ToGlm(q));
}

btCollisionShape* Rigidbody::BuildCompound() {
    record_ = {};
    record_.kind = isKinematic_ ? ObjectKind::Kinematic : ObjectKind::Dynamic;
    record_.body = this;
    record_.layerBits = layerBits_;
    const btTransform toBody = MakeTransform(comPosition_, comRotation_).inverse();
    if (solids_.empty()) {
        ownShape_ = std::make_unique<btEmptyShape>();
        return ownShape_.get();
    }
    if (solids_.size() == 1) {
        btTransform child = toBody * MakeTransform(solids_[0]->localPosition_, solids_[0]->localRotation_);
        if (NearlyIdentity(child)) {
            record_.single = solids_[0];
            return solids_[0]->shape_.get();
        }
    }
    auto compound = std::make_unique<btCompoundShape>(solids_.size() > 8, static_cast<int>(solids_.size()));
    for (size_t i = 0; i < solids_.size(); ++i) {
        Collider* c = solids_[i];
        compound->addChildShape(toBody * MakeTransform(c->localPosition_, c->localRotation_), c->shape_.get());
        c->childIndex_ = static_cast<int>(i);
    }
    record_.children = &solids_;
    ownShape_ = std::move(compound);
    return ownShape_.get();
}

void Rigidbody::ApplySettingsToBody() {
    const float dt = world_->fixedDeltaTime();
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (isKinematic_) {
        body_->setMassProps(0, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body_->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body_->setMassProps(mass_, ToBt(principalInertia_));
        if (body_->getActivationState() == DISABLE_DEACTIVATION) body_->forceActivationState(ACTIVE_TAG);
    }
    body_->setCollisionFlags(flags);  // after setMassProps, which marks massless bodies static
    body_->setFlags(BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(useGravity_ ? ToBt(world_->gravity()) : btVector3(0, 0, 0));
    body_->setDamping(BulletDamping(drag_, dt), BulletDamping(angularDrag_, dt));
    body_->setSleepingThresholds(kSleepLinear, kSleepAngular);
    body_->setLinearFactor(ToBt(FrozenMask(false)));
    body_->setAngularFactor(ToBt(FrozenMask(true)));
    body_->setFriction(0.6f);
    body_->setRestitution(0.0f);
    body_->updateInertiaTensor();
    record_.kind = isKinematic_ ? ObjectKind::Kinematic : ObjectKind::Dynamic;
}

void Rigidbody::PoseFromBody(Vector3& position, Quaternion& rotation) const {
    btTransform pose = body_->getWorldTransform() * MakeTransform(comPosition_, comRotation_).inverse();
    position = ToGlm(pose.getOrigin());
    rotation = glm::normalize(ToGlm(pose.getRotation()));
}

void Rigidbody::PlaceBody(const Vector3& position, const Quaternion& rotation, bool keepKinematicVelocity) {
    btTransform pose = MakeTransform(position, rotation) * MakeTransform(comPosition_, comRotation_);
    if (keepKinematicVelocity) {
        // Bullet derives a kinematic body's velocity from its last pose and this one during the step.
        body_->setWorldTransform(pose);
    } else {
        body_->setCenterOfMassTransform(pose);
    }
    if (inWorld_) world_->UpdateBounds(*body_);
}

void Rigidbody::SyncTriggers() {
    if (!body_ || !inWorld_) return;
    Vector3 p;
    Quaternion q;
    PoseFromBody(p, q);
    for (Collider* c : colliders_) {
        if (!c->object_ || !c->inWorld_) continue;
        c->object_->setWorldTransform(MakeTransform(p + q * c->localPosition_, q * c->localRotation_));
        world_->UpdateBounds(*c->object_);
    }
}

void Rigidbody::ClearColliderChangeFlags() {
    transform()->hasChanged = false;
    for (Collider* c : colliders_) c->transform()->hasChanged = false;
}

}  // namespace engine
