#include "BagModel.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/core/PoolManger.h"
#include "game/service/GameManager.h"

namespace game {

void BagModel::OnEnable() {
    if (GameManager* gm = GameManager::Instance()) {
        gm->InitGameDataEvent.Add(this, &BagModel::InitBagData);
        gm->inventory.EntryRemovedEvent.Add(this, &BagModel::OnEntryRemoved);
        gm->inventory.ItemsChangedEvent.Add(this, &BagModel::OnItemsChanged);
    }
    selectedBagItemEvent.Add(this, &BagModel::SetSelectedBagItem);
}

void BagModel::OnDisable() {
    if (GameManager* gm = GameManager::Instance()) {
        gm->InitGameDataEvent.Remove(this, &BagModel::InitBagData);
        gm->inventory.EntryRemovedEvent.Remove(this, &BagModel::OnEntryRemoved);
        gm->inventory.ItemsChangedEvent.Remove(this, &BagModel::OnItemsChanged);
    }
    selectedBagItemEvent.Remove(this, &BagModel::SetSelectedBagItem);
}

Inventory* BagModel::Items() const {
    GameManager* gm = GameManager::Instance();
    if (!gm) engine::Debug::LogError("场景中没有 GameManager，背包物品无法增减");
    return gm ? &gm->inventory : nullptr;
}

void BagModel::InitBagData() {
    GameManager* gm = GameManager::Instance();
    data = gm ? gm->GetBagData() : nullptr;  // the service warns when the record has no bag
    currentSelectItem.reset();
    if (gm) gm->inventory.Bind(data);
}

void BagModel::OnEntryRemoved() { selectedBagItemEvent.Invoke(nullptr); }

void BagModel::OnItemsChanged() {
    if (IsPanelShown()) RefreshBagItem();
}

int BagModel::GetPropNum(int configIdx) const {
    const Inventory* items = Items();
    return items ? items->GetPropNum(configIdx) : 0;
}

void BagModel::AddBagItem(const std::shared_ptr<BagItem>& bagItem, int num) {
    if (Inventory* items = Items()) items->AddBagItem(bagItem, num);
}

bool BagModel::RemoveBagItem(std::shared_ptr<BagItem> bagItem, int num) {
    Inventory* items = Items();
    return items && items->RemoveBagItem(std::move(bagItem), num);
}

bool BagModel::RemoveSelectedBagItem(int num) { return RemoveBagItem(currentSelectItem, num); }

const std::vector<std::shared_ptr<BagItem>>* BagModel::GetAllBagItemWithItemType(BagItemType type) const {
    const Inventory* items = Items();
    return items ? items->GetAllBagItemWithItemType(type) : nullptr;
}

void BagModel::BagDataSave() {
    if (Inventory* items = Items()) items->BagDataSave();
}

void BagModel::SetSelectedBagItem(std::shared_ptr<BagItem> item) {
    currentSelectItem = std::move(item);
    if (BagPanel* screen = panel.get()) screen->ShowSelection(currentSelectItem);
}

// --- screen -------------------------------------------------------------------------------------

void BagModel::Update() {
#if defined(GAME_DEVELOPER_KEYS)
    // I: a random prop; P: a random pet (to try the pet screen without hatching).
    const bool prop = engine::Input::GetKeyDown("I");
    if (!data || (!prop && !engine::Input::GetKeyDown("P"))) return;
    const GameManager* gm = GameManager::Instance();
    const int rows = !gm ? 0 : prop ? static_cast<int>(gm->GetAllPropConfig().size())
                                    : static_cast<int>(gm->GetAllPetConfig().size());
    if (rows == 0) return;
    const int idx = engine::Random::Range(0, rows);
    AddBagItem(std::make_shared<BagItem>(prop ? BagItemType::Prop : BagItemType::Pet, idx, prop), 1);
#endif
}

bool BagModel::HasTableRow(const BagItem& item) {
    const GameManager* gm = GameManager::Instance();
    if (!gm) return false;
    switch (item.itemType) {
        case BagItemType::Prop: return gm->GetPropConfigInfoByIndex(item.configIdx) != nullptr;
        case BagItemType::Egg: return gm->GetEggConfigInfoByIndex(item.configIdx) != nullptr;
        case BagItemType::Pet: return gm->GetPetConfigInfoByIndex(item.configIdx) != nullptr;
    }
    return false;
}

bool BagModel::IsPanelShown() const {
    const BagPanel* screen = panel.get();
    return screen && screen->gameObject()->activeInHierarchy();
}

void BagModel::ShowPanel() {
    BagPanel* screen = panel.get();
    if (!screen) return;  // logged at creation
    screen->Show();
    engine::ToggleGroup* tabs = screen->tabItemToggleGroup.get();
    engine::Toggle* first = tabs ? tabs->GetFirstActiveToggle() : nullptr;
    SetSelectedTableItem(first ? first->GetComponent<BagTabItemUI>() : nullptr);
}

void BagModel::HidePanel() {
    if (BagPanel* screen = panel.get()) screen->Hide();
}

void BagModel::SetSelectedTableItem(BagTabItemUI* tab) {
    currentSelectedBagTabItem = tab;
    selectedBagItemEvent.Invoke(nullptr);
    RefreshBagItem();
}

void BagModel::RefreshBagItem() {
    if (const BagTabItemUI* tab = currentSelectedBagTabItem.get()) ShowAllBagItemWithItemType(tab->bagItemType);
}

void BagModel::ShowAllBagItemWithItemType(BagItemType type) {
    BagPanel* screen = panel.get();
    engine::Transform* parent = screen ? screen->bagItemParent.get() : nullptr;
    PoolManger* pool = PoolManger::Instance();
    if (!parent || !pool) {
        engine::Debug::LogWarning("背包面板缺少物品栏或对象池，无法列出物品");
        return;
    }
    for (int i = parent->childCount() - 1; i >= 0; --i) {
        engine::GameObject* child = parent->GetChild(i)->gameObject();
        if (BagItemUI* widget = child->GetComponent<BagItemUI>())
            if (engine::Toggle* t = widget->toggle.get()) t->SetIsOnWithoutNotify(false);
        pool->RecycleGameObject(PoolType::背包UI物品, child, true);
    }
    static const std::vector<std::shared_ptr<BagItem>> kNone;
    const std::vector<std::shared_ptr<BagItem>>* list = GetAllBagItemWithItemType(type);
    int shown = 0;
    for (const std::shared_ptr<BagItem>& entry : list ? *list : kNone) {
        // An entry from an older or damaged save whose row is gone stays in the save but is not
        // shown: there is nothing to draw or describe for it.
        if (!HasTableRow(*entry)) {
            engine::Debug::LogWarning("背包物品 {0} 在配置表中不存在，不显示", Inventory::Describe(*entry));
            continue;
        }
        engine::GameObject* obj = pool->GetPoolObject(PoolType::背包UI物品, true);
        if (!obj) return;  // the pool has logged why
        obj->transform()->SetParent(parent, false);
        obj->SetActive(true);
        if (BagItemUI* widget = obj->GetComponent<BagItemUI>()) widget->Init(entry, screen->itemToggleGroup.get());
        ++shown;
    }
    screen->ShowEmptyHint(type, shown == 0);
}

}  // namespace game
