// Sections: fields · listeners · entry lists · page buttons · handlers.

#include "StorePanel.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "PanelButtons.h"
#include "StoreModel.h"
#include "UiTemplate.h"
#include "WingModel.h"
#include "engine/core/Debug.h"
#include "engine/ui/LayoutRebuilder.h"

namespace game {

namespace {

constexpr std::array<ButtonHandler<StorePanel>, 16> kButtons = {{
    {&StorePanel::closeBtn, &StorePanel::OnClickCloseBtnEvent},
    {&StorePanel::adGetCoinBtn, &StorePanel::AdGetCoinBtnEvent},
    {&StorePanel::buyReviveBtn, &StorePanel::BuyReviveBtnEvent},
    {&StorePanel::buyLotteryTicketBtn, &StorePanel::BuyLotteryTicketBtnEvent},
    {&StorePanel::buyEnergyMedicineBtn, &StorePanel::BuyEnergyMedicineBtnEvent},
    {&StorePanel::buySpeedMedicineBtn, &StorePanel::BuySpeedMedicineBtnEvent},
    {&StorePanel::commonEggBtn, &StorePanel::CommonEggBtnEvent},
    {&StorePanel::rareEggBtn, &StorePanel::RareEggBtnEvent},
    {&StorePanel::epicEggBtn, &StorePanel::EpicEggBtnEvent},
    {&StorePanel::legendaryEggBtn, &StorePanel::LegendaryEggBtnEvent},
    {&StorePanel::mythicEggBtn, &StorePanel::MythicEggBtnEvent},
    {&StorePanel::buyCharacterBtn, &StorePanel::BuyCharacterEvent},
    {&StorePanel::useCharacterBtn, &StorePanel::UseCharacterEvent},
    {&StorePanel::buyWingBtn, &StorePanel::BuyWingEvent},
    {&StorePanel::useWingBtn, &StorePanel::UseWingEvent},
    {&StorePanel::wingInfoBtn, &StorePanel::WingInfoEvent},
}};

struct TabHandler {
    engine::Ref<engine::Toggle> StorePanel::*tab;
    void (StorePanel::*handler)(bool);
};

constexpr std::array<TabHandler, 4> kTabs = {{
    {&StorePanel::propItemCard, &StorePanel::PropItemCardEvent},
    {&StorePanel::eggItemCard, &StorePanel::EggItemCardEvent},
    {&StorePanel::characterItemCard, &StorePanel::CharacterItemCardEvent},
    {&StorePanel::wingItemCard, &StorePanel::WingItemCardEvent},
}};

void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.get()) b->gameObject()->SetActive(shown);
}

void SetPage(const engine::Ref<engine::GameObject>& page, bool on) {
    if (engine::GameObject* go = page.get()) go->SetActive(on);
}

void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.get()) t->SetText(text);
}

void Buy(StoreGood good) {
    if (StoreModel* store = StoreModel::Instance()) store->BuyGood(good);
}

StoreModel* Store() { return StoreModel::Instance(); }

