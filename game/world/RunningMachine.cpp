#include "RunningMachine.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/components/TextMesh.h"
#include "game/player/MyCharacterController.h"
#include "game/service/GameManager.h"
#include "game/ui/TipsModel.h"

namespace game {

void RunningMachine::Describe(engine::Fields<RunningMachine>& f) {
    Behaviour::Describe(f);
    // "type" names the component in a scene file, so the files write this field as "trainType".
    f.Field("type", &RunningMachine::type, "trainType");
    f.Field("enterPos", &RunningMachine::enterPos);
    f.Field("tipTxt", &RunningMachine::tipTxt);
    f.Field("collider", &RunningMachine::collider);
}

void RunningMachine::Start() {
    engine::TextMesh* sign = tipTxt.get();
    if (!sign) return;
    switch (type) {
        case TrainType::速度:
            sign->text = "锻炼速度";
            break;
        case TrainType::体力:
            sign->text = "锻炼体力";
            break;
    }
}

bool RunningMachine::TakeController(engine::Collider& other) {
    engine::Transform* parent = other.transform()->parent();
    MyCharacterController* character = parent ? parent->gameObject()->GetComponent<MyCharacterController>() : nullptr;
    // A runner crossing the machine while the offer is open must not leave the confirm with
    // nobody to train: only a player's collider replaces the controller.
    if (!character) return false;
    mcc = character;
    return true;
}

void RunningMachine::OnTriggerEnter(engine::Collider& other) {
    if (!TakeController(other)) return;
    TipsModel* tips = TipsModel::Instance();
    if (!tips) return;
    switch (type) {
        case TrainType::体力:
            tips->ShowEnergyTrainPanel([self = engine::Ref<RunningMachine>(this)] {
                if (RunningMachine* machine = self.get()) machine->StartTrain();
            });
            break;
        case TrainType::速度:
            tips->ShowSpeedTrainPanel([self = engine::Ref<RunningMachine>(this)] {
                if (RunningMachine* machine = self.get()) machine->StartTrain();
            });
            break;
    }
}

void RunningMachine::OnTriggerExit(engine::Collider& other) {
    if (!TakeController(other)) return;
    if (TipsModel* tips = TipsModel::Instance()) tips->HideTip();
    if (engine::Collider* belt = collider.get()) belt->SetEnabled(false);
    // Pushed off the belt, the character trains no more.
    if (MyCharacterController* character = mcc.get()) character->LeaveTraining();
}

void RunningMachine::StartTrain() {
    MyCharacterController* character = mcc.get();
    if (!character || character->isDie) return;
    if (engine::Collider* belt = collider.get()) belt->SetEnabled(true);
    if (GameManager* gm = GameManager::Instance())
        gm->MoveCharacterToPoint(enterPos.get());
    else
        engine::Debug::LogWarning("场景中没有 GameManager：跑步机 {0} 无法把角色放上去", gameObject()->name());
    switch (type) {
        case TrainType::速度:
            character->EnterSpeedTrain();
            break;
        case TrainType::体力:
            character->EnterEnergyTrain();
            break;
    }
}

}  // namespace game
