#pragma once
// What the store, the daily check-in and the gift pack spend from and pay into: coins, the bag,
// the egg draw and the save. The game-state service answers it; tests give one of their own.

#include <memory>

#include "BagItem.h"
#include "EggType.h"

namespace game {

/// Every call changes the live record at once; the record reaches storage in the one write at the
/// end of the frame, so a spend and what it bought (a reward and its flag) are written together.
class PlayerLedger {
public:
    virtual ~PlayerLedger() = default;
    /// Spends `num` coins: false, and nothing changes, when fewer are held.
    virtual bool UseCoin(int num) = 0;
    virtual void AddCoin(int num) = 0;
    /// Adds `num` of the kind of `item` to the bag: a mergeable kind stacks, any other kind gets
    /// `num` entries of count 1. `item` may become the bag's own entry: pass a fresh one.
    virtual void AddBagItem(const std::shared_ptr<BagItem>& item, int num) = 0;
    /// A random egg row of the rarity, -1 when the egg table has none.
    virtual int GetRandowmEgg(EggType type) = 0;
    /// Asks for the record to be written with this frame's other changes.
    virtual void RequestSave() = 0;
};

}  // namespace game
