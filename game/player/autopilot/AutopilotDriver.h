#pragma once
// The autopilot's hands: an invisible on-screen control that pushes the joystick axes, the camera
// drag axes and the jump button along the course's route, so demos, soak runs and benchmarks play
// the real game through the same controls a player uses.

#include <vector>

#include "engine/controls/VirtualControl.h"
#include "engine/core/Math.h"

namespace engine {
class Transform;
class VirtualJoystick;
}  // namespace engine

namespace game {

class MyCharacterController;
class MyThirdPersonCamera;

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

    /// Index of the route point being run to; the route's length once finished.
    int targetIndex() const { return index_; }
    int pointCount() const { return static_cast<int>(route_.size()); }
    bool finished() const { return !route_.empty() && index_ >= pointCount(); }
    bool resting() const { return restTimer_ > 0 || recharging_; }
    /// Jump presses made so far.
    int jumpPresses() const { return jumpPresses_; }

    void Awake() override;
    void Contribute(engine::VirtualControlsSystem& controls) override;

private:
    struct RoutePoint {
        engine::Ref<engine::Transform> point;
        bool jump = false;
        float reachRadius = 0.75f;
    };

    /// True while a player holds the movement stick or the movement keys.
    bool PlayerSteering(const engine::VirtualControlsSystem& controls);
    bool FindCharacter();
    bool FindRoute();
    /// Index of the route point nearest to `position` (horizontally).
    int NearestPoint(const engine::Vector3& position) const;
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
    bool handsOff_ = true;
    std::vector<RoutePoint> route_;
    int index_ = 0;
    engine::Vector3 lastPosition_{0.0f};
    bool hasLastPosition_ = false;
    float stallTimer_ = 0;
    float restTimer_ = 0;
    bool recharging_ = false;
    int jumpPoint_ = 0;
    int jumpTriesLeft_ = 0;
    int jumpFramesLeft_ = 0;
    int jumpPresses_ = 0;
    float searchCooldown_ = 0;
    float cameraSearchCooldown_ = 0;
};

}  // namespace game
