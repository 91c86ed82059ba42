// MyThirdPersonCamera: view drag with its pitch limits and sensitivity, the curve distance and its
// clamps, obstacle pull-in along a real physics ray, and the pivot's follow and smoothing.

#include <gtest/gtest.h>

#include <memory>

#include "EngineSystems.h"
#include "engine/controls/VirtualControl.h"
#include "engine/controls/VirtualControlsSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiSystem.h"
#include "game/player/camera/MyThirdPersonCamera.h"
#include "game/player/input/InputManager.h"
#include "game/state/GameData.h"
#include "game/service/GameManager.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr int kObstacleLayer = 8;

/// Drags the view: feeds the touch pad's two axes.
class LookControl : public engine::VirtualControl {
public:
    float mouseX = 0, mouseY = 0;
    void Contribute(engine::VirtualControlsSystem& c) override {
        c.AddAxis("Mouse X", mouseX);
        c.AddAxis("Mouse Y", mouseY);
    }
};

// The target stands at the origin; the pivot starts elsewhere. The distance curve is a straight line
// from 2 m at pitch −70 to 9 m at pitch 70 (5 m level); limits 1..8 m. Sensitivity 10, 60 frames/s.
class CameraFollowTest : public ::testing::Test {
protected:
    engine::Engine engine;
    testing_support::GameSystems systems = testing_support::AddGameSystems(engine);
    engine::InputSystem& input = systems.input;
    engine::UiSystem& ui = systems.ui;
    engine::VirtualControlsSystem& controls = systems.controls;
    GameManager* game = nullptr;
    LookControl* look = nullptr;
    MyThirdPersonCamera* rig = nullptr;
    engine::Transform* cam = nullptr;
    engine::Transform* target = nullptr;

    static constexpr float kDt = 1.0f / 60;

    CameraFollowTest() {
        MakeSettings(10);
        GameObject::Create("InputManager")->AddComponent<InputManager>();
        look = GameObject::Create("Look")->AddComponent<LookControl>();
        look->raycastTarget = false;
        target = GameObject::Create("CameraTarget")->transform();
        GameObject* pivot = GameObject::Create("ThirdPersonCamera");
        pivot->transform()->SetPosition({4, 3, 2});
        cam = GameObject::Create("Main Camera", pivot->transform())->transform();
        rig = pivot->AddComponent<MyThirdPersonCamera>();
        rig->cameraMoveCurve = engine::AnimationCurve::Linear(-70, 2, 70, 9);
        rig->minRayDistance = 1;
        rig->maxRayDistance = 8;
        rig->smoothMoveSpeed = 5;
        rig->smoothRotateSpeed = 10;
        rig->obstacleLayer = engine::LayerMask::Of(kObstacleLayer);
    }

    /// A GameManager that holds a record but does not start (no tables, no network).
    void MakeSettings(float sensitivity) {
        game = GameObject::Create("GameManager")->AddComponent<GameManager>();
        game->SetEnabled(false);
        game->gameData = std::make_shared<GameData>();
        game->gameData->settingData.viewSensitity = sensitivity;
    }
    /// A thin wall across the view axis, `distance` metres behind the pivot.
    void WallBehind(float distance) {
        GameObject* wall = GameObject::Create("Wall");
        wall->SetLayer(kObstacleLayer);
        wall->transform()->SetPosition({0, 0, -distance - 0.1f});
        wall->AddComponent<engine::BoxCollider>()->SetSize({10, 10, 0.2f});
    }
    void Step(int frames = 1) { engine.RunFrames(frames, kDt); }
    /// Makes the distance and height smoothing take the wanted value within one frame.
    void NoSmoothing() { rig->smoothMoveSpeed = 1 / kDt; }
};

TEST_F(CameraFollowTest, NothingHappensBeforeInit) {
    look->mouseX = 100;
    Step(5);
    EXPECT_EQ(rig->yaw(), 0);
    EXPECT_EQ(rig->transform()->position(), Vector3(4, 3, 2));
}

TEST_F(CameraFollowTest, InitJumpsThePivotToTheTargetAndPlacesTheCameraAtTheCurveDistance) {
    target->SetPosition({1, 2, 3});
    rig->Init(target);
    EXPECT_EQ(rig->transform()->position(), Vector3(1, 2, 3));
    EXPECT_EQ(rig->cameraTra(), cam);
    EXPECT_NEAR(cam->localPosition().z, -5.5f, 1e-5f);  // curve(0)
    EXPECT_EQ(cam->localPosition().x, 0);
}

