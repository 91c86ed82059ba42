// The character as the game scene holds it: the shipped rig as a prefab instance in a scene file,
// bound by the real game-state service's start-up on the shipped record.

#include <gtest/gtest.h>

#include "EngineSystems.h"
#include "PlayerTestScene.h"
#include "engine/assets/SceneFile.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PreferencesStore.h"
#include "game/core/RegisterGameCoreTypes.h"
#include "game/player/input/RegisterPlayerInputTypes.h"
#include "game/service/RegisterGameStateTypes.h"

namespace player_test {
namespace {

constexpr const char* kScene = R"({"objects": [
  {"name": "GameDefine", "components": [{"type": "GameDefine", "groundLayer": [8], "groundRayLength": 0.3,
    "fallWallRayLen": 0.6, "energyCostSpeed": 5, "energyRecoverySpeed": 10, "saveTimer": 10}]},
  {"name": "GameManager", "components": [{"type": "GameManager"}]},
  {"name": "InputManager", "components": [{"type": "InputManager"}]},
  {"name": "Ground", "layer": 8, "position": [0, -0.5, 0],
   "components": [{"type": "BoxCollider", "size": [100, 1, 100]}]},
  {"name": "CameraRig", "components": [{"type": "MyThirdPersonCamera"}], "children": [{"name": "Camera"}]},
  {"name": "Player", "prefab": "Prefab/Player/Character", "position": [0, 0, 0],
   "overrides": [{"path": "", "type": "MyCharacterController", "thirdPersonCamera": "CameraRig"}]}
]})";

class CharacterStartUpTest : public ::testing::Test {
protected:
    CharacterStartUpTest() {
        RegisterAssetLoaders();
        RegisterAnimTypes();
        RegisterPhysicsTypes();
        RegisterRenderTypes();
        RegisterStateDataTypes();
        RegisterGameCoreTypes();
        RegisterGameStateTypes();
        RegisterPlayerTypes();
        RegisterPlayerInputTypes();
        Resources::UnloadUnusedAssets();  // the shipped record is changed in place by a run
        PlayerPrefs::Install(&prefs);
    }
    ~CharacterStartUpTest() override {
        engine.Shutdown();
        PlayerPrefs::Install(nullptr);
        Resources::UnloadUnusedAssets();
    }

    Engine engine;
    testing_support::GameSystems systems = testing_support::AddGameSystems(engine);
    VirtualControlsSystem& controls = systems.controls;
    ScopedLogCapture log;
    PreferencesStore prefs;
};

TEST_F(CharacterStartUpTest, TheServiceBindsTheCharacterOnItsFirstFrameAndTheStickRunsIt) {
    ASSERT_TRUE(LoadSceneText(engine.activeScene(), kScene, "start-up test scene"));
    TestStick* stick = GameObject::Create("Stick")->AddComponent<TestStick>();
    auto* character = GameObject::FindObjectOfType<MyCharacterController>();
    ASSERT_NE(character, nullptr);
    ASSERT_TRUE(character->thirdPersonCamera);
    engine.RunFrames(1, kDt);

    ASSERT_TRUE(character->data);
    EXPECT_EQ(character->data.get(), GameManager::Instance()->GetCharacterData());
    EXPECT_FLOAT_EQ(character->currentEnergy, character->data->maxEnergy);
    EXPECT_EQ(character->thirdPersonCamera->target(), character->thisCameraTarget.get());
    EXPECT_EQ(FsmClassName(typeid(*character->mainFSM->CurrentState())), "PlayerState_Idle");
    // The saved skin (row 0) is worn from its template, first among the children, with its animator
    // and the wing bone.
    engine.RunFrames(1, kDt);
    EXPECT_EQ(character->transform()->GetChild(0)->gameObject()->name(), "Character_01(Clone)");
    ASSERT_TRUE(character->animator);
    EXPECT_TRUE(character->animator->transform()->IsChildOf(character->transform()->GetChild(0)));
    ASSERT_TRUE(character->wingHangPoint);
    EXPECT_TRUE(character->wingHangPoint->IsChildOf(character->transform()->GetChild(0)));
    EXPECT_EQ(character->transform()->Find("Model"), nullptr);

    stick->move = {0, 1};
    engine.RunFrames(50, kDt);
    EXPECT_EQ(FsmClassName(typeid(*character->mainFSM->CurrentState())), "PlayerState_Run");
    EXPECT_GT(character->rb->position().z, 1.5f);
    EXPECT_NEAR(character->rb->position().y, 0.0f, 0.05f);
    EXPECT_LT(character->currentEnergy, character->data->maxEnergy);
}

}  // namespace
}  // namespace player_test
