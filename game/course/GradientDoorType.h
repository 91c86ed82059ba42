#pragma once
// The role of a course door; scene files name it by member name.

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "engine/core/Fields.h"

namespace game {

/// Role of a GradientDoor. The member names are the labels shown over the doors.
enum class GradientDoorType : int32_t {
    起点 = 0,    ///< start
    终点 = 1,    ///< finish
    检查点 = 2,  ///< checkpoint: pays coins the first time it becomes the checkpoint
    下一关 = 3,  ///< next stage
};

/// The member name ("检查点"), or "?" for a value outside the enumeration.
std::string_view GradientDoorTypeName(GradientDoorType type);

}  // namespace game

namespace engine {

/// Lets scene files write "gradientDoorType": "检查点".
template <>
struct EnumNames<game::GradientDoorType> {
    static std::span<const std::pair<game::GradientDoorType, const char*>> Get() {
        static constexpr std::pair<game::GradientDoorType, const char*> kNames[] = {
            {game::GradientDoorType::起点, "起点"},
            {game::GradientDoorType::终点, "终点"},
            {game::GradientDoorType::检查点, "检查点"},
            {game::GradientDoorType::下一关, "下一关"}};
        return kNames;
    }
};

}  // namespace engine
