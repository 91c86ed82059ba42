// The autopilot on the shipped content: the character rig, the first course section, the camera rig
// and the controls canvas, with real physics and animation. The autopilot plays through the same
// named controls a player uses, so these runs also check that the section can be played: the gap can
// be jumped, the wall climbed, the ledge run off, and the water kills.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "EngineSystems.h"
#include "engine/anim/Animator.h"
#include "engine/anim/RegisterAnimTypes.h"
#include "engine/assets/Resources.h"
#include "engine/controls/RegisterControlsTypes.h"
#include "engine/controls/VirtualControl.h"
#include "engine/controls/VirtualControlsSystem.h"
#include "engine/controls/VirtualJoystick.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Prefab.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/components/RegisterRenderTypes.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameDefine.h"
#include "game/course/RegisterCourseTypes.h"
#include "game/player/MyCharacterController.h"
#include "game/player/RegisterPlayerTypes.h"
#include "game/player/autopilot/Autopilot.h"
#include "game/player/autopilot/AutopilotDriver.h"
#include "game/player/autopilot/AutopilotPath.h"
#include "game/player/camera/MyThirdPersonCamera.h"
#include "game/player/input/InputManager.h"
#include "game/player/input/RegisterPlayerInputTypes.h"
#include "game/state/GameData.h"
#include "game/service/GameManager.h"
#include "game/state/RegisterStateDataTypes.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kFrame = 1.0f / 60;

/// Pushes the stick straight up, nothing else: a player who never jumps.
class ForwardStick : public engine::VirtualControl {
public:
    void Contribute(engine::VirtualControlsSystem& c) override { c.AddAxis("Vertical", 1); }
};

// The game scene's pieces as the game scene holds them, with the tuning values of the game scene's
// GameDefine and the starting record; GameManager holds the record but is never started.
class AutopilotCourseTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::RegisterAssetLoaders();
        engine::RegisterAnimTypes();
        engine::RegisterPhysicsTypes();
        engine::RegisterRenderTypes();
        engine::RegisterUiTypes();
        engine::RegisterControlsTypes();
        RegisterStateDataTypes();
        RegisterPlayerTypes();
        RegisterPlayerInputTypes();
        RegisterCourseTypes();
    }

    engine::Engine engine;
    testing_support::GameSystems systems = testing_support::AddGameSystems(engine);
    engine::InputSystem& input = systems.input;
    engine::UiSystem& ui = systems.ui;
    engine::VirtualControlsSystem& controls = systems.controls;
    GameManager* gm = nullptr;
    MyCharacterController* character = nullptr;
    MyThirdPersonCamera* camera = nullptr;
    GameObject* section = nullptr;

    AutopilotCourseTest() {
        MakeServices();
        section = Place("Prefab/Course/Section1");
        Place("Prefab/Course/TimedPlatforms");  // the glass tiles bridge the water after the lower run
        GameObject* canvas = Place("Prefab/UI/Controls");
        camera = Place("Prefab/Camera/ThirdPersonCamera")->GetComponent<MyThirdPersonCamera>();
        auto* inputManager = GameObject::Create("InputManager")->AddComponent<InputManager>();
        if (canvas)
            inputManager->joystick =
                canvas->transform()->Find("Joystick")->gameObject()->GetComponent<engine::VirtualJoystick>();
        GameObject* rig = Place("Prefab/Player/Character");
        character = rig ? rig->GetComponent<MyCharacterController>() : nullptr;
        if (!character || !camera || !section) return;
        character->thirdPersonCamera = camera;
        character->MoveToSpawnPoint(section->transform()->Find("HomePortalPoint"));
        gm->InitGameDataEvent.Invoke();
    }
    ~AutopilotCourseTest() override { engine.Shutdown(); }

    void MakeServices() {
        auto* define = GameObject::Create("GameDefine")->AddComponent<GameDefine>();
        define->groundLayer = engine::LayerMask{(1u << 0) | (1u << 8)};
        define->groundRayLength = 0.3f;
        define->fallWallRayLen = 0.6f;
        define->energyCostSpeed = 5;
        define->energyRecoverySpeed = 10;
        gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
        gm->SetEnabled(false);
        auto start = engine::Resources::Load<GameData>("GameData/InitData");
        ASSERT_TRUE(start);
        gm->gameData = std::make_shared<GameData>(*start);
        gm->characterSkinData = engine::Resources::Load<GameConfig::CharacterConfig_SO>("Config/CharacterConfig");
        gm->wingData = engine::Resources::Load<GameConfig::WingConfig_SO>("Config/WingConfig");
    }
    GameObject* Place(const char* path) {
        auto prefab = engine::Resources::Load<engine::Prefab>(path);
        EXPECT_TRUE(prefab) << path << " did not load";
        return prefab ? engine::Instantiate(prefab.get()) : nullptr;
    }
    AutopilotDriver* Driver() const { return GameObject::FindObjectOfType<AutopilotDriver>(); }
    Vector3 Position() const { return character->transform()->position(); }

    /// Runs until `done` or `frames` frames have passed; notes the highest point and the jumps.
    template <typename Done>
    int RunUntil(int frames, Done done) {
        for (int i = 0; i < frames; ++i) {
            engine.Frame(kFrame);
            highest = std::max(highest, Position().y);
            if (character->jumpUping && !wasRising) ++jumps;
            wasRising = character->jumpUping;
            if (done()) return i + 1;
        }
        return frames;
    }
    float highest = -100;
    int jumps = 0;
    bool wasRising = false;
};

