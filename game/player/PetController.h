#pragma once
// A pet figure from the pet table: follows a target in the formation, or stands still. The same
// component shows the player's followers, the pet waiting in an incubation machine and runners' pets.

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/MeshRenderer.h"

namespace engine {
class Transform;
}

namespace game {

/// On the pet template (pool kind 宠物): the mesh holder and renderer on the same object.
class PetController : public engine::Behaviour {
public:
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::MeshFilter> meshFilter;
    /// The pet's place in the formation, degrees about the vertical.
    float offsetAngle = 0.0f;
    /// What the pet trails; none: it stands where it was placed.
    engine::Ref<engine::Transform> followTarget;
    /// The pet row shown; -1 before Init.
    int petConfigIdx = -1;

    /// Dresses the pet as row `petConfigIdx` (mesh "Mesh/Pet/" + meshName, texture "Textures/Pet/" +
    /// meshTexture) and clears the follow target; with `belongPlayer` the row's bonuses join the
    /// player's pet bonuses. A missing row is logged: no bonus, the figure keeps its look.
    void Init(int petConfigIdx, bool belongPlayer);
    /// Follow `target` at `offsetAngle` degrees behind it (none: stand still).
    void SetFollowTargetPos(engine::Transform* target, float offsetAngle);

    /// Moves toward the formation place behind the target at clamp01(dt × followSpeed) and takes
    /// the target's rotation.
    void Update() override;

    static void Describe(engine::Fields<PetController>& f);
};

}  // namespace game
