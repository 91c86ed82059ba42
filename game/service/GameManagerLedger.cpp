#include "GameManagerLedger.h"

#include "GameManager.h"
#include "engine/core/Debug.h"
#include "game/ui/BagModel.h"

namespace game {

bool GameManagerLedger::UseCoin(int num) { return gm_.UseCoin(num); }

void GameManagerLedger::AddCoin(int num) { gm_.AddCoin(num); }

void GameManagerLedger::AddBagItem(const std::shared_ptr<BagItem>& item, int num) {
    BagModel* bag = BagModel::Instance();
    if (!bag) {
        engine::Debug::LogError("场景中没有 BagModel，物品 {0}:{1} x{2} 无法放入背包", static_cast<int>(item->itemType),
                                item->configIdx, num);
        return;
    }
    bag->AddBagItem(item, num);
}

int GameManagerLedger::GetRandowmEgg(EggType type) { return gm_.GetRandowmEgg(type); }

void GameManagerLedger::RequestSave() { gm_.SaveGameDataEvent.Invoke(); }

}  // namespace game
