// InputManager: intents from the named controls, taps told apart from swipes and UI touches, the
// three tap rays in layer order, the joystick release.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineSystems.h"
#include "engine/controls/TouchPad.h"
#include "engine/controls/VirtualControl.h"
#include "engine/controls/VirtualControlsSystem.h"
#include "engine/controls/VirtualJoystick.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/components/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameDefine.h"
#include "game/player/input/InputManager.h"

namespace game {
namespace {

using engine::GameObject;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

constexpr int kSkinLayer = 9;
constexpr int kWingLayer = 10;
constexpr int kChestLayer = 11;

/// Stands in for a skin or wing showcase: the world module's components are read the same way.
class TestShowcase : public engine::Component {
public:
    int index = 0;
    bool locked = false;
};

/// Feeds fixed values into the named controls, as an on-screen control would.
class FixedControl : public engine::VirtualControl {
public:
    Vector2 move{0.0f}, look{0.0f};
    bool jumpHeld = false;
    void Contribute(engine::VirtualControlsSystem& c) override {
        c.AddAxis("Horizontal", move.x);
        c.AddAxis("Vertical", move.y);
        c.AddAxis("Mouse X", look.x);
        c.AddAxis("Mouse Y", look.y);
        if (jumpHeld) c.PressButton("JumpBtn", true, false);
    }
};

// A 1920 × 1080 screen. The main camera looks along +Z from the origin, so the screen centre sees
// (0, 0, z). UI: a touch pad over the whole screen, the joystick's ring at (300, 300) and a shop
// button at the top left (100, 980).
class InputManagerTest : public ::testing::Test {
protected:
    engine::Engine engine;
    testing_support::GameSystems systems = testing_support::AddGameSystems(engine);
    engine::InputSystem& input = systems.input;
    engine::UiSystem& ui = systems.ui;
    engine::VirtualControlsSystem& controls = systems.controls;
    InputManager* manager = nullptr;
    engine::VirtualJoystick* joystick = nullptr;
    engine::Camera* camera = nullptr;
    std::vector<std::string> raised;
    std::vector<GameObject*> chestReads;

    static constexpr Vector2 kCentre{960, 540};
    static constexpr Vector2 kShopButton{100, 980};

    InputManagerTest() {
        input.SetScreenSize({1920, 1080});
        GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        MakeDefine();
        MakeCamera();
        MakeControls();
        GameObject* go = GameObject::Create("InputManager");
        manager = go->AddComponent<InputManager>();
        manager->joystick = joystick;
        manager->clickSkinConfigIdxEvent.AddListener(this, [this](int idx, bool lock) {
            raised.push_back("skin " + std::to_string(idx) + (lock ? " locked" : " open"));
        });
        manager->clickWingConfigIdxEvent.AddListener(
            this, [this](int idx) { raised.push_back("wing " + std::to_string(idx)); });
        manager->clickChestEvent.AddListener(
            this, [this](Chest* chest) { raised.push_back(chest ? "chest" : "chest none"); });
        InstallTestReaders();
        Step();
    }
    ~InputManagerTest() override { InputManager::SetTapTargetReaders({}); }

    void InstallTestReaders() {
        TapTargetReaders readers;
        readers.skinShowcase = [](GameObject& hit, int& idx, bool& lock) {
            const TestShowcase* s = hit.GetComponent<TestShowcase>();
            if (!s || hit.layer() != kSkinLayer) return false;
            idx = s->index;
            lock = s->locked;
            return true;
        };
        readers.wingShowcase = [](GameObject& hit, int& idx) {
            const TestShowcase* s = hit.GetComponent<TestShowcase>();
            if (!s || hit.layer() != kWingLayer) return false;
            idx = s->index;
            return true;
        };
        readers.chest = [this](GameObject& hit) -> Chest* {
            chestReads.push_back(&hit);
            return nullptr;
        };
        InputManager::SetTapTargetReaders(std::move(readers));
    }

    void MakeDefine() {
        auto* define = GameObject::Create("GameDefine")->AddComponent<GameDefine>();
        define->characterSkinLayer = engine::LayerMask::Of(kSkinLayer);
        define->characterWingLayer = engine::LayerMask::Of(kWingLayer);
        define->chestLayer = engine::LayerMask::Of(kChestLayer);
        define->characterSkinRayLength = 50;
    }
    void MakeCamera() {
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        camera = go->AddComponent<engine::Camera>();
    }
    GameObject* MakeRect(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size) {
        GameObject* go = GameObject::Create(name, parent->transform());
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(centre);
        return go;
    }
    void MakeControls() {
        GameObject* canvas = GameObject::Create("Controls");
        canvas->AddComponent<engine::Canvas>();
        MakeRect(canvas, "TouchPad", {0, 0}, {1920, 1080})->AddComponent<engine::TouchPad>();
        GameObject* area = MakeRect(canvas, "Joystick", {-480, 0}, {960, 1080});
        auto* ring = MakeRect(area, "Background", {-180, -240}, {200, 200})->AddComponent<engine::UiImage>();
        joystick = area->AddComponent<engine::VirtualJoystick>();
        joystick->background = ring->rectTransform();
        MakeRect(canvas, "ShopBtn", kShopButton - Vector2(960, 540), {120, 120})->AddComponent<engine::UiImage>();
    }

