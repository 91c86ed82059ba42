#include "DailyCheckRules.h"

#include <memory>

namespace game {

namespace {
void AddProp(PlayerLedger& ledger, int propIdx, int num) {
    ledger.AddBagItem(std::make_shared<BagItem>(BagItemType::Prop, propIdx, true), num);
}

void AddEgg(PlayerLedger& ledger, EggType rarity) {
    ledger.AddBagItem(std::make_shared<BagItem>(BagItemType::Egg, ledger.GetRandowmEgg(rarity), false), 1);
}
}  // namespace

bool DailyCheckRules::Claim() {
    if (data_.isDailyCheck) return false;
    // The flag first: whatever the reward's own steps raise, today cannot be paid twice.
    data_.isDailyCheck = true;
    GiveReward(data_.loginDay, ledger_);
    ledger_.RequestSave();
    return true;
}

void DailyCheckRules::GiveReward(int day, PlayerLedger& ledger) {
    switch (day) {
        case 0:
            AddProp(ledger, 0, 1);
            break;
        case 1:
            AddProp(ledger, 1, 2);
            break;
        case 2:
            ledger.AddCoin(1000);
            break;
        case 3:
            AddProp(ledger, 0, 2);
            break;
        case 4:
            AddEgg(ledger, EggType::稀有);
            break;
        case 5:
            AddProp(ledger, 0, 3);
            break;
        case 6:
            AddEgg(ledger, EggType::传说);
            break;
        default:
            break;
    }
}

}  // namespace game
