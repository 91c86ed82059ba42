#pragma once
// An incubation machine in the world: its trigger volume opens the incubation panel (or the pet
// panel of a hatched pet), it holds one egg or one waiting pet, and keeps one record in the save.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/platform/DateTime.h"
#include "engine/render/Sprite.h"
#include "game/state/IncubationMachineEggData.h"

namespace engine {
class Collider;
}  // namespace engine

namespace game {

class Egg;
class IncubationRecords;
class PetController;

/// Empty (no record), incubating (a record with its egg; the egg object comes once the start time
/// has arrived) or pet waiting (a record with egg index -1 and its pet). The machine is busy from
/// the moment an egg is placed: the record is written in the same save as the bag the egg left.
class IncubationMachine : public engine::Behaviour {
public:
    engine::Ref<Egg> currentIncubationEgg;
    /// The hatched pet waiting here.
    engine::Ref<PetController> currentIncubationPet;
    /// The egg is parented here at local zero with no rotation (scene-set).
    engine::Ref<engine::Transform> eggGeneratePoint;
    /// The pet stands here facing its forward, and the hatch effect plays here (scene-set).
    engine::Ref<engine::Transform> petGeneratePoint;
    /// Unique per machine: the key of its save record (scene-set).
    int incubationMachineIdx = 0;
    /// The network time received for the last placing.
    engine::DateTime nowWebTime;
    /// The egg row placed last; also the pet row of the pet it hatches or that waits here.
    int eggConfigIdx = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    /// Restores the save record's state (subscribed to GameManager::InitGameDataEvent).
    void IncubationMachineData();
    /// This machine's record, or null.
    IncubationMachineEggData* Data() const;
    /// True while the machine is empty: nothing placed, no egg, no pet.
    bool CanPlaceEgg() const;
    /// True when an egg object is here and not hatching: the only time stop or finish act.
    bool HasIdleEgg() const;
    bool HasWaitingPet() const;

    /// Places an egg of row `idx`. With `isAlreadyExists` the save's egg is restored from its start
    /// time; otherwise the record is written at once (device time) and corrected when the network
    /// time arrives, which also brings the egg object. False (logged) when the machine is busy.
    bool GenerateEgg(int idx, bool isAlreadyExists);
    /// Takes an egg from the pool into eggGeneratePoint and starts it at `nowTime`.
    void InitEgg(engine::DateTime nowTime, int idx);
    /// The egg's progress at `nowTime`; 0 while there is no egg object yet.
    float GetIncubationProgress(engine::DateTime nowTime) const;
    std::shared_ptr<engine::Sprite> GetIncubationEggSprite() const;
    /// The egg row's eggName, empty without a row.
    std::string GetIncubationEggName() const;
    /// Starts the hatching; ignored (false) without an idle egg.
    bool FinishIncubationEvent();
    /// Takes the egg out without hatching and empties the machine; ignored (false) without an idle egg.
    bool StopIncubationEvent();
    /// The pet shown by the pet panel left for the bag or was released (GameManager's
    /// RemovePetInIncubationMachineEvent): only the machine that opened that panel reacts.
    void RemovePetInIncubationMachine();

    static void Describe(engine::Fields<IncubationMachine>& f);

private:
    IncubationRecords* Records() const;
    /// Gives the egg and pet objects back to their pools.
    void ClearObjects();
    void RemoveEggToGeneratePet();
    void GeneratePet();
    void DelayShowPetPanel();
    void ShowPetPanel();
    /// Whether `other`'s parent carries the player's controller.
    static bool IsPlayer(engine::Collider& other);
};

}  // namespace game
