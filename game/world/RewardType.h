#pragma once
// What a chest hands out.

#include <cstdint>
#include <span>
#include <utility>

#include "engine/core/Fields.h"

namespace game {

enum class RewardType : int32_t {
    金币 = 0,    ///< 100 coins
    宠物蛋 = 1,  ///< an egg of the chest's rarity
    道具 = 2,    ///< one random prop
};

}  // namespace game

namespace engine {

template <>
struct EnumNames<game::RewardType> {
    static std::span<const std::pair<game::RewardType, const char*>> Get() {
        static constexpr std::pair<game::RewardType, const char*> names[] = {
            {game::RewardType::金币, "金币"}, {game::RewardType::宠物蛋, "宠物蛋"}, {game::RewardType::道具, "道具"}};
        return names;
    }
};

}  // namespace engine
