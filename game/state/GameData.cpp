#include "GameData.h"

#include "RecordTraits.h"
#include "engine/core/Debug.h"

namespace game {

namespace {

std::shared_ptr<IncubationMachineEggData> CloneIncubationEntry(const IncubationMachineEggData& source) {
    engine::DateTime start;
    std::string error;
    if (!engine::DateTime::TryParse(source.startTime, start, &error)) {
        // Re-formatting an unreadable time would turn it into year 1 and hatch the egg at once;
        // keeping the text lets the machine report it when it reads it.
        engine::Debug::LogWarning("incubation machine {0}: start time \"{1}\" is no date-time ({2}); kept as it is",
                                  source.incubationMachineIdx, source.startTime, error);
        return std::make_shared<IncubationMachineEggData>(source);
    }
    auto copy = std::make_shared<IncubationMachineEggData>(source.incubationMachineIdx, source.eggConfigIdx, start);
    copy->petConfigIdx = source.petConfigIdx;
    return copy;
}

// --- copy depth --------------------------------------------------------------------------------
// Both copies walk the records' own field lists (VisitFields), so a field added to a list is copied
// with no edit here. A nested record is copied field by field, so its lists keep their rules; a list
// of shared entries copies each non-null entry by the rule of the copy; any other value is copied
// as it is.

enum class Depth {
    Clone,  ///< the game's Clone: bag entries shared, incubation entries rebuilt, the rest copied
    Owned,  ///< every entry a copy of its own, as it is: nothing shared with the source
};

/// The game's Clone rule for a shared list entry: a copy of its own unless its type says otherwise.
template <typename T>
struct CloneEntry {
    static std::shared_ptr<T> Of(const std::shared_ptr<T>& entry) { return std::make_shared<T>(*entry); }
};
/// Bag entries stay shared: the bag holds the same objects and changes them in place.
template <>
struct CloneEntry<BagItem> {
    static std::shared_ptr<BagItem> Of(const std::shared_ptr<BagItem>& entry) { return entry; }
};
/// Incubation entries are rebuilt from their parsed start time.
template <>
struct CloneEntry<IncubationMachineEggData> {
    static std::shared_ptr<IncubationMachineEggData> Of(const std::shared_ptr<IncubationMachineEggData>& entry) {
        return CloneIncubationEntry(*entry);
    }
};

/// A list of shared entries.
template <typename T>
constexpr bool kIsSharedList = false;
template <typename T, typename A>
constexpr bool kIsSharedList<std::vector<std::shared_ptr<T>, A>> = true;

template <Depth depth, typename Record>
void CopyRecord(const Record& from, Record& to);

template <Depth depth, typename T>
void CopyValue(const T& from, T& to) {
    if constexpr (kIsSharedList<T>) {
        using Entry = typename T::value_type::element_type;
        to.clear();
        to.reserve(from.size());
        for (const auto& entry : from) {
            if (!entry) continue;  // a list never holds a null entry
            if constexpr (depth == Depth::Clone)
                to.push_back(CloneEntry<Entry>::Of(entry));
            else
                to.push_back(std::make_shared<Entry>(*entry));
        }
    } else if constexpr (VisitableRecord<T>) {
        CopyRecord<depth>(from, to);
    } else {
        to = from;
    }
}

template <Depth depth, typename Record>
struct CopyFields {
    const Record& from;
    Record& to;
    template <typename M, typename C>
    void Field(const char*, M C::*member) {
        CopyValue<depth>(from.*member, to.*member);
    }
};

template <Depth depth, typename Record>
void CopyRecord(const Record& from, Record& to) {
    CopyFields<depth, Record> fields{from, to};
    Record::VisitFields(fields);
}

}  // namespace

std::shared_ptr<GameData> GameData::Clone() const {
    auto copy = std::make_shared<GameData>();
    CopyRecord<Depth::Clone>(*this, *copy);
    return copy;
}

std::shared_ptr<GameData> GameData::OwnedCopy() const {
    auto copy = std::make_shared<GameData>();
    CopyRecord<Depth::Owned>(*this, *copy);
    return copy;
}

}  // namespace game
