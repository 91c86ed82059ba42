#pragma once
// The kinds of sound the game plays; scene files name them by member name.

#include <cstdint>
#include <span>
#include <utility>

#include "engine/core/Fields.h"

namespace game {

/// A sound kind; each has one entry in AudioManager's sound table.
enum class AudioType : int32_t {
    BGM = 0,     ///< background music
    死亡 = 1,    ///< death
    UI点击 = 2,  ///< UI click
    跳跃 = 3,    ///< jump
    拾取 = 4,    ///< pick-up
};

}  // namespace game

namespace engine {

/// Lets scene files write "audioType": "跳跃".
template <>
struct EnumNames<game::AudioType> {
    static std::span<const std::pair<game::AudioType, const char*>> Get() {
        static constexpr std::pair<game::AudioType, const char*> kNames[] = {
            {game::AudioType::BGM, "BGM"},   {game::AudioType::死亡, "死亡"}, {game::AudioType::UI点击, "UI点击"},
            {game::AudioType::跳跃, "跳跃"}, {game::AudioType::拾取, "拾取"},
        };
        return kNames;
    }
};

}  // namespace engine
