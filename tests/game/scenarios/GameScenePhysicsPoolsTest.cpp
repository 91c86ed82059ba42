// The physics world's default pools cover the shipped game scene: the autopilot runs the course
// (moving platforms, rock falls, pushers, the character's contacts) and Bullet never has to take a
// manifold or a collision algorithm from the heap, with room left in both pools.

#include <gtest/gtest.h>

#include "ShippedGameScene.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/MyCharacterController.h"
#include "game/player/autopilot/Autopilot.h"
#include "game/state/GameManager.h"

namespace {

class GameScenePhysicsPools : public ShippedGameScene {
protected:
    GameScenePhysicsPools() : ShippedGameScene({1280, 720}) {}
};

TEST_F(GameScenePhysicsPools, TheDefaultPoolsCoverTheCourseWithoutHeapUse) {
    const engine::PhysicsWorld::PoolSizes sizes = systems.physics.poolSizes();
    ASSERT_TRUE(engine.LoadSceneNow(1));
    game::SetAutopilotEnabled(true);
    engine.RunFrames(3, 1.0f / 60);
    game::GameManager* gm = game::GameManager::Instance();
    ASSERT_TRUE(gm && gm->player);
    const engine::Vector3 start = gm->player->rb->position();
    engine.RunFrames(1200, 1.0f / 60);
    EXPECT_GT(engine::Distance(gm->player->rb->position(), start), 20.0f);  // it ran the course
    const engine::PhysicsWorld::PoolUsage usage = systems.physics.poolUsage();
    EXPECT_GT(usage.manifoldPeak, 0);  // the counters see the scene's pairs at all
    EXPECT_EQ(usage.heapManifolds, 0);
    EXPECT_EQ(usage.heapCollisionAlgorithms, 0);
    // Headroom: a busier course should not tip the game into per-step allocations (the course took
    // about 40 of each when the defaults were chosen).
    EXPECT_LE(usage.manifoldPeak * 4, sizes.manifolds) << usage.manifoldPeak;
    EXPECT_LE(usage.collisionAlgorithmPeak * 4, sizes.collisionAlgorithms) << usage.collisionAlgorithmPeak;
}

}  // namespace
