// GameManager's economy and collection: coins, coupons and tickets, timed props, skins, wings,
// buffs, follow slots, the egg draw and the rarity and property colours.

#include "GameManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "game/core/GameDefine.h"
#include "game/player/MyCharacterController.h"

namespace game {

// --- coins, coupons and tickets: the economy's --------------------------------------------

int GameManager::GetCoinNum() const { return economy.GetCoinNum(); }

bool GameManager::UseCoin(int num) { return economy.UseCoin(num); }

void GameManager::AddCoin(int num) { economy.AddCoin(num); }

int GameManager::GetReviveCouponNum() const { return economy.GetReviveCouponNum(); }

int GameManager::GetLotteryTicketNum() const { return economy.GetLotteryTicketNum(); }

void GameManager::UpdateReviveCoupon(int num) { economy.UpdateReviveCoupon(num); }

void GameManager::UpdateLotteryTicket(int num) { economy.UpdateLotteryTicket(num); }

// Spending needs both records to agree: the caller's counter must cover num, and so must the bag
// stack. With a counter of 3, a stack of 1 and num 2, the first check passes, the second fails,
// the counter is set to 1 and nothing is spent.
bool GameManager::UseBagProp(int propIdx, int num, int mirroredCount) {
    // Zero or negative amounts stop here, so a spend can't turn into a gain. A counter below num
    // also refuses, even when the bag holds enough, and isn't corrected on this path.
    if (!gameData || num < 1 || mirroredCount < num) return false;
    // The stack itself decides: a counter that went stale (an old save) must never drive it negative.
    const int held = inventory.GetPropNum(propIdx);
    if (held < num) {
        engine::Debug::LogWarning("背包中道具 {0} 只有 {1} 个，计数却是 {2}：按背包为准", propIdx, held, mirroredCount);
        // Only these two props have a counter to bring back in line; for another index the
        // mismatch is just logged and refused.
        if (propIdx == Inventory::reviveCouponIdx) UpdateReviveCoupon(held);
        if (propIdx == Inventory::lotteryTicketIdx) UpdateLotteryTicket(held);
        return false;
    }
    // The new BagItem only describes which entry to take from, by type and index; the amount
    // travels separately as num.
    return inventory.RemoveBagItem(std::make_shared<BagItem>(BagItemType::Prop, propIdx, true), num);
}

bool GameManager::UseReviveCoupon(int num) {
    return UseBagProp(Inventory::reviveCouponIdx, num, GetReviveCouponNum());
}

bool GameManager::UseLotteryTicket(int num) {
    return UseBagProp(Inventory::lotteryTicketIdx, num, GetLotteryTicketNum());
}

// --- timed props --------------------------------------------------------------------------

void GameManager::UseEnergyProp() { economy.UseEnergyProp(); }

void GameManager::UseSpeedAddProp() { economy.UseSpeedAddProp(); }

float GameManager::GetEnergyPropRemainTime() const { return economy.GetEnergyPropRemainTime(); }

float GameManager::GetSpeedAddPropRemainTime() const { return economy.GetSpeedAddPropRemainTime(); }

float GameManager::GetEnergyCostSpeed() const {
    const GameDefine* define = GameDefine::Instance();
    // GameDefine supplies the base rate, so without an instance the result is 0 rather than a
    // guess. The other getters that need GameDefine follow the same rule.
    return define ? economy.GetEnergyCostSpeed(define->energyCostSpeed) : 0.0f;
}

float GameManager::GetSpeedAddRatio() const {
    const GameDefine* define = GameDefine::Instance();
    return define ? economy.GetSpeedAddRatio(define->moveSpeedUIRatio) : 0.0f;
}

// --- skins and wings: ownership is the economy's, wearing is the character's ---------------

bool GameManager::IsHaveSkin(int skinIdx) const { return economy.IsHaveSkin(skinIdx); }

void GameManager::AddSkin(int skinIdx) { economy.AddSkin(skinIdx); }

void GameManager::SetCharacterSkin(int skinIdx) {
    if (MyCharacterController* character = player.get()) character->SetSkin(skinIdx);
    events.NoticeEvent.Invoke("更换成功");
}

void GameManager::SetCharacterDefaultSkin() {
    if (!gameData || !initData) return;
    // Falls back to the starting skin only when the saved one isn't owned. It goes through
    // SetCharacterSkin, so the change notice fires here too.
    if (!IsHaveSkin(gameData->characterData.currentSkinIdx)) SetCharacterSkin(initData->characterData.currentSkinIdx);
}

bool GameManager::IsHaveWing(int wingIdx) const { return economy.IsHaveWing(wingIdx); }

void GameManager::AddWing(int wingIdx) {
    if (!gameData) return;
    // Ownership is recorded before the showcases refresh, so that they see the new wing as owned.
    economy.AddWing(wingIdx);
    // A wing won on the wheel or bought must not leave its showcase offering it for sale.
    UpdateAllWingPlane();
}

void GameManager::SetWing(int wingIdx) {
    if (MyCharacterController* character = player.get()) character->SetWing(wingIdx);
    events.NoticeEvent.Invoke("装备成功");
}

void GameManager::RemoveWing() {
    // -1 stands for no wing, the same value GetCurrentEquipWing returns when there is no
    // character.
    if (MyCharacterController* character = player.get()) character->SetWing(-1);
    events.NoticeEvent.Invoke("已脱下翅膀");
}

int GameManager::GetCurrentEquipWing() const {
    const MyCharacterController* character = player.get();
    return character ? character->GetCurrentEquipWing() : -1;
}

// --- buffs: the economy's -----------------------------------------------------------------

void GameManager::AddPetSpeedBuff(float val) { economy.AddPetSpeedBuff(val); }

void GameManager::AddWingSpeedBuff(float val) { economy.AddWingSpeedBuff(val); }

// Jump buffs are read, added to and written back through the accessors here, while speed buffs are
// added inside the economy. Calls accumulate until something resets them.
void GameManager::AddPetJumpBuff(float val) { SetPetJumpBuff(PetJumpBuff() + val); }

void GameManager::AddWingJumpBuff(float val) { SetWingJumpBuff(WingJumpBuff() + val); }

void GameManager::ResetPetBuff() { economy.ResetPetBuff(); }

void GameManager::ResetWingBuff() { economy.ResetWingBuff(); }

float GameManager::GetSpeedBuff() const {
    const GameDefine* define = GameDefine::Instance();
    return define ? economy.GetSpeedBuff(define->buffFixRatio) : 0.0f;
}

float GameManager::GetJumpBuff() const {
    const GameDefine* define = GameDefine::Instance();
    return define ? economy.GetJumpBuff(define->buffFixRatio) : 0.0f;
}

// --- follow slots -------------------------------------------------------------------------

int GameManager::GetCurrentMaxFollowNum() const { return economy.GetCurrentMaxFollowNum(); }

int GameManager::GetCurrentFollowNum() const {
    const MyCharacterController* character = player.get();
    return character ? static_cast<int>(character->followLogicPetList.size()) : 0;
}

void GameManager::UpgrateMaxFollowNum() {
    const GameDefine* define = GameDefine::Instance();
    if (!gameData || !define) return;
    // The character's own step is skipped when there is no player or its data isn't set, but the
    // economy's step below still runs.
    if (MyCharacterController* character = player.get(); character && character->data)
        character->UpgrateMaxFollowNum();
    economy.UpgrateMaxFollowNum(define->maxFollowNum);
}

bool GameManager::AddFollowPet(const std::shared_ptr<BagItem>& petItem) {
    MyCharacterController* character = player.get();
    // The character decides whether the pet may follow. The log and the save come only after it
    // accepts, so a refusal writes nothing. The log dereferences petItem, so a null item has to be
    // refused by this call.
    if (!character || !character->AddFollowPet(petItem)) return false;
    engine::Debug::Log("宠物 {0} 开始跟随：速度加成合计 {1}，跳跃加成合计 {2}", petItem->configIdx,
                       petSpeedBuff + wingSpeedBuff, petJumpBuff + wingJumpBuff);
    SaveGameDataEvent.Invoke();
    return true;
}

bool GameManager::RemoveFollowPet(const std::shared_ptr<BagItem>& petItem) {
    MyCharacterController* character = player.get();
    if (!character || !character->RemoveFollowPet(petItem)) return false;
    SaveGameDataEvent.Invoke();
    return true;
}

// --- egg draw and colours -----------------------------------------------------------------

int GameManager::GetRandowmEgg(EggType eggType) const {
    // The band excludes its lower bound and includes its upper one, so an egg sitting on a shared
    // edge falls into just one of two neighbouring bands.
    const RarityBand rarity = EggRarityBand(eggType);
    std::vector<int> band;
    const auto& eggs = GetAllEggConfig();
    // Indices into the egg table are collected, not eggs, because the index is what callers
    // receive.
    for (size_t i = 0; i < eggs.size(); ++i)
        if (rarity.Contains(eggs[i].petRarity)) band.push_back(static_cast<int>(i));
    // An empty band must leave before the draw, which would otherwise index an empty vector.
    // Callers have to handle -1.
    if (band.empty()) {
        engine::Debug::LogError("蛋表中没有稀有度 {0} 的蛋（{1} < petRarity ≤ {2}）", static_cast<int>(eggType),
                                rarity.lower, rarity.upper);
        return -1;
    }
    // Each egg in the band has the same chance. Range's upper end must be exclusive, as size() is
    // one past the last index.
    return band[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(band.size())))];
}

