#include "MyThirdPersonCamera.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "game/player/input/InputManager.h"
#include "game/service/GameManager.h"

namespace game {

namespace {
constexpr float kMinPitch = -70.0f;
constexpr float kMaxPitch = 70.0f;
}  // namespace

void MyThirdPersonCamera::Describe(engine::Fields<MyThirdPersonCamera>& f) {
    Behaviour::Describe(f);
    f.Field("smoothRotateSpeed", &MyThirdPersonCamera::smoothRotateSpeed);
    f.Field("smoothMoveSpeed", &MyThirdPersonCamera::smoothMoveSpeed);
    f.Field("isEnableRay", &MyThirdPersonCamera::isEnableRay);
    f.Field("obstacleLayer", &MyThirdPersonCamera::obstacleLayer);
    f.Field("minRayDistance", &MyThirdPersonCamera::minRayDistance);
    f.Field("maxRayDistance", &MyThirdPersonCamera::maxRayDistance);
    f.Field("cameraMoveCurve", &MyThirdPersonCamera::cameraMoveCurve);
}

void MyThirdPersonCamera::Init(engine::Transform* _target) {
    target_ = _target;
    if (_target) transform()->SetPosition(_target->position());
    cameraTra_ = transform()->GetChild(0);
    if (engine::Transform* cam = cameraTra_.get()) cam->SetLocalPosition({0, 0, -cameraMoveCurve.Evaluate(pitch_)});
}

void MyThirdPersonCamera::Update() {
    if (!target_) return;
    const InputManager* input = InputManager::Instance();
    const GameManager* game = GameManager::Instance();
    if (!input || !game) return;  // no drag source or no settings: the view holds still
    const engine::Vector2 drag = input->GetViewFingerMoveDisInput();
    const float sensitivity = game->GetViewSensitivity();
    const float dt = engine::Time::deltaTime();
    pitch_ -= drag.x * sensitivity * dt;
    yaw_ += drag.y * sensitivity * dt;
    pitch_ = engine::Mathf::Clamp(pitch_, kMinPitch, kMaxPitch);
}

void MyThirdPersonCamera::LateUpdate() {
    if (!target_) return;
    const float dt = engine::Time::deltaTime();
    UpdateRotate(dt);
    UpdatePostion(dt);
}

void MyThirdPersonCamera::UpdateRotate(float deltaTime) {
    engine::Transform* pivot = transform();
    const engine::Quaternion wanted = engine::Quat::Euler(pitch_, yaw_, 0);
    pivot->SetRotation(
        engine::Quat::Lerp(pivot->rotation(), wanted, engine::Mathf::Clamp01(smoothRotateSpeed * deltaTime)));
}

void MyThirdPersonCamera::UpdatePostion(float deltaTime) {
    const engine::Transform* followed = target_.get();
    if (!followed) return;
    engine::Transform* pivot = transform();
    const float rate = engine::Mathf::Clamp01(smoothMoveSpeed * deltaTime);
    const engine::Vector3 goal = followed->position();
    const engine::Vector3 pivotPosition{goal.x, engine::Mathf::Lerp(pivot->position().y, goal.y, rate), goal.z};
    pivot->SetPosition(pivotPosition);

    engine::Transform* cam = cameraTra_.get();
    if (!cam) return;
    const float wanted = WantedDistance(pivotPosition);
    cam->SetLocalPosition(engine::Lerp(cam->localPosition(), engine::Vector3(0, 0, -wanted), rate));
}

float MyThirdPersonCamera::WantedDistance(const engine::Vector3& pivotPosition) {
    float wanted = engine::Mathf::Clamp(cameraMoveCurve.Evaluate(pitch_), minRayDistance, maxRayDistance);
    if (!isEnableRay) return wanted;
    const engine::Transform* cam = cameraTra_.get();
    const engine::Vector3 direction = engine::Normalize(cam->position() - pivotPosition);
    hit_ = {};
    if (engine::Physics::Raycast(pivotPosition, direction, hit_, maxRayDistance, obstacleLayer,
                                 engine::QueryTriggerInteraction::Collide)) {
        wanted = hit_.distance < minRayDistance ? minRayDistance : std::min(wanted, hit_.distance);
    }
    return wanted;
}

}  // namespace game
