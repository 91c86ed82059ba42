// Every hazard and the boat at work together, with the player riding the rotating platform: once
// running, a frame allocates nothing.

#include <gtest/gtest.h>

#include "engine/platform/AllocationCounter.h"
#include "CourseTestScene.h"
#include "game/course/Axe.h"
#include "game/course/Boat.h"
#include "game/course/Pendulum.h"
#include "game/course/PlumStakes.h"
#include "game/course/RollingLog.h"
#include "game/course/RotatingPlatform.h"
#include "game/ui/MainUIHUDModel.h"

namespace course_test {
namespace {

class SteadyFrames : public CourseScene {};

TEST_F(SteadyFrames, HazardsAndTheBoatAllocateNothingOnceRunning) {
    // Shipped prefabs, spread out so that nothing but the player touches them.
    auto place = [](const char* path, const Vector3& at) {
        auto prefab = Resources::Load<Prefab>(path);
        EXPECT_TRUE(prefab) << path;
        return prefab ? Instantiate(prefab.get(), at, Quat::Identity()) : nullptr;
    };
    place("Prefab/Course/Hazards/AxeGate", {-20, 0, 0});
    place("Prefab/Course/Hazards/PendulumGate", {-40, 0, 0});
    place("Prefab/Course/Hazards/PlumStakes", {-60, 0.5f, 0});
    GameObject* platform = place("Prefab/Course/Hazards/RotatingPlatform", {0, 0.3f, 0});
    GameObject* boat = place("Prefab/Course/Hazards/Boat", {20, 1, 0});
    ASSERT_TRUE(platform && boat);
    Transform* low = GameObject::Create("Low")->transform();
    low->SetPosition({20, 0, -6});
    Transform* high = GameObject::Create("High")->transform();
    high->SetPosition({20, 0, 6});
    boat->GetComponent<Boat>()->mnPos = low;
    boat->GetComponent<Boat>()->mxPos = high;
    // The HUD the character reports its stamina to (without one it searches the scene every frame).
    GameObject::Create("MainUIHUDModel")->AddComponent<MainUIHUDModel>();
    SpawnCharacter({1.5f, 0.6f, 0});
    Frames(600);  // the boat has turned at both ends, the platform carries the player
    ASSERT_EQ(platform->GetComponent<RotatingPlatform>()->Character(), character);

    const uint64_t before = engine::AllocationCounter::Count();
    Frames(1000);
    EXPECT_EQ(engine::AllocationCounter::Count() - before, 0u);
    EXPECT_FALSE(character->isDie);
}

}  // namespace
}  // namespace course_test
