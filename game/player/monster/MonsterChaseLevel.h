#pragma once
// The zone a monster guards: the player inside it is the monster's target.

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
}  // namespace engine

namespace game {

class MonsterController;

/// On a trigger volume. A collider entering whose parent carries the player's controller makes that
/// character the monster's target; the same character's collider leaving clears it. Everything else
/// (NPC runners included) changes nothing.
class MonsterChaseLevel : public engine::Behaviour {
public:
    /// The zone's monster (scene-set).
    engine::Ref<MonsterController> monsterController;

    /// One error line when no monster is set.
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Describe(engine::Fields<MonsterChaseLevel>& f) {
        Behaviour::Describe(f);
        f.Field("monsterController", &MonsterChaseLevel::monsterController);
    }
};

}  // namespace game
