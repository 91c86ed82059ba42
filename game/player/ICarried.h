#pragma once
// The hook through which a carrier (the boat) moves a character that is not the player.

#include "engine/core/Math.h"

namespace game {

/// Implemented by the NPC runners' controller: like the player's `outSideSpeed`, the carrier's
/// velocity is added to the runner's own movement (x and z) until it is set back to zero. The
/// player's controller is found by its own type and never through this interface.
class ICarried {
public:
    virtual ~ICarried() = default;
    /// The velocity (m/s, world axes) of whatever carries the runner; zero when not carried.
    virtual void SetOutSideSpeed(const engine::Vector3& speed) = 0;
};

}  // namespace game
