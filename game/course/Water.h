#pragma once
// Water: a solid surface that drowns any character landing on it.

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"

namespace game {

/// On a water surface (a solid collider tagged "Water", which also catches logs and rocks). A
/// collision with an object carrying IDie (the object owning the rigid body that hit) kills it
/// where it stands, without impulse. Nothing else is touched.
class Water : public engine::Behaviour {
public:
    void OnCollisionEnter(const engine::Collision& collision) override;

    static void Describe(engine::Fields<Water>& f) { Behaviour::Describe(f); }
};

}  // namespace game
