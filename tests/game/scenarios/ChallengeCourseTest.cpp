// The shipped challenge world's course, headless: it holds every kind of hazard and timed platform
// without a checkpoint door, lies beyond the camera's far plane from the main world, and the
// autopilot, put down at its arrival point, runs it to the finish pad without dying; the gate there
// leads back to the main world, and so does the death panel when the autopilot dies there.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ShippedGameScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/MeshRenderer.h"
#include "game/course/AutoDisplayGround.h"
#include "game/course/Axe.h"
#include "game/course/Boat.h"
#include "game/course/FallingRock.h"
#include "game/course/FallingRockLevel.h"
#include "game/course/GradientDoor.h"
#include "game/course/Pendulum.h"
#include "game/course/PlumStakes.h"
#include "game/course/PumpkinUpDownLevel.h"
#include "game/course/RollingLog.h"
#include "game/course/RotatingPlatform.h"
#include "game/course/Water.h"
#include "game/player/MyCharacterController.h"
#include "game/player/autopilot/Autopilot.h"
#include "game/player/autopilot/AutopilotDriver.h"
#include "game/service/GameManager.h"
#include "game/ui/WorldModel.h"
#include "game/ui/WorldPanel.h"
#include "game/world/Portal.h"
#include "game/world/WorldPortal.h"
#include "sdk/ad/AdStandIn.h"

namespace {

constexpr float kFrame = 1.0f / 60;

class ChallengeCourse : public ShippedGameScene {
protected:
    ChallengeCourse() : ShippedGameScene({1920, 1080}) {}
    void SetUp() override {
        ASSERT_TRUE(engine.LoadSceneNow(1));
        engine.RunFrames(5, kFrame);
        gm = game::GameManager::Instance();
        ASSERT_TRUE(gm && gm->player && gm->challengeWorldPortal);
        world = engine::GameObject::Find("ChallengeWorld");
        ASSERT_NE(world, nullptr);
    }
    bool InChallengeWorld(const engine::Component* c) const {
        for (const engine::Transform* t = c->transform(); t; t = t->parent())
            if (t == world->transform()) return true;
        return false;
    }
    template <typename T>
    int CountInChallengeWorld() const {
        std::vector<T*> all;
        engine::GameObject::FindObjectsOfType(all);
        return static_cast<int>(std::count_if(all.begin(), all.end(), [&](const T* c) { return InChallengeWorld(c); }));
    }

