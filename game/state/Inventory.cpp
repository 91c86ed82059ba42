#include "Inventory.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Debug.h"

namespace game {

std::string Inventory::Describe(const BagItem& item) {
    return "{itemType=" + std::to_string(static_cast<int>(item.itemType)) +
           ", configIdx=" + std::to_string(item.configIdx) + ", canMerge=" + (item.canMerge ? "true" : "false") +
           ", num=" + std::to_string(item.num) + "}";
}

void Inventory::Bind(BagData* bag) {
    data_ = bag;
    bagItemDic_.clear();
    if (!data_) return;
    for (const std::shared_ptr<BagItem>& entry : data_->bagItemList)
        if (entry) bagItemDic_[entry->itemType].push_back(entry);
}

std::shared_ptr<BagItem> Inventory::FindStack(BagItemType type, int configIdx) const {
    const auto it = bagItemDic_.find(type);
    if (it == bagItemDic_.end()) return nullptr;
    for (const std::shared_ptr<BagItem>& entry : it->second)
        if (entry->canMerge && entry->configIdx == configIdx) return entry;
    return nullptr;
}

int Inventory::GetPropNum(int configIdx) const {
    const std::shared_ptr<BagItem> stack = FindStack(BagItemType::Prop, configIdx);
    return stack ? stack->num : 0;
}

void Inventory::AddBagItem(const std::shared_ptr<BagItem>& bagItem, int num) {
    if (!bagItem) {
        engine::Debug::LogError("背包添加物品失败：物品为空");
        return;
    }
    if (!data_) {
        engine::Debug::LogError("背包尚未初始化（存档未就绪），无法添加 {0}", Describe(*bagItem));
        return;
    }
    // A count of 0 or less would leave an empty or negative stack in the save.
    if (num < 1) {
        engine::Debug::LogError("背包添加数量 {0} 无效：{1}", num, Describe(*bagItem));
        return;
    }
    std::vector<std::shared_ptr<BagItem>>& list = bagItemDic_[bagItem->itemType];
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
    ItemsChangedEvent.Invoke();
    MirrorCount(*bagItem, newCount);
    BagDataSave();
}

// By value: the entry may be a subscriber's own reference (the bag screen's selection), which the
// removal clears.
bool Inventory::RemoveBagItem(std::shared_ptr<BagItem> bagItem, int num) {
    if (!bagItem) {
        engine::Debug::LogError("背包不存在该物体 {0}", "null");
        return false;
    }
    const auto it = bagItemDic_.find(bagItem->itemType);
    if (it == bagItemDic_.end()) {
        engine::Debug::LogError("背包不存在该物体 {0}", Describe(*bagItem));
        return false;
    }
    std::vector<std::shared_ptr<BagItem>>& list = it->second;
    int newCount = 0;
    if (bagItem->canMerge) {
        const std::shared_ptr<BagItem> stack = FindStack(bagItem->itemType, bagItem->configIdx);
        if (!stack) {
            engine::Debug::LogError("背包不存在该物体 {0}", Describe(*bagItem));
            return false;
        }
        // Taking more than the stack holds would leave a negative count in the save.
        if (num < 1 || num > stack->num) {
            engine::Debug::LogError("背包物品数量不足：需要 {0}，现有 {1}（{2}）", num, stack->num,
                                    Describe(*stack));
            return false;
        }
        stack->num -= num;
        if (stack->num == 0) {
            list.erase(std::find(list.begin(), list.end(), stack));
            EntryRemovedEvent.Invoke();
        }
        newCount = stack->num;
    } else {
        const auto entry = std::find(list.begin(), list.end(), bagItem);
        if (entry == list.end()) {
            engine::Debug::LogError("背包不存在该物体 {0}", Describe(*bagItem));
            return false;
        }
        list.erase(entry);
        EntryRemovedEvent.Invoke();
    }
    DropEmptyKind(bagItem->itemType);
    ItemsChangedEvent.Invoke();
    MirrorCount(*bagItem, newCount);
    BagDataSave();
    return true;
}

void Inventory::DropEmptyKind(BagItemType type) {
    const auto it = bagItemDic_.find(type);
    if (it != bagItemDic_.end() && it->second.empty()) bagItemDic_.erase(it);
}

const std::vector<std::shared_ptr<BagItem>>* Inventory::GetAllBagItemWithItemType(BagItemType type) const {
    const auto it = bagItemDic_.find(type);
    return it == bagItemDic_.end() ? nullptr : &it->second;
}

void Inventory::MirrorCount(const BagItem& kind, int newCount) {
    if (kind.itemType != BagItemType::Prop) return;
    if (kind.configIdx == lotteryTicketIdx) economy_.UpdateLotteryTicket(newCount);
    if (kind.configIdx == reviveCouponIdx) economy_.UpdateReviveCoupon(newCount);
}

void Inventory::BagDataSave() {
    if (!data_) return;
    data_->bagItemList.clear();
    for (const auto& [type, list] : bagItemDic_)
        data_->bagItemList.insert(data_->bagItemList.end(), list.begin(), list.end());
    events_.SaveRequestedEvent.Invoke();
}

}  // namespace game
