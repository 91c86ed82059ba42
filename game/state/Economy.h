#pragma once
// The economy over the live record: coins, revive coupons and lottery tickets (the counters the bag
// mirrors), the two timed props, owned skins and wings, the follow limit, and the run's pet and
// wing bonuses. Plain rules, no scene: changes are told through StateEvents.

#include <memory>
#include <vector>

#include "GameData.h"
#include "StateEvents.h"

namespace game {

/// Works on whatever record `record` holds at the time of each call (the owner may replace it);
/// while it holds none every query answers 0 or false and every change is ignored. Tuning values
/// (base rates, the follow limit) come in as arguments.
class Economy {
public:
    /// Both outlive the economy (the director's members, or a test's).
    Economy(StateEvents& events, const std::shared_ptr<GameData>& record) : events_(events), record_(record) {}

    // --- coins ------------------------------------------------------------------------------
    int GetCoinNum() const;
    /// Spends `num`: false, nothing changed, when fewer are held or `num` is negative (logged);
    /// otherwise CoinsChangedEvent(total, -num) and a save request.
    bool UseCoin(int num);
    /// Adds `num`, saturating at the largest int; a negative amount is refused with a log. Raises
    /// CoinsChangedEvent(total, num) and requests a save.
    void AddCoin(int num);

    // --- coupons and tickets (mirrored from the bag's stacks) -------------------------------
    int GetReviveCouponNum() const;
    int GetLotteryTicketNum() const;
    /// Sets the counter and raises CounterChangedEvent; no save of its own.
    void UpdateReviveCoupon(int num);
    void UpdateLotteryTicket(int num);

    // --- timed props ------------------------------------------------------------------------
    /// 120 s more of the stamina prop, 60 s more of the speed prop; no save of their own.
    void UseEnergyProp();
    void UseSpeedAddProp();
    float GetEnergyPropRemainTime() const;
    float GetSpeedAddPropRemainTime() const;
    /// Stamina drain per second: `baseCost`, halved while the stamina prop runs.
    float GetEnergyCostSpeed(float baseCost) const;
    /// Speed growth per second: `baseRatio`, ×1.2 while the speed prop runs.
    float GetSpeedAddRatio(float baseRatio) const;

    // --- skins and wings --------------------------------------------------------------------
    bool IsHaveSkin(int skinIdx) const;
    /// Appends to the owned skins (no duplicate test, no save of its own).
    void AddSkin(int skinIdx);
    bool IsHaveWing(int wingIdx) const;
    /// Appends to the owned wings (no duplicate test, no save of its own).
    void AddWing(int wingIdx);

    // --- follow limit -----------------------------------------------------------------------
    int GetCurrentMaxFollowNum() const;
    /// Raises the follow limit to `maxFollowNum` and requests a save.
    void UpgrateMaxFollowNum(int maxFollowNum);

    // --- the run's bonuses (not in the record) ------------------------------------------------
    float petSpeedBuff = 0;
    float petJumpBuff = 0;
    float wingSpeedBuff = 0;
    float wingJumpBuff = 0;
    void AddPetSpeedBuff(float val) { petSpeedBuff += val; }
    void AddWingSpeedBuff(float val) { wingSpeedBuff += val; }
    /// The jump setters raise JumpBuffChangedEvent with the new jump sum.
    void SetPetJumpBuff(float value);
    void SetWingJumpBuff(float value);
    void ResetPetBuff();
    void ResetWingBuff();
    /// (pet + wing) × `buffFixRatio`.
    float GetSpeedBuff(float buffFixRatio) const { return (petSpeedBuff + wingSpeedBuff) * buffFixRatio; }
    float GetJumpBuff(float buffFixRatio) const { return (petJumpBuff + wingJumpBuff) * buffFixRatio; }

private:
    StateEvents& events_;
    const std::shared_ptr<GameData>& record_;
};

}  // namespace game
