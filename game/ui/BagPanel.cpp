#include "BagPanel.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "BagModel.h"
#include "LuckySpinModel.h"
#include "PetModel.h"
#include "TipsModel.h"
#include "engine/core/Debug.h"
#include "game/service/GameManager.h"

namespace game {

namespace {

template <typename T>
void Listen(const engine::Ref<engine::Button>& button, T* self, void (T::*handler)(), bool on) {
    engine::Button* b = button.get();
    if (!b) return;
    if (on)
        b->onClick.Add(self, handler);
    else
        b->onClick.Remove(self, handler);
}

}  // namespace

void BagPanel::Describe(engine::Fields<BagPanel>& f) {
    Panel::Describe(f);
    f.Field("tipContextTxt", &BagPanel::tipContextTxt);
    f.Field("bagItemParent", &BagPanel::bagItemParent);
    f.Field("tabItemToggleGroup", &BagPanel::tabItemToggleGroup);
    f.Field("itemToggleGroup", &BagPanel::itemToggleGroup);
    f.Field("closeBtn", &BagPanel::closeBtn);
    f.Field("useBtn", &BagPanel::useBtn);
    f.Field("detailInfoBtn", &BagPanel::detailInfoBtn);
    f.Field("disposeBtn", &BagPanel::disposeBtn);
    f.Field("numInputObj", &BagPanel::numInputObj);
    f.Field("addNumBtn", &BagPanel::addNumBtn);
    f.Field("substractBtn", &BagPanel::substractBtn);
    f.Field("numInputField", &BagPanel::numInputField);
    f.Field("inputNum", &BagPanel::inputNum);
    f.Field("emptyTxt", &BagPanel::emptyTxt);
}

void BagPanel::OnEnable() {
    Listen(closeBtn, this, &BagPanel::CloseBtnEvent, true);
    Listen(useBtn, this, &BagPanel::UseBtnEvent, true);
    Listen(detailInfoBtn, this, &BagPanel::OnDetailInfoEvent, true);
    Listen(disposeBtn, this, &BagPanel::DisposeBtnEvent, true);
    Listen(addNumBtn, this, &BagPanel::AddNumBtnEvent, true);
    Listen(substractBtn, this, &BagPanel::SubstractBtnEvent, true);
    if (engine::InputField* field = numInputField.get()) field->onEndEdit.Add(this, &BagPanel::OnNumInputEndEdit);
}

void BagPanel::OnDisable() {
    Listen(closeBtn, this, &BagPanel::CloseBtnEvent, false);
    Listen(useBtn, this, &BagPanel::UseBtnEvent, false);
    Listen(detailInfoBtn, this, &BagPanel::OnDetailInfoEvent, false);
    Listen(disposeBtn, this, &BagPanel::DisposeBtnEvent, false);
    Listen(addNumBtn, this, &BagPanel::AddNumBtnEvent, false);
    Listen(substractBtn, this, &BagPanel::SubstractBtnEvent, false);
    if (engine::InputField* field = numInputField.get()) field->onEndEdit.Remove(this, &BagPanel::OnNumInputEndEdit);
    Panel::OnDisable();
}

// --- selection ------------------------------------------------------------------------------------

void BagPanel::SetShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.get()) b->gameObject()->SetActive(shown);
}

void BagPanel::ShowSelection(const std::shared_ptr<BagItem>& item) {
    GameManager* gm = GameManager::Instance();
    std::string description;
    bool use = false, details = false, dispose = false;
    if (item) {
        switch (item->itemType) {
            case BagItemType::Prop: {
                const GameConfig::PropConfigInfoClass* row =
                    gm ? gm->GetPropConfigInfoByIndex(item->configIdx) : nullptr;
                if (row) description = row->description;
                use = row && row->isDirectUse;
                dispose = true;
                break;
            }
            case BagItemType::Egg: {
                if (const GameConfig::EggConfigInfoClass* row =
                        gm ? gm->GetEggConfigInfoByIndex(item->configIdx) : nullptr) {
                    const GameManager::EggType rarity = GameManager::GetRarityName(row->petRarity);
                    description = fmt::format("<color={0}>{1}</color>·{2}", GameManager::GetRarityColor(rarity),
                                              EggTypeName(rarity), row->eggName);
                }
                dispose = true;
                break;
            }
            case BagItemType::Pet: {
                if (const GameConfig::PetConfigInfoClass* row =
                        gm ? gm->GetPetConfigInfoByIndex(item->configIdx) : nullptr)
                    description = row->petName;
                details = true;
                break;
            }
            default:
                engine::Debug::LogError("未知道具类型 {0}", static_cast<int>(item->itemType));
                return;
        }
    }
    if (engine::Text* tip = tipContextTxt.get()) tip->SetText(description);
    SetShown(useBtn, use);
    SetShown(detailInfoBtn, details);
    SetShown(disposeBtn, dispose);
    if (engine::GameObject* counts = numInputObj.get()) counts->SetActive(dispose);
    if (dispose) SetInputNum(1);
}

