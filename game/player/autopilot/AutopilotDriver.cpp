#include "AutopilotDriver.h"

#include <cmath>

#include "AutopilotPath.h"
#include "engine/controls/VirtualControlsSystem.h"
#include "engine/controls/VirtualJoystick.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/MyCharacterController.h"
#include "game/player/camera/MyThirdPersonCamera.h"
#include "game/state/CharacterData.h"
#include "game/state/GameManager.h"

namespace game {

namespace {

constexpr float kTeleportDistance = 4.0f;     // metres in one frame: no run gets there on its own
constexpr float kHeadwaySpeed = 0.3f;         // m/s below which the character counts as stuck
constexpr float kSteadyVerticalSpeed = 0.5f;  // m/s; airborne frames do not count as stuck
constexpr float kJumpedSpeed = 1.0f;          // upward m/s that shows the jump went off
constexpr int kJumpRetryFrames = 4;
constexpr int kJumpTries = 3;
constexpr float kSearchInterval = 1.0f;  // seconds between searches for a missing character or route
constexpr float kTurnGain = 2.5f;        // degrees per second per degree of heading error
constexpr float kMaxTurnRate = 150.0f;
constexpr float kPitchGain = 2.0f;
constexpr float kMaxPitchRate = 60.0f;
constexpr float kTakeOffReserve = 0.25f;  // share of the stamina maximum wanted before a jump

engine::Vector3 Flat(const engine::Vector3& v) { return {v.x, 0.0f, v.z}; }

float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) { return engine::Magnitude(Flat(a - b)); }

}  // namespace

void AutopilotDriver::Awake() {
    VirtualControl::Awake();
    raycastTarget = false;  // the autopilot never takes a finger's place on the screen
}

// --- finding what to drive ------------------------------------------------------------------

bool AutopilotDriver::FindCharacter() {
    if (character_) return true;
    if (searchCooldown_ > 0) return false;
    character_ = engine::GameObject::FindObjectOfType<MyCharacterController>();
    hasLastPosition_ = false;
    if (!character_) searchCooldown_ = kSearchInterval;  // searched in vain: look again later
    return static_cast<bool>(character_);
}

bool AutopilotDriver::FindRoute() {
    if (!route_.empty() && route_.front().point) return true;
    route_.clear();
    if (searchCooldown_ > 0) return false;
    std::vector<AutopilotPath*> paths;
    engine::GameObject::FindObjectsOfType(paths);
    for (const AutopilotPath* path : paths)
        for (const AutopilotPoint& p : path->points)
            if (p.point) route_.push_back({p.point, p.jump, path->reachRadius});
    if (route_.empty()) {
        searchCooldown_ = kSearchInterval;
        return false;
    }
    index_ = NearestPoint(character_->transform()->position());
    return true;
}