    game::GameManager* gm = nullptr;
    engine::GameObject* world = nullptr;
};

TEST_F(ChallengeCourse, HoldsEveryHazardWithoutACheckpointAndLiesOutOfSightOfTheMainWorld) {
    const std::vector<std::pair<const char*, int>> counts = {
        {"Axe", CountInChallengeWorld<game::Axe>()},
        {"Pendulum", CountInChallengeWorld<game::Pendulum>()},
        {"PlumStakes", CountInChallengeWorld<game::PlumStakes>()},
        {"RotatingPlatform", CountInChallengeWorld<game::RotatingPlatform>()},
        {"RollingLog", CountInChallengeWorld<game::RollingLog>()},
        {"FallingRockLevel", CountInChallengeWorld<game::FallingRockLevel>()},
        {"AutoDisplayGround", CountInChallengeWorld<game::AutoDisplayGround>()},
        {"PumpkinUpDownLevel", CountInChallengeWorld<game::PumpkinUpDownLevel>()},
        {"Boat", CountInChallengeWorld<game::Boat>()},
        {"Water", CountInChallengeWorld<game::Water>()},
    };
    for (const auto& [type, n] : counts) EXPECT_GE(n, 1) << type;
    EXPECT_EQ(CountInChallengeWorld<game::GradientDoor>(), 0) << "no checkpoint: a death here only leads back";
    EXPECT_EQ(CountInChallengeWorld<game::WorldPortal>(), 2) << "a gate home at the arrival and at the finish";

    // Every piece placed in one world is farther than the far plane from every piece of the other
    // (the pool's rocks and the player go where they are sent).
    engine::Vector3 lo[2] = {engine::Vector3(INFINITY), engine::Vector3(INFINITY)};
    engine::Vector3 hi[2] = {engine::Vector3(-INFINITY), engine::Vector3(-INFINITY)};
    std::vector<engine::MeshRenderer*> renderers;
    engine::GameObject::FindObjectsOfType(renderers);
    for (const engine::MeshRenderer* r : renderers) {
        const engine::Transform* root = r->transform();
        while (root->parent()) root = root->parent();
        if (root->GetComponent<game::FallingRock>() || root->GetComponent<game::MyCharacterController>()) continue;
        const int w = InChallengeWorld(r) ? 1 : 0;
        const engine::Vector3 at = r->transform()->position();
        const engine::Vector3 half = glm::abs(r->transform()->lossyScale()) * 0.5f;
        lo[w] = glm::min(lo[w], at - half);
        hi[w] = glm::max(hi[w], at + half);
    }
    const engine::Vector3 gap = glm::max(glm::max(lo[1] - hi[0], lo[0] - hi[1]), engine::Vector3(0.0f));
    const float far = engine::GameObject::FindObjectOfType<engine::Camera>()->farClipPlane;
    EXPECT_GT(glm::length(gap), far) << "main world up to x " << hi[0].x << ", challenge world from x " << lo[1].x;
}

TEST_F(ChallengeCourse, TheAutopilotPutDownAtTheArrivalRunsTheCourseToTheFinishPadWhoseGateLeadsHome) {
    game::SetAutopilotEnabled(true);
    engine.RunFrames(2, kFrame);
    gm->TransportChallengeWorld();
    auto* driver = engine::GameObject::FindObjectOfType<game::AutopilotDriver>();
    ASSERT_NE(driver, nullptr);
    game::MyCharacterController* character = gm->player.get();
    const engine::Transform* pad = world->transform()->Find("Ground/FinishPad");
    ASSERT_NE(pad, nullptr);
    engine::Vector3 lo, hi;
    ASSERT_TRUE(pad->gameObject()->GetComponent<engine::Collider>()->GetBounds(lo, hi));
    auto onPad = [&] {
        const engine::Vector3 at = character->transform()->position();
        return at.x > lo.x && at.x < hi.x && at.z > lo.z && at.z < hi.z && at.y > hi.y - 0.3f;
    };
    int frames = 0;
    for (; frames < 60 * 150 && !(driver->finished() && onPad()) && driver->deaths() == 0; ++frames)
        engine.Frame(kFrame);
    const engine::Vector3 at = character->transform()->position();
    EXPECT_EQ(driver->deaths(), 0) << "died at (" << at.x << ", " << at.y << ", " << at.z << ") before route point "
                                   << driver->targetIndex();
    EXPECT_TRUE(driver->finished() && onPad()) << "stuck before route point " << driver->targetIndex() << " at z "
                                               << at.z << " after " << frames << " frames";
    EXPECT_EQ(gm->GetCurrentWorldType(), game::WorldType::挑战世界);
    // At the end of the challenge run it stands still: it does not head off for another world's points.
    engine.RunFrames(120, kFrame);
    EXPECT_TRUE(onPad());
    game::SetAutopilotEnabled(false);
    engine.RunFrames(2, kFrame);

    // The gate beside the trophy leads home: stepping into it opens the world panel, whose main
    // world button brings the character back to the main world's arrival point.
    engine::Transform* gate = world->transform()->Find("FinishWorldPortal");
    ASSERT_NE(gate, nullptr);
    character->MoveToSpawnPoint(gate);
    engine.RunFrames(10, kFrame);
    game::WorldPanel* panel = game::WorldModel::Instance()->GetPanel();
    ASSERT_TRUE(panel->gameObject()->activeSelf()) << "the finish gate opens the world panel";
    panel->mainWorldBtn->Press();
    engine.RunFrames(30, kFrame);
    EXPECT_EQ(gm->GetCurrentWorldType(), game::WorldType::主世界);
    EXPECT_LT(glm::length(character->transform()->position() - gm->mainWorldPortal->portalPoint->position()), 1.0f);
}

// Dead in the challenge world, the autopilot plays it out like a player: past the interstitial to
// the death panel, whose only way on is the return to the main world, at the spawn portal.
TEST_F(ChallengeCourse, TheAutopilotDeadInTheChallengeWorldGoesBackThroughTheDeathPanel) {
    sdk::AdStandIn::Current().settings = sdk::AdStandInSettings{};
    game::SetAutopilotEnabled(true);
    engine.RunFrames(60, kFrame);  // the advertisements have loaded
    gm->TransportChallengeWorld();
    engine.RunFrames(30, kFrame);
    auto* driver = engine::GameObject::FindObjectOfType<game::AutopilotDriver>();
    game::MyCharacterController* character = gm->player.get();
    ASSERT_TRUE(driver && !character->isDie);
    character->Die();
    for (int i = 0; i < 60 * 40 && character->isDie; ++i) engine.Frame(kFrame);
    ASSERT_FALSE(character->isDie) << "the autopilot never got the character up again";
    EXPECT_EQ(driver->deaths(), 1);
    EXPECT_EQ(driver->revivals(), 0) << "no revival in the challenge world";
    EXPECT_EQ(gm->GetCurrentWorldType(), game::WorldType::主世界);
    EXPECT_LT(glm::length(character->transform()->position() - gm->spawanPortal->portalPoint->position()), 1.0f);
    game::SetAutopilotEnabled(false);
}

}  // namespace
