#pragma once
// A small scene with real physics for the player tests: the shipped character rig on a ground
// slab, the services it talks to (GameDefine, a GameManager holding a record but never started,
// InputManager, the follow camera), a stick that feeds the named controls, and a test skin and
// wing the appearance code can load.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EngineSystems.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/RegisterAnimTypes.h"
#include "engine/assets/Resources.h"
#include "engine/controls/VirtualControl.h"
#include "engine/controls/VirtualControlsSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/components/RegisterRenderTypes.h"
#include "game/core/GameDefine.h"
#include "game/player/MyCharacterController.h"
#include "game/player/RegisterPlayerTypes.h"
#include "game/player/camera/MyThirdPersonCamera.h"
#include "game/player/input/InputManager.h"
#include "game/service/GameManager.h"
#include "game/state/RegisterStateDataTypes.h"

namespace player_test {

using namespace engine;
using namespace game;

constexpr int kGroundLayer = 8;  // as in the game scene
constexpr float kDt = 0.02f;     // one physics step per frame

/// Feeds "Horizontal"/"Vertical" and "Mouse X" every frame and presses "JumpBtn" once on request.
class TestStick : public VirtualControl {
public:
    Vector2 move{0.0f};
    float lookX = 0;
    bool pressJump = false;

    void Contribute(VirtualControlsSystem& controls) override {
        controls.AddAxis("Horizontal", move.x);
        controls.AddAxis("Vertical", move.y);
        controls.AddAxis("Mouse X", lookX);
        if (pressJump) controls.PressButton("JumpBtn", false, true);
        pressJump = false;
    }
};

/// Layer 0 of the character controller the player states expect, plus the arm layer. States have
/// no clips: each lasts one second; JumpUp and Die play once.
inline std::shared_ptr<AnimatorController> TestController() {
    auto c = std::make_shared<AnimatorController>();
    c->parameters.push_back({"MoveSpeed", 1});
    AnimatorLayer base;
    base.name = "Base Layer";
    base.defaultState = "Idle";
    auto state = [](const char* name, StateLoop loop, const char* speedParameter = "") {
        AnimatorState s;
        s.name = name;
        s.loop = loop;
        s.speedParameter = speedParameter;
        return s;
    };
    base.states = {state("Idle", StateLoop::Loop), state("Run", StateLoop::Loop, "MoveSpeed"),
                   state("JumpUp", StateLoop::Once), state("JumpDown", StateLoop::Loop), state("Die", StateLoop::Once)};
    AnimatorLayer arms;
    arms.name = "Arms";
    arms.states = {state("DoNothing", StateLoop::Loop)};
    c->layers = {base, arms};
    return c;
}

class PlayerScene : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterAssetLoaders();
        RegisterAnimTypes();
        RegisterPhysicsTypes();
        RegisterRenderTypes();
        RegisterStateDataTypes();
        RegisterPlayerTypes();
    }

    PlayerScene() {
        MakeServices();
        MakeSkinAndWing();
        ground = Box("Ground", {0, -0.5f, 0}, {400, 1, 400});
    }
    ~PlayerScene() override { engine.Shutdown(); }

    // --- building -----------------------------------------------------------------------------
    /// A static box on the ground layer.
    GameObject* Box(const std::string& name, const Vector3& center, const Vector3& size) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(kGroundLayer);
        go->transform()->SetPosition(center);
        go->AddComponent<BoxCollider>()->SetSize(size);
        return go;
    }

    /// The shipped rig at `position`, bound to the record like at start-up (binding, then first frame).
    MyCharacterController* SpawnCharacter(const Vector3& position = {0, 0, 0}) {
        auto rig = Resources::Load<Prefab>("Prefab/Player/Character");
        EXPECT_TRUE(rig) << "Prefab/Player/Character did not load";
        if (!rig) return nullptr;
        GameObject* go = Instantiate(rig.get(), position, Quat::Identity());
        character = go->GetComponent<MyCharacterController>();
        character->thirdPersonCamera = camera;
        gm->InitGameDataEvent.Invoke();
        Frames(1);
        return character;
    }

    void Frames(int n) { engine.RunFrames(n, kDt); }
    Vector3 Velocity() const { return character->rb->velocity(); }
    Vector3 Position() const { return character->rb->position(); }
    /// Class name of mainFSM's current state ("PlayerState_Idle").
    std::string StateName() const { return FsmClassName(typeid(*character->mainFSM->CurrentState())); }

    CharacterData& record() { return gm->gameData->characterData; }

    Engine engine;
    testing_support::GameSystems systems = testing_support::AddGameSystems(engine);
    VirtualControlsSystem& controls = systems.controls;
    ScopedLogCapture log;
    GameDefine* define = nullptr;
    GameManager* gm = nullptr;
    InputManager* input = nullptr;
    MyThirdPersonCamera* camera = nullptr;
    TestStick* stick = nullptr;
    GameObject* ground = nullptr;
    MyCharacterController* character = nullptr;
    int saves = 0;

private:
    void MakeServices() {
        define = GameObject::Create("GameDefine")->AddComponent<GameDefine>();
        define->groundLayer = LayerMask::Of(kGroundLayer);
        define->groundRayLength = 0.3f;
        define->fallWallRayLen = 0.6f;
        define->energyCostSpeed = 1;
        define->energyRecoverySpeed = 10;

        // Never started: the test fills the record itself and raises the binding event.
        gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
        gm->SetEnabled(false);
        gm->gameData = std::make_shared<GameData>();
        record().currentSkinIdx = 0;
        record().currentWingIdx = -1;
        record().characterMoveSpeed = 2;
        record().characterJumpForce = 7;
        record().characterSpeedUINum = 10;
        record().maxEnergy = 100;
        gm->gameData->settingData.viewSensitity = 10;
        gm->characterSkinData = Resources::Load<GameConfig::CharacterConfig_SO>("Config/CharacterConfig");
        gm->wingData = Resources::Load<GameConfig::WingConfig_SO>("Config/WingConfig");
        gm->SaveGameDataEvent.AddListener(this, [this] { ++saves; });

        input = GameObject::Create("InputManager")->AddComponent<InputManager>();
        stick = GameObject::Create("Stick")->AddComponent<TestStick>();
        GameObject* pivot = GameObject::Create("CameraPivot");
        GameObject::Create("Camera", pivot->transform());
        camera = pivot->AddComponent<MyThirdPersonCamera>();
    }

    /// Templates for skin row 0 and 1 and wing row 0, put straight into the service's cache.
    void MakeSkinAndWing() {
        gm->prefabObjectDic["Prefab/Characters/Character_01"] = SkinTemplate("Skin_01");
        gm->prefabObjectDic["Prefab/Characters/Character_02"] = SkinTemplate("Skin_02");
        auto wing = std::make_shared<Prefab>();
        wing->SetRoot(wing->stage().CreateGameObject("Wings_Test", nullptr, false));
        gm->prefabObjectDic["Prefab/Wings/Wing_01"] = wing;
    }

    std::shared_ptr<Prefab> SkinTemplate(const std::string& name) {
        auto prefab = std::make_shared<Prefab>();
        GameObject* root = prefab->stage().CreateGameObject(name, nullptr, false);
        GameObject* hips = prefab->stage().CreateGameObject("Hips", root->transform(), false);
        prefab->stage().CreateGameObject("mixamorig:Spine2", hips->transform(), false);
        root->AddComponent<Animator>()->SetController(TestController());
        prefab->SetRoot(root);
        return prefab;
    }
};

}  // namespace player_test
