#pragma once
// The inventory inside the save record.

#include <memory>
#include <vector>

#include "BagItem.h"
#include "RecordFieldTraits.h"

namespace game {

/// All inventory entries, in the order the bag writes them back (grouped by kind).
struct BagData {
    /// Entries are shared with the bag model; a null entry is never stored.
    std::vector<std::shared_ptr<BagItem>> bagItemList;

    /// Lists the persisted fields in declaration order.
    template <typename Visitor>
    static void VisitFields(Visitor& v) {
        v.Field("bagItemList", &BagData::bagItemList);
    }
    /// Registers the fields with the engine's field registry.
    static void Describe(engine::Fields<BagData>& f) { VisitFields(f); }
};

}  // namespace game
