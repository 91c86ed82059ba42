// The shipped game scene's portals, running machines and worlds: one portal per starting record
// name in the record's order, each at its door with an arrival point that opens nothing, the two
// machines with their belts inside their volumes, and the challenge world out of sight of the main
// one. Then the real character travels to every portal and into both worlds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "EngineSystems.h"
#include "RegisterAllTypes.h"
#include "ShippedGameScene.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFile.h"
#include "engine/controls/VirtualControlsSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/render/components/Camera.h"
#include "engine/ui/UiSystem.h"
#include "game/course/GradientDoor.h"
#include "game/player/MyCharacterController.h"
#include "game/service/GameManager.h"
#include "game/ui/PortalModel.h"
#include "game/ui/WorldModel.h"
#include "game/world/Portal.h"
#include "game/world/RunningMachine.h"
#include "game/world/WorldPortal.h"

namespace {

constexpr float kFrame = 1.0f / 60;

bool Inside(const engine::Collider* volume, const engine::Vector3& p, float margin = 0) {
    engine::Vector3 lo, hi;
    if (!volume || !volume->GetBounds(lo, hi)) return false;
    for (int i = 0; i < 3; ++i)
        if (p[i] < lo[i] - margin || p[i] > hi[i] + margin) return false;
    return true;
}

class GameSceneWorlds : public ShippedGameScene {
protected:
    GameSceneWorlds() : ShippedGameScene({1280, 720}) {}

    /// Every trigger volume a character could arrive in: portals, world gates, machines.
    std::vector<engine::Collider*> Volumes() const {
        std::vector<engine::Collider*> all;
        auto add = [&](auto* component) {
            if (auto* c = component->gameObject()->template GetComponent<engine::Collider>()) all.push_back(c);
        };
        std::vector<game::Portal*> portals;
        std::vector<game::WorldPortal*> gates;
        std::vector<game::RunningMachine*> machines;
        engine::GameObject::FindObjectsOfType(portals);
        engine::GameObject::FindObjectsOfType(gates);
        engine::GameObject::FindObjectsOfType(machines);
        for (auto* p : portals) add(p);
        for (auto* g : gates) add(g);
        for (auto* m : machines) add(m);
        return all;
    }

    bool AnyWorldPanelOpen() const {
        return game::PortalModel::Instance()->GetPanel()->gameObject()->activeSelf() ||
               game::WorldModel::Instance()->GetPanel()->gameObject()->activeSelf();
    }

};

TEST_F(GameSceneWorlds, ThePortalsMachinesAndWorldsStandWhereTheyWorkAndArrivingOpensNothing) {
    ASSERT_TRUE(engine.LoadSceneNow(1));
    engine.RunFrames(5, kFrame);
    game::GameManager* gm = game::GameManager::Instance();
    ASSERT_TRUE(gm && gm->initData && gm->player);

    // One portal per starting record, in its order, each with its arrival point and icon.
    std::vector<std::string> names, recorded;
    for (const auto& p : gm->GetAllPortals()) {
        ASSERT_TRUE(p);
        names.push_back(p->portalName);
        EXPECT_TRUE(p->portalPoint && p->icon) << p->portalName;
    }
    for (const auto& r : gm->initData->portalDataList) recorded.push_back(r->portalName);
    EXPECT_EQ(names, recorded);
    EXPECT_EQ(names, (std::vector<std::string>{"起点", "检查点1", "检查点2", "检查点3", "检查点4", "检查点5"}));
    EXPECT_EQ(gm->spawanPortal.get(), gm->GetAllPortals()[0].get());

    // Arrival points lie outside every volume, so arriving opens no panel.
    const std::vector<engine::Collider*> volumes = Volumes();
    EXPECT_GE(volumes.size(), 10u);
    std::vector<engine::Transform*> points;
    for (const auto& p : gm->GetAllPortals()) points.push_back(p->portalPoint.get());
    ASSERT_TRUE(gm->mainWorldPortal && gm->challengeWorldPortal);
    points.push_back(gm->mainWorldPortal->portalPoint.get());
    points.push_back(gm->challengeWorldPortal->portalPoint.get());
    for (engine::Transform* point : points) {
        ASSERT_NE(point, nullptr);
        for (const engine::Collider* v : volumes)
            EXPECT_FALSE(Inside(v, point->position(), 0.4f))
                << point->gameObject()->transform()->parent()->name() << " arrives inside " << v->gameObject()->name();
    }

    // A checkpoint portal stands beside its door and sends the traveller through it.
    for (size_t k = 1; k < gm->GetAllPortals().size(); ++k) {
        const game::Portal* portal = gm->GetAllPortals()[k].get();
        const game::GradientDoor* door = portal->gradientDoor.get();
        if (!door) continue;  // more portals than doors: the last ones stand past the finish
        SCOPED_TRACE(portal->portalName);
        EXPECT_EQ(door->doorIdx, static_cast<int>(k));
        const engine::Vector3 d = portal->transform()->position() - door->transform()->position();
        EXPECT_LT(std::hypot(d.x, d.z), 8.0f);
        EXPECT_LT(portal->portalPoint->position().z, door->transform()->position().z);
    }

    // The two machines: one of each kind, their belts' enter points inside their volumes.
    std::vector<game::RunningMachine*> machines;
    engine::GameObject::FindObjectsOfType(machines);
    ASSERT_EQ(machines.size(), 2u);
    EXPECT_NE(machines[0]->type, machines[1]->type);
    for (const auto* m : machines) {
        ASSERT_TRUE(m->enterPos && m->collider && m->tipTxt);
        EXPECT_TRUE(Inside(m->gameObject()->GetComponent<engine::Collider>(), m->enterPos->position()));
        EXPECT_FALSE(m->collider->enabled()) << "the belt is solid only while training";
    }

    // The challenge world is beyond the far plane from every main-world arrival point.
    const float far = engine::GameObject::FindObjectOfType<engine::Camera>()->farClipPlane;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const engine::Vector3 d = points[i]->position() - points.back()->position();
        EXPECT_GT(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), far);
    }
    EXPECT_FALSE(AnyWorldPanelOpen()) << "the start opens nothing";
}

TEST_F(GameSceneWorlds, TheCharacterTravelsToEveryPortalAndBothWorldsWithoutAPanelOpeningOrAFall) {
    ASSERT_TRUE(engine.LoadSceneNow(1));
    engine.RunFrames(5, kFrame);
    game::GameManager* gm = game::GameManager::Instance();
    game::MyCharacterController* character = gm->player.get();
    ASSERT_TRUE(character);
    auto settle = [&](const char* where) {
        engine.RunFrames(60, kFrame);
        EXPECT_FALSE(AnyWorldPanelOpen()) << where;
        EXPECT_FALSE(character->isDie) << where;
        EXPECT_TRUE(character->isGround) << where << " stands on ground";
    };
    for (const auto& p : gm->GetAllPortals()) {
        gm->TransportCharacter(p.get());
        settle(p->portalName.c_str());
        const engine::Vector3 at = character->transform()->position(), point = p->portalPoint->position();
        EXPECT_LT(std::hypot(at.x - point.x, at.z - point.z), 0.2f) << p->portalName;
    }
    gm->TransportChallengeWorld();
    settle("challenge world");
    EXPECT_GT(character->transform()->position().x, 400.0f);
    gm->TransportMainWorld();
    settle("main world");
    EXPECT_EQ(gm->GetCurrentWorldType(), game::WorldType::主世界);
}

}  // namespace
