#pragma once
// A body kept spinning at a constant angular velocity: the base of the rotating platform and stakes.

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"

namespace game {

/// On an object with a dynamic Rigidbody (its position frozen, no gravity, in the prefab). Every
/// physics step its angular velocity is set to `rotSpeed`, so whatever bumps into it, it keeps
/// spinning at the same rate.
class AutoRotate : public engine::Behaviour {
public:
    /// Angular velocity about the world axes, rad/s (scene-set).
    engine::Vector3 rotSpeed{0.0f};

    /// Takes the rigid body on the same object.
    void Awake() override;
    /// Sets the body's angular velocity to rotSpeed.
    void FixedUpdate() override;

    template <typename F>
    static void Describe(F& f) {
        Behaviour::Describe(f);
        f.Field("rotSpeed", &AutoRotate::rotSpeed);
    }

protected:
    /// The spinning body; null (logged at creation) when the object has none.
    engine::Ref<engine::Rigidbody> rb;
};

}  // namespace game
