// GameManager's economy and collection: coins, coupons and tickets, timed props, skins, wings,
// buffs, follow slots, the egg draw and the rarity and property colours.

#include <limits>

#include "GameManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "game/core/GameDefine.h"
#include "game/player/MyCharacterController.h"
#include "game/ui/BagModel.h"
#include "game/ui/MainUIHUDModel.h"
#include "game/ui/TipsModel.h"

namespace game {

namespace {
MainUIHUDModel* Hud() { return MainUIHUDModel::Instance(); }

void ShowTip(const std::string& text) {
    if (TipsModel* tips = TipsModel::Instance()) tips->ShowSuccessPanel(text);
}

bool Contains(const std::vector<int>& list, int value) {
    for (int v : list)
        if (v == value) return true;
    return false;
}
}  // namespace

// --- coins --------------------------------------------------------------------------------

int GameManager::GetCoinNum() const { return gameData ? gameData->coinNum : 0; }

bool GameManager::UseCoin(int num) {
    if (!gameData) return false;
    // A negative spend would be a hidden gift.
    if (num < 0) {
        engine::Debug::LogError("花费金币数量 {0} 无效（不能为负），金币不变", num);
        return false;
    }
    if (gameData->coinNum < num) return false;
    gameData->coinNum -= num;
    if (MainUIHUDModel* hud = Hud()) hud->UpdateCoinTxt(gameData->coinNum, -num);
    SaveGameDataEvent.Invoke();
    return true;
}

void GameManager::AddCoin(int num) {
    if (!gameData) return;
    if (num < 0) {
        engine::Debug::LogError("增加金币数量 {0} 无效（不能为负），金币不变", num);
        return;
    }
    // Saturates: a rich player stays rich instead of wrapping to a negative balance.
    const int room = std::numeric_limits<int>::max() - gameData->coinNum;
    gameData->coinNum = num > room ? std::numeric_limits<int>::max() : gameData->coinNum + num;
    if (MainUIHUDModel* hud = Hud()) hud->UpdateCoinTxt(gameData->coinNum, num);
    SaveGameDataEvent.Invoke();
}

// --- revive coupons and lottery tickets ---------------------------------------------------

int GameManager::GetReviveCouponNum() const { return gameData ? gameData->reviveCouponNum : 0; }

int GameManager::GetLotteryTicketNum() const { return gameData ? gameData->lotteryTicketNum : 0; }

void GameManager::UpdateReviveCoupon(int num) {
    if (!gameData) return;
    gameData->reviveCouponNum = num;
    if (MainUIHUDModel* hud = Hud()) hud->UpdateReviveCouponTxt(num);
}

void GameManager::UpdateLotteryTicket(int num) {
    if (!gameData) return;
    gameData->lotteryTicketNum = num;
    if (MainUIHUDModel* hud = Hud()) hud->UpdateLotteryTicket(num);
}

BagModel* GameManager::Bag() const {
    BagModel* bag = BagModel::Instance();
    if (!bag) engine::Debug::LogError("场景中没有 BagModel，背包物品无法增减");
    return bag;
}

bool GameManager::UseBagProp(int propIdx, int num, int mirroredCount) {
    if (!gameData || num < 1 || mirroredCount < num) return false;
    BagModel* bag = Bag();
    if (!bag) return false;
    // The stack itself decides: a counter that went stale (an old save) must never drive it negative.
    if (bag->GetPropNum(propIdx) < num) {
        engine::Debug::LogWarning("背包中道具 {0} 只有 {1} 个，计数却是 {2}：按背包为准", propIdx,
                                  bag->GetPropNum(propIdx), mirroredCount);
        if (propIdx == BagModel::reviveCouponIdx) UpdateReviveCoupon(bag->GetPropNum(propIdx));
        if (propIdx == BagModel::lotteryTicketIdx) UpdateLotteryTicket(bag->GetPropNum(propIdx));
        return false;
    }
    return bag->RemoveBagItem(std::make_shared<BagItem>(BagItemType::Prop, propIdx, true), num);
}

bool GameManager::UseReviveCoupon(int num) { return UseBagProp(BagModel::reviveCouponIdx, num, GetReviveCouponNum()); }

bool GameManager::UseLotteryTicket(int num) {
    return UseBagProp(BagModel::lotteryTicketIdx, num, GetLotteryTicketNum());
}

// --- timed props --------------------------------------------------------------------------

void GameManager::UseEnergyProp() {
    if (gameData) gameData->energyPropRemainTime += 120;
}

void GameManager::UseSpeedAddProp() {
    if (gameData) gameData->speedAddPropRemainTime += 60;
}

float GameManager::GetEnergyPropRemainTime() const { return gameData ? gameData->energyPropRemainTime : 0.0f; }

float GameManager::GetSpeedAddPropRemainTime() const { return gameData ? gameData->speedAddPropRemainTime : 0.0f; }

float GameManager::GetEnergyCostSpeed() const {
    const GameDefine* define = GameDefine::Instance();
    if (!define) return 0.0f;
    const bool propRunning = gameData && gameData->energyPropRemainTime > 0;
    return propRunning ? define->energyCostSpeed * 0.5f : define->energyCostSpeed;
}

float GameManager::GetSpeedAddRatio() const {
    const GameDefine* define = GameDefine::Instance();
    if (!define) return 0.0f;
    const bool propRunning = gameData && gameData->speedAddPropRemainTime > 0;
    return propRunning ? define->moveSpeedUIRatio * 1.2f : define->moveSpeedUIRatio;
}

// --- skins and wings ----------------------------------------------------------------------

bool GameManager::IsHaveSkin(int skinIdx) const { return gameData && Contains(gameData->haveSkinList, skinIdx); }

void GameManager::AddSkin(int skinIdx) {
    if (gameData) gameData->haveSkinList.push_back(skinIdx);
}

void GameManager::SetCharacterSkin(int skinIdx) {
    if (MyCharacterController* character = player.get()) character->SetSkin(skinIdx);
    ShowTip("更换成功");
}

void GameManager::SetCharacterDefaultSkin() {
    if (!gameData || !initData) return;
    if (!IsHaveSkin(gameData->characterData.currentSkinIdx)) SetCharacterSkin(initData->characterData.currentSkinIdx);
}

bool GameManager::IsHaveWing(int wingIdx) const { return gameData && Contains(gameData->haveWingList, wingIdx); }

void GameManager::AddWing(int wingIdx) {
    if (!gameData) return;
    gameData->haveWingList.push_back(wingIdx);
    // A wing won on the wheel or bought must not leave its showcase offering it for sale.
    UpdateAllWingPlane();
}

void GameManager::SetWing(int wingIdx) {
    if (MyCharacterController* character = player.get()) character->SetWing(wingIdx);
    ShowTip("装备成功");
}

void GameManager::RemoveWing() {
    if (MyCharacterController* character = player.get()) character->SetWing(-1);
    ShowTip("已脱下翅膀");
}

int GameManager::GetCurrentEquipWing() const {
    const MyCharacterController* character = player.get();
    return character ? character->GetCurrentEquipWing() : -1;
}

// --- buffs --------------------------------------------------------------------------------

void GameManager::AddPetSpeedBuff(float val) { petSpeedBuff += val; }

void GameManager::AddWingSpeedBuff(float val) { wingSpeedBuff += val; }

void GameManager::AddPetJumpBuff(float val) { SetPetJumpBuff(PetJumpBuff() + val); }

void GameManager::AddWingJumpBuff(float val) { SetWingJumpBuff(WingJumpBuff() + val); }

void GameManager::ResetPetBuff() {
    petSpeedBuff = 0;
    SetPetJumpBuff(0);
}

void GameManager::ResetWingBuff() {
    wingSpeedBuff = 0;
    SetWingJumpBuff(0);
}

float GameManager::GetSpeedBuff() const {
    const GameDefine* define = GameDefine::Instance();
    return define ? (petSpeedBuff + wingSpeedBuff) * define->buffFixRatio : 0.0f;
}

float GameManager::GetJumpBuff() const {
    const GameDefine* define = GameDefine::Instance();
    return define ? (petJumpBuff + wingJumpBuff) * define->buffFixRatio : 0.0f;
}

// --- follow slots -------------------------------------------------------------------------

int GameManager::GetCurrentMaxFollowNum() const { return gameData ? gameData->characterData.followPetmaxNum : 0; }

int GameManager::GetCurrentFollowNum() const {
    const MyCharacterController* character = player.get();
    return character ? static_cast<int>(character->followLogicPetList.size()) : 0;
}

void GameManager::UpgrateMaxFollowNum() {
    const GameDefine* define = GameDefine::Instance();
    if (!gameData || !define) return;
    if (MyCharacterController* character = player.get(); character && character->data)
        character->UpgrateMaxFollowNum();
    else
        gameData->characterData.followPetmaxNum = define->maxFollowNum;
    SaveGameDataEvent.Invoke();
}

bool GameManager::AddFollowPet(const std::shared_ptr<BagItem>& petItem) {
    MyCharacterController* character = player.get();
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
    const RarityBand rarity = EggRarityBand(eggType);
    std::vector<int> band;
    const auto& eggs = GetAllEggConfig();
    for (size_t i = 0; i < eggs.size(); ++i)
        if (rarity.Contains(eggs[i].petRarity)) band.push_back(static_cast<int>(i));
    if (band.empty()) {
        engine::Debug::LogError("蛋表中没有稀有度 {0} 的蛋（{1} < petRarity ≤ {2}）", static_cast<int>(eggType),
                                rarity.lower, rarity.upper);
        return -1;
    }
    return band[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(band.size())))];
}

GameManager::EggType GameManager::GetRarityName(float rarity) {
    // The first bound is compared in single precision, the others in double, as the draw's
    // neighbour bands were tuned against: a stored 0.2f (just above 0.2) is named 史诗 here.
    if (rarity <= 0.1f) return EggType::神话;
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
    if (value > 1 && value <= 100) value /= 100;
    if (value > 0.9f) return "red";
    if (value > 0.7f) return "purple";
    if (value > 0.5f) return "blue";
    if (value > 0.3f) return "green";
    return defaultColor;
}

}  // namespace game