/// One entry per row from `prefab` under `parent`; `T` is the entry's component.
template <typename T>
void BuildEntries(std::vector<engine::Ref<T>>& entries, int count, const engine::Prefab* prefab,
                  engine::ToggleGroup* parent, const char* what) {
    entries.clear();
    if (!parent || !prefab) {
        engine::Debug::LogError("商店的{0}列表缺少模板或父节点", what);
        return;
    }
    for (int i = 0; i < count; ++i) {
        engine::GameObject* copy = InstantiateUi(prefab, parent->transform());
        T* entry = copy ? copy->GetComponent<T>() : nullptr;
        if (!entry) {
            engine::Debug::LogError("商店的{0}模板没有条目组件", what);
            return;
        }
        copy->SetName(fmt::format("{0}{1}", prefab->root()->name(), i));
        entries.emplace_back(entry);
    }
    if (auto* rect = parent->GetComponent<engine::RectTransform>()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

template <typename T>
void MarkEntry(const std::vector<engine::Ref<T>>& entries, int idx) {
    if (idx < 0 || static_cast<size_t>(idx) >= entries.size()) return;
    if (T* entry = entries[static_cast<size_t>(idx)].get())
        if (engine::Toggle* t = entry->toggle.get()) t->SetIsOnWithoutNotify(true);
}

}  // namespace

// --- fields -------------------------------------------------------------------------------------

void StorePanel::Describe(engine::Fields<StorePanel>& f) {
    Panel::Describe(f);
    f.Field("closeBtn", &StorePanel::closeBtn);
    f.Field("propItemCard", &StorePanel::propItemCard);
    f.Field("eggItemCard", &StorePanel::eggItemCard);
    f.Field("characterItemCard", &StorePanel::characterItemCard);
    f.Field("wingItemCard", &StorePanel::wingItemCard);
    f.Field("propPanel", &StorePanel::propPanel);
    f.Field("eggPanel", &StorePanel::eggPanel);
    f.Field("characterPanel", &StorePanel::characterPanel);
    f.Field("wingPanel", &StorePanel::wingPanel);
    f.Field("adGetCoinBtn", &StorePanel::adGetCoinBtn);
    f.Field("buyReviveBtn", &StorePanel::buyReviveBtn);
    f.Field("buyLotteryTicketBtn", &StorePanel::buyLotteryTicketBtn);
    f.Field("buyEnergyMedicineBtn", &StorePanel::buyEnergyMedicineBtn);
    f.Field("buySpeedMedicineBtn", &StorePanel::buySpeedMedicineBtn);
    f.Field("commonEggBtn", &StorePanel::commonEggBtn);
    f.Field("rareEggBtn", &StorePanel::rareEggBtn);
    f.Field("epicEggBtn", &StorePanel::epicEggBtn);
    f.Field("legendaryEggBtn", &StorePanel::legendaryEggBtn);
    f.Field("mythicEggBtn", &StorePanel::mythicEggBtn);
    f.Field("buyCharacterBtn", &StorePanel::buyCharacterBtn);
    f.Field("buyBtnTxt", &StorePanel::buyBtnTxt);
    f.Field("useCharacterBtn", &StorePanel::useCharacterBtn);
    f.Field("storeCharacterItemPrefab", &StorePanel::storeCharacterItemPrefab);
    f.Field("characterItemParent", &StorePanel::characterItemParent);
    f.Field("buyWingBtn", &StorePanel::buyWingBtn);
    f.Field("useWingBtn", &StorePanel::useWingBtn);
    f.Field("useWingTxt", &StorePanel::useWingTxt);
    f.Field("wingInfoBtn", &StorePanel::wingInfoBtn);
    f.Field("storeWingItemPrefab", &StorePanel::storeWingItemPrefab);
    f.Field("wingItemParent", &StorePanel::wingItemParent);
    f.Field("characterPreviewImg", &StorePanel::characterPreviewImg);
    f.Field("characterPreviewTxt", &StorePanel::characterPreviewTxt);
    f.Field("wingPreviewImg", &StorePanel::wingPreviewImg);
    f.Field("wingPreviewTxt", &StorePanel::wingPreviewTxt);
}

// --- listeners ----------------------------------------------------------------------------------

void StorePanel::ListenTabs(bool on) {
    for (const TabHandler& entry : kTabs) {
        engine::Toggle* t = (this->*entry.tab).get();
        if (!t) continue;
        if (on)
            t->onValueChanged.Add(this, entry.handler);
        else
            t->onValueChanged.Remove(this, entry.handler);
    }
}

void StorePanel::OnEnable() {
    ConnectButtons(this, kButtons, true);
    ListenTabs(true);
}

void StorePanel::OnDisable() {
    ConnectButtons(this, kButtons, false);
    ListenTabs(false);
    Panel::OnDisable();
}

// --- entry lists --------------------------------------------------------------------------------

void StorePanel::InitCharacterItem(int characterNum) {
    BuildEntries(storeCharacterItems, characterNum, storeCharacterItemPrefab.get(), characterItemParent.get(), "皮肤");
}

void StorePanel::InitWingItem(int wingNum) {
    BuildEntries(storeWingItems, wingNum, storeWingItemPrefab.get(), wingItemParent.get(), "翅膀");
}

void StorePanel::UpdateSingleCharacterShow(int idx, const std::string& characterName) {
    if (idx < 0 || static_cast<size_t>(idx) >= storeCharacterItems.size()) return;
    if (StoreCharacterItem* entry = storeCharacterItems[static_cast<size_t>(idx)].get())
        entry->InitShow(idx, characterName, characterItemParent.get());
}

void StorePanel::UpdateSingleWingShow(int idx, int price, const std::string& wingName) {
    if (idx < 0 || static_cast<size_t>(idx) >= storeWingItems.size()) return;
    if (StoreWingItem* entry = storeWingItems[static_cast<size_t>(idx)].get())
        entry->InitShow(idx, wingName, price, wingItemParent.get());
}

void StorePanel::ShowOwnedMarks(const std::vector<int>& haveSkinList, const std::vector<int>& haveWingList) {
    const auto owns = [](const std::vector<int>& list, int idx) {
        return std::find(list.begin(), list.end(), idx) != list.end();
    };
    for (const auto& ref : storeCharacterItems)
        if (StoreCharacterItem* entry = ref.get()) entry->ShowOwned(owns(haveSkinList, entry->characterIdx));
    for (const auto& ref : storeWingItems)
        if (StoreWingItem* entry = ref.get()) entry->ShowOwned(owns(haveWingList, entry->wingIdx));
}

void StorePanel::MarkSelectedCharacter(int idx) { MarkEntry(storeCharacterItems, idx); }

void StorePanel::MarkSelectedWing(int idx) { MarkEntry(storeWingItems, idx); }

// --- page buttons -------------------------------------------------------------------------------

void StorePanel::UpdateCharacterButton(bool isHave, int buyPrice) {
    SetShown(buyCharacterBtn, !isHave);
    SetShown(useCharacterBtn, isHave);
    SetLabel(buyBtnTxt, fmt::format("${0}购买", buyPrice));
    const StoreModel* store = Store();
    const int idx = store ? store->GetCurrentSelectedCharacterItem() : 0;
    if (idx >= 0 && static_cast<size_t>(idx) < storeCharacterItems.size())
        if (const StoreCharacterItem* entry = storeCharacterItems[static_cast<size_t>(idx)].get()) {
            if (engine::UiImage* img = characterPreviewImg.get())
                img->SetSprite(entry->icon ? entry->icon->sprite : nullptr);
            if (entry->name) SetLabel(characterPreviewTxt, entry->name->text());
        }
}

void StorePanel::UpdateWingButton(bool isHave, int buyPrice) {
    SetShown(buyWingBtn, !isHave);
    SetShown(useWingBtn, isHave);
    if (engine::Button* b = buyWingBtn.get())
        if (auto* label = b->transform()->Find("Label"))
            if (auto* t = label->gameObject()->GetComponent<engine::Text>()) t->SetText(fmt::format("${0}购买", buyPrice));
    const StoreModel* store = Store();
    SetLabel(useWingTxt, store && store->SelectedWingIsWorn() ? "脱下" : "装备");
    const int idx = store ? store->GetCurrentSelectedWingItem() : 0;
    if (idx >= 0 && static_cast<size_t>(idx) < storeWingItems.size())
        if (const StoreWingItem* entry = storeWingItems[static_cast<size_t>(idx)].get()) {
            if (engine::UiImage* img = wingPreviewImg.get()) img->SetSprite(entry->icon ? entry->icon->sprite : nullptr);
            if (entry->name) SetLabel(wingPreviewTxt, entry->name->text());
        }
}

void StorePanel::SelectWingTabItem() {
    if (engine::Toggle* t = wingItemCard.get()) t->SetIsOn(true);
}

// --- handlers -----------------------------------------------------------------------------------

void StorePanel::BuyReviveBtnEvent() { Buy(StoreGood::ReviveCoupon); }
void StorePanel::BuyLotteryTicketBtnEvent() { Buy(StoreGood::LotteryTicket); }
void StorePanel::BuyEnergyMedicineBtnEvent() { Buy(StoreGood::EnergyMedicine); }
void StorePanel::BuySpeedMedicineBtnEvent() { Buy(StoreGood::SpeedMedicine); }
void StorePanel::CommonEggBtnEvent() { Buy(StoreGood::CommonEgg); }
void StorePanel::RareEggBtnEvent() { Buy(StoreGood::RareEgg); }
void StorePanel::EpicEggBtnEvent() { Buy(StoreGood::EpicEgg); }
void StorePanel::LegendaryEggBtnEvent() { Buy(StoreGood::LegendaryEgg); }
void StorePanel::MythicEggBtnEvent() { Buy(StoreGood::MythicEgg); }

void StorePanel::AdGetCoinBtnEvent() {
    if (StoreModel* store = Store()) store->AdGetCoin();
}

void StorePanel::BuyCharacterEvent() {
    if (StoreModel* store = Store()) store->BuyCharacter();
}

void StorePanel::UseCharacterEvent() {
    if (StoreModel* store = Store()) store->UseCharacter();
}

void StorePanel::BuyWingEvent() {
    if (StoreModel* store = Store()) store->BuyWing();
}

void StorePanel::UseWingEvent() {
    if (StoreModel* store = Store()) store->UseWing();
}

void StorePanel::WingInfoEvent() {
    const StoreModel* store = Store();
    WingModel* info = WingModel::Instance();
    if (store && info) info->Show(store->GetCurrentSelectedWingItem());
}

void StorePanel::OnClickCloseBtnEvent() { Hide(); }

void StorePanel::PropItemCardEvent(bool isOn) { SetPage(propPanel, isOn); }
void StorePanel::EggItemCardEvent(bool isOn) { SetPage(eggPanel, isOn); }
void StorePanel::CharacterItemCardEvent(bool isOn) { SetPage(characterPanel, isOn); }
void StorePanel::WingItemCardEvent(bool isOn) { SetPage(wingPanel, isOn); }

}  // namespace game
