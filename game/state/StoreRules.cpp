#include "StoreRules.h"

#include <algorithm>
#include <array>
#include <memory>

#include "engine/core/Debug.h"

namespace game {

namespace {

// Button order; the prices and texts are the store's own.
constexpr std::array<StoreGoodInfo, 9> kGoods = {{
    {BagItemType::Prop, 0, EggType::普通, 100, "获得复活券x1"},
    {BagItemType::Prop, 1, EggType::普通, 200, "获得抽奖券x1"},
    {BagItemType::Prop, 2, EggType::普通, 200, "获得体力药剂x1"},
    {BagItemType::Prop, 3, EggType::普通, 200, "获得速度药剂x1"},
    {BagItemType::Egg, 0, EggType::普通, 1000, "获得普通蛋x1"},
    {BagItemType::Egg, 0, EggType::稀有, 3000, "获得稀有蛋x1"},
    {BagItemType::Egg, 0, EggType::史诗, 5000, "获得史诗蛋x1"},
    {BagItemType::Egg, 0, EggType::传说, 10000, "获得传说蛋x1"},
    {BagItemType::Egg, 0, EggType::神话, 20000, "获得神话蛋x1"},
}};

bool Contains(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

template <typename Row>
bool InTable(const std::vector<Row>& rows, int idx) {
    return idx >= 0 && static_cast<size_t>(idx) < rows.size();
}

}  // namespace

const StoreGoodInfo& StoreGoodOf(StoreGood good) { return kGoods[static_cast<size_t>(good)]; }

StoreResult StoreRules::PayFor(int price) { return ledger_.UseCoin(price) ? StoreResult::Bought : StoreResult::NotEnoughCoins; }

StoreResult StoreRules::BuyGood(StoreGood good) {
    const StoreGoodInfo& info = StoreGoodOf(good);
    if (info.type == BagItemType::Egg) {
        const RarityBand band = EggRarityBand(info.rarity);
        const bool any = std::any_of(eggs_.begin(), eggs_.end(), [&](const auto& row) { return band.Contains(row.petRarity); });
        // Without a row to draw, the coins would buy nothing.
        if (!any) {
            engine::Debug::LogError("蛋表中没有稀有度 {0} 的蛋，不出售", static_cast<int>(info.rarity));
            return StoreResult::NoSuchItem;
        }
    }
    if (PayFor(info.price) != StoreResult::Bought) return StoreResult::NotEnoughCoins;
    if (info.type == BagItemType::Prop)
        ledger_.AddBagItem(std::make_shared<BagItem>(BagItemType::Prop, info.propIdx, true), 1);
    else
        ledger_.AddBagItem(std::make_shared<BagItem>(BagItemType::Egg, ledger_.GetRandowmEgg(info.rarity), false), 1);
    return StoreResult::Bought;
}

StoreResult StoreRules::BuySkin(int skinIdx) {
    if (!InTable(skins_, skinIdx)) {
        engine::Debug::LogError("角色配置表中没有皮肤 {0}，不出售", skinIdx);
        return StoreResult::NoSuchItem;
    }
    if (OwnsSkin(skinIdx)) return StoreResult::AlreadyOwned;
    if (PayFor(skins_[static_cast<size_t>(skinIdx)].Price) != StoreResult::Bought) return StoreResult::NotEnoughCoins;
    data_.haveSkinList.push_back(skinIdx);
    ledger_.RequestSave();
    return StoreResult::Bought;
}

StoreResult StoreRules::BuyWing(int wingIdx) {
    if (!InTable(wings_, wingIdx)) {
        engine::Debug::LogError("翅膀配置表中没有翅膀 {0}，不出售", wingIdx);
        return StoreResult::NoSuchItem;
    }
    if (OwnsWing(wingIdx)) return StoreResult::AlreadyOwned;
    if (PayFor(wings_[static_cast<size_t>(wingIdx)].Price) != StoreResult::Bought) return StoreResult::NotEnoughCoins;
    data_.haveWingList.push_back(wingIdx);
    ledger_.RequestSave();
    return StoreResult::Bought;
}

bool StoreRules::OwnsSkin(int skinIdx) const { return Contains(data_.haveSkinList, skinIdx); }

bool StoreRules::OwnsWing(int wingIdx) const { return Contains(data_.haveWingList, wingIdx); }

WingUse StoreRules::UseWing(int wingIdx) const {
    if (!OwnsWing(wingIdx)) return WingUse::NotOwned;
    return WornWing() == wingIdx ? WingUse::TakeOff : WingUse::Equip;
}

int StoreRules::SkinPrice(int skinIdx) const {
    if (InTable(skins_, skinIdx)) return skins_[static_cast<size_t>(skinIdx)].Price;
    engine::Debug::LogError("角色配置表中没有皮肤 {0}", skinIdx);
    return 0;
}

int StoreRules::WingPrice(int wingIdx) const {
    if (InTable(wings_, wingIdx)) return wings_[static_cast<size_t>(wingIdx)].Price;
    engine::Debug::LogError("翅膀配置表中没有翅膀 {0}", wingIdx);
    return 0;
}

}  // namespace game
