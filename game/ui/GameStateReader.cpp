#include "GameStateReader.h"

#include "game/state/GameManager.h"

namespace game {

namespace {
const GameData* Record() {
    const GameManager* gm = GameManager::Instance();
    return gm ? gm->gameData.get() : nullptr;
}
}  // namespace

int GameStateReader::CoinNum() {
    const GameData* data = Record();
    return data ? data->coinNum : 0;
}

int GameStateReader::ReviveCouponNum() {
    const GameData* data = Record();
    return data ? data->reviveCouponNum : 0;
}

int GameStateReader::LotteryTicketNum() {
    const GameData* data = Record();
    return data ? data->lotteryTicketNum : 0;
}

float GameStateReader::EnergyPropRemainTime() {
    const GameData* data = Record();
    return data ? data->energyPropRemainTime : 0.0f;
}

float GameStateReader::SpeedAddPropRemainTime() {
    const GameData* data = Record();
    return data ? data->speedAddPropRemainTime : 0.0f;
}

float GameStateReader::MaxEnergy() {
    const GameManager* gm = GameManager::Instance();
    return gm ? gm->GetMaxEnergy() : 0.0f;
}

int GameStateReader::AllCheckPointNum() {
    // The checkpoint doors (the course's GradientDoor) and GameManager's list of them do not
    // exist yet; GameManager::GetAllCheckPointNum() replaces this when they land.
    return 0;
}

int GameStateReader::CurrentFollowNum() {
    // The character's follow list (follower pets) does not exist yet; GameManager::GetCurrentFollowNum()
    // replaces this when it lands.
    return 0;
}

int GameStateReader::CurrentMaxFollowNum() {
    const GameData* data = Record();
    return data ? data->characterData.followPetmaxNum : 0;
}

void GameStateReader::SetFixedSpeed(float value) {
    if (GameManager* gm = GameManager::Instance()) gm->fixedSpeed = value;
}

std::shared_ptr<engine::Sprite> GameStateReader::CharacterIcon(int configIdx) {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->LoadCharacterIcon(configIdx) : nullptr;
}

}  // namespace game
