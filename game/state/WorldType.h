#pragma once
// The two worlds the character can be in; the member names are shown to the player.

#include <cstdint>

namespace game {

/// Which world the character is in. Not persisted: every start is in the main world.
enum class WorldType : int32_t {
    主世界 = 0,    ///< main world
    挑战世界 = 1,  ///< challenge world
};

}  // namespace game