int AutopilotDriver::NearestPoint(const engine::Vector3& position) const {
    int best = 0;
    float bestDistance = INFINITY;
    for (int i = 0; i < pointCount(); ++i) {
        const engine::Transform* t = route_[static_cast<size_t>(i)].point.get();
        if (!t) continue;
        const float d = FlatDistance(t->position(), position);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// --- per frame ------------------------------------------------------------------------------

bool AutopilotDriver::PlayerSteering(const engine::VirtualControlsSystem& controls) {
    if (glm::length(controls.DesktopMove()) > 0.0f) return true;
    if (!stick_) stick_ = engine::GameObject::FindObjectOfType<engine::VirtualJoystick>();
    return stick_ && stick_->isDragging();
}

void AutopilotDriver::Contribute(engine::VirtualControlsSystem& controls) {
    const float dt = engine::Time::deltaTime();
    if (searchCooldown_ > 0) searchCooldown_ -= dt;
    if (!FindCharacter() || !FindRoute()) return;
    if (cameraSearchCooldown_ > 0) cameraSearchCooldown_ -= dt;
    if (!camera_ && cameraSearchCooldown_ <= 0) {
        camera_ = engine::GameObject::FindObjectOfType<MyThirdPersonCamera>();
        if (!camera_) cameraSearchCooldown_ = kSearchInterval;
    }

    const engine::Vector3 position = character_->transform()->position();
    if (hasLastPosition_ && FlatDistance(position, lastPosition_) > kTeleportDistance) {
        index_ = NearestPoint(position);
        restTimer_ = stallTimer_ = 0;
        recharging_ = false;
    }
    lastPosition_ = position;
    hasLastPosition_ = true;
    // A hand on the stick or the keys takes over until it lets go; the route then resumes from the
    // nearest point, as after a teleport.
    if (PlayerSteering(controls)) {
        handsOff_ = false;
        return;
    }
    if (!handsOff_) {
        handsOff_ = true;
        index_ = NearestPoint(position);
        restTimer_ = stallTimer_ = 0;
    }
    if (finished()) return;

    // Standing still (resting, recharging) neither reaches points nor jumps: a take-off is only
    // taken at a run.
    Look(controls, HeadingTo(position));
    if (restTimer_ > 0) {
        restTimer_ -= dt;
        return;
    }
    if (Recharging()) return;
    AdvanceReachedPoints(position);
    PressJump(controls);
    if (finished()) return;
    Steer(controls, HeadingTo(position));
    UpdateStall();
}

engine::Vector3 AutopilotDriver::HeadingTo(const engine::Vector3& position) const {
    const engine::Transform* target = route_[static_cast<size_t>(index_)].point.get();
    return target ? engine::Normalize(Flat(target->position() - position)) : engine::Vector3(0.0f);
}

void AutopilotDriver::AdvanceReachedPoints(const engine::Vector3& position) {
    if (finished()) return;
    const RoutePoint& current = route_[static_cast<size_t>(index_)];
    const engine::Transform* point = current.point.get();
    bool reached = !point;  // a point that is gone is skipped
    if (point) {
        const engine::Vector3 p = point->position();
        reached = FlatDistance(p, position) < current.reachRadius;
        const engine::Transform* next =
            index_ + 1 < pointCount() ? route_[static_cast<size_t>(index_ + 1)].point.get() : nullptr;
        // Past the point along the route (a wide line or a long jump) counts as reached too.
        if (!reached && next) reached = engine::Dot(Flat(position - p), Flat(next->position() - p)) > 0;
    }
    if (!reached) return;
    if (current.jump) {
        jumpPoint_ = index_;
        jumpFramesLeft_ = 0;
        jumpTriesLeft_ = kJumpTries;
    }
    ++index_;
}

void AutopilotDriver::PressJump(engine::VirtualControlsSystem& controls) {
    if (jumpTriesLeft_ <= 0 && jumpFramesLeft_ <= 0) return;
    const engine::Rigidbody* body = character_->rb.get();
    if (body && body->velocity().y > kJumpedSpeed) {
        jumpTriesLeft_ = jumpFramesLeft_ = 0;  // it went off; pressing on would queue another jump for the landing
        return;
    }
    if (jumpFramesLeft_ > 0) {
        if (--jumpFramesLeft_ == 0 && jumpTriesLeft_ == 0) index_ = jumpPoint_;  // never went off: back to the take-off
        return;
    }
    if (jumpTriesLeft_ == 0) return;
    // One press per try: a held-down stream of presses would leave a jump pending for the landing.
    controls.PressButton("JumpBtn", false, true);
    ++jumpPresses_;
    --jumpTriesLeft_;
    jumpFramesLeft_ = kJumpRetryFrames;
}

void AutopilotDriver::Steer(engine::VirtualControlsSystem& controls, const engine::Vector3& heading) {
    const float yaw = camera_ ? camera_->yaw() : 0.0f;
    // The character turns the stick by the camera's yaw; undo that to run along `heading`.
    const engine::Vector3 stick = engine::Quat::Euler(0, -yaw, 0) * heading;
    controls.AddAxis("Horizontal", stick.x);
    controls.AddAxis("Vertical", stick.z);
}

void AutopilotDriver::Look(engine::VirtualControlsSystem& controls, const engine::Vector3& heading) {
    const MyThirdPersonCamera* camera = camera_.get();
    const GameManager* game = GameManager::Instance();
    if (!camera || !game || engine::SqrMagnitude(heading) == 0) return;
    const float sensitivity = game->GetViewSensitivity();
    if (sensitivity <= 0) return;
    const float wantedYaw = std::atan2(heading.x, heading.z) * engine::Mathf::Rad2Deg;
    const float turn = engine::Mathf::DeltaAngle(camera->yaw(), wantedYaw) * kTurnGain;
    const float tilt = (viewPitch - camera->pitch()) * kPitchGain;
    // The camera adds "Mouse X" × sensitivity to its yaw and subtracts "Mouse Y" × sensitivity from its pitch.
    controls.AddAxis("Mouse X", engine::Mathf::Clamp(turn, -kMaxTurnRate, kMaxTurnRate) / sensitivity);
    controls.AddAxis("Mouse Y", -engine::Mathf::Clamp(tilt, -kMaxPitchRate, kMaxPitchRate) / sensitivity);
}

bool AutopilotDriver::Recharging() {
    const MyCharacterController* c = character_.get();
    if (!c->data) return false;  // not bound to its record yet
    if (c->currentEnergy <= 0) recharging_ = true;
    // Running dry in mid-air stops the character dead over the gap: top up before a take-off.
    const RoutePoint& next = route_[static_cast<size_t>(index_)];
    if (next.jump && c->currentEnergy < kTakeOffReserve * c->data->maxEnergy) recharging_ = true;
    if (recharging_ && c->currentEnergy >= rechargeFraction * c->data->maxEnergy) recharging_ = false;
    return recharging_;
}

void AutopilotDriver::UpdateStall() {
    const engine::Rigidbody* body = character_->rb.get();
    if (!body) return;
    const engine::Vector3 v = body->velocity();
    if (std::abs(v.y) > kSteadyVerticalSpeed || engine::Magnitude(Flat(v)) >= kHeadwaySpeed) {
        stallTimer_ = 0;
        return;
    }
    stallTimer_ += engine::Time::deltaTime();
    if (stallTimer_ < stallSeconds) return;
    stallTimer_ = 0;
    restTimer_ = restSeconds;
    // Stuck right after a take-off (a jump that fell short of a wall): take it again after the rest.
    if (index_ > 0 && route_[static_cast<size_t>(index_ - 1)].jump) index_ = index_ - 1;
}

}  // namespace game