TEST_F(AutopilotCourseTest, TheAutopilotRunsTheCharacterAcrossTheFirstSection) {
    ASSERT_TRUE(character);
    SetAutopilotEnabled(true);
    ASSERT_TRUE(IsAutopilotEnabled());
    const int frames = RunUntil(3000, [&] { return Driver()->finished(); });
    EXPECT_TRUE(Driver()->finished()) << "stuck before route point " << Driver()->targetIndex() << " at z "
                                      << Position().z;
    EXPECT_LT(frames, 3000);
    EXPECT_FALSE(character->isDie);
    EXPECT_GT(Position().z, 57.0f);
    EXPECT_NEAR(Position().y, 0, 0.1f);
    EXPECT_GE(jumps, 2);                                              // the gap and the wall
    EXPECT_GT(highest, 1.55f);                                        // it stood on the wall block
    EXPECT_GT(gm->gameData->characterData.characterMoveSpeed, 2.0f);  // running made it faster
    // The camera turned with the route and looks along it from behind.
    EXPECT_NEAR(std::fmod(camera->yaw() + 360, 360), 0, 20);
    EXPECT_LT(camera->cameraTra()->position().z, Position().z);

    // Once there, the character stands still.
    RunUntil(60, [] { return false; });
    EXPECT_LT(engine::Magnitude(character->rb->velocity()), 0.05f);
}

TEST_F(AutopilotCourseTest, OutOfStaminaTheAutopilotLetsGoUntilMostOfItIsBack) {
    ASSERT_TRUE(character);
    SetAutopilotEnabled(true);
    RunUntil(30, [&] { return character->rb->velocity().z > 1; });
    character->currentEnergy = 0.5f;  // a tenth of a second of running left
    RunUntil(60, [&] { return Driver()->resting(); });
    ASSERT_TRUE(Driver()->resting());
    const float stoppedAt = Position().z;
    // Standing recovers 10 a second: 60 of 100 after about six seconds, not before.
    RunUntil(330, [] { return false; });
    EXPECT_TRUE(Driver()->resting());
    EXPECT_NEAR(Position().z, stoppedAt, 0.05f);
    RunUntil(60, [&] { return !Driver()->resting(); });
    EXPECT_FALSE(Driver()->resting());
    EXPECT_GE(character->currentEnergy, 59.0f);
    RunUntil(30, [] { return false; });
    EXPECT_GT(Position().z, stoppedAt + 0.5f);
}

TEST_F(AutopilotCourseTest, AfterATeleportTheAutopilotResumesAtTheNearestPoint) {
    ASSERT_TRUE(character);
    SetAutopilotEnabled(true);
    RunUntil(3000, [&] { return Driver()->finished(); });
    ASSERT_TRUE(Driver()->finished());
    // Full stamina, so what follows shows the route picked up again, not a rest (the run may end dry).
    character->ResetCurrentEnergy();
    character->MoveToSpawnPoint(section->transform()->Find("HomePortalPoint"));
    RunUntil(2, [] { return false; });
    EXPECT_LE(Driver()->targetIndex(), 1);
    RunUntil(120, [] { return false; });
    EXPECT_GT(Position().z, 1.0f);  // running the route again
}