    /// A box on `layer` at world `position`; a showcase when `index` >= 0.
    GameObject* Target(const std::string& name, int layer, Vector3 position, int index = -1, bool locked = false) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(position);
        go->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 0.5f});
        if (index >= 0) {
            auto* s = go->AddComponent<TestShowcase>();
            s->index = index;
            s->locked = locked;
        }
        return go;
    }

    void Step(int frames = 1) { engine.RunFrames(frames, 1.0f / 60); }
    /// Finger down at `from`, moved to `to`, lifted there.
    void Touch(Vector2 from, Vector2 to, int finger = 0) {
        input.InjectTouch(finger, TouchPhase::Began, from);
        Step();
        if (to != from) {
            input.InjectTouch(finger, TouchPhase::Moved, to);
            Step();
        }
        input.InjectTouch(finger, TouchPhase::Ended, to);
        Step();
    }
};

TEST_F(InputManagerTest, IntentsReadTheNamedControlsWithTheViewDragCrosswise) {
    auto* source = MakeRect(GameObject::Find("Controls"), "Source", {0, 0}, {1, 1})->AddComponent<FixedControl>();
    source->raycastTarget = false;
    source->move = {0.3f, -0.5f};
    source->look = {2.0f, 7.0f};  // Mouse X, Mouse Y
    source->jumpHeld = true;
    Step();
    EXPECT_FLOAT_EQ(manager->GetMovementDisInput().x, 0.3f);
    EXPECT_FLOAT_EQ(manager->GetMovementDisInput().y, -0.5f);
    EXPECT_FLOAT_EQ(manager->GetViewFingerMoveDisInput().x, 7.0f);  // vertical drag first
    EXPECT_FLOAT_EQ(manager->GetViewFingerMoveDisInput().y, 2.0f);
    EXPECT_TRUE(manager->IsClickJump());
    Step();  // still held: only the frame it went down counts
    EXPECT_FALSE(manager->IsClickJump());
}

TEST_F(InputManagerTest, ATouchMovingTenPixelsIsATapAndTenAndAHalfIsASwipe) {
    Target("Showcase", kSkinLayer, {0, 0, 10}, 3, true);
    Step();
    struct Case {
        float moved;
        bool tap;
    };
    for (const Case c : {Case{0, true}, Case{10, true}, Case{10.5f, false}, Case{40, false}}) {
        raised.clear();
        Touch(kCentre, kCentre + Vector2(0, c.moved));
        EXPECT_EQ(raised.size(), c.tap ? 1u : 0u) << "moved " << c.moved;
        if (c.tap && !raised.empty()) {
            EXPECT_EQ(raised[0], "skin 3 locked");
        }
    }
}

TEST_F(InputManagerTest, TapRaysTryTheSkinThenTheWingThenTheChestLayer) {
    // The chest stands in front of the skin showcase: the skin layer is still asked first.
    Target("Chest", kChestLayer, {0, 0, 5});
    Target("Skin", kSkinLayer, {0, 0, 10}, 2, false);
    Target("Wing", kWingLayer, {6, 0, 10}, 4);
    Target("Lone chest", kChestLayer, {-6, 0, 10});
    Step();
    Touch(kCentre, kCentre);
    Touch(Vector2(camera->WorldToScreenPoint({6, 0, 10})), Vector2(camera->WorldToScreenPoint({6, 0, 10})));
    const Vector2 lone(camera->WorldToScreenPoint({-6, 0, 10}));
    Touch(lone, lone);
    EXPECT_EQ(raised, (std::vector<std::string>{"skin 2 open", "wing 4", "chest none"}));
    ASSERT_EQ(chestReads.size(), 1u);
    EXPECT_EQ(chestReads[0]->name(), "Lone chest");
}

TEST_F(InputManagerTest, AShowcaseLayerColliderWithoutAShowcaseIgnoresTheTap) {
    Target("Bare skin stand", kSkinLayer, {0, 0, 5});
    Target("Chest behind", kChestLayer, {0, 0, 10});
    Step();
    Touch(kCentre, kCentre);
    EXPECT_TRUE(raised.empty());  // the skin layer was hit: the chest ray is not cast
    EXPECT_TRUE(chestReads.empty());
}

