// GameManager's spawning of the NPC runners that race the player.

#include <numeric>
#include <vector>

#include "GameManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/course/GradientDoor.h"
#include "game/player/npc/MyPath.h"
#include "game/player/npc/NPCController.h"
#include "game/world/Portal.h"

namespace game {

namespace {

constexpr float kSpawnInterval = 2.0f;
// A locked-in portal other than the home one is taken with this chance, walking the list in order.
constexpr float kPortalChance = 0.3f;
// Wings are drawn from −4 up: negative is none, 4/(rows + 4) of the time.
constexpr int kWingDrawLow = -4;

/// `count` distinct indices below `rows`, drawn by swapping each pick out of the candidates.
std::vector<int> DrawDistinctSkins(int count, int rows) {
    std::vector<int> candidates(static_cast<size_t>(rows));
    std::iota(candidates.begin(), candidates.end(), 0);
    std::vector<int> skins;
    int n = rows;
    for (int j = 0; j < count; ++j) {
        const int r = engine::Random::Range(0, n);
        skins.push_back(candidates[static_cast<size_t>(r)]);
        --n;
        std::swap(candidates[static_cast<size_t>(r)], candidates[static_cast<size_t>(n)]);
    }
    return skins;
}

}  // namespace

Portal* GameManager::DrawNPCPortal() const {
    for (size_t i = 1; i < allPortals.size(); ++i) {
        Portal* portal = allPortals[i].get();
        if (portal && portal->isUnLock && engine::Random::value() < kPortalChance) return portal;
    }
    return spawanPortal.get();
}

NPCController* GameManager::MakeNPC(int number, int skin) {
    engine::GameObject* object = engine::Instantiate(npcControllerPrefab.get());
    NPCController* npc = object ? object->GetComponent<NPCController>() : nullptr;
    if (!npc) {
        engine::Debug::LogError("NPC模板 {0} 上没有 NPCController，NPC{1} 没有生成", npcControllerPrefab->path, number);
        if (object) engine::Object::Destroy(object);
        return nullptr;
    }
    object->SetName(fmt::format("NPC{0}", number));
    npc->SetSkin(skin);
    const int wing = engine::Random::Range(kWingDrawLow, static_cast<int>(GetAllWingConfig().size()));
    npc->SetWing(wing < 0 ? -1 : wing);
    npc->SetPet();
    Portal* portal = DrawNPCPortal();
    npc->Init(skin, portal);
    if (MyPath* path = portal ? portal->portalPath.get() : nullptr)
        npc->SetMovePath(path->GetRandomPath());
    else
        engine::Debug::LogWarning("传送门 {0} 没有 NPC 路径网（portalPath），{1} 停在传送门", portal ? portal->portalName : "（无）",
                                  object->name());
    return npc;
}

engine::Routine GameManager::GenerateNPC(int npcNum) {
    npcControllerList.clear();
    const int rows = static_cast<int>(GetAllCharacterConfig().size());
    if (npcNum > rows) {
        engine::Debug::LogWarning("npcNum 为 {0}，但皮肤表只有 {1} 行（每个 NPC 穿不同的皮肤）：只生成 {1} 个 NPC", npcNum, rows);
        npcNum = rows;
    }
    if (npcNum <= 0) co_return;
    if (!npcControllerPrefab) {
        engine::Debug::LogError("GameManager 没有设置 npcControllerPrefab：不生成 NPC");
        co_return;
    }
    const std::vector<int> skins = DrawDistinctSkins(npcNum, rows);
    npcControllerList.reserve(static_cast<size_t>(npcNum));
    for (int i = 0; i < npcNum; ++i) {
        NPCController* npc = MakeNPC(i + 1, skins[static_cast<size_t>(i)]);
        if (!npc) continue;
        npcControllerList.emplace_back(npc);
        NPCMadeEvent.Invoke(npc->configIdx, static_cast<int>(npcControllerList.size()) - 1);
    }
    // One frame on their portals binds each runner's animation and body; then they wait out of sight.
    co_await engine::WaitForNextFrame();
    for (const engine::Ref<NPCController>& ref : npcControllerList)
        if (NPCController* npc = ref.get()) npc->gameObject()->SetActive(false);
    // The list is the scene's to read; the routine sends off its own copy, in case it is replaced.
    const std::vector<engine::Ref<NPCController>> made = npcControllerList;
    for (const engine::Ref<NPCController>& ref : made) {
        NPCController* npc = ref.get();
        if (!npc) continue;
        npc->gameObject()->SetActive(true);
        const Portal* portal = npc->initPortal.get();
        // Placed as it shows: the bar's markers have their places only after the HUD's first layout.
        const GradientDoor* door = portal ? portal->gradientDoor.get() : nullptr;
        NPCSetOffEvent.Invoke(npc->configIdx, door ? door->doorIdx : -1);
        engine::Debug::Log("{0} 出发：皮肤 {1}，传送门 {2}", npc->name(), npc->configIdx,
                           portal ? std::string_view(portal->portalName) : "（无）");
        co_await engine::WaitForSeconds(kSpawnInterval);
    }
}

}  // namespace game
