#pragma once
// The egg rarities (also the rarity scale of pets) and the petRarity band each one draws from.

#include <cstdint>
#include <span>
#include <utility>

#include "engine/core/Fields.h"

namespace game {

/// Egg rarity; the member names are the labels shown to the player. GameManager::EggType names it too.
enum class EggType : int32_t {
    神话 = 0,  ///< mythic
    传说 = 1,  ///< legendary
    史诗 = 2,  ///< epic
    稀有 = 3,  ///< rare
    普通 = 4,  ///< common
};

/// The petRarity values an egg draw of one rarity picks from: lower < r ≤ upper, in single precision.
struct RarityBand {
    float lower = 0.6f;
    float upper = 1.0f;
    bool Contains(float rarity) const { return rarity > lower && rarity <= upper; }
};

/// The member name shown to the player (神话 … 普通); 普通 for a value that names no rarity.
const char* EggTypeName(EggType type);

/// The band of `type`; common, and any value that names no rarity, draw from 0.6 < r ≤ 1.
RarityBand EggRarityBand(EggType type);

}  // namespace game

namespace engine {

/// Member names for scene files (a chest's egg rarity).
template <>
struct EnumNames<game::EggType> {
    static std::span<const std::pair<game::EggType, const char*>> Get() {
        static constexpr std::pair<game::EggType, const char*> names[] = {
            {game::EggType::神话, "神话"}, {game::EggType::传说, "传说"}, {game::EggType::史诗, "史诗"},
            {game::EggType::稀有, "稀有"}, {game::EggType::普通, "普通"},
        };
        return names;
    }
};

}  // namespace engine
