// GameManager's placement of the character: portals and points, the two worlds with the daily
// challenge allowance, checkpoints and their coins, restart and revival, vibration.

#include <algorithm>
#include <string>

#include "GameManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Vibration.h"
#include "game/course/GradientDoor.h"
#include "game/player/MyCharacterController.h"
#include "game/world/Portal.h"
#include "game/world/WorldPortal.h"

namespace game {

namespace {
constexpr int kCheckPointCoins = 100;
}  // namespace

// --- checkpoint doors found at creation ---------------------------------------------------

void GameManager::FindCheckPointDoors() {
    allGradientDoors.clear();
    std::vector<GradientDoor*> doors;
    engine::GameObject::FindObjectsOfType(doors);
    for (GradientDoor* door : doors) allGradientDoors.emplace_back(door);
    // doorIdx places each door's marker on the HUD bar: they must be exactly 0..N-1.
    const int n = static_cast<int>(allGradientDoors.size());
    std::vector<std::string> holders(static_cast<size_t>(n));
    std::string problems;
    for (const engine::Ref<GradientDoor>& door : allGradientDoors) {
        const int idx = door->doorIdx;
        const std::string& name = door->gameObject()->name();
        if (idx < 0 || idx >= n) {
            problems += fmt::format(" {0}（doorIdx {1} 不在 0..{2} 内）", name, idx, n - 1);
        } else if (!holders[static_cast<size_t>(idx)].empty()) {
            problems += fmt::format(" {0} 与 {1}（doorIdx 都是 {2}）", holders[static_cast<size_t>(idx)], name, idx);
        } else {
            holders[static_cast<size_t>(idx)] = name;
        }
    }
    if (!problems.empty())
        engine::Debug::LogError("检查点门的 doorIdx 必须是 0 到 {0} 各一个（进度条按它放标记）：{1}", n - 1, problems);
}

// --- placement ----------------------------------------------------------------------------

void GameManager::TransportCharacter(Portal* portal) {
    if (!portal) {
        engine::Debug::LogError("传送失败：目标传送门不存在（检查 GameManager 的 spawanPortal / allPortals）");
        return;
    }
    if (!portal->portalPoint) {
        engine::Debug::LogError("传送门 {0} 没有 portalPoint，无法传送", portal->gameObject()->name());
        return;
    }
    MoveCharacterToPoint(portal->portalPoint.get());
}

void GameManager::MoveCharacterToPoint(engine::Transform* targetPoint) {
    MyCharacterController* character = player.get();
    if (!character || !targetPoint) return;
    character->MoveToSpawnPoint(targetPoint);
}

void GameManager::TransportMainWorld() {
    if (mainWorldPortal && mainWorldPortal->portalPoint)
        MoveCharacterToPoint(mainWorldPortal->portalPoint.get());
    else
        engine::Debug::LogError("主世界传送点不存在（GameManager 的 mainWorldPortal）");
    currentWorldType = WorldType::主世界;
}

void GameManager::TransportChallengeWorld() {
    if (challengeWorldPortal && challengeWorldPortal->portalPoint)
        MoveCharacterToPoint(challengeWorldPortal->portalPoint.get());
    else
        engine::Debug::LogError("挑战世界传送点不存在（GameManager 的 challengeWorldPortal）");
    currentWorldType = WorldType::挑战世界;
}

bool GameManager::UseChallengeWorldNum() {
    if (!gameData || gameData->challengeWorldNum <= 0) return false;
    --gameData->challengeWorldNum;
    SaveGameDataEvent.Invoke();
    return true;
}

int GameManager::GetChallengeWorldNum() const { return gameData ? gameData->challengeWorldNum : 0; }

// --- checkpoints --------------------------------------------------------------------------

void GameManager::SetCheckPoint(GradientDoor* door) {
    if (!door) return;
    const GradientDoor* current = currentCheckPointDoor.get();
    if (current && current->doorIdx >= door->doorIdx) return;
    currentCheckPointDoor = door;
    engine::Debug::Log("检查点更新：门 {0}（{1}）", door->doorIdx, door->gameObject()->name());
    if (door->gradientDoorType == GradientDoorType::检查点) AddCoin(kCheckPointCoins);
}

int GameManager::GetAllCheckPointNum() const { return static_cast<int>(allGradientDoors.size()); }

// --- death and respawn --------------------------------------------------------------------

void GameManager::ReStartCharacter() {
    if (MyCharacterController* character = player.get()) character->Revive();
    TransportCharacter(spawanPortal.get());
    currentCheckPointDoor.reset();
    RefreshChests();
}

engine::Transform* GameManager::RevivePoint() const {
    if (const GradientDoor* door = currentCheckPointDoor.get()) {
        if (door->revivePoint) return door->revivePoint.get();
        engine::Debug::LogWarning("检查点门 {0} 没有 revivePoint，改在起点复活", door->gameObject()->name());
    }
    // Before the start door, or after a return home, there is no checkpoint: revive at home.
    const Portal* home = spawanPortal.get();
    return home && home->portalPoint ? home->portalPoint.get() : nullptr;
}

bool GameManager::CanReviveCharacter() const { return player && RevivePoint(); }

bool GameManager::IsPlayerDead() const {
    const MyCharacterController* character = player.get();
    return character && character->isDie;
}

bool GameManager::ReviveCharacter() {
    MyCharacterController* character = player.get();
    engine::Transform* point = RevivePoint();
    if (!character || !point) {
        engine::Debug::LogError("无法复活：没有检查点复活点，也没有起点传送点");
        return false;
    }
    character->Revive();
    character->MoveToSpawnPoint(point);
    return true;
}

// --- vibration ----------------------------------------------------------------------------

void GameManager::VibrateShort() {
    if (!gameData || !gameData->settingData.vibrateShortIsOn) return;
    engine::Debug::Log("手机短震动");
    engine::Vibration::Vibrate();
}

void GameManager::VibrateLong() {
    if (!gameData || !gameData->settingData.vibrateShortIsOn) return;
    engine::Debug::Log("手机长震动");
    engine::Vibration::Vibrate();
}

}  // namespace game
