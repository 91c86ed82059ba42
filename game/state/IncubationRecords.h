#pragma once
// The rules of the incubation machines' records in the save: placing an egg, hatching it, taking
// it out, how far it has come, and what a loaded save may hold. Plain data work over the record's
// list; the machines in the world and the incubation panel act through it.

#include <memory>
#include <vector>

#include "EggConfig_SO.h"
#include "IncubationMachineEggData.h"
#include "PetConfig_SO.h"
#include "engine/core/Event.h"
#include "engine/platform/DateTime.h"

namespace game {

/// One per game-state service. Every change raises SaveRequestedEvent at once, so a placed egg
/// reaches storage in the same write as the bag it left.
class IncubationRecords {
public:
    using RecordList = std::vector<std::shared_ptr<IncubationMachineEggData>>;

    /// Raised after every change of the list; the game-state service saves on it.
    engine::Event<> SaveRequestedEvent;

    /// Works on `list` (the save record's, or null: every operation refuses) with the two tables
    /// (null: rows are not checked).
    void Bind(RecordList* list, const GameConfig::EggConfig_SO* eggs, const GameConfig::PetConfig_SO* pets);
    bool IsBound() const { return list_ != nullptr; }

    /// Takes in a loaded list: a record whose egg row does not exist, whose egg's start time does
    /// not parse or whose waiting pet has no row is dropped; a record saved before pets were kept
    /// gets its pet (the egg's row, or the first pet for a waiting one). One log line each; saves
    /// when something changed. Returns the number of records dropped.
    int Restore();

    /// This machine's record (the first with its index), or null.
    IncubationMachineEggData* Find(int machineIdx) const;

    /// Appends the record of an egg placed at `startTime`. Refused (null, logged) when the machine
    /// already has a record or the egg row does not exist.
    IncubationMachineEggData* Place(int machineIdx, int eggConfigIdx, const engine::DateTime& startTime);
    /// Moves the start of this machine's egg to `startTime` (the network time arriving after the
    /// placing); false when the machine holds no egg.
    bool SetStartTime(int machineIdx, const engine::DateTime& startTime);
    /// The egg hatched: the record keeps its pet and its egg index becomes -1. False when the
    /// machine holds no egg.
    bool Hatch(int machineIdx);
    /// The machine is empty again (egg stopped, pet taken away). False when it had no record.
    bool Remove(int machineIdx);

    /// The parsed start time of a record; false (with `out` untouched) when it does not parse.
    static bool StartTimeOf(const IncubationMachineEggData& record, engine::DateTime& out);
    /// Seconds from `start` to `now` over `needSeconds`: not clamped (1 or more is complete,
    /// negative before the start). A row without a positive time is complete from its start.
    static float Progress(const engine::DateTime& start, const engine::DateTime& now, float needSeconds);

private:
    bool EggRowExists(int eggConfigIdx) const;
    bool PetRowExists(int petConfigIdx) const;
    /// Why a loaded record cannot be kept, or null; mends what it can (one log line).
    const char* CheckLoaded(IncubationMachineEggData& record) const;

    RecordList* list_ = nullptr;
    const GameConfig::EggConfig_SO* eggs_ = nullptr;
    const GameConfig::PetConfig_SO* pets_ = nullptr;
};

}  // namespace game
