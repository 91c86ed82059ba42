#pragma once
// A log rolling down a slope under physics, knocking characters away, back at its start after a
// while once it has fallen into the water.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"

namespace engine {
class MeshRenderer;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

/// On a log with a dynamic Rigidbody, placed on a slope. Hitting water hides the log and freezes it
/// (kinematic); `cd` seconds later it stands at `generatePoint` again (local rotation identity, at
/// rest), dynamic and shown, and rolls down anew. A character it hits dies, thrown by
/// forcePow × (victim position − log position).
class RollingLog : public engine::Behaviour {
public:
    /// Where the log reappears (scene-set).
    engine::Ref<engine::Transform> generatePoint;
    /// Seconds from falling into the water to reappearing (scene-set).
    float cd = 0;
    /// Scale of the knock-back impulse.
    float forcePow = 1;

    /// Takes the rigid body and the log's renderers.
    void Awake() override;
    /// Counts down while in the water and puts the log back when the time is up.
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    /// In the water: hidden and frozen, waiting for its cool-down.
    bool IsDropSea() const { return isDropSea; }

    static void Describe(engine::Fields<RollingLog>& f) {
        Behaviour::Describe(f);
        f.Field("generatePoint", &RollingLog::generatePoint)
            .Field("cd", &RollingLog::cd)
            .Field("forcePow", &RollingLog::forcePow);
    }

private:
    void ShowMesh(bool show);

    engine::Ref<engine::Rigidbody> rb;
    /// The first renderer below the log; every renderer of the model is hidden with it, so a log
    /// built of several parts disappears whole.
    engine::Ref<engine::MeshRenderer> meshRenderer;
    std::vector<engine::Ref<engine::MeshRenderer>> modelRenderers;
    bool isDropSea = false;
    float timer = 0;
};

}  // namespace game
