#pragma once
// One of today's showcase skins, a small value record copied by value.

#include "engine/core/Fields.h"

namespace game {

/// A showcase skin of the day and whether it still needs an advertisement.
struct FreeSkinData {
    bool isLock = false;  ///< true: may only be tried after watching an advertisement
    int skinIdx = 0;      ///< character configuration index

    FreeSkinData() = default;
    /// Note the argument order: skin first, lock second (the field order is the other way round).
    FreeSkinData(int skinIdx, bool isLock) : isLock(isLock), skinIdx(skinIdx) {}

    bool operator==(const FreeSkinData&) const = default;

    /// Lists the persisted fields in declaration order.
    template <typename Visitor>
    static void VisitFields(Visitor& v) {
        v.Field("isLock", &FreeSkinData::isLock);
        v.Field("skinIdx", &FreeSkinData::skinIdx);
    }
    /// Registers the fields with the engine's field registry.
    static void Describe(engine::Fields<FreeSkinData>& f) { VisitFields(f); }
};

}  // namespace game
