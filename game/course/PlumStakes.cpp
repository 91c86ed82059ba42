#include "PlumStakes.h"

#include "HazardVictim.h"

namespace game {

void PlumStakes::OnTriggerEnter(engine::Collider& other) {
    IDie* victim = TriggerVictim(other);
    if (!victim || !rb) return;
    const engine::Vector3 r = other.transform()->position() - rb->worldCenterOfMass();
    victim->Die(forcePow * engine::Cross(rb->angularVelocity(), r));
}

}  // namespace game
