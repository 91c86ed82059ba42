#pragma once
// The seven-day check-in: one reward per calendar day, by the record's day index. The day
// rollover (the game-state service) advances the index and clears the claim.

#include "GameData.h"
#include "PlayerLedger.h"

namespace game {

/// Plain rules over the live record; no scene.
class DailyCheckRules {
public:
    /// Days in the cycle; the record's loginDay runs 0..6.
    static constexpr int cycleDays = 7;

    DailyCheckRules(GameData& data, PlayerLedger& ledger) : data_(data), ledger_(ledger) {}

    int Day() const { return data_.loginDay; }
    bool IsClaimed() const { return data_.isDailyCheck; }
    /// Pays today's reward and marks today claimed, in the same frame, and asks for the save.
    /// False, and nothing given, when today is already claimed (a second tap, even in the same frame).
    bool Claim();
    /// Pays the reward of day index `day` (nothing for an index outside the cycle).
    static void GiveReward(int day, PlayerLedger& ledger);

private:
    GameData& data_;
    PlayerLedger& ledger_;
};

}  // namespace game
