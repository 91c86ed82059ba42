#pragma once
// The kill interface every hazard calls on a character.

#include "engine/core/Math.h"

namespace game {

/// Implemented by the player's controller and the NPC runners. Hazards with trigger volumes look
/// for it on the parent of the collider that touched them, hazards with solid colliders on the
/// object owning the rigid body that hit them; neither checks whether the victim is already dead.
class IDie {
public:
    virtual ~IDie() = default;
    /// Dies where it stands (drowning, being caught).
    virtual void Die() = 0;
    /// Dies and is knocked away by the impulse `hitForce` (N·s, world axes).
    virtual void Die(const engine::Vector3& hitForce) = 0;
};

}  // namespace game
