#include "engine/render/CameraMath.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kMinScreen = 1.0f;

float AspectOf(Vector2 screenSize) { return std::max(screenSize.x, kMinScreen) / std::max(screenSize.y, kMinScreen); }

/// Half extents of the view at distance 1 (perspective) or in world units (orthographic).
Vector2 HalfExtents(const CameraState& camera, float aspect) {
    float halfHeight =
        camera.orthographic ? camera.orthographicSize : std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad);
    return {halfHeight * aspect, halfHeight};
}

/// Pixels → -1..1 over the screen.
Vector2 ToNdc(Vector2 screenSize, Vector3 screenPoint) {
    return {screenPoint.x / std::max(screenSize.x, kMinScreen) * 2.0f - 1.0f,
            screenPoint.y / std::max(screenSize.y, kMinScreen) * 2.0f - 1.0f};
}

}  // namespace

Matrix4x4 CameraMath::ViewMatrix(const CameraState& camera) {
    Matrix4x4 flipZ(1.0f);
    flipZ[2][2] = -1.0f;
    return flipZ * glm::inverse(TRS(camera.position, camera.rotation, Vector3(1.0f)));
}

Matrix4x4 CameraMath::ProjectionMatrix(const CameraState& camera, float aspect) {
    float nearPlane = std::max(camera.nearClipPlane, 1e-4f);
    float farPlane = std::max(camera.farClipPlane, nearPlane + 1e-3f);
    if (camera.orthographic) {
        Vector2 half = HalfExtents(camera, aspect);
        return glm::orthoRH_NO(-half.x, half.x, -half.y, half.y, nearPlane, farPlane);
    }
    float fov = std::clamp(camera.fieldOfView, 0.01f, 179.0f) * Mathf::Deg2Rad;
    return glm::perspectiveRH_NO(fov, aspect, nearPlane, farPlane);
}

Matrix4x4 CameraMath::ViewProjection(const CameraState& camera, Vector2 screenSize) {
    return ProjectionMatrix(camera, AspectOf(screenSize)) * ViewMatrix(camera);
}

Ray CameraMath::ScreenPointToRay(const CameraState& camera, Vector2 screenSize, Vector3 screenPoint) {
    Vector2 ndc = ToNdc(screenSize, screenPoint);
    Vector2 half = HalfExtents(camera, AspectOf(screenSize));
    Ray ray;
    if (camera.orthographic) {
        Vector3 local(ndc.x * half.x, ndc.y * half.y, camera.nearClipPlane);
        ray.origin = camera.position + camera.rotation * local;
        ray.direction = Normalize(camera.rotation * Vector3(0, 0, 1));
    } else {
        Vector3 local(ndc.x * half.x, ndc.y * half.y, 1.0f);  // view direction at unit depth
        ray.origin = camera.position + camera.rotation * (local * camera.nearClipPlane);
        ray.direction = Normalize(camera.rotation * local);
    }
    return ray;
}

Vector3 CameraMath::WorldToViewportPoint(const CameraState& camera, Vector2 screenSize, Vector3 worldPoint) {
    Vector3 local = Quat::Inverse(camera.rotation) * (worldPoint - camera.position);
    Vector2 half = HalfExtents(camera, AspectOf(screenSize));
    float depth = camera.orthographic ? 1.0f : local.z;
    if (std::abs(depth) < 1e-7f) depth = depth < 0 ? -1e-7f : 1e-7f;
    Vector2 ndc(local.x / (depth * half.x), local.y / (depth * half.y));
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, local.z};
}

Vector3 CameraMath::WorldToScreenPoint(const CameraState& camera, Vector2 screenSize, Vector3 worldPoint) {
    Vector3 v = WorldToViewportPoint(camera, screenSize, worldPoint);
    return {v.x * screenSize.x, v.y * screenSize.y, v.z};
}

Vector3 CameraMath::ScreenToWorldPoint(const CameraState& camera, Vector2 screenSize, Vector3 screenPoint) {
    Vector2 ndc = ToNdc(screenSize, screenPoint);
    Vector2 half = HalfExtents(camera, AspectOf(screenSize));
    float scale = camera.orthographic ? 1.0f : screenPoint.z;
    Vector3 local(ndc.x * half.x * scale, ndc.y * half.y * scale, screenPoint.z);
    return camera.position + camera.rotation * local;
}

}  // namespace engine
