#pragma once
// A view into the scene: projection settings plus the screen-point conversions game code uses
// for taps. The conversions need no GL: headless runs use the screen size set here.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/render/CameraMath.h"
#include "engine/render/Ray.h"
#include "engine/render/components/LiveRegistry.h"

namespace engine {

/// Looks along its object's +Z. Screen points are in the units of pointer positions (the window
/// size), origin at the bottom left.
class Camera : public Behaviour {
public:
    ~Camera() override;

    /// Vertical, degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    LayerMask cullingMask{0xFFFFFFFFu};
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    /// Cameras draw in increasing depth; later ones draw over earlier ones.
    float depth = 0.0f;

    /// The enabled camera on an object tagged "MainCamera" (the first enabled), or null.
    static Camera* main();
    /// Every enabled camera on an active object.
    static const std::vector<Camera*>& allCameras() { return LiveRegistry<Camera>::Live(); }

    /// Screen size in pointer units; the render system sets it from the window every frame.
    /// Default 1920 × 1080 (headless).
    static Vector2 screenSize() { return screenSize_; }
    static void SetScreenSize(Vector2 size);
    float pixelWidth() const { return screenSize_.x; }
    float pixelHeight() const { return screenSize_.y; }
    float aspect() const { return screenSize_.x / screenSize_.y; }

    /// The ray from the camera through a screen point (z ignored).
    Ray ScreenPointToRay(Vector3 screenPoint) const;
    /// World → screen point; z is the distance in front of the camera (negative behind it).
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
    /// Screen point with z = distance in front → world position.
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
    Vector3 WorldToViewportPoint(Vector3 worldPoint) const;

    /// This camera's settings and pose, as the renderer takes them.
    CameraState State() const;

    void OnEnable() override { LiveRegistry<Camera>::Add(this); }
    void OnDisable() override { LiveRegistry<Camera>::Remove(this); }

    static void Describe(Fields<Camera>& f);

private:
    friend class LiveRegistry<Camera>;
    int liveIndex_ = -1;
    static inline Vector2 screenSize_{1920.0f, 1080.0f};
};

template <>
struct EnumNames<CameraClearFlags> {
    static std::span<const std::pair<CameraClearFlags, const char*>> Get();
};

}  // namespace engine
