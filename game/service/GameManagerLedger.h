#pragma once
// The game-state service's answer to the rules' ledger: coins through GameManager's economy (HUD
// and save with them), bag entries through its inventory, the save through SaveGameDataEvent.

#include "game/state/PlayerLedger.h"

namespace game {

class GameManager;

/// Made for one operation over the service it wraps; holds nothing of its own.
class GameManagerLedger final : public PlayerLedger {
public:
    explicit GameManagerLedger(GameManager& gm) : gm_(gm) {}
    bool UseCoin(int num) override;
    void AddCoin(int num) override;
    /// Through the director's inventory (logged and dropped before the record is ready).
    void AddBagItem(const std::shared_ptr<BagItem>& item, int num) override;
    int GetRandowmEgg(EggType type) override;
    void RequestSave() override;

private:
    GameManager& gm_;
};

}  // namespace game
