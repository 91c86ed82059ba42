#pragma once
// A rock dropped by a falling-rock level: a pooled body that kills characters and sinks into the pool.

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

/// On the template of the pool kind 落石, with a dynamic Rigidbody. Landing on water gives the rock
/// back to the pool; hitting a character kills it, thrown by forcePow × (victim position − rock
/// position). A rock resting on the ground is left to the template's PoolAutoRecycle.
class FallingRock : public engine::Behaviour {
public:
    /// Scale of the knock-back impulse.
    float forcePow = 1;

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    /// Puts the rock at `tar`'s position and rotation, at rest.
    void SetPosAndRot(engine::Transform* tar);

    static void Describe(engine::Fields<FallingRock>& f) {
        Behaviour::Describe(f);
        f.Field("forcePow", &FallingRock::forcePow);
    }

private:
    engine::Ref<engine::Rigidbody> rb;
};

}  // namespace game
