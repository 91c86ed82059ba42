#include "engine/render/components/Camera.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine {

Camera::~Camera() { LiveRegistry<Camera>::Remove(this); }

Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* c : allCameras()) {
        // The registry is unordered; instance ids make the choice stable between runs.
        if (c->CompareTag("MainCamera") && (!best || c->GetInstanceID() < best->GetInstanceID())) best = c;
    }
    return best;
}

void Camera::SetScreenSize(Vector2 size) {
    if (!(size.x >= 1.0f && size.y >= 1.0f)) {
        Debug::LogWarning("Camera: screen size {0}x{1} ignored; both sides must be at least 1", size.x, size.y);
        return;
    }
    screenSize_ = size;
}

CameraState Camera::State() const {
    CameraState s;
    s.position = transform()->position();
    s.rotation = transform()->rotation();
    s.fieldOfView = fieldOfView;
    s.nearClipPlane = nearClipPlane;
    s.farClipPlane = farClipPlane;
    s.orthographic = orthographic;
    s.orthographicSize = orthographicSize;
    s.cullingMask = cullingMask.value;
    s.clearFlags = clearFlags;
    s.backgroundColor = backgroundColor;
    return s;
}

Ray Camera::ScreenPointToRay(Vector3 screenPoint) const {
    return CameraMath::ScreenPointToRay(State(), screenSize_, screenPoint);
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
    return CameraMath::WorldToScreenPoint(State(), screenSize_, worldPoint);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
    return CameraMath::ScreenToWorldPoint(State(), screenSize_, screenPoint);
}

Vector3 Camera::WorldToViewportPoint(Vector3 worldPoint) const {
    return CameraMath::WorldToViewportPoint(State(), screenSize_, worldPoint);
}

void Camera::Describe(Fields<Camera>& f) {
    Behaviour::Describe(f);
    f.Field("fieldOfView", &Camera::fieldOfView);
    f.Field("nearClipPlane", &Camera::nearClipPlane);
    f.Field("farClipPlane", &Camera::farClipPlane);
    f.Field("orthographic", &Camera::orthographic);
    f.Field("orthographicSize", &Camera::orthographicSize);
    f.Field("cullingMask", &Camera::cullingMask);
    f.Field("clearFlags", &Camera::clearFlags);
    f.Field("backgroundColor", &Camera::backgroundColor);
    f.Field("depth", &Camera::depth);
}

std::span<const std::pair<CameraClearFlags, const char*>> EnumNames<CameraClearFlags>::Get() {
    static constexpr std::pair<CameraClearFlags, const char*> names[] = {{CameraClearFlags::Skybox, "Skybox"},
                                                                         {CameraClearFlags::SolidColor, "SolidColor"},
                                                                         {CameraClearFlags::DepthOnly, "DepthOnly"},
                                                                         {CameraClearFlags::Nothing, "Nothing"}};
    return names;
}

}  // namespace engine
