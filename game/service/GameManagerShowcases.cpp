// GameManager: the skin and wing showcases, the day's free skins and the chests.

#include <algorithm>
#include <utility>
#include <vector>

#include "GameManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/world/CharacterSkinShowPlane.h"
#include "game/world/CharacterWingPlane.h"
#include "game/world/Chest.h"

namespace game {

void GameManager::FindShowcases() {
    std::vector<CharacterSkinShowPlane*> skins;
    engine::GameObject::FindObjectsOfType(skins);
    characterSkinShowPlanes.assign(skins.begin(), skins.end());
    std::vector<CharacterWingPlane*> wings;
    engine::GameObject::FindObjectsOfType(wings);
    characterWingPlanes.assign(wings.begin(), wings.end());
}

void GameManager::FindChests() {
    std::vector<Chest*> found;
    engine::GameObject::FindObjectsOfType(found);
    chests.assign(found.begin(), found.end());
    Chest::SeedPlaces(engine::Random::seed());
}

void GameManager::RefreshChests() {
    for (const engine::Ref<Chest>& chest : chests)
        if (Chest* c = chest.get()) c->RefreshChestPos();
}

void GameManager::UpdateSkinData() {
    if (!gameData) return;
    gameData->freeSkinList.clear();
    int n = static_cast<int>(GetAllCharacterConfig().size());
    std::vector<int> candidates(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) candidates[static_cast<size_t>(i)] = i;
    for (size_t plane = 0; plane < characterSkinShowPlanes.size(); ++plane) {
        // Fewer skins than showcases: the last showcases stay empty rather than repeat a skin.
        if (n == 0) {
            engine::Debug::LogWarning("角色配置表只有 {0} 款皮肤，少于 {1} 个皮肤展台", GetAllCharacterConfig().size(),
                                      characterSkinShowPlanes.size());
            break;
        }
        const int r = engine::Random::Range(0, n);
        gameData->freeSkinList.emplace_back(candidates[static_cast<size_t>(r)], true);
        std::swap(candidates[static_cast<size_t>(r)], candidates[static_cast<size_t>(n - 1)]);
        --n;
    }
    if (!gameData->freeSkinList.empty()) gameData->freeSkinList.front().isLock = false;
}

void GameManager::UnLockFreeSkin(int skinIdx) {
    if (!gameData) return;
    std::vector<FreeSkinData>& list = gameData->freeSkinList;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].skinIdx != skinIdx) continue;
        list[i].isLock = false;
        if (i < characterSkinShowPlanes.size())
            if (CharacterSkinShowPlane* plane = characterSkinShowPlanes[i].get()) plane->RefreshShow(list[i]);
        return;
    }
}

void GameManager::UpdateAllSkinPlane() {
    if (!gameData) return;
    const std::vector<FreeSkinData>& list = gameData->freeSkinList;
    // Visits only the pairs that exist on both sides: a saved list longer than the scene's
    // showcases (or shorter) never reaches past either.
    const size_t count = std::min(list.size(), characterSkinShowPlanes.size());
    for (size_t i = 0; i < count; ++i) {
        if (!GetCharacterConfigInfoByIndex(list[i].skinIdx)) {
            engine::Debug::LogWarning("存档的免费皮肤 {0} 不在角色配置表中，跳过第 {1} 个展台", list[i].skinIdx, i);
            continue;
        }
        if (CharacterSkinShowPlane* plane = characterSkinShowPlanes[i].get()) plane->Init(list[i]);
    }
}

void GameManager::UpdateAllWingPlane() {
    for (const engine::Ref<CharacterWingPlane>& ref : characterWingPlanes)
        if (CharacterWingPlane* plane = ref.get()) plane->Init();
}

}  // namespace game
