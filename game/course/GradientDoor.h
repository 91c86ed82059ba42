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
class MyPath;
class NPCController;

/// On a trigger volume across the course. A runner passing it (a collider whose parent carries
/// NPCController) moves that runner's avatar and, with a `platformPath`, gets a new route from it;
/// the player's character (a collider whose object or parent carries MyCharacterController) moves
/// the player's marker and offers the door as checkpoint; rocks, logs and anything else pass through.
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
    /// The runners' path network from this door on (scene-set, optional: without it a runner keeps its route).
    engine::Ref<MyPath> platformPath;

    void OnTriggerEnter(engine::Collider& other) override;

    /// The player's character owning `collider` (on its object or its parent), or null.
    static MyCharacterController* PlayerOf(engine::Collider& collider);
    /// The runner owning `collider` (on its parent), or null.
    static NPCController* RunnerOf(engine::Collider& collider);

    static void Describe(engine::Fields<GradientDoor>& f);
};

}  // namespace game
