#include "AutopilotDriver.h"

#include <cmath>

#include "AutopilotPath.h"
#include "engine/controls/VirtualControlsSystem.h"
#include "engine/controls/VirtualJoystick.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/course/PlumStakes.h"
#include "game/platform/AdOverlay.h"
#include "game/player/MyCharacterController.h"
#include "game/player/camera/MyThirdPersonCamera.h"
#include "game/state/CharacterData.h"
#include "game/service/GameManager.h"
#include "game/ui/CharacterDieModel.h"

namespace game {

namespace {

constexpr float kTeleportDistance = 4.0f;     // metres in one frame: no run gets there on its own
constexpr float kHeadwaySpeed = 0.3f;         // m/s below which the character counts as stuck
constexpr float kSteadyVerticalSpeed = 0.5f;  // m/s; airborne frames do not count as stuck
constexpr float kJumpedSpeed = 1.0f;          // upward m/s that shows the jump went off
constexpr int kJumpRetryFrames = 4;
constexpr int kJumpTries = 3;
constexpr size_t kRouteRoom = 512;  // points of every path of a course
constexpr size_t kPathsRoom = 64;   // paths, and sweeping bars
constexpr float kSearchInterval = 1.0f;  // seconds between searches for a missing character or route
constexpr float kTurnGain = 2.5f;        // degrees per second per degree of heading error
constexpr float kMaxTurnRate = 150.0f;
constexpr float kPitchGain = 2.0f;
constexpr float kMaxPitchRate = 60.0f;
constexpr float kTakeOffReserve = 0.25f;  // share of the stamina maximum wanted before a jump
constexpr float kDeathPressInterval = 0.5f;  // seconds between the dead character's button presses

constexpr float kBarReach = 4.0f;        // metres from a stakes' post its bars sweep (and a margin)
constexpr float kBarJumpFrom = 0.2f;     // a bar reaching the character this many seconds ahead...
constexpr float kBarJumpUntil = 0.45f;   // ...up to this many is jumped: it passes under the rising body
constexpr float kBarJumpInterval = 0.8f; // seconds before another jump over a bar
constexpr float kBarSampleStep = 0.05f;

/// y of the cross product: which side of `a` the direction `b` lies.
float Side(const engine::Vector3& a, const engine::Vector3& b) { return a.z * b.x - a.x * b.z; }

bool Shown(const engine::Ref<engine::Button>& b) { return b && b->gameObject()->activeInHierarchy(); }

engine::Vector3 Flat(const engine::Vector3& v) { return {v.x, 0.0f, v.z}; }

float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) { return engine::Magnitude(Flat(a - b)); }

}  // namespace

void AutopilotDriver::Awake() {
    VirtualControl::Awake();
    raycastTarget = false;  // the autopilot never takes a finger's place on the screen
    // The route is found during play (and found again after a reload): room for a long course.
    route_.reserve(kRouteRoom);
    paths_.reserve(kPathsRoom);
    stakes_.reserve(kPathsRoom);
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
    paths_.clear();
    engine::GameObject::FindObjectsOfType(paths_);
    for (const AutopilotPath* path : paths_)
        for (const AutopilotPoint& p : path->points)
            if (p.point)
                route_.push_back({p.point, p.jump, path->reachRadius, p.waitFor, p.waitAt, p.waitRadius, path->worldType});
    if (route_.empty()) {
        searchCooldown_ = kSearchInterval;
        return false;
    }
    ResumeNear(character_->transform()->position());
    stakes_.clear();
    engine::GameObject::FindObjectsOfType(stakes_);
    return true;
}

