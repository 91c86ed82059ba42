#pragma once
// What one incubation machine holds: the egg inside and when it was placed.

#include <string>

#include "engine/core/Fields.h"
#include "engine/platform/DateTime.h"

namespace game {

/// One busy incubation machine's record.
struct IncubationMachineEggData {
    int incubationMachineIdx = 0;  ///< the machine's own index
    int eggConfigIdx = 0;          ///< egg configuration index; -1 once hatched and the pet waits
    /// ISO 8601 round-trip text, "2026-12-23T00:30:00.0000000+08:00" for a local time, no suffix
    /// for a time without zone.
    std::string startTime;

    IncubationMachineEggData() = default;
    /// Stores `startTime` as round-trip text (seven fraction digits, the UTC offset of a local time).
    IncubationMachineEggData(int incubationMachineIdx, int eggConfigIdx, const engine::DateTime& startTime);

    /// Lists the persisted fields in declaration order.
    template <typename Visitor>
    static void VisitFields(Visitor& v) {
        v.Field("incubationMachineIdx", &IncubationMachineEggData::incubationMachineIdx);
        v.Field("eggConfigIdx", &IncubationMachineEggData::eggConfigIdx);
        v.Field("startTime", &IncubationMachineEggData::startTime);
    }
    /// Registers the fields with the engine's field registry.
    static void Describe(engine::Fields<IncubationMachineEggData>& f) { VisitFields(f); }
};

}  // namespace game
