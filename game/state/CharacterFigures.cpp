#include "CharacterFigures.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "engine/core/Debug.h"

namespace game {
namespace {

bool Mend(float& value, float start, float lowest, float highest, std::string_view name) {
    // Written so that NaN, which fails every comparison, is mended too.
    if (value >= lowest && value <= highest) return false;
    engine::Debug::LogWarning("存档中的 characterData.{0} 为 {1}（游戏中只会在 {2} 到 {3} 之间），已改为初始值 {4}", name,
                              value, lowest, highest, start);
    value = start;
    return true;
}

}  // namespace

int MendCharacterFigures(CharacterData& loaded, const CharacterData& start, const CharacterFigureLimits& limits) {
    constexpr float kLargest = std::numeric_limits<float>::max();
    int mended = 0;
    mended += Mend(loaded.characterMoveSpeed, start.characterMoveSpeed, start.characterMoveSpeed,
                   std::max(limits.maxMoveSpeed, start.characterMoveSpeed), "characterMoveSpeed");
    mended += Mend(loaded.characterJumpForce, start.characterJumpForce, start.characterJumpForce,
                   start.characterJumpForce * limits.jumpForceFactor, "characterJumpForce");
    mended += Mend(loaded.maxEnergy, start.maxEnergy, start.maxEnergy, std::max(limits.maxEnergyCeiling, start.maxEnergy),
                   "maxEnergy");
    mended += Mend(loaded.characterSpeedUINum, start.characterSpeedUINum, start.characterSpeedUINum, kLargest,
                   "characterSpeedUINum");
    return mended;
}

}  // namespace game
