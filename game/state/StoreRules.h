#pragma once
// What the store sells and the checks of every purchase and use: coins are taken only for an item
// that exists and is not owned yet, and what was bought is in the record in the same frame, so the
// one end-of-frame write holds both or neither.

#include <string_view>
#include <vector>

#include "BagItemType.h"
#include "CharacterConfigInfoClass.h"
#include "EggConfigInfoClass.h"
#include "EggType.h"
#include "GameData.h"
#include "PlayerLedger.h"
#include "WingConfigInfoClass.h"

namespace game {

/// The fixed-price goods, in the order of the store's buttons.
enum class StoreGood { ReviveCoupon, LotteryTicket, EnergyMedicine, SpeedMedicine, CommonEgg, RareEgg, EpicEgg,
                       LegendaryEgg, MythicEgg };

/// One fixed-price good: a prop row (stacks in the bag) or an egg of a rarity (an entry of its own).
struct StoreGoodInfo {
    BagItemType type;
    int propIdx;           ///< the prop row; unused for eggs
    EggType rarity;        ///< the egg's rarity; unused for props
    int price;             ///< coins
    std::string_view successText;
};

/// The price, bag entry and success tip of a fixed-price good.
const StoreGoodInfo& StoreGoodOf(StoreGood good);

enum class StoreResult {
    Bought,
    NotEnoughCoins,  ///< nothing spent, nothing added
    AlreadyOwned,    ///< refused before anything is spent (a wing won on the wheel, a stale button)
    NoSuchItem,      ///< no table row (or no egg of that rarity): refused, logged
};

/// What the use button of a wing does, decided by the wing actually worn.
enum class WingUse { Equip, TakeOff, NotOwned };

/// Plain rules over the live record and the tables; no scene. Cheap to make for each operation.
class StoreRules {
public:
    StoreRules(GameData& data, const std::vector<GameConfig::CharacterConfigInfoClass>& skins,
               const std::vector<GameConfig::WingConfigInfoClass>& wings,
               const std::vector<GameConfig::EggConfigInfoClass>& eggs, PlayerLedger& ledger)
        : data_(data), skins_(skins), wings_(wings), eggs_(eggs), ledger_(ledger) {}

    /// Spends the good's price and adds one of it to the bag; an egg's row is drawn after the coins
    /// are taken, from a rarity checked to have rows before anything is spent.
    StoreResult BuyGood(StoreGood good);
    /// Spends the skin's (wing's) Price and adds it to the owned list. Not put on.
    StoreResult BuySkin(int skinIdx);
    StoreResult BuyWing(int wingIdx);

    bool OwnsSkin(int skinIdx) const;
    bool OwnsWing(int wingIdx) const;
    /// The worn wing, -1 for none.
    int WornWing() const { return data_.characterData.currentWingIdx; }
    /// Equip when owned and not worn, take off when it is the worn one.
    WingUse UseWing(int wingIdx) const;
    /// The Price of a row, 0 (logged) outside the table.
    int SkinPrice(int skinIdx) const;
    int WingPrice(int wingIdx) const;

private:
    StoreResult PayFor(int price);

    GameData& data_;
    const std::vector<GameConfig::CharacterConfigInfoClass>& skins_;
    const std::vector<GameConfig::WingConfigInfoClass>& wings_;
    const std::vector<GameConfig::EggConfigInfoClass>& eggs_;
    PlayerLedger& ledger_;
};

}  // namespace game
