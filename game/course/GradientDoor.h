#pragma once
// A course door: the start, a checkpoint, the finish or the way to the next stage. Passing it
// moves the player's marker on the HUD progress bar and offers the door to the game-state service
// as the player's revival checkpoint.

#include "GradientDoorType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Transform.h"

namespace engine {
class Collider;
class TextMesh;
}  // namespace engine

namespace game {

class MyCharacterController;

/// On a trigger volume across the course. Only the player's character counts (a collider whose
/// object or parent carries MyCharacterController); rocks, logs and anything else pass through.
/// NPC runners' progress and routes join here with the NPC runners.
class GradientDoor : public engine::Behaviour {
public:
    /// Role of the door (scene-set).
    GradientDoorType gradientDoorType = GradientDoorType::检查点;
    /// Position along the course, 0..N-1 over the scene's doors: the HUD marker index (scene-set).
    int doorIdx = 0;
    /// Label over the door; the generator writes the role's name into it (scene-set, optional).
    engine::Ref<engine::TextMesh> tipTxt;
    /// Where the player revives with this door as checkpoint (scene-set).
    engine::Ref<engine::Transform> revivePoint;

    void OnTriggerEnter(engine::Collider& other) override;

    /// The player's character owning `collider` (on its object or its parent), or null.
    static MyCharacterController* PlayerOf(engine::Collider& collider);

    static void Describe(engine::Fields<GradientDoor>& f);
};

}  // namespace game
