#pragma once
// Camera projections in game space and the conversion to GL's right-handed clip space.
// No GL calls: headless runs use the same math for rays and screen points.

#include "engine/core/Math.h"
#include "engine/render/Ray.h"
#include "engine/render/RenderTypes.h"

namespace engine {

/// Screen points are pixels from the bottom-left corner of a screen of `screenSize` pixels.
class CameraMath {
public:
    /// Game world → GL view space: the inverse camera pose followed by the z flip into right-handed space.
    static Matrix4x4 ViewMatrix(const CameraState& camera);
    /// GL projection (right-handed, depth -1..1) for the aspect width / height.
    static Matrix4x4 ProjectionMatrix(const CameraState& camera, float aspect);
    /// Projection · view: game world position → GL clip space.
    static Matrix4x4 ViewProjection(const CameraState& camera, Vector2 screenSize);

    /// The ray from the camera through a screen point (z ignored). Its origin lies on the near plane.
    static Ray ScreenPointToRay(const CameraState& camera, Vector2 screenSize, Vector3 screenPoint);
    /// World position → (pixels x, pixels y, distance in front of the camera along its forward).
    /// A point behind the camera has a negative z.
    static Vector3 WorldToScreenPoint(const CameraState& camera, Vector2 screenSize, Vector3 worldPoint);
    /// Screen point with z = distance in front of the camera → world position.
    static Vector3 ScreenToWorldPoint(const CameraState& camera, Vector2 screenSize, Vector3 screenPoint);
    /// World position → (0..1, 0..1, distance) over the screen.
    static Vector3 WorldToViewportPoint(const CameraState& camera, Vector2 screenSize, Vector3 worldPoint);
};

}  // namespace engine
