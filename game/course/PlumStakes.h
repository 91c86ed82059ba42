#pragma once
// Spinning stakes: a rotating body whose trigger volumes knock a character away and kill it.

#include "AutoRotate.h"

namespace game {

/// Spins like every AutoRotate. A character entering one of its trigger volumes dies, thrown by
/// forcePow × (ω × r), the body's velocity at the character (r from the centre of mass).
class PlumStakes : public AutoRotate {
public:
    /// Scale of the knock-back impulse (scene-set).
    float forcePow = 1;

    void OnTriggerEnter(engine::Collider& other) override;

    static void Describe(engine::Fields<PlumStakes>& f) {
        AutoRotate::Describe(f);
        f.Field("forcePow", &PlumStakes::forcePow);
    }
};

}  // namespace game
