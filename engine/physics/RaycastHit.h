#pragma once
// Results of ray and shape queries.

#include <span>
#include <utility>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

/// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction {
    /// Follow Physics::queriesHitTriggers (true unless changed).
    UseGlobal,
    /// Never report triggers.
    Ignore,
    /// Report triggers like solid colliders.
    Collide,
};

template <>
struct EnumNames<QueryTriggerInteraction> {
    static std::span<const std::pair<QueryTriggerInteraction, const char*>> Get() {
        static constexpr std::pair<QueryTriggerInteraction, const char*> names[] = {
            {QueryTriggerInteraction::UseGlobal, "UseGlobal"},
            {QueryTriggerInteraction::Ignore, "Ignore"},
            {QueryTriggerInteraction::Collide, "Collide"}};
        return names;
    }
};

/// The closest hit of a ray or sphere cast.
struct RaycastHit {
    /// World position of the hit.
    Vector3 point{0.0f};
    /// Unit world surface normal at the hit, facing the query.
    Vector3 normal{0.0f};
    /// Metres from the query origin along its direction.
    float distance = 0.0f;
    /// The collider hit (the child collider of a compound body).
    Ref<Collider> collider;
    /// Its rigid body; null for a static collider.
    Ref<Rigidbody> rigidbody;
    /// The transform of the rigid body's object, or of the collider when it has no rigid body.
    Ref<Transform> transform;
};

}  // namespace engine
