// Water drowns any character that lands on it, without a knock-back; other bodies just land.

#include <gtest/gtest.h>

#include "PlayerTestScene.h"
#include "game/course/RegisterCourseTypes.h"
#include "game/course/Water.h"

namespace player_test {
namespace {

class WaterTest : public PlayerScene {
protected:
    WaterTest() {
        RegisterCourseTypes();
        water = Box("Water", {0, -0.5f, 10}, {10, 1, 10});
        water->SetTag("Water");
        water->AddComponent<Water>();
    }
    GameObject* water = nullptr;
};

TEST_F(WaterTest, ACharacterFallingIntoWaterDrowns) {
    SpawnCharacter({0, 3, 10});
    for (int i = 0; i < 100 && !character->isDie; ++i) Frames(1);
    ASSERT_TRUE(character->isDie);
    EXPECT_LT(Magnitude(Vector3(Velocity().x, 0, Velocity().z)), 0.05f);
    Frames(1);
    EXPECT_EQ(StateName(), "PlayerState_Die");
}

TEST_F(WaterTest, ACharacterOnDryGroundAndABodyWithoutAKillInterfaceAreLeftAlone) {
    SpawnCharacter({0, 1, -10});
    GameObject* crate = GameObject::Create("Crate");
    crate->transform()->SetPosition({0, 2, 10});
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<Rigidbody>();
    Frames(100);
    EXPECT_FALSE(character->isDie);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.1f);  // resting on the water surface
}

}  // namespace
}  // namespace player_test