// --- count controls -------------------------------------------------------------------------------

int BagPanel::ParseInputNum(std::string_view text, int max) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Letters, an empty field or a figure too large for an int: not a number the player meant.
    if (ec != std::errc() || ptr != end) return 1;
    return std::max(1, std::min(value, max));
}

int BagPanel::SelectedNum() const {
    const BagModel* model = BagModel::Instance();
    return model && model->currentSelectItem ? model->currentSelectItem->num : 0;
}

void BagPanel::SetInputNum(int value) {
    inputNum = std::max(1, value);
    if (engine::InputField* field = numInputField.get()) field->SetTextWithoutNotify(std::to_string(inputNum));
}

void BagPanel::AddNumBtnEvent() { SetInputNum(std::min(inputNum + 1, std::max(1, SelectedNum()))); }

void BagPanel::SubstractBtnEvent() { SetInputNum(inputNum - 1); }

void BagPanel::OnNumInputEndEdit(const std::string& text) {
    SetInputNum(ParseInputNum(text, std::max(1, SelectedNum())));
}

// --- buttons --------------------------------------------------------------------------------------

void BagPanel::CloseBtnEvent() {
    if (BagModel* model = BagModel::Instance())
        model->HidePanel();
    else
        Hide();
}

void BagPanel::OnDetailInfoEvent() {
    const BagModel* model = BagModel::Instance();
    const std::shared_ptr<BagItem> item = model ? model->currentSelectItem : nullptr;
    if (!item || item->itemType != BagItemType::Pet) return;
    if (PetModel* pets = PetModel::Instance())
        pets->Show(item->configIdx, true, item->isPetAndFollow);
    else
        engine::Debug::LogError("场景中没有 PetModel：宠物详情打不开");
}

void BagPanel::DisposeBtnEvent() {
    BagModel* model = BagModel::Instance();
    // Nothing selected: nothing to throw away (and no error line for an idle press).
    if (!model || !model->currentSelectItem) return;
    model->RemoveBagItem(model->currentSelectItem, inputNum);
    SetInputNum(1);
}

void BagPanel::UseBtnEvent() {
    BagModel* model = BagModel::Instance();
    GameManager* gm = GameManager::Instance();
    if (!model || !gm || !model->currentSelectItem) return;
    const std::shared_ptr<BagItem> item = model->currentSelectItem;
    if (item->itemType != BagItemType::Prop) return;
    switch (item->configIdx) {
        case BagModel::speedAddPropIdx:
            gm->UseSpeedAddProp();
            model->RemoveBagItem(item, 1);
            ShowUsedTip(item->configIdx);
            break;
        case BagModel::energyPropIdx:
            gm->UseEnergyProp();
            model->RemoveBagItem(item, 1);
            ShowUsedTip(item->configIdx);
            break;
        case BagModel::lotteryTicketIdx:
            if (LuckySpinModel* spin = LuckySpinModel::Instance()) spin->ShowPanel();
            break;
        default:
            break;
    }
}

// A potion works silently (a timer in the record): the player is told it took.
void BagPanel::ShowUsedTip(int configIdx) {
    const GameManager* gm = GameManager::Instance();
    const GameConfig::PropConfigInfoClass* row = gm ? gm->GetPropConfigInfoByIndex(configIdx) : nullptr;
    const float seconds = configIdx == BagModel::speedAddPropIdx ? 60.0f : 120.0f;
    TipsModel* tips = TipsModel::Instance();
    if (!tips) {
        engine::Debug::LogError("场景中没有 TipsModel，无法提示道具已使用");
        return;
    }
    tips->ShowSuccessPanel(fmt::format("{}已生效，持续{}秒", row ? row->propName : "药剂", static_cast<int>(seconds)));
}

void BagPanel::ShowEmptyHint(BagItemType type, bool empty) {
    engine::Text* words = emptyTxt.get();
    if (!words) return;
    words->gameObject()->SetActive(empty);
    if (!empty) return;
    switch (type) {
        case BagItemType::Prop: words->SetText("暂时没有道具"); break;
        case BagItemType::Egg: words->SetText("暂时没有宠物蛋"); break;
        case BagItemType::Pet: words->SetText("暂时没有宠物"); break;
    }
}

}  // namespace game