TEST_F(InputManagerTest, WithoutReadersShowcaseHitsAreIgnoredAndChestHitsReportNoChest) {
    InputManager::SetTapTargetReaders({});
    Target("Skin", kSkinLayer, {0, 0, 10}, 1);
    const Vector3 chestAt{5, 0, 10};
    Target("Chest", kChestLayer, chestAt);
    Step();
    Touch(kCentre, kCentre);
    const Vector2 chest(camera->WorldToScreenPoint(chestAt));
    Touch(chest, chest);
    EXPECT_EQ(raised, (std::vector<std::string>{"chest none"}));
}

TEST_F(InputManagerTest, TapsBeyondTheRayLengthHitNothing) {
    Target("Far skin", kSkinLayer, {0, 0, 80}, 1);
    Step();
    Touch(kCentre, kCentre);
    EXPECT_TRUE(raised.empty());
}

TEST_F(InputManagerTest, APrimaryFingerOnAButtonBlocksTapsOfEveryFinger) {
    Target("Skin", kSkinLayer, {0, 0, 10}, 5);
    Step();
    input.InjectTouch(0, TouchPhase::Began, kShopButton);
    Step();
    Touch(kCentre, kCentre, 1);
    EXPECT_TRUE(raised.empty());
    input.InjectTouch(0, TouchPhase::Ended, kShopButton);
    Step();
    EXPECT_TRUE(raised.empty());  // the button's own finger is no world tap either
    Touch(kCentre, kCentre);      // through the touch pad, which is not a UI touch
    EXPECT_EQ(raised, (std::vector<std::string>{"skin 5 open"}));
}

TEST_F(InputManagerTest, OnlyTheFirstTwoFingersAreRead) {
    Target("Skin", kSkinLayer, {0, 0, 10}, 6);
    Step();
    input.InjectTouch(0, TouchPhase::Began, {1500, 200});
    input.InjectTouch(1, TouchPhase::Began, {1600, 200});
    Step();
    Touch(kCentre, kCentre, 2);
    EXPECT_TRUE(raised.empty());
}

TEST_F(InputManagerTest, TwoFingersShareOneStartPosition) {
    Target("Skin", kSkinLayer, {0, 0, 10}, 7);
    Step();
    input.InjectTouch(0, TouchPhase::Began, kCentre);
    Step();
    input.InjectTouch(1, TouchPhase::Began, {1500, 200});  // replaces the shared start
    Step();
    input.InjectTouch(0, TouchPhase::Moved, kCentre + Vector2(5, 0));  // 5 px from its own start
    Step();
    EXPECT_TRUE(manager->IsSwipe());
    input.InjectTouch(0, TouchPhase::Ended, kCentre + Vector2(5, 0));
    Step();
    EXPECT_TRUE(raised.empty());
}

TEST_F(InputManagerTest, ResetJoystickSwitchesTheStickOffForOneFrameOnce) {
    manager->ResetJoystick();
    EXPECT_FALSE(joystick->activation());
    EXPECT_TRUE(manager->IsReleasingJoystick());
    manager->ResetJoystick();  // same frame: dropped
    Step();
    EXPECT_TRUE(joystick->activation());
    EXPECT_FALSE(manager->IsReleasingJoystick());
    manager->ResetJoystick();  // a new release once the first has ended
    EXPECT_FALSE(joystick->activation());
    Step();
    EXPECT_TRUE(joystick->activation());
}

TEST_F(InputManagerTest, ResetJoystickInTheNextFrameStartsNoSecondRelease) {
    manager->ResetJoystick();
    // The next frame's Update asks again before the routine resumes; the stick still returns then.
    struct Asker : engine::Behaviour {
        InputManager* manager = nullptr;
        void Update() override { manager->ResetJoystick(); }
    };
    auto* asker = GameObject::Create("Asker")->AddComponent<Asker>();
    asker->manager = manager;
    Step();
    asker->SetEnabled(false);
    EXPECT_TRUE(joystick->activation());
    EXPECT_FALSE(manager->IsReleasingJoystick());
}

TEST_F(InputManagerTest, SwitchingTheManagerOffMidReleaseGivesTheStickBack) {
    manager->ResetJoystick();
    manager->gameObject()->SetActive(false);
    EXPECT_TRUE(joystick->activation());
    EXPECT_FALSE(manager->IsReleasingJoystick());
}

TEST_F(InputManagerTest, ResetJoystickWithoutAStickWarnsOnce) {
    engine::ScopedLogCapture log;
    manager->joystick = nullptr;
    manager->ResetJoystick();
    manager->ResetJoystick();
    EXPECT_EQ(log.Count("InputManager 没有摇杆引用，无法释放摇杆"), 1);
}

}  // namespace
}  // namespace game
