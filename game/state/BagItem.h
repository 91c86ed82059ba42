#pragma once
// One inventory entry. Entries are shared objects: the save record's list and the bag's own
// lists hold the same entries, so the bag changes them in place.

#include "BagItemType.h"
#include "engine/core/Fields.h"

namespace game {

/// One inventory entry; field order is the key order of the save text.
struct BagItem {
    BagItemType itemType = BagItemType::Prop;  ///< kind of entry
    int configIdx = 0;                         ///< row of that kind's configuration table
    bool canMerge = false;                     ///< true: one stacked entry counted by num
    int num = 0;                               ///< units in this entry
    bool isPetAndFollow = false;               ///< a pet entry that follows the character

    BagItem() = default;
    /// Sets kind, index and stacking; num starts at 0 and isPetAndFollow at false.
    BagItem(BagItemType itemType, int configIdx, bool canMerge)
        : itemType(itemType), configIdx(configIdx), canMerge(canMerge) {}

    /// Lists the persisted fields in declaration order.
    template <typename Visitor>
    static void VisitFields(Visitor& v) {
        v.Field("itemType", &BagItem::itemType);
        v.Field("configIdx", &BagItem::configIdx);
        v.Field("canMerge", &BagItem::canMerge);
        v.Field("num", &BagItem::num);
        v.Field("isPetAndFollow", &BagItem::isPetAndFollow);
    }
    /// Registers the fields with the engine's field registry.
    static void Describe(engine::Fields<BagItem>& f) { VisitFields(f); }
};

}  // namespace game
