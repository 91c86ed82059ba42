#pragma once
// The player's one inventory, over the record's BagData: every reward, purchase, use and hatch adds
// or removes through it. Mergeable kinds stack, others are one entry each; the revive-coupon and
// lottery-ticket stacks are mirrored into the record's counters (Economy); each change writes the
// list back into the record and asks for a save. Plain rules, no scene.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BagData.h"
#include "BagItem.h"
#include "Economy.h"
#include "StateEvents.h"
#include "engine/core/Event.h"

namespace game {

/// Unbound (before the record is ready) every operation logs and does nothing.
class Inventory {
public:
    /// Prop rows with a role in the game's rules.
    static constexpr int reviveCouponIdx = 0;
    static constexpr int lotteryTicketIdx = 1;
    static constexpr int energyPropIdx = 2;
    static constexpr int speedAddPropIdx = 3;

    Inventory(StateEvents& events, Economy& economy) : events_(events), economy_(economy) {}

    /// Builds the inventory from `bag` (not owned; null unbinds): the entries stay the record's own
    /// shared objects, grouped by kind in the order they are listed.
    void Bind(BagData* bag);
    BagData* Data() const { return data_; }
    bool IsBound() const { return data_ != nullptr; }

    /// Adds `num` of the kind of `bagItem`: a mergeable kind grows its stack (or `bagItem` becomes
    /// the stack), any other kind gets `num` new entries of count 1. A count below 1 is refused
    /// with a log. Mirrors coupons and tickets, writes back, requests a save.
    void AddBagItem(const std::shared_ptr<BagItem>& bagItem, int num);
    /// Removes `num` of a mergeable kind (refused, logged, when the stack holds fewer), or the given
    /// entry itself for a kind that is not mergeable. Raises EntryRemovedEvent when an entry left,
    /// then mirrors, writes back and requests a save. True when something was removed.
    bool RemoveBagItem(std::shared_ptr<BagItem> bagItem, int num);
    /// The live list of a kind, or null when the bag has none.
    const std::vector<std::shared_ptr<BagItem>>* GetAllBagItemWithItemType(BagItemType type) const;
    /// The count of a mergeable prop's stack (0 when there is none).
    int GetPropNum(int configIdx) const;
    /// Writes the inventory into the record's bag (kinds in order) and requests a save.
    void BagDataSave();

    /// "{itemType=…, configIdx=…, canMerge=…, num=…}", as the inventory's log lines name an entry.
    static std::string Describe(const BagItem& item);

    /// The live inventory, one list per kind; a kind is present only while its list is not empty.
    const std::map<BagItemType, std::vector<std::shared_ptr<BagItem>>>& Items() const { return bagItemDic_; }

    /// An entry (or a whole stack) left the bag; raised before the change is written back.
    engine::Event<> EntryRemovedEvent;
    /// The inventory changed (an add or a removal); raised before the mirror and the save.
    engine::Event<> ItemsChangedEvent;

private:
    std::shared_ptr<BagItem> FindStack(BagItemType type, int configIdx) const;
    void MirrorCount(const BagItem& kind, int newCount);
    void DropEmptyKind(BagItemType type);

    StateEvents& events_;
    Economy& economy_;
    BagData* data_ = nullptr;
    std::map<BagItemType, std::vector<std::shared_ptr<BagItem>>> bagItemDic_;
};

}  // namespace game
