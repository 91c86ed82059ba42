#include "Physics.h"

#include "PhysicsWorld.h"
#include "engine/core/Debug.h"

namespace engine {
namespace {

// Queries without a world find nothing; a setting without one is a set-up mistake worth a line.
PhysicsWorld* WorldFor(const char* setting) {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world && setting) Debug::LogError("Physics::{0}: the engine has no PhysicsWorld", setting);
    return world;
}

}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo, float maxDistance,
                      LayerMask layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* world = WorldFor(nullptr);
    return world && world->Raycast(origin, direction, &hitInfo, maxDistance, layerMask.value, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsWorld* world = WorldFor(nullptr);
    return world && world->Raycast(origin, direction, nullptr, maxDistance, layerMask.value, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hitInfo,
                         float maxDistance, LayerMask layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* world = WorldFor(nullptr);
    return world && world->SphereCast(origin, radius, direction, &hitInfo, maxDistance, layerMask.value, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, LayerMask layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    if (PhysicsWorld* world = WorldFor(nullptr)) world->OverlapSphere(center, radius, out, layerMask.value, triggers);
    return out;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (PhysicsWorld* world = WorldFor("IgnoreLayerCollision")) world->IgnoreLayerCollision(a, b, ignore);
}
bool Physics::GetIgnoreLayerCollision(int a, int b) {
    PhysicsWorld* world = WorldFor(nullptr);
    return world && world->GetIgnoreLayerCollision(a, b);
}
Vector3 Physics::gravity() {
    PhysicsWorld* world = WorldFor(nullptr);
    return world ? world->gravity() : Vector3(0.0f);
}
void Physics::SetGravity(const Vector3& value) {
    if (PhysicsWorld* world = WorldFor("SetGravity")) world->SetGravity(value);
}
bool Physics::queriesHitTriggers() {
    PhysicsWorld* world = WorldFor(nullptr);
    return world ? world->queriesHitTriggers : true;
}
void Physics::SetQueriesHitTriggers(bool value) {
    if (PhysicsWorld* world = WorldFor("SetQueriesHitTriggers")) world->queriesHitTriggers = value;
}
void Physics::SyncTransforms() {
    if (PhysicsWorld* world = WorldFor(nullptr)) world->SyncTransforms();
}

}  // namespace engine
