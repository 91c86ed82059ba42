#include "EggItemUI.h"

#include "EggModel.h"
#include "game/service/GameManager.h"

namespace game {

void EggItemUI::Describe(engine::Fields<EggItemUI>& f) {
    Behaviour::Describe(f);
    f.Field("itemImg", &EggItemUI::itemImg);
}

void EggItemUI::Awake() { toggle = GetComponent<engine::Toggle>(); }

void EggItemUI::OnEnable() {
    if (engine::Toggle* t = toggle.get()) t->onValueChanged.Add(this, &EggItemUI::OnToggleChanged);
}

void EggItemUI::OnDisable() {
    if (engine::Toggle* t = toggle.get()) t->onValueChanged.Remove(this, &EggItemUI::OnToggleChanged);
}

void EggItemUI::Init(std::shared_ptr<BagItem> entry, engine::ToggleGroup* group) {
    eggItem = std::move(entry);
    if (engine::Toggle* t = toggle.get()) {
        t->SetGroup(group);
        t->SetIsOnWithoutNotify(false);
    }
    if (engine::UiImage* img = itemImg.get(); img && eggItem)
        if (GameManager* gm = GameManager::Instance()) img->SetSprite(gm->LoadSpriteFromResources(*eggItem));
}

void EggItemUI::OnToggleChanged(bool isOn) {
    EggModel* model = EggModel::Instance();
    if (!model || !eggItem) return;
    if (isOn)
        model->SetSelectedBagItem(eggItem);
    else if (model->GetCurrentSelectItem() == eggItem)
        model->SetSelectedBagItem(nullptr);
}

}  // namespace game
