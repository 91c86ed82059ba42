#pragma once
// The game-state values the UI reads, in one place.

#include <memory>

#include "engine/render/Sprite.h"

namespace game {

/// Reads through GameManager::Instance(); every query is neutral (0, null) when the service or
/// its record is missing.
class GameStateReader {
public:
    /// GetCoinNum(): the record's coin count.
    static int CoinNum();
    /// GetReviveCouponNum(), GetLotteryTicketNum(): the record's counters.
    static int ReviveCouponNum();
    static int LotteryTicketNum();
    /// GetEnergyPropRemainTime(), GetSpeedAddPropRemainTime(): seconds left of the two props.
    static float EnergyPropRemainTime();
    static float SpeedAddPropRemainTime();
    /// GetMaxEnergy(): the saved maximum stamina.
    static float MaxEnergy();
    /// GetAllCheckPointNum(): the checkpoint doors of the scene.
    static int AllCheckPointNum();
    /// GetCurrentFollowNum(): pets following the character.
    static int CurrentFollowNum();
    /// GetCurrentMaxFollowNum(): the character's follow limit (followPetmaxNum).
    static int CurrentMaxFollowNum();
    /// Writes the global speed factor (GameManager::fixedSpeed).
    static void SetFixedSpeed(float value);
    /// LoadCharacterIcon(idx): the skin's icon, or null.
    static std::shared_ptr<engine::Sprite> CharacterIcon(int configIdx);
};

}  // namespace game
