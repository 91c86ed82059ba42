// The shipped game scene's NPC runners and monsters: runners set off from home one every two
// seconds in their own skins with their avatars on the progress bar and run the course through the
// doors; a player who walks onto a monster's island is chased and caught, one who keeps to the
// course is never chased.

#include <gtest/gtest.h>

#include <set>

#include "EngineSystems.h"
#include "RegisterAllTypes.h"
#include "ShippedGameScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/MyCharacterController.h"
#include "game/player/monster/MonsterController.h"
#include "game/player/npc/NPCController.h"
#include "game/service/GameManager.h"
#include "game/ui/MainUIHUDPanel.h"

namespace {

constexpr float kFrame = 1.0f / 60;

class GameSceneRunners : public ShippedGameScene {
protected:
    GameSceneRunners() : ShippedGameScene({1280, 720}) {}

    void Load() {
        ASSERT_TRUE(engine.LoadSceneNow(1));
        engine.RunFrames(3, kFrame);
        gm = game::GameManager::Instance();
        ASSERT_TRUE(gm && gm->player);
        panel = engine::GameObject::FindObjectOfType<game::MainUIHUDPanel>(true);
        ASSERT_TRUE(panel);
    }
    int ActiveRunners() const {
        int n = 0;
        for (const auto& npc : gm->npcControllerList) n += npc->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }
    int ShownAvatars() const {
        int n = 0;
        for (const auto& avatar : panel->npcImgTransforms) n += avatar->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }

    game::GameManager* gm = nullptr;
    game::MainUIHUDPanel* panel = nullptr;
};

TEST_F(GameSceneRunners, RunnersSetOffFromHomeInTheirOwnSkinsAndTheirAvatarsFollowThemAlongTheBar) {
    Load();
    const size_t count = gm->npcControllerList.size();
    ASSERT_EQ(static_cast<int>(count), gm->npcNum);
    std::set<int> skins;
    for (const auto& npc : gm->npcControllerList) skins.insert(npc->configIdx);
    EXPECT_EQ(skins.size(), count) << "every runner wears a skin of its own";
    ASSERT_EQ(panel->npcImgTransforms.size(), count);
    EXPECT_EQ(ActiveRunners(), 1);
    EXPECT_EQ(ShownAvatars(), 1);
    engine.RunFrames(130, kFrame);
    EXPECT_EQ(ActiveRunners(), 2);
    EXPECT_EQ(ShownAvatars(), 2);

    // The first runner reaches checkpoint 1 along the course; its avatar moves to that marker.
    const game::NPCController* first = gm->npcControllerList[0].get();
    const engine::Transform* avatar = panel->npcImgTransforms[0].get();
    const engine::Transform* marker = panel->levelImgTransforms[1].get();
    bool reached = false;
    for (int i = 0; i < 60 * 20 && !reached; ++i) {
        engine.Frame(kFrame);
        reached = !first->isDie && first->_rb->position().z > 26;
    }
    ASSERT_TRUE(reached) << "a runner gets past checkpoint 1 within 20 s";
    EXPECT_NEAR(avatar->position().x, marker->position().x, 0.5f);
}

TEST_F(GameSceneRunners, AMonsterCatchesAPlayerOnItsIslandAndNeverChasesOneOnTheCourse) {
    Load();
    game::MyCharacterController* player = gm->player.get();
    engine::GameObject* world = engine::GameObject::Find("World");
    ASSERT_TRUE(world);
    engine::Transform* zone = world->transform()->Find("MonsterZones/MonsterZone1/ChaseZone");
    engine::Transform* monsterObject = world->transform()->Find("MonsterZones/MonsterZone1/Monster");
    ASSERT_TRUE(zone && monsterObject);
    auto* monster = monsterObject->gameObject()->GetComponent<game::MonsterController>();
    ASSERT_TRUE(monster);

    // The course beside the island: the player stands on the pad next to the bridge.
    engine::GameObject* pad = engine::GameObject::Create("OnThePad");
    pad->transform()->SetPosition({-3, 0, zone->position().z});
    gm->MoveCharacterToPoint(pad->transform());
    engine.RunFrames(120, kFrame);
    EXPECT_EQ(monster->GetAttackCharacter(), nullptr);
    EXPECT_FALSE(player->isDie);

    engine::GameObject* island = engine::GameObject::Create("OnTheIsland");
    island->transform()->SetPosition(zone->position() + engine::Vector3(2.5f, -1.5f, 0));
    gm->MoveCharacterToPoint(island->transform());
    engine.RunFrames(5, kFrame);
    EXPECT_EQ(monster->GetAttackCharacter(), player);
    for (int i = 0; i < 60 * 6 && !player->isDie; ++i) engine.Frame(kFrame);
    EXPECT_TRUE(player->isDie) << "caught within a few seconds";
    EXPECT_TRUE(log.Contains("怪物 Monster 抓住了角色"));
}

}  // namespace
