#include "ServiceWithRecord.h"

#include "engine/core/Debug.h"
#include "game/service/GameManager.h"

namespace game {

GameManager* ServiceWithRecord(const char* what) {
    GameManager* gm = GameManager::Instance();
    if (gm && gm->gameData) return gm;
    engine::Debug::LogError("{0}找不到 GameManager 或存档，操作未执行", what);
    return nullptr;
}

}  // namespace game
