#pragma once
// The newbie gift pack: slots that open one after another as the save's play time passes each
// slot's time; each can be claimed once for the life of the save (the record's onlineRewards).

#include <string>

#include "GameData.h"
#include "PlayerLedger.h"

namespace game {

enum class GiftSlotState {
    Waiting,  ///< play time has not passed the slot's time yet
    Due,      ///< claimable
    Claimed,
    NoSlot,   ///< the index has no flag in the record's onlineRewards
};

/// Plain rules over the live record; no scene.
class GiftPackRules {
public:
    GiftPackRules(GameData& data, PlayerLedger& ledger) : data_(data), ledger_(ledger) {}

    /// The save's play time in whole seconds, truncated.
    int OnlineSeconds() const;
    /// Seconds left before slot time `rewardTime` is passed: due once this is below 0.
    int Remaining(int rewardTime) const { return rewardTime - OnlineSeconds(); }
    GiftSlotState State(int idx, int rewardTime) const;
    /// Pays slot `idx` and marks it claimed in the same frame, and asks for the save; false, and
    /// nothing given, unless the slot is due (checked here, not by the button).
    bool Claim(int idx, int rewardTime);
    /// Pays the reward of slot `idx` (an index from 6 on pays what slot 6 does).
    static void GiveReward(int idx, PlayerLedger& ledger);
    /// "mm:ss" of whole minutes (two digits at least) and seconds; a negative time reads 00:00.
    static std::string Countdown(int seconds);

private:
    bool Claimed(int idx) const;

    GameData& data_;
    PlayerLedger& ledger_;
};

}  // namespace game
