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

namespace {
std::string DescribeItem(const BagItem& item) {
    return "{itemType=" + std::to_string(static_cast<int>(item.itemType)) +
           ", configIdx=" + std::to_string(item.configIdx) + ", canMerge=" + (item.canMerge ? "true" : "false") +
           ", num=" + std::to_string(item.num) + "}";
}
}  // namespace

void BagModel::OnEnable() {
    if (GameManager* gm = GameManager::Instance()) gm->InitGameDataEvent.Add(this, &BagModel::InitBagData);
    selectedBagItemEvent.Add(this, &BagModel::SetSelectedBagItem);
}

void BagModel::OnDisable() {
    if (GameManager* gm = GameManager::Instance()) gm->InitGameDataEvent.Remove(this, &BagModel::InitBagData);
    selectedBagItemEvent.Remove(this, &BagModel::SetSelectedBagItem);
}

void BagModel::InitBagData() {
    GameManager* gm = GameManager::Instance();
    data = gm ? gm->GetBagData() : nullptr;  // the service warns when the record has no bag
    bagItemDic.clear();
    currentSelectItem.reset();
    if (!data) return;
    for (const std::shared_ptr<BagItem>& entry : data->bagItemList)
        if (entry) bagItemDic[entry->itemType].push_back(entry);
}

std::shared_ptr<BagItem> BagModel::FindStack(BagItemType type, int configIdx) const {
    const auto it = bagItemDic.find(type);
    if (it == bagItemDic.end()) return nullptr;
    for (const std::shared_ptr<BagItem>& entry : it->second)
        if (entry->canMerge && entry->configIdx == configIdx) return entry;
    return nullptr;
}

int BagModel::GetPropNum(int configIdx) const {
    const std::shared_ptr<BagItem> stack = FindStack(BagItemType::Prop, configIdx);
    return stack ? stack->num : 0;
}

void BagModel::AddBagItem(const std::shared_ptr<BagItem>& bagItem, int num) {
    if (!bagItem) {
        engine::Debug::LogError("背包添加物品失败：物品为空");
        return;
    }
    if (!data) {
        engine::Debug::LogError("背包尚未初始化（存档未就绪），无法添加 {0}", DescribeItem(*bagItem));
        return;
    }
    // A count of 0 or less would leave an empty or negative stack in the save.
    if (num < 1) {
        engine::Debug::LogError("背包添加数量 {0} 无效：{1}", num, DescribeItem(*bagItem));
        return;
    }
    std::vector<std::shared_ptr<BagItem>>& list = bagItemDic[bagItem->itemType];
    int newCount = 1;
    if (bagItem->canMerge) {
        if (std::shared_ptr<BagItem> stack = FindStack(bagItem->itemType, bagItem->configIdx)) {
            // Saturates: a stack never wraps to a negative count.
            stack->num =
                num > std::numeric_limits<int>::max() - stack->num ? std::numeric_limits<int>::max() : stack->num + num;
            newCount = stack->num;
        } else {
            bagItem->num = num;
            list.push_back(bagItem);
            newCount = num;
        }
    } else {
        for (int i = 0; i < num; ++i) {
            auto entry = std::make_shared<BagItem>(bagItem->itemType, bagItem->configIdx, false);
            entry->num = 1;
            list.push_back(std::move(entry));
        }
    }
    if (IsPanelShown()) RefreshBagItem();
    MirrorCount(*bagItem, newCount);
    BagDataSave();
}

// By value: the entry may be the selection itself, which the removal clears.
bool BagModel::RemoveBagItem(std::shared_ptr<BagItem> bagItem, int num) {
    if (!bagItem) {
        engine::Debug::LogError("背包不存在该物体 {0}", "null");
        return false;
    }
    const auto it = bagItemDic.find(bagItem->itemType);
    if (it == bagItemDic.end()) {
        engine::Debug::LogError("背包不存在该物体 {0}", DescribeItem(*bagItem));
        return false;
    }
    std::vector<std::shared_ptr<BagItem>>& list = it->second;
    int newCount = 0;
    if (bagItem->canMerge) {
        const std::shared_ptr<BagItem> stack = FindStack(bagItem->itemType, bagItem->configIdx);
        if (!stack) {
            engine::Debug::LogError("背包不存在该物体 {0}", DescribeItem(*bagItem));
            return false;
        }
        // Taking more than the stack holds would leave a negative count in the save.
        if (num < 1 || num > stack->num) {
            engine::Debug::LogError("背包物品数量不足：需要 {0}，现有 {1}（{2}）", num, stack->num,
                                    DescribeItem(*stack));
            return false;
        }
        stack->num -= num;
        if (stack->num == 0) {
            list.erase(std::find(list.begin(), list.end(), stack));
            selectedBagItemEvent.Invoke(nullptr);
        }
        newCount = stack->num;
    } else {
        const auto entry = std::find(list.begin(), list.end(), bagItem);
        if (entry == list.end()) {
            engine::Debug::LogError("背包不存在该物体 {0}", DescribeItem(*bagItem));
            return false;
        }
        list.erase(entry);
        selectedBagItemEvent.Invoke(nullptr);
    }
    DropEmptyKind(bagItem->itemType);
    if (IsPanelShown()) RefreshBagItem();
    MirrorCount(*bagItem, newCount);
    BagDataSave();
    return true;
}

bool BagModel::RemoveSelectedBagItem(int num) { return RemoveBagItem(currentSelectItem, num); }

void BagModel::DropEmptyKind(BagItemType type) {
    const auto it = bagItemDic.find(type);
    if (it != bagItemDic.end() && it->second.empty()) bagItemDic.erase(it);
}

const std::vector<std::shared_ptr<BagItem>>* BagModel::GetAllBagItemWithItemType(BagItemType type) const {
    const auto it = bagItemDic.find(type);
    return it == bagItemDic.end() ? nullptr : &it->second;
}

void BagModel::MirrorCount(const BagItem& kind, int newCount) const {
    if (kind.itemType != BagItemType::Prop) return;
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    if (kind.configIdx == lotteryTicketIdx) gm->UpdateLotteryTicket(newCount);
    if (kind.configIdx == reviveCouponIdx) gm->UpdateReviveCoupon(newCount);
}

void BagModel::BagDataSave() {
    if (!data) return;
    data->bagItemList.clear();
    for (const auto& [type, list] : bagItemDic)
        data->bagItemList.insert(data->bagItemList.end(), list.begin(), list.end());
    if (GameManager* gm = GameManager::Instance()) gm->SaveGameDataEvent.Invoke();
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
            engine::Debug::LogWarning("背包物品 {0} 在配置表中不存在，不显示", DescribeItem(*entry));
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
