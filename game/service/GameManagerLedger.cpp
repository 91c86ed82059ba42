/*
 * Hands each ledger call straight to the wrapped GameManager, its inventory or its save event, so
 * code using PlayerLedger needn't know the manager.
 */
#include "GameManagerLedger.h"

#include "GameManager.h"

namespace game {

bool GameManagerLedger::UseCoin(int num) { return gm_.UseCoin(num); }

void GameManagerLedger::AddCoin(int num) { gm_.AddCoin(num); }

void GameManagerLedger::AddBagItem(const std::shared_ptr<BagItem>& item, int num) { gm_.inventory.AddBagItem(item, num); }

int GameManagerLedger::GetRandowmEgg(EggType type) { return gm_.GetRandowmEgg(type); }

void GameManagerLedger::RequestSave() { gm_.SaveGameDataEvent.Invoke(); }

}  // namespace game