TEST_F(CameraFollowTest, PitchIsClampedAndYawIsUnbounded) {
    rig->Init(target);
    struct Case {
        float mouseY;
        float pitch;
    };
    // One frame changes the pitch by −mouseY × 10 / 60 degrees.
    for (const Case c : {Case{-450, 70}, Case{540, -70}, Case{-300, 50}}) {
        look->mouseY = c.mouseY;
        Step();
        look->mouseY = 0;
        EXPECT_NEAR(rig->pitch(), c.pitch, 1e-3f) << "drag " << c.mouseY;
        look->mouseY = 6 * rig->pitch();  // back to level for the next case
        Step();
        look->mouseY = 0;
    }
    look->mouseX = 60;  // +10 degrees a frame
    Step(40);
    EXPECT_NEAR(rig->yaw(), 400, 1e-2f);
}

TEST_F(CameraFollowTest, SensitivityZeroFreezesTheView) {
    game->gameData->settingData.viewSensitity = 0;
    rig->Init(target);
    look->mouseX = 500;
    look->mouseY = 500;
    Step(10);
    EXPECT_EQ(rig->pitch(), 0);
    EXPECT_EQ(rig->yaw(), 0);
}

TEST_F(CameraFollowTest, WithoutTheRayTheDistanceFollowsTheClampedCurve) {
    rig->isEnableRay = false;
    NoSmoothing();
    WallBehind(2);  // ignored
    rig->Init(target);
    struct Case {
        engine::AnimationCurve curve;
        float distance;
    };
    for (const Case& c : {Case{engine::AnimationCurve::Constant(-70, 70, 20), 8},
                          Case{engine::AnimationCurve::Constant(-70, 70, 0.5f), 1},
                          Case{engine::AnimationCurve::Constant(-70, 70, 4), 4}}) {
        rig->cameraMoveCurve = c.curve;
        Step();
        EXPECT_NEAR(cam->localPosition().z, -c.distance, 1e-4f);
    }
}

TEST_F(CameraFollowTest, AnObstacleBetweenPivotAndCameraPullsTheCameraIn) {
    NoSmoothing();
    rig->Init(target);
    struct Case {
        float wall;
        float distance;
    };
    // The curve wants 5.5 m: a wall at 3 m pulls in to it; one 0.1 m away stops at the 1 m limit;
    // one beyond the curve's distance does not move the camera.
    for (const Case c : {Case{3, 3}, Case{0.1f, 1}, Case{7, 5.5f}}) {
        if (GameObject* old = GameObject::Find("Wall")) engine::Object::Destroy(old);
        Step();
        WallBehind(c.wall);
        Step(2);
        EXPECT_NEAR(cam->localPosition().z, -c.distance, 1e-3f) << "wall at " << c.wall;
        EXPECT_NEAR(rig->hit().distance, c.wall, 1e-3f) << "wall at " << c.wall;
    }
}

TEST_F(CameraFollowTest, TheCameraEasesBackOutOnceTheObstacleIsGone) {
    WallBehind(2);
    rig->Init(target);
    Step(120);
    EXPECT_NEAR(cam->localPosition().z, -2, 1e-2f);
    engine::Object::Destroy(GameObject::Find("Wall"));
    Step();  // the wall goes at the end of this frame
    Step();
    const float first = cam->localPosition().z;
    EXPECT_LT(first, -2.0f);
    EXPECT_GT(first, -5.5f);  // eased, not snapped
    Step(120);
    EXPECT_NEAR(cam->localPosition().z, -5.5f, 1e-2f);
}

TEST_F(CameraFollowTest, ThePivotFollowsHorizontallyAtOnceAndVerticallyWithLag) {
    rig->Init(target);
    Step();
    target->SetPosition({1, 2, -3});  // a jump carrying the character sideways
    Step();
    const Vector3 p = rig->transform()->position();
    EXPECT_FLOAT_EQ(p.x, 1);
    EXPECT_FLOAT_EQ(p.z, -3);
    EXPECT_NEAR(p.y, 2 * 5 * kDt, 1e-4f);  // a fraction 5 × dt of the way up
    Step(180);
    EXPECT_NEAR(rig->transform()->position().y, 2, 1e-3f);
}

TEST_F(CameraFollowTest, ThePivotRotationSmoothsTowardPitchAndYaw) {
    rig->Init(target);
    look->mouseX = 540;  // +90 degrees of yaw in one frame
    Step();
    look->mouseX = 0;
    const float firstAngle = engine::Quat::Angle(rig->transform()->rotation(), engine::Quat::Identity());
    EXPECT_GT(firstAngle, 1.0f);
    EXPECT_LT(firstAngle, 89.0f);
    Step(120);
    EXPECT_LT(engine::Quat::Angle(rig->transform()->rotation(), engine::Quat::Euler(0, 90, 0)), 0.05f);
    // Looking along +x now: the camera sits behind the pivot on −x.
    EXPECT_NEAR(cam->position().x, -5.5f, 1e-2f);
}

}  // namespace
}  // namespace game
