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
    /// Pet configuration index of the pet this egg hatches (egg row i hatches pet row i), kept so
    /// that a waiting pet (eggConfigIdx -1) is restored as the same kind. Texts saved before it
    /// existed have no such key and read as `unknownPet`.
    int petConfigIdx = unknownPet;

    /// What a record read from a text without "petConfigIdx" holds.
    static constexpr int unknownPet = -1;

    IncubationMachineEggData() = default;
    /// Stores `startTime` as round-trip text (seven fraction digits, the UTC offset of a local time);
    /// the pet is the egg's own row.
    IncubationMachineEggData(int incubationMachineIdx, int eggConfigIdx, const engine::DateTime& startTime);

    /// Lists the persisted fields in declaration order.
    template <typename Visitor>
    static void VisitFields(Visitor& v) {
        v.Field("incubationMachineIdx", &IncubationMachineEggData::incubationMachineIdx);
        v.Field("eggConfigIdx", &IncubationMachineEggData::eggConfigIdx);
        v.Field("startTime", &IncubationMachineEggData::startTime);
        v.Field("petConfigIdx", &IncubationMachineEggData::petConfigIdx);
    }
    /// Registers the fields with the engine's field registry.
    static void Describe(engine::Fields<IncubationMachineEggData>& f) { VisitFields(f); }
};

}  // namespace game
