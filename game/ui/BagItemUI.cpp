#include "BagItemUI.h"

#include <string>

#include "BagModel.h"
#include "game/service/GameManager.h"

namespace game {

// --- entry --------------------------------------------------------------------------------------

void BagItemUI::Describe(engine::Fields<BagItemUI>& f) {
    Behaviour::Describe(f);
    f.Field("itemImg", &BagItemUI::itemImg);
    f.Field("followIcon", &BagItemUI::followIcon);
    f.Field("numObject", &BagItemUI::numObject);
    f.Field("numTxt", &BagItemUI::numTxt);
}

void BagItemUI::Awake() { toggle = GetComponent<engine::Toggle>(); }

void BagItemUI::OnEnable() {
    if (engine::Toggle* t = toggle.get()) t->onValueChanged.Add(this, &BagItemUI::OnToggleChanged);
}

void BagItemUI::OnDisable() {
    if (engine::Toggle* t = toggle.get()) t->onValueChanged.Remove(this, &BagItemUI::OnToggleChanged);
}

void BagItemUI::Init(std::shared_ptr<BagItem> entry, engine::ToggleGroup* group) {
    bagItem = std::move(entry);
    if (!bagItem) return;
    const BagModel* model = BagModel::Instance();
    if (engine::Toggle* t = toggle.get()) {
        t->SetGroup(group);
        t->SetIsOnWithoutNotify(model && model->currentSelectItem == bagItem);
    }
    if (engine::UiImage* mark = followIcon.get()) mark->gameObject()->SetActive(bagItem->isPetAndFollow);
    if (engine::UiImage* img = itemImg.get())
        if (GameManager* gm = GameManager::Instance()) img->SetSprite(gm->LoadSpriteFromResources(*bagItem));
    if (engine::GameObject* count = numObject.get()) count->SetActive(bagItem->num > 1);
    if (engine::Text* txt = numTxt.get()) txt->SetText(std::to_string(bagItem->num));
}

void BagItemUI::OnToggleChanged(bool isOn) {
    BagModel* model = BagModel::Instance();
    if (!model || !bagItem) return;
    if (isOn && model->currentSelectItem != bagItem)
        model->selectedBagItemEvent.Invoke(bagItem);
    else if (!isOn && model->currentSelectItem == bagItem)
        model->selectedBagItemEvent.Invoke(nullptr);
}

// --- tab ----------------------------------------------------------------------------------------

void BagTabItemUI::Describe(engine::Fields<BagTabItemUI>& f) {
    Behaviour::Describe(f);
    f.Field("bagItemType", &BagTabItemUI::bagItemType);
}

void BagTabItemUI::Awake() { toggle = GetComponent<engine::Toggle>(); }

void BagTabItemUI::OnEnable() {
    if (engine::Toggle* t = toggle.get()) t->onValueChanged.Add(this, &BagTabItemUI::OnToggleChanged);
}

void BagTabItemUI::OnDisable() {
    if (engine::Toggle* t = toggle.get()) t->onValueChanged.Remove(this, &BagTabItemUI::OnToggleChanged);
}

void BagTabItemUI::OnToggleChanged(bool isOn) {
    BagModel* model = BagModel::Instance();
    if (isOn && model && model->GetSelectedBagTabItem() != this) model->SetSelectedTableItem(this);
}

}  // namespace game
