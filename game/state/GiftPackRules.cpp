#include "GiftPackRules.h"

#include <cmath>
#include <limits>
#include <memory>

#include <fmt/format.h>

namespace game {

int GiftPackRules::OnlineSeconds() const {
    const float t = data_.gameOnlineTime;
    // A record mended from bad data can hold NaN or a huge time; neither may wrap the int.
    if (!(t > 0)) return 0;
    if (t >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(t);
}

bool GiftPackRules::Claimed(int idx) const { return data_.onlineRewards[static_cast<size_t>(idx)]; }

GiftSlotState GiftPackRules::State(int idx, int rewardTime) const {
    if (idx < 0 || static_cast<size_t>(idx) >= data_.onlineRewards.size()) return GiftSlotState::NoSlot;
    if (Claimed(idx)) return GiftSlotState::Claimed;
    return static_cast<long long>(rewardTime) - OnlineSeconds() < 0 ? GiftSlotState::Due : GiftSlotState::Waiting;
}

bool GiftPackRules::Claim(int idx, int rewardTime) {
    if (State(idx, rewardTime) != GiftSlotState::Due) return false;
    data_.onlineRewards[static_cast<size_t>(idx)] = true;
    GiveReward(idx, ledger_);
    ledger_.RequestSave();
    return true;
}

void GiftPackRules::GiveReward(int idx, PlayerLedger& ledger) {
    const auto prop = [&](int propIdx, int num) {
        ledger.AddBagItem(std::make_shared<BagItem>(BagItemType::Prop, propIdx, true), num);
    };
    const auto eggs = [&](EggType rarity, int num) {
        // One row drawn for all of them: slot 0's two eggs are of one kind.
        ledger.AddBagItem(std::make_shared<BagItem>(BagItemType::Egg, ledger.GetRandowmEgg(rarity), false), num);
    };
    switch (idx) {
        case 0:
            eggs(EggType::普通, 2);
            break;
        case 1:
            prop(1, 1);
            break;
        case 2:
            ledger.AddCoin(1000);
            break;
        case 3:
            eggs(EggType::稀有, 1);
            break;
        case 4:
            prop(1, 5);
            break;
        case 5:
            prop(0, 5);
            break;
        default:
            if (idx >= 6) eggs(EggType::史诗, 1);
            break;
    }
}

std::string GiftPackRules::Countdown(int seconds) {
    if (seconds < 0) seconds = 0;
    return fmt::format("{:02d}:{:02d}", seconds / 60, seconds % 60);
}

}  // namespace game
