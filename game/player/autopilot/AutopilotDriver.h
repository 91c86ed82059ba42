#pragma once
// The autopilot's hands: an invisible on-screen control that pushes the joystick axes, the camera
// drag axes and the jump button along the course's route, so demos, soak runs and benchmarks play
// the real game through the same controls a player uses.

#include <vector>

#include "engine/controls/VirtualControl.h"
#include "engine/core/Math.h"
#include "game/state/WorldType.h"

namespace engine {
class Transform;
class VirtualJoystick;
}  // namespace engine

namespace game {

class AdOverlay;
class MyCharacterController;
class MyThirdPersonCamera;
class PlumStakes;

/// Follows the routes (AutopilotPath, in scene order) with the player's character. Each frame, in
/// the controls' Input phase: aims the stick at the next point relative to the camera's yaw, turns
/// the camera toward the heading and presses jump at take-off points. Like a player it lets go of
/// the stick when stamina runs out and waits until most of it is back, and rests a few seconds when
/// the character makes no headway (stuck at an obstacle). A teleport (revival, a portal) resumes at
/// the nearest point. Stands still at the end of the route. Draws nothing and takes no pointer hits.
class AutopilotDriver : public engine::VirtualControl {
public:
    /// Camera pitch (degrees) the autopilot settles the view at.
    float viewPitch = 15.0f;
    /// Seconds without headway before resting, and how long such a rest lasts.
    float stallSeconds = 0.75f;
    float restSeconds = 3.0f;
    /// Share of the stamina maximum to wait for after running out.
    float rechargeFraction = 0.6f;

    /// Index of the route point being run to; the end of the world's run once finished.
    int targetIndex() const { return index_; }
    int pointCount() const { return static_cast<int>(route_.size()); }
    /// At the last point of the run of the world the character is in (the next point, if any,
    /// belongs to the other world, reached only through a gate or the death panel).
    bool finished() const { return !route_.empty() && index_ >= runEnd_; }
    bool resting() const { return restTimer_ > 0 || recharging_; }
    /// True while standing at a reached point for its wait condition.
    bool holding() const { return holding_; }
    /// Jump presses made so far.
    int jumpPresses() const { return jumpPresses_; }
    /// Deaths seen, and how many of them ended in a revival at a checkpoint.
    int deaths() const { return deaths_; }
    int revivals() const { return revivals_; }

    void Awake() override;
    void Contribute(engine::VirtualControlsSystem& controls) override;

private:
    struct RoutePoint {
        engine::Ref<engine::Transform> point;
        bool jump = false;
        float reachRadius = 0.75f;
        engine::Ref<engine::Transform> waitFor;
        engine::Ref<engine::Transform> waitAt;
        float waitRadius = 0.5f;
        WorldType world = WorldType::主世界;
    };
    /// True while the reached current point's wait condition does not hold yet.
    bool Waiting(const RoutePoint& p) const;
    /// Dead: plays the death like a player, through the advertisement's close button and the death
    /// panel's buttons (revival at the checkpoint when the panel offers it, else back home).
    void HandleDeath();
    /// True while an advertisement is on screen; closes it as a player would once it may.
    bool CloseAdvertisement();
    /// Like a player watching a stakes' bar come round: jumps when one will reach the character
    /// shortly. True when it pressed jump.
    bool JumpOverBars(engine::VirtualControlsSystem& controls, const engine::Vector3& position);

    /// True while a player holds the movement stick or the movement keys.
    bool PlayerSteering(const engine::VirtualControlsSystem& controls);
    bool FindCharacter();
    bool FindRoute();
    /// Index of the route point nearest to `position` (horizontally).
    int NearestPoint(const engine::Vector3& position) const;
    /// Resumes the route at the point nearest to `position`, within that point's world's run.
    void ResumeNear(const engine::Vector3& position);
    void AdvanceReachedPoints(const engine::Vector3& position);
    /// Counts time without headway while steering; a long enough stretch starts a rest.
    void UpdateStall();
    /// True while waiting for stamina: from running out until rechargeFraction of it is back.
    bool Recharging();
    /// Unit horizontal direction from `position` to the current route point.
    engine::Vector3 HeadingTo(const engine::Vector3& position) const;
    void Steer(engine::VirtualControlsSystem& controls, const engine::Vector3& heading);
    void Look(engine::VirtualControlsSystem& controls, const engine::Vector3& heading);
    void PressJump(engine::VirtualControlsSystem& controls);

    engine::Ref<MyCharacterController> character_;
    engine::Ref<MyThirdPersonCamera> camera_;
    engine::Ref<engine::VirtualJoystick> stick_;
    engine::Ref<AdOverlay> overlay_;
    float overlaySearchCooldown_ = 0;
    float adPressCooldown_ = 0;
    bool handsOff_ = true;
    std::vector<RoutePoint> route_;
    int index_ = 0;
    int runEnd_ = 0;  // one past the last point of the current world's run
    engine::Vector3 lastPosition_{0.0f};
    bool hasLastPosition_ = false;
    float stallTimer_ = 0;
    float restTimer_ = 0;
    bool recharging_ = false;
    int jumpPoint_ = 0;
    int jumpTriesLeft_ = 0;
    int jumpFramesLeft_ = 0;
    int jumpPresses_ = 0;
    int deaths_ = 0;
    int revivals_ = 0;
    bool wasDead_ = false;
    bool holding_ = false;
    std::vector<PlumStakes*> stakes_;  // found with the route; the scene's own, alive as long as it
    float barJumpCooldown_ = 0;
    float deathPressCooldown_ = 0;
    float searchCooldown_ = 0;
    float cameraSearchCooldown_ = 0;
};

}  // namespace game
