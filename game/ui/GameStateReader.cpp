#include "GameStateReader.h"

#include "game/service/GameManager.h"

namespace game {

int GameStateReader::CoinNum() {
    const GameManager* gm = GameManager::Instance();
    return gm ? gm->GetCoinNum() : 0;
}

int GameStateReader::ReviveCouponNum() {
    const GameManager* gm = GameManager::Instance();
    return gm ? gm->GetReviveCouponNum() : 0;
}

int GameStateReader::LotteryTicketNum() {
    const GameManager* gm = GameManager::Instance();
    return gm ? gm->GetLotteryTicketNum() : 0;
}

float GameStateReader::EnergyPropRemainTime() {
    const GameManager* gm = GameManager::Instance();
    return gm ? gm->GetEnergyPropRemainTime() : 0.0f;
}

float GameStateReader::SpeedAddPropRemainTime() {
    const GameManager* gm = GameManager::Instance();
    return gm ? gm->GetSpeedAddPropRemainTime() : 0.0f;
}

float GameStateReader::MaxEnergy() {
    const GameManager* gm = GameManager::Instance();
    return gm ? gm->GetMaxEnergy() : 0.0f;
}

int GameStateReader::AllCheckPointNum() {
    const GameManager* gm = GameManager::Instance();
    return gm ? gm->GetAllCheckPointNum() : 0;
}

int GameStateReader::CurrentFollowNum() {
    const GameManager* gm = GameManager::Instance();
    return gm ? gm->GetCurrentFollowNum() : 0;
}

int GameStateReader::CurrentMaxFollowNum() {
    const GameManager* gm = GameManager::Instance();
    return gm ? gm->GetCurrentMaxFollowNum() : 0;
}

void GameStateReader::SetFixedSpeed(float value) {
    if (GameManager* gm = GameManager::Instance()) gm->fixedSpeed = value;
}

std::shared_ptr<engine::Sprite> GameStateReader::CharacterIcon(int configIdx) {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->LoadCharacterIcon(configIdx) : nullptr;
}

}  // namespace game
