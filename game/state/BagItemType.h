#pragma once
// Kind of a bag entry. Persisted in the save text as its number, in data assets by member name.

#include <cstdint>
#include <span>
#include <utility>

#include "engine/core/Fields.h"

namespace game {

/// Kind of a bag entry; its value is what the save text stores.
enum class BagItemType : int32_t {
    Prop = 0,
    Egg = 1,
    Pet = 2,
};

}  // namespace game

namespace engine {

/// Member names for data assets and spreadsheet cells.
template <>
struct EnumNames<game::BagItemType> {
    static std::span<const std::pair<game::BagItemType, const char*>> Get() {
        static constexpr std::pair<game::BagItemType, const char*> names[] = {
            {game::BagItemType::Prop, "Prop"},
            {game::BagItemType::Egg, "Egg"},
            {game::BagItemType::Pet, "Pet"},
        };
        return names;
    }
};

}  // namespace engine