// Smaller numbers are rarer, and the bounds are tested in ascending order, so the first match
// wins. Zero and negatives count as 神话, anything above 0.6 as 普通.
GameManager::EggType GameManager::GetRarityName(float rarity) {
    // The first bound is compared in single precision, the others in double, as the draw's
    // neighbour bands were tuned against: a stored 0.2f (just above 0.2) is named 史诗 here.
    if (rarity <= 0.1f) return EggType::神话;
    // Widening keeps the float's rounding error, which decides values on a bound: 0.4f becomes
    // about 0.400000006 and is named 稀有, and 0.6f becomes about 0.60000002 and is named 普通.
    const double r = rarity;
    if (r <= 0.2) return EggType::传说;
    if (r <= 0.4) return EggType::史诗;
    if (r <= 0.6) return EggType::稀有;
    return EggType::普通;
}

std::string GameManager::GetRarityColor(EggType eggType) {
    switch (eggType) {
        case EggType::神话:
            return "yellow";
        case EggType::传说:
            return "red";
        case EggType::史诗:
            return "purple";
        case EggType::稀有:
            return "green";
        default:
            return "white";
    }
}

std::string GameManager::GetPropertyColor(float value, const std::string& defaultColor) {
    // Accepts fractions and percentages: 85 becomes 0.85 and gives purple. Exactly 1 stays a full
    // fraction and gives red, while 1.5 is read as 1.5 percent and gets the default. Values above
    // 100 aren't scaled and end up red.
    if (value > 1 && value <= 100) value /= 100;
    if (value > 0.9f) return "red";
    if (value > 0.7f) return "purple";
    // Bounds are strict, so 0.5 is green, not blue; 0.3 and below, negatives included, take the
    // caller's colour.
    if (value > 0.5f) return "blue";
    if (value > 0.3f) return "green";
    return defaultColor;
}

}  // namespace game
