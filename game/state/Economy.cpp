#include "Economy.h"

#include <limits>

#include "engine/core/Debug.h"

namespace game {

namespace {
bool Contains(const std::vector<int>& list, int value) {
    for (int v : list)
        if (v == value) return true;
    return false;
}
}  // namespace

// --- coins --------------------------------------------------------------------------------

int Economy::GetCoinNum() const { return record_ ? record_->coinNum : 0; }

bool Economy::UseCoin(int num) {
    if (!record_) return false;
    // A negative spend would be a hidden gift.
    if (num < 0) {
        engine::Debug::LogError("花费金币数量 {0} 无效（不能为负），金币不变", num);
        return false;
    }
    if (record_->coinNum < num) return false;
    record_->coinNum -= num;
    events_.CoinsChangedEvent.Invoke(record_->coinNum, -num);
    events_.SaveRequestedEvent.Invoke();
    return true;
}

void Economy::AddCoin(int num) {
    if (!record_) return;
    if (num < 0) {
        engine::Debug::LogError("增加金币数量 {0} 无效（不能为负），金币不变", num);
        return;
    }
    // Saturates: a rich player stays rich instead of wrapping to a negative balance.
    const int room = std::numeric_limits<int>::max() - record_->coinNum;
    record_->coinNum = num > room ? std::numeric_limits<int>::max() : record_->coinNum + num;
    events_.CoinsChangedEvent.Invoke(record_->coinNum, num);
    events_.SaveRequestedEvent.Invoke();
}

// --- coupons and tickets ------------------------------------------------------------------

int Economy::GetReviveCouponNum() const { return record_ ? record_->reviveCouponNum : 0; }

int Economy::GetLotteryTicketNum() const { return record_ ? record_->lotteryTicketNum : 0; }

void Economy::UpdateReviveCoupon(int num) {
    if (!record_) return;
    record_->reviveCouponNum = num;
    events_.CounterChangedEvent.Invoke(RecordCounter::ReviveCoupon, num);
}

void Economy::UpdateLotteryTicket(int num) {
    if (!record_) return;
    record_->lotteryTicketNum = num;
    events_.CounterChangedEvent.Invoke(RecordCounter::LotteryTicket, num);
}

// --- timed props --------------------------------------------------------------------------

void Economy::UseEnergyProp() {
    if (record_) record_->energyPropRemainTime += 120;
}

void Economy::UseSpeedAddProp() {
    if (record_) record_->speedAddPropRemainTime += 60;
}

float Economy::GetEnergyPropRemainTime() const { return record_ ? record_->energyPropRemainTime : 0.0f; }

float Economy::GetSpeedAddPropRemainTime() const { return record_ ? record_->speedAddPropRemainTime : 0.0f; }

float Economy::GetEnergyCostSpeed(float baseCost) const {
    const bool propRunning = record_ && record_->energyPropRemainTime > 0;
    return propRunning ? baseCost * 0.5f : baseCost;
}

float Economy::GetSpeedAddRatio(float baseRatio) const {
    const bool propRunning = record_ && record_->speedAddPropRemainTime > 0;
    return propRunning ? baseRatio * 1.2f : baseRatio;
}

// --- skins and wings ----------------------------------------------------------------------

bool Economy::IsHaveSkin(int skinIdx) const { return record_ && Contains(record_->haveSkinList, skinIdx); }

void Economy::AddSkin(int skinIdx) {
    if (record_) record_->haveSkinList.push_back(skinIdx);
}

bool Economy::IsHaveWing(int wingIdx) const { return record_ && Contains(record_->haveWingList, wingIdx); }

void Economy::AddWing(int wingIdx) {
    if (record_) record_->haveWingList.push_back(wingIdx);
}

// --- follow limit -------------------------------------------------------------------------

int Economy::GetCurrentMaxFollowNum() const { return record_ ? record_->characterData.followPetmaxNum : 0; }

void Economy::UpgrateMaxFollowNum(int maxFollowNum) {
    if (!record_) return;
    record_->characterData.followPetmaxNum = maxFollowNum;
    events_.SaveRequestedEvent.Invoke();
}

// --- the run's bonuses --------------------------------------------------------------------

void Economy::SetPetJumpBuff(float value) {
    petJumpBuff = value;
    events_.JumpBuffChangedEvent.Invoke(wingJumpBuff + petJumpBuff);
}

void Economy::SetWingJumpBuff(float value) {
    wingJumpBuff = value;
    events_.JumpBuffChangedEvent.Invoke(wingJumpBuff + petJumpBuff);
}

void Economy::ResetPetBuff() {
    petSpeedBuff = 0;
    SetPetJumpBuff(0);
}

void Economy::ResetWingBuff() {
    wingSpeedBuff = 0;
    SetWingJumpBuff(0);
}

}  // namespace game
