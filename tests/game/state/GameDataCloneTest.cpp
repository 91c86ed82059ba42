// Clone's per-field depths (through the records' field lists) and the incubation start time text.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <regex>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Debug.h"
#include "game/state/GameData.h"
#include "game/state/GameDataJson.h"
#include "game/state/RecordTraits.h"

using engine::DateTime;
using engine::DateTimeKind;
using game::GameData;

namespace {

/// Gives every field of a record a new value (never its default), walking the records' own field
/// lists as Clone does: a field Clone left out would keep its default in the copy.
/// Entries and nested records are filled in place, so a fill reaches objects two records share.
class FillEveryField {
public:
    explicit FillEveryField(int seed) : next_(seed) {}

    template <typename R>
    void Fill(R& record) {
        Walker<R> walker{*this, record};
        R::VisitFields(walker);
    }

private:
    template <typename R>
    struct Walker {
        FillEveryField& fill;
        R& record;
        template <typename M, typename C>
        void Field(const char*, M C::*member) {
            fill.Value(record.*member);
        }
    };

    template <typename T>
    void Value(T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            value = !value;
        } else if constexpr (std::is_enum_v<T>) {
            value = static_cast<T>(1 + next_++ % 2);
        } else if constexpr (std::is_arithmetic_v<T>) {
            value = static_cast<T>(next_++) + static_cast<T>(0.5);
        } else if constexpr (std::is_same_v<T, std::string>) {
            value = "text " + std::to_string(next_++);
        } else if constexpr (std::is_same_v<T, std::vector<bool>>) {
            value.push_back(next_++ % 2 == 0);
        } else if constexpr (game::IsVector<T>::value) {
            if (value.empty()) value.emplace_back();
            for (auto& element : value) Value(element);
        } else if constexpr (game::IsSharedPtr<T>::value) {
            if (!value) value = std::make_shared<typename T::element_type>();
            Value(*value);
        } else if constexpr (game::VisitableRecord<T>) {
            Fill(value);
        } else {
            static_assert(sizeof(T) == 0, "a field type FillEveryField cannot fill yet: add it here");
        }
    }

    int next_;
};

nlohmann::ordered_json AsJson(const GameData& record) {
    return nlohmann::ordered_json::parse(game::GameDataJson::ToJsonText(record));
}

TEST(GameDataClone, CopiesEveryFieldAndSharesOnlyBagEntries) {
    engine::ScopedLogCapture quiet;  // the filled start times are no date-times: kept, with a warning
    GameData source;
    FillEveryField(1).Fill(source);
    const nlohmann::ordered_json filled = AsJson(source);
    const nlohmann::ordered_json defaults = AsJson(GameData{});
    ASSERT_EQ(filled.size(), 19u);
    for (const auto& [key, value] : filled.items()) EXPECT_NE(value, defaults[key]) << key << " was not filled";

    auto copy = source.Clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(AsJson(*copy), filled) << "every field reaches the copy";

    // Bag entries are the same objects; every other entry is the copy's own.
    ASSERT_EQ(copy->bagData.bagItemList.size(), 1u);
    EXPECT_EQ(copy->bagData.bagItemList[0], source.bagData.bagItemList[0]);
    ASSERT_EQ(copy->portalDataList.size(), 1u);
    EXPECT_NE(copy->portalDataList[0], source.portalDataList[0]);
    ASSERT_EQ(copy->incubationMachineEggDataList.size(), 1u);
    EXPECT_NE(copy->incubationMachineEggDataList[0], source.incubationMachineEggDataList[0]);

    // Changing every field of the copy in place leaves the source as it was, bag entries apart.
    FillEveryField(1000).Fill(*copy);
    nlohmann::ordered_json expected = filled;
    expected["bagData"] = AsJson(*copy)["bagData"];
    EXPECT_NE(expected["bagData"], filled["bagData"]);
    EXPECT_EQ(AsJson(source), expected);
}

