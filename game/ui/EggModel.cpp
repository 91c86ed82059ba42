#include "EggModel.h"

#include "BagModel.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "game/core/TimeManager.h"
#include "game/service/GameManager.h"
#include "game/world/Egg.h"
#include "game/world/IncubationMachine.h"

namespace game {

void EggModel::OnEnable() {
    EggPanel* p = panel.get();
    if (!p) return;  // logged at creation
    p->startIncubationEvent.Add(this, &EggModel::StartIncubationEvent);
    p->finishIncubationEvent.Add(this, &EggModel::FinishIncubationBtnEvent);
    p->stopIncubationEvent.Add(this, &EggModel::StopIncubationEvent);
}

void EggModel::OnDisable() {
    if (engine::Engine::Current().isTearingDown()) return;
    EggPanel* p = panel.get();
    if (!p) return;
    p->startIncubationEvent.Remove(this, &EggModel::StartIncubationEvent);
    p->finishIncubationEvent.Remove(this, &EggModel::FinishIncubationBtnEvent);
    p->stopIncubationEvent.Remove(this, &EggModel::StopIncubationEvent);
}

IncubationMachine* EggModel::CurrentMachine() {
    const GameManager* gm = GameManager::Instance();
    return gm ? gm->currentLocatedIncubationMachine.get() : nullptr;
}

void EggModel::ShowSartIncubationPanel() {
    SetSelectedBagItem(nullptr);
    EggPanel* p = panel.get();
    if (!p) return;
    const BagModel* bag = BagModel::Instance();
    p->ShowSartIncubationPanel(bag ? bag->GetAllBagItemWithItemType(BagItemType::Egg) : nullptr);
}

void EggModel::ShowInIncubationPanel() {
    TimeManager* time = TimeManager::Instance();
    if (!time) {
        UpdateIncubationProgress(engine::DateTime::Now());
        return;
    }
    StartCoroutine(time->GetWebTime([self = engine::Ref<EggModel>(this)](engine::DateTime nowTime) {
        if (EggModel* model = self.get()) model->UpdateIncubationProgress(nowTime);
    }));
}

void EggModel::UpdateIncubationProgress(engine::DateTime nowTime) {
    IncubationMachine* machine = CurrentMachine();
    EggPanel* p = panel.get();
    if (!machine || !p) return;  // the player left the machine while the time was on its way
    p->ShowInIncubationPanel(machine->GetIncubationProgress(nowTime), machine->GetIncubationEggSprite(),
                             machine->GetIncubationEggName());
}

void EggModel::HidePanel() {
    if (EggPanel* p = panel.get()) p->Hide();
}

void EggModel::SetSelectedBagItem(std::shared_ptr<BagItem> bagItem) {
    currentSelectItem = std::move(bagItem);
    if (EggPanel* p = panel.get()) p->ShowSelection(currentSelectItem.get());
}

void EggModel::StartIncubationEvent() {
    IncubationMachine* machine = CurrentMachine();
    BagModel* bag = BagModel::Instance();
    const std::shared_ptr<BagItem> egg = currentSelectItem;
    if (!machine || !bag || !egg) return;
    // Checked before the egg leaves the bag: a busy machine would take the egg and keep nothing.
    if (!machine->CanPlaceEgg()) {
        engine::Debug::LogWarning("孵化机 {0} 正在使用中，蛋留在背包里", machine->incubationMachineIdx);
        return;
    }
    if (!bag->RemoveBagItem(egg, 1)) return;
    SetSelectedBagItem(nullptr);
    if (!machine->GenerateEgg(egg->configIdx, false)) {
        bag->AddBagItem(std::make_shared<BagItem>(BagItemType::Egg, egg->configIdx, false), 1);
        return;
    }
    if (EggPanel* p = panel.get())
        p->ShowInIncubationPanel(0, machine->GetIncubationEggSprite(), machine->GetIncubationEggName());
}

void EggModel::FinishIncubationBtnEvent() {
    if (IncubationMachine* machine = CurrentMachine()) machine->FinishIncubationEvent();
}

void EggModel::StopIncubationEvent() {
    IncubationMachine* machine = CurrentMachine();
    BagModel* bag = BagModel::Instance();
    // An egg still on its way into the machine, or hatching, cannot be taken back.
    if (!machine || !bag || !machine->HasIdleEgg()) return;
    bag->AddBagItem(std::make_shared<BagItem>(BagItemType::Egg, machine->eggConfigIdx, false), 1);
    machine->StopIncubationEvent();
}

void EggModel::Update() {
    EggPanel* p = panel.get();
    if (!p || !p->inIncubationPanelIsOpen) return;
    IncubationMachine* machine = CurrentMachine();
    if (!machine || !machine->currentIncubationEgg) return;
    const TimeManager* time = TimeManager::Instance();
    const engine::DateTime now = time ? time->CurrentTime() : engine::DateTime::Now();
    p->UpdateIncubationProgress(machine->GetIncubationProgress(now));
}

}  // namespace game
