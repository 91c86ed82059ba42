#pragma once
// The entry of a world (the main world's or the challenge world's): walking in opens the world panel.

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Transform.h"

namespace engine {
class Collider;
}  // namespace engine

namespace game {

class MyCharacterController;

/// On the world gate's trigger volume; GameManager::mainWorldPortal and challengeWorldPortal.
/// Only a collider whose parent carries MyCharacterController counts as the player.
class WorldPortal : public engine::Behaviour {
public:
    /// Where the character arrives in this world (scene-set); outside the trigger volume.
    engine::Ref<engine::Transform> portalPoint;
    /// The player's controller, from the last entering or leaving player collider.
    engine::Ref<MyCharacterController> mcc;

    /// WorldModel::Show().
    void OnTriggerEnter(engine::Collider& other) override;
    /// WorldModel::Hide().
    void OnTriggerExit(engine::Collider& other) override;

    static void Describe(engine::Fields<WorldPortal>& f) {
        Behaviour::Describe(f);
        f.Field("portalPoint", &WorldPortal::portalPoint);
    }

private:
    bool TakePlayer(engine::Collider& other);
};

}  // namespace game
