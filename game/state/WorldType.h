#pragma once
// The two worlds the character can be in; the member names are shown to the player.

#include <cstdint>
#include <span>
#include <utility>

#include "engine/core/Fields.h"

namespace game {

/// Which world the character is in. Not persisted: every start is in the main world.
enum class WorldType : int32_t {
    主世界 = 0,    ///< main world
    挑战世界 = 1,  ///< challenge world
};

}  // namespace game

namespace engine {

/// Lets scene files write "worldType": "挑战世界".
template <>
struct EnumNames<game::WorldType> {
    static std::span<const std::pair<game::WorldType, const char*>> Get() {
        static constexpr std::pair<game::WorldType, const char*> kNames[] = {
            {game::WorldType::主世界, "主世界"}, {game::WorldType::挑战世界, "挑战世界"}};
        return kNames;
    }
};

}  // namespace engine