TEST(GameDataClone, AnOwnedCopySharesNothing) {
    GameData source;
    FillEveryField(1).Fill(source);
    source.incubationMachineEggDataList[0]->startTime = "not re-formatted";
    const nlohmann::ordered_json filled = AsJson(source);
    auto copy = source.OwnedCopy();
    EXPECT_EQ(AsJson(*copy), filled);
    FillEveryField(1000).Fill(*copy);
    EXPECT_EQ(AsJson(source), filled) << "no change to the copy reaches the source, bag entries included";
    EXPECT_NE(AsJson(*copy), filled);
}

TEST(GameDataClone, LeavesNullEntriesOut) {
    GameData source;
    auto item = std::make_shared<game::BagItem>(game::BagItemType::Pet, 2, false);
    source.bagData.bagItemList = {nullptr, item};
    source.portalDataList = {nullptr};
    source.incubationMachineEggDataList = {nullptr};
    auto copy = source.Clone();
    EXPECT_EQ(copy->bagData.bagItemList, std::vector<std::shared_ptr<game::BagItem>>{item});
    EXPECT_TRUE(copy->portalDataList.empty());
    EXPECT_TRUE(copy->incubationMachineEggDataList.empty());
}

TEST(IncubationMachineEggData, StartTimeIsRoundTripText) {
    game::IncubationMachineEggData noZone(1, 3, DateTime(2026, 12, 23, 0, 30, 0, 0, DateTimeKind::Unspecified));
    EXPECT_EQ(noZone.startTime, "2026-12-23T00:30:00.0000000");
    EXPECT_EQ(noZone.incubationMachineIdx, 1);
    EXPECT_EQ(noZone.eggConfigIdx, 3);
    game::IncubationMachineEggData local(0, 0, DateTime(2026, 12, 23, 0, 30, 0, 123, DateTimeKind::Local));
    EXPECT_TRUE(std::regex_match(local.startTime, std::regex(R"(2026-12-23T00:30:00\.1230000[+-]\d\d:\d\d)")))
        << local.startTime;
}

TEST(IncubationMachineEggData, LocalStartTimeIsTheSameInstantAfterSaveLoadAndClone) {
    const DateTime start(2026, 12, 23, 8, 15, 30, 250, DateTimeKind::Local);
    GameData record;
    record.incubationMachineEggDataList = {std::make_shared<game::IncubationMachineEggData>(2, 7, start)};
    GameData loaded;
    std::vector<std::string> problems;
    ASSERT_TRUE(game::GameDataJson::FromJsonText(game::GameDataJson::ToJsonText(record), loaded, problems));
    auto cloned = loaded.Clone();
    ASSERT_EQ(cloned->incubationMachineEggDataList.size(), 1u);
    DateTime back;
    ASSERT_TRUE(DateTime::TryParse(cloned->incubationMachineEggDataList[0]->startTime, back));
    EXPECT_EQ(back.ToUniversalTime().Ticks(), start.ToUniversalTime().Ticks());
    EXPECT_EQ(cloned->incubationMachineEggDataList[0]->eggConfigIdx, 7);
}

TEST(GameDataClone, KeepsAStartTimeThatIsNoDateTime) {
    GameData record;
    auto entry = std::make_shared<game::IncubationMachineEggData>();
    entry->incubationMachineIdx = 4;
    entry->startTime = "yesterday";
    record.incubationMachineEggDataList = {entry};
    engine::ScopedLogCapture log;
    auto cloned = record.Clone();
    ASSERT_EQ(cloned->incubationMachineEggDataList.size(), 1u);
    EXPECT_EQ(cloned->incubationMachineEggDataList[0]->startTime, "yesterday");
    EXPECT_EQ(cloned->incubationMachineEggDataList[0]->incubationMachineIdx, 4);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, engine::LogLevel::Warning);
}

}  // namespace
