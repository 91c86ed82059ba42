#include "FollowPetRules.h"

#include <algorithm>
#include <array>

#include "BagData.h"
#include "engine/core/Debug.h"

namespace game {

namespace {

constexpr std::array<float, 1> kOne = {0.0f};
constexpr std::array<float, 2> kTwo = {-40.0f, 40.0f};
constexpr std::array<float, 3> kThree = {-60.0f, 0.0f, 60.0f};

bool Holds(const FollowPetRules::List& list, const BagItem* item) {
    return std::any_of(list.begin(), list.end(), [item](const auto& e) { return e.get() == item; });
}

}  // namespace

std::span<const float> FollowPetRules::FormationOffsets(size_t count) {
    switch (count) {
        case 1: return kOne;
        case 2: return kTwo;
        case 3: return kThree;
        default: return {};
    }
}

bool FollowPetRules::CollectFromBag(BagData& bag, int maxNum, const RowExists& rowExists, List& out) {
    out.clear();
    bool changed = false;
    for (const std::shared_ptr<BagItem>& item : bag.bagItemList) {
        if (!item || !item->isPetAndFollow) continue;
        if (item->itemType != BagItemType::Pet || !rowExists(item->configIdx)) {
            engine::Debug::LogWarning("背包里跟随的宠物 {0} 没有配置：取消它的跟随", item->configIdx);
            item->isPetAndFollow = false;
            changed = true;
        } else if (static_cast<int>(out.size()) >= maxNum) {
            engine::Debug::LogWarning("跟随的宠物超过上限 {0}：宠物 {1} 取消跟随", maxNum, item->configIdx);
            item->isPetAndFollow = false;
            changed = true;
        } else {
            out.push_back(item);
        }
    }
    return changed;
}

FollowChange FollowPetRules::Add(List& list, const std::shared_ptr<BagItem>& item, int maxNum,
                                 const RowExists& rowExists) {
    if (!item || item->itemType != BagItemType::Pet) return FollowChange::NotAPet;
    if (Holds(list, item.get())) return FollowChange::AlreadyFollows;
    if (static_cast<int>(list.size()) >= maxNum) return FollowChange::ListFull;
    if (!rowExists(item->configIdx)) {
        engine::Debug::LogWarning("宠物 {0} 没有配置：不能跟随", item->configIdx);
        return FollowChange::UnknownRow;
    }
    item->isPetAndFollow = true;
    list.push_back(item);
    return FollowChange::Done;
}

FollowChange FollowPetRules::Remove(List& list, const std::shared_ptr<BagItem>& item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (!item || it == list.end()) return FollowChange::NotFollowing;
    item->isPetAndFollow = false;
    list.erase(it);
    return FollowChange::Done;
}

}  // namespace game