bool AutopilotDriver::JumpOverBars(engine::VirtualControlsSystem& controls, const engine::Vector3& position) {
    if (barJumpCooldown_ > 0) {
        barJumpCooldown_ -= engine::Time::deltaTime();
        return false;
    }
    const engine::Rigidbody* body = character_->rb.get();
    if (body && std::abs(body->velocity().y) > kSteadyVerticalSpeed) return false;  // in the air already
    // Where the character will be, a few moments ahead, as it runs on.
    const engine::Vector3 v = body ? Flat(body->velocity()) : engine::Vector3(0.0f);
    for (const PlumStakes* s : stakes_) {
        if (!s || !s->isActiveAndEnabled()) continue;
        const engine::Transform* t = s->transform();
        const engine::Vector3 centre = Flat(t->position());
        if (engine::Magnitude(Flat(position) - centre) > kBarReach + 3.0f) continue;
        // Four arms: the two bars' ends. Does one sweep over the character between the samples?
        const engine::Vector3 right = Flat(t->right());
        const engine::Vector3 arms[4] = {right, -right, {right.z, 0, -right.x}, {-right.z, 0, right.x}};
        const float w = s->rotSpeed.y * engine::Mathf::Rad2Deg;
        for (float at = kBarJumpFrom; at < kBarJumpUntil; at += kBarSampleStep) {
            const engine::Vector3 me = Flat(position) + v * at - centre;
            const float r = engine::Magnitude(me);
            if (r > kBarReach || r < 0.3f) continue;
            const engine::Quaternion q0 = engine::Quat::AngleAxis(w * at, {0, 1, 0});
            const engine::Quaternion q1 = engine::Quat::AngleAxis(w * (at + kBarSampleStep), {0, 1, 0});
            for (const engine::Vector3& arm : arms) {
                const engine::Vector3 a = q0 * arm, b = q1 * arm;
                if (engine::Dot(a, me) <= 0 || Side(a, me) * Side(b, me) > 0) continue;
                controls.PressButton("JumpBtn", false, true);
                ++jumpPresses_;
                barJumpCooldown_ = kBarJumpInterval;
                return true;
            }
        }
    }
    return false;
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

void AutopilotDriver::ResumeNear(const engine::Vector3& position) {
    index_ = NearestPoint(position);
    // The run ends where the other world's points begin: running on would head for a point
    // hundreds of metres away across the water.
    const WorldType world = route_[static_cast<size_t>(index_)].world;
    runEnd_ = index_;
    while (runEnd_ < pointCount() && route_[static_cast<size_t>(runEnd_)].world == world) ++runEnd_;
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
    if (overlaySearchCooldown_ > 0) overlaySearchCooldown_ -= engine::Time::unscaledDeltaTime();
    if (!FindCharacter() || !FindRoute()) return;
    if (CloseAdvertisement()) return;
    if (character_->isDie) {
        HandleDeath();
        return;
    }
    wasDead_ = false;
    if (cameraSearchCooldown_ > 0) cameraSearchCooldown_ -= dt;
    if (!camera_ && cameraSearchCooldown_ <= 0) {
        camera_ = engine::GameObject::FindObjectOfType<MyThirdPersonCamera>();
        if (!camera_) cameraSearchCooldown_ = kSearchInterval;
    }

    const engine::Vector3 position = character_->transform()->position();
    if (hasLastPosition_ && FlatDistance(position, lastPosition_) > kTeleportDistance) {
        ResumeNear(position);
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
        ResumeNear(position);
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
    if (!JumpOverBars(controls, position)) PressJump(controls);
    if (finished()) return;
    if (holding_) {
        stallTimer_ = 0;  // standing on purpose
        return;
    }
    Steer(controls, HeadingTo(position));
    UpdateStall();
}

bool AutopilotDriver::CloseAdvertisement() {
    // An advertisement covers the screen, dead or alive. An interstitial goes as soon as it may; a
    // rewarded video only once its countdown reads nothing left, or the reward is lost.
    if (!overlay_ && overlaySearchCooldown_ <= 0) {
        overlay_ = engine::GameObject::FindObjectOfType<AdOverlay>();
        if (!overlay_) overlaySearchCooldown_ = kSearchInterval;
    }
    const AdOverlay* overlay = overlay_.get();
    if (!overlay || !overlay->adPanel || !overlay->adPanel->activeInHierarchy()) return false;
    if (Shown(overlay->adCloseBtn)) {
        adPressCooldown_ -= engine::Time::unscaledDeltaTime();
        if (adPressCooldown_ > 0) return true;
        adPressCooldown_ = kDeathPressInterval;
        const bool reward = overlay->rewardContent && overlay->rewardContent->activeInHierarchy();
        const engine::Text* countdown = overlay->countdownTxt.get();
        if (!reward || (countdown && countdown->text() == "0秒")) overlay->adCloseBtn->Press();
    }
    return true;
}

bool AutopilotDriver::Waiting(const RoutePoint& p) const {
    const engine::Transform* what = p.waitFor.get();
    const engine::Transform* where = p.waitAt.get();
    if (!what || !where) return false;
    return engine::Magnitude(what->position() - where->position()) > p.waitRadius;
}

void AutopilotDriver::HandleDeath() {
    if (!wasDead_) {
        wasDead_ = true;
        ++deaths_;
        const engine::Vector3 at = character_->transform()->position();
        engine::Debug::Log("自动驾驶：角色在 ({0:.1f}, {1:.1f}, {2:.1f}) 死亡，下一个路线点 {3}", at.x, at.y, at.z, index_);
        deathPressCooldown_ = kDeathPressInterval;
        jumpTriesLeft_ = jumpFramesLeft_ = 0;
        restTimer_ = stallTimer_ = 0;
        recharging_ = false;
    }
    deathPressCooldown_ -= engine::Time::unscaledDeltaTime();
    if (deathPressCooldown_ > 0) return;
    deathPressCooldown_ = kDeathPressInterval;
    const CharacterDieModel* model = CharacterDieModel::Instance();
    CharacterDiePanel* panel = model ? model->GetPanel() : nullptr;
    if (!panel || !panel->panelIsOpen || !panel->gameObject()->activeInHierarchy()) return;
    const GameManager* game = GameManager::Instance();
    const bool haveCoupon = game && game->GetReviveCouponNum() > 0;
    if (Shown(panel->adReviveBtn)) {
        ++revivals_;
        panel->adReviveBtn->Press();
    } else if (Shown(panel->reviveBtn) && haveCoupon) {
        ++revivals_;
        panel->reviveBtn->Press();
    } else if (Shown(panel->backHomeBtn)) {
        panel->backHomeBtn->Press();
    } else if (Shown(panel->backMainWorldBtn)) {
        panel->backMainWorldBtn->Press();
    }
}

engine::Vector3 AutopilotDriver::HeadingTo(const engine::Vector3& position) const {
    const engine::Transform* target = route_[static_cast<size_t>(index_)].point.get();
    return target ? engine::Normalize(Flat(target->position() - position)) : engine::Vector3(0.0f);
}

void AutopilotDriver::AdvanceReachedPoints(const engine::Vector3& position) {
    holding_ = false;
    if (finished()) return;
    const RoutePoint& current = route_[static_cast<size_t>(index_)];
    const engine::Transform* point = current.point.get();
    bool reached = !point;  // a point that is gone is skipped
    if (point) {
        const engine::Vector3 p = point->position();
        reached = FlatDistance(p, position) < current.reachRadius;
        const engine::Transform* next =
            index_ + 1 < runEnd_ ? route_[static_cast<size_t>(index_ + 1)].point.get() : nullptr;
        // Past the point along the route (a wide line or a long jump) counts as reached too.
        if (!reached && next) reached = engine::Dot(Flat(position - p), Flat(next->position() - p)) > 0;
    }
    if (!reached) return;
    if (Waiting(current)) {
        holding_ = true;  // stand here until the condition holds
        return;
    }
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
