/*
 * Fills the pet screen for one pet and carries out the choice made on it. Init stores the config
 * index, the origin and the bag entry, and the handlers act on these, so Init has to run before
 * Show. A machine's pet leaves through RemovePetInIncubationMachineEvent, after MachineWithPet has
 * confirmed that it is still waiting. A bag pet goes through GameManager's follow methods and
 * BagModel instead.
 */
#include "PetPanel.h"

#include <cstdint>

#include "BagModel.h"
#include "PetModel.h"
#include "Reward_AddFollowNumModel.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "game/service/GameManager.h"
#include "game/state/BagItem.h"
#include "game/world/IncubationMachine.h"

namespace game {

namespace {

// Switches the widget's whole object, so its children disappear with it.
void SetVisible(engine::Component* widget, bool visible) {
    if (widget) widget->gameObject()->SetActive(visible);
}

// "速度加成：<color=white>15%</color>": the bonus × 100 in single precision, cut toward zero.
std::string BuffLine(const char* label, float buff) {
    // For example 0.159 gives 15 and -0.159 gives -15; the fraction is dropped, not rounded.
    const auto percent = static_cast<int32_t>(buff * 100.0f);
    return engine::Debug::Format("{0}<color={1}>{2}%</color>", label, GameManager::GetPropertyColor(buff, "white"),
                                 percent);
}

// The machine whose waiting pet the panel shows, or null when it has none (any more).
IncubationMachine* MachineWithPet() {
    // The reference to the machine can outlast the pet in it, so the handlers need HasWaitingPet
    // as well as a non-null machine.
    const GameManager* gm = GameManager::Instance();
    IncubationMachine* machine = gm ? gm->petPanelIncubationMachine.get() : nullptr;
    return machine && machine->HasWaitingPet() ? machine : nullptr;
}

void ShowFollowTip(int key) {
    if (PetModel* model = PetModel::Instance()) model->UpdateFollowTipTxt(key);
}

void RefreshBag() {
    if (BagModel* bag = BagModel::Instance()) bag->RefreshBagItem();
}

}  // namespace

void PetPanel::Describe(engine::Fields<PetPanel>& f) {
    Panel::Describe(f);
    f.Field("closeBtn", &PetPanel::closeBtn);
    f.Field("petIcon", &PetPanel::petIcon);
    f.Field("petNameTxt", &PetPanel::petNameTxt);
    f.Field("speedBuffTxt", &PetPanel::speedBuffTxt);
    f.Field("jumpBuffTxt", &PetPanel::jumpBuffTxt);
    f.Field("petDescriptionTxt", &PetPanel::petDescriptionTxt);
    f.Field("releaseBtn", &PetPanel::releaseBtn);
    f.Field("addBagBtn", &PetPanel::addBagBtn);
    f.Field("followToggle", &PetPanel::followToggle);
    f.Field("followText", &PetPanel::followText);
}

void PetPanel::OnEnable() {
    if (engine::Button* b = closeBtn.get()) b->onClick.Add(this, &PetPanel::CloseBtnEvent);
    if (engine::Button* b = addBagBtn.get()) b->onClick.Add(this, &PetPanel::AddPetToBagEvent);
    if (engine::Button* b = releaseBtn.get()) b->onClick.Add(this, &PetPanel::ReleasePetEvent);
    if (engine::Toggle* t = followToggle.get()) t->onValueChanged.Add(this, &PetPanel::FollowBtnEvent);
}

// Must mirror OnEnable entry by entry, because the panel is enabled again at each opening. The
// base call drops the animation handles.
void PetPanel::OnDisable() {
    if (engine::Button* b = closeBtn.get()) b->onClick.Remove(this, &PetPanel::CloseBtnEvent);
    if (engine::Button* b = addBagBtn.get()) b->onClick.Remove(this, &PetPanel::AddPetToBagEvent);
    if (engine::Button* b = releaseBtn.get()) b->onClick.Remove(this, &PetPanel::ReleasePetEvent);
    if (engine::Toggle* t = followToggle.get()) t->onValueChanged.Remove(this, &PetPanel::FollowBtnEvent);
    Panel::OnDisable();
}

void PetPanel::Init(int configIdx, bool fromBag, bool isFollow, std::shared_ptr<BagItem> entry) {
    petConfigIdx = configIdx;
    inBag = fromBag;
    bagEntry = std::move(entry);
    GameManager* gm = GameManager::Instance();
    const GameConfig::PetConfigInfoClass* row = gm ? gm->GetPetConfigInfoByIndex(configIdx) : nullptr;
    if (!row) {
        // The icon and texts keep what they showed before, while the buttons below are still set
        // up for the new origin.
        engine::Debug::LogError("宠物面板：宠物配置 {0} 不存在", configIdx);
    } else {
        if (engine::UiImage* icon = petIcon.get()) icon->SetSprite(gm->LoadPetIcon(configIdx));
        if (engine::Text* t = petNameTxt.get()) t->SetText(row->petName);
        if (engine::Text* t = speedBuffTxt.get()) t->SetText(BuffLine("速度加成：", row->speedBuff));
        if (engine::Text* t = jumpBuffTxt.get()) t->SetText(BuffLine("跳跃加成：", row->jumpBuff));
        // The egg table is read with the pet's index, so row n of both tables must describe the
        // same pet. Without an egg row the rarity is worked out from 1.0.
        const GameConfig::EggConfigInfoClass* egg = gm->GetEggConfigInfoByIndex(configIdx);
        const GameManager::EggType rarity = GameManager::GetRarityName(egg ? egg->petRarity : 1.0f);
        if (engine::Text* t = petDescriptionTxt.get())
            t->SetText("稀有度：<color=" + GameManager::GetRarityColor(rarity) + ">" + EggTypeName(rarity) + "</color> " +
                       row->description);
    }
    SetVisible(addBagBtn.get(), !inBag);
    SetVisible(releaseBtn.get(), true);
    SetVisible(followToggle.get(), inBag);
    // Set without notification, since a notified change would reach FollowBtnEvent and add or
    // remove a follower just because the panel was filled.
    if (engine::Toggle* t = followToggle.get()) t->SetIsOnWithoutNotify(isFollow);
    SetFollowText(isFollow);
}

void PetPanel::SetFollowText(bool isFollow) {
    if (engine::Text* t = followText.get()) t->SetText(isFollow ? "已跟随" : "跟随");
}

void PetPanel::CloseBtnEvent() { Hide(); }

void PetPanel::AddPetToBagEvent() {
    if (inBag || !MachineWithPet()) return;  // the pet already left, or this is a bag pet
    Hide();
    if (BagModel* bag = BagModel::Instance()) {
        auto pet = std::make_shared<BagItem>(BagItemType::Pet, petConfigIdx, false);
        bag->AddBagItem(pet, 1);
    }
    // Tells the machine's side that the pet is gone. A second press is refused only once
    // MachineWithPet returns null, so the listeners have to clear the waiting pet.
    if (GameManager* gm = GameManager::Instance()) gm->RemovePetInIncubationMachineEvent.Invoke();
}

void PetPanel::ReleasePetEvent() {
    GameManager* gm = GameManager::Instance();
    if (!inBag) {
        if (!MachineWithPet()) return;
        Hide();
        if (gm) gm->RemovePetInIncubationMachineEvent.Invoke();
        return;
    }
    Hide();
    // The local copy keeps the entry alive through the calls below. Clearing bagEntry at the end
    // makes a second press during the hide animation stop at the null check, and FollowBtnEvent
    // likewise.
    const std::shared_ptr<BagItem> entry = bagEntry;
    if (!entry) return;
    // Following ends before the entry leaves the bag, so no follower is left whose entry the bag
    // no longer holds.
    if (entry->isPetAndFollow && gm) gm->RemoveFollowPet(entry);
    if (BagModel* bag = BagModel::Instance()) bag->RemoveBagItem(entry, 1);
    bagEntry = nullptr;
}

// The toggle has already flipped when this runs, so a refused change has to be undone by hand. The
// label changes only in the two accepted branches; in the refused ones it still shows the true
// state.
void PetPanel::FollowBtnEvent(bool isOn) {
    GameManager* gm = GameManager::Instance();
    const std::shared_ptr<BagItem> entry = bagEntry;
    if (!gm || !entry) return;
    engine::Toggle* toggle = followToggle.get();
    if (isOn) {
        if (gm->AddFollowPet(entry)) {
            ShowFollowTip(0);
            SetFollowText(true);
            RefreshBag();
        } else {
            ShowFollowTip(2);
            if (Reward_AddFollowNumModel* reward = Reward_AddFollowNumModel::Instance()) reward->ShowPanel();
            // With notification this would call FollowBtnEvent(false), which would ask to remove a
            // pet that was never added and show a second tip.
            if (toggle) toggle->SetIsOnWithoutNotify(false);
        }
    } else if (gm->RemoveFollowPet(entry)) {
        SetFollowText(false);
        ShowFollowTip(1);
        RefreshBag();
    } else {
        ShowFollowTip(3);
        // Silent for the same reason: a notified change would come back as a request to follow.
        if (toggle) toggle->SetIsOnWithoutNotify(true);
    }
}

}  // namespace game
