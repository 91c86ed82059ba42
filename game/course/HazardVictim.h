#pragma once
// The two ways a hazard finds the character it touched.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/player/IDie.h"

namespace game {

/// Trigger volumes (axe, pendulum, stakes): a character's colliders sit on direct children of the
/// object holding its controller, so the kill interface is looked for on the collider's parent.
inline IDie* TriggerVictim(const engine::Collider& other) {
    engine::Transform* parent = other.transform()->parent();
    return parent ? parent->gameObject()->GetComponent<IDie>() : nullptr;
}

/// Solid colliders (log, rock, water): the object owning the rigid body that hit.
inline IDie* CollisionVictim(const engine::Collision& collision) {
    engine::GameObject* hit = collision.gameObject.get();
    return hit ? hit->GetComponent<IDie>() : nullptr;
}

/// A surface tagged "Water" (the collider's own object carries the tag).
inline bool IsWater(const engine::Collision& collision) {
    const engine::Collider* collider = collision.collider.get();
    return collider && collider->gameObject()->CompareTag("Water");
}

}  // namespace game
