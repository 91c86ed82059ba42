// The physics world's default pools cover the shipped game scene: the autopilot runs the main course
// and the challenge world's (moving platforms, rock falls, pushers, the character's contacts) and
// Bullet never has to take a manifold or a collision algorithm from the heap, with room left in both.

#include <gtest/gtest.h>

#include "ShippedGameScene.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/MyCharacterController.h"
#include "game/player/autopilot/Autopilot.h"
#include "game/service/GameManager.h"

namespace {

class GameScenePhysicsPools : public ShippedGameScene, public ::testing::WithParamInterface<bool> {
protected:
    GameScenePhysicsPools() : ShippedGameScene({1280, 720}) {}
};

TEST_P(GameScenePhysicsPools, TheDefaultPoolsCoverTheCourseWithoutHeapUse) {
    const bool challenge = GetParam();
    const engine::PhysicsWorld::PoolSizes sizes = systems.physics.poolSizes();
    ASSERT_TRUE(engine.LoadSceneNow(1));
    game::SetAutopilotEnabled(true);
    engine.RunFrames(3, 1.0f / 60);
    game::GameManager* gm = game::GameManager::Instance();
    ASSERT_TRUE(gm && gm->player);
    if (challenge) gm->TransportChallengeWorld();
    engine.RunFrames(2, 1.0f / 60);
    const engine::Vector3 start = gm->player->rb->position();
    engine.RunFrames(1800, 1.0f / 60);
    EXPECT_GT(engine::Distance(gm->player->rb->position(), start), 20.0f);  // it ran the course
    const engine::PhysicsWorld::PoolUsage usage = systems.physics.poolUsage();
    EXPECT_GT(usage.manifoldPeak, 0);  // the counters see the scene's pairs at all
    EXPECT_EQ(usage.heapManifolds, 0);
    EXPECT_EQ(usage.heapCollisionAlgorithms, 0);
    // Headroom: a busier course should not tip the game into per-step allocations (the main course
    // took about 40 of each when the defaults were chosen).
    EXPECT_LE(usage.manifoldPeak * 4, sizes.manifolds) << usage.manifoldPeak;
    EXPECT_LE(usage.collisionAlgorithmPeak * 4, sizes.collisionAlgorithms) << usage.collisionAlgorithmPeak;
}

INSTANTIATE_TEST_SUITE_P(Worlds, GameScenePhysicsPools, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "ChallengeWorld" : "MainWorld";
                         });

}  // namespace
