#pragma once
// The kinds of pooled object; each member's name is also the name of its container object.

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "engine/core/Fields.h"

namespace game {

/// A pooled kind, in value order.
enum class PoolType : int32_t {
    背包UI物品 = 0,      ///< bag UI item
    孵蛋界面UI物品 = 1,  ///< incubation-panel UI item
    宠物蛋 = 2,          ///< pet egg
    宠物 = 3,            ///< pet
    孵化完成粒子 = 4,    ///< hatch-complete particles
    落石 = 5,            ///< falling rock
};

}  // namespace game

namespace engine {

/// Lets scene files write "poolType": "宠物蛋"; the pool names its containers from this list.
template <>
struct EnumNames<game::PoolType> {
    static std::span<const std::pair<game::PoolType, const char*>> Get() {
        static constexpr std::pair<game::PoolType, const char*> kNames[] = {
            {game::PoolType::背包UI物品, "背包UI物品"},
            {game::PoolType::孵蛋界面UI物品, "孵蛋界面UI物品"},
            {game::PoolType::宠物蛋, "宠物蛋"},
            {game::PoolType::宠物, "宠物"},
            {game::PoolType::孵化完成粒子, "孵化完成粒子"},
            {game::PoolType::落石, "落石"},
        };
        return kNames;
    }
};

}  // namespace engine
