#pragma once
// A running machine in the world: walking onto it offers speed or stamina training; confirming
// puts the character on the belt in a training state until it jumps off.

#include <cstdint>
#include <span>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Transform.h"

namespace engine {
class Collider;
class TextMesh;
}  // namespace engine

namespace game {

class MyCharacterController;

/// On the machine's trigger volume. Only a collider whose parent carries MyCharacterController
/// counts as the player; anything else passes through without effect. The offer is the tips
/// panel's training view; the growth itself is the character's (its training states).
class RunningMachine : public engine::Behaviour {
public:
    /// What a machine trains; scene files name it by member name.
    enum class TrainType : int32_t {
        速度 = 0,  ///< speed
        体力 = 1,  ///< stamina
    };

    /// What this machine trains (scene-set; scene files write it as "trainType").
    TrainType type = TrainType::速度;
    /// Where the character stands while training, position and rotation (scene-set).
    engine::Ref<engine::Transform> enterPos;
    /// The machine's sign; its text is set on the first frame (scene-set, optional).
    engine::Ref<engine::TextMesh> tipTxt;
    /// The belt's solid surface: enabled when training starts, disabled when the player leaves.
    engine::Ref<engine::Collider> collider;
    /// The controller on the parent of the last player collider that entered or left; other
    /// colliders leave it as it is (null until the player first comes).
    engine::Ref<MyCharacterController> mcc;

    /// Sign text: "锻炼速度" or "锻炼体力".
    void Start() override;
    /// The player walked on: the speed or stamina offer with StartTrain as its confirm action.
    void OnTriggerEnter(engine::Collider& other) override;
    /// The player walked off: the offer is hidden, the belt surface switched off, training ended.
    void OnTriggerExit(engine::Collider& other) override;

    /// The offer's confirm action: the belt on, the player on enterPos, the character into the
    /// training state of `type`. Nothing without a player controller, or while it is dead (the
    /// training states never look at death, so a dead character would stay on the belt for good).
    void StartTrain();

    static void Describe(engine::Fields<RunningMachine>& f);

private:
    /// Stores the controller on `other`'s parent in mcc; false (mcc untouched) when there is none.
    bool TakeController(engine::Collider& other);
};

}  // namespace game

namespace engine {

/// Lets scene files write "type": "体力".
template <>
struct EnumNames<game::RunningMachine::TrainType> {
    static std::span<const std::pair<game::RunningMachine::TrainType, const char*>> Get() {
        static constexpr std::pair<game::RunningMachine::TrainType, const char*> kNames[] = {
            {game::RunningMachine::TrainType::速度, "速度"}, {game::RunningMachine::TrainType::体力, "体力"}};
        return kNames;
    }
};

}  // namespace engine
