#pragma once
// A body kept spinning about its own origin, whose trigger volumes knock a character away.

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"

namespace game {

/// On an object with a dynamic Rigidbody (position frozen, no gravity, in the prefab). On its first
/// frame the body's centre of mass is moved to its origin and its inertia made (1, 1, 1), so it
/// turns about the pivot whatever its colliders; every physics step its angular velocity is set to
/// rotSpeed. A character entering a trigger volume dies, thrown by forcePow × (ω × r).
class Pendulum : public engine::Behaviour {
public:
    /// Angular velocity about the world axes, rad/s (scene-set).
    engine::Vector3 rotSpeed{0.0f};
    /// Scale of the knock-back impulse (scene-set).
    float forcePow = 1;

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

    static void Describe(engine::Fields<Pendulum>& f) {
        Behaviour::Describe(f);
        f.Field("rotSpeed", &Pendulum::rotSpeed).Field("forcePow", &Pendulum::forcePow);
    }

private:
    engine::Ref<engine::Rigidbody> rb;
};

}  // namespace game