TEST_F(AutopilotCourseTest, SwitchingTheAutopilotOffLeavesTheCharacterToThePlayer) {
    ASSERT_TRUE(character);
    SetAutopilotEnabled(true);
    SetAutopilotEnabled(true);  // still one driver
    std::vector<AutopilotDriver*> drivers;
    GameObject::FindObjectsOfType(drivers);
    EXPECT_EQ(drivers.size(), 1u);
    RunUntil(200, [] { return false; });
    EXPECT_GT(Position().z, 2.0f);
    SetAutopilotEnabled(false);
    EXPECT_FALSE(IsAutopilotEnabled());
    RunUntil(60, [] { return false; });
    EXPECT_LT(engine::Magnitude(character->rb->velocity()), 0.05f);
}

TEST_F(AutopilotCourseTest, RunningStraightIntoTheGapDrownsTheCharacter) {
    ASSERT_TRUE(character);
    GameObject::Create("Stick")->AddComponent<ForwardStick>()->raycastTarget = false;
    RunUntil(1200, [&] { return character->isDie; });
    EXPECT_TRUE(character->isDie);
    EXPECT_GT(Position().z, 18.0f);  // past the runway's end
    EXPECT_LT(Position().z, 19.5f);  // short of the far side
    EXPECT_LT(Position().y, -2.0f);  // on the water
}

TEST_F(AutopilotCourseTest, EverySkinAndWingFitsTheCharacterRig) {
    ASSERT_TRUE(character);
    RunUntil(1, [] { return false; });
    const int skins = static_cast<int>(gm->GetAllCharacterConfig().size());
    const int wings = static_cast<int>(gm->GetAllWingConfig().size());
    ASSERT_GT(skins, 0);
    for (int i = 0; i < skins; ++i) {
        character->SetWing(i % wings);
        character->SetSkin(i);
        RunUntil(1, [] { return false; });
        const std::string row = gm->GetCharacterConfigInfoByIndex(i)->prefabName;
        SCOPED_TRACE(row);
        engine::Animator* animator = character->animator.get();
        ASSERT_TRUE(animator);
        EXPECT_EQ(animator->gameObject()->name(), row + "(Clone)");
        for (const char* state : {"Idle", "Run", "JumpUp", "JumpDown", "Die"})
            EXPECT_TRUE(animator->HasState(0, engine::Animator::StringToHash(state))) << state;
        EXPECT_TRUE(animator->HasState(1, engine::Animator::StringToHash("DoNothing")));
        ASSERT_TRUE(character->wingHangPoint);
        EXPECT_TRUE(character->wingHangPoint->IsChildOf(animator->transform()));
        int wingCount = 0;
        for (int c = 0; c < character->wingHangPoint->childCount(); ++c)
            if (character->wingHangPoint->GetChild(c)->gameObject()->name().find("Wings") != std::string::npos)
                ++wingCount;
        EXPECT_EQ(wingCount, 1);
    }
}

TEST_F(AutopilotCourseTest, TheCharacterPlaysItsClipsWhileRunningAndJumping) {
    ASSERT_TRUE(character);
    SetAutopilotEnabled(true);
    engine::Transform* leg = character->transform()->GetChild(0)->Find("Hips/LeftUpLeg");
    ASSERT_TRUE(leg);
    float smallest = 360, largest = -360;
    RunUntil(240, [&] {
        const float x = engine::Mathf::DeltaAngle(0, leg->localEulerAngles().x);
        smallest = std::min(smallest, x);
        largest = std::max(largest, x);
        return false;
    });
    EXPECT_LT(smallest, -25.0f);  // the legs swing forward and back while running
    EXPECT_GT(largest, 25.0f);
    const int runHash = engine::Animator::StringToHash("Run");
    EXPECT_GT(character->animator->GetFloat("MoveSpeed"), 0.7f);  // 0.4 × the speed of about 2 m/s
    EXPECT_EQ(character->animator->GetCurrentAnimatorStateInfo(0).shortNameHash, runHash);
}

}  // namespace
}  // namespace game
