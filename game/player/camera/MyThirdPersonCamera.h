#pragma once
// The orbiting third-person camera: a pivot that follows the character's camera target and carries
// the view rotation, with the camera itself as its first child, straight behind it.

#include "engine/core/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace game {

/// On the pivot object; the camera is the pivot's first child. Does nothing before Init. Update
/// turns the view from the touch-pad drag; LateUpdate (after the character has moved) smooths the
/// pivot's rotation and height and places the camera at the curve's distance, pulled in by obstacles.
class MyThirdPersonCamera : public engine::Behaviour {
public:
    /// Rate factor of the pivot's rotation smoothing (per second).
    float smoothRotateSpeed = 10;
    /// Rate factor of the pivot's height smoothing and of the camera's distance smoothing (per second).
    float smoothMoveSpeed = 5;
    /// Obstacle avoidance on or off.
    bool isEnableRay = true;
    /// Layers that count as obstacles between pivot and camera.
    engine::LayerMask obstacleLayer;
    /// Smallest camera distance, metres.
    float minRayDistance = 1;
    /// Largest camera distance, metres; also the obstacle ray's length.
    float maxRayDistance = 8;
    /// Camera distance (metres) as a function of the pitch (degrees).
    engine::AnimationCurve cameraMoveCurve;

    /// Called once by the character on its first frame: follows `_target` from now on; the pivot
    /// jumps to it and the camera takes the curve's distance at once.
    void Init(engine::Transform* _target);

    /// Vertical view angle in degrees, within −70..70; positive looks down.
    float pitch() const { return pitch_; }
    /// Horizontal view angle in degrees, unbounded; the character's heading reference.
    float yaw() const { return yaw_; }
    /// The followed point (the character's "CameraTarget"), or null before Init.
    engine::Transform* target() const { return target_.get(); }
    /// The camera object (the pivot's first child), or null before Init.
    engine::Transform* cameraTra() const { return cameraTra_.get(); }
    /// The last obstacle hit (valid while an obstacle was found in the last late update).
    const engine::RaycastHit& hit() const { return hit_; }

    /// Smooths the pivot's rotation toward (pitch, yaw, 0). Called only from LateUpdate.
    void UpdateRotate(float deltaTime);
    /// Moves the pivot to the target (height smoothed) and the camera to its wanted distance.
    /// Called only from LateUpdate.
    void UpdatePostion(float deltaTime);

    void Update() override;
    void LateUpdate() override;

    static void Describe(engine::Fields<MyThirdPersonCamera>& f);

private:
    /// The distance the camera wants this frame: the curve's, clamped, pulled in by an obstacle.
    float WantedDistance(const engine::Vector3& pivotPosition);

    engine::Ref<engine::Transform> target_;
    engine::Ref<engine::Transform> cameraTra_;
    float pitch_ = 0;
    float yaw_ = 0;
    engine::RaycastHit hit_;
};

}  // namespace game
