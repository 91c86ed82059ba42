#include "CapsuleCollider.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"

namespace engine {

namespace {
constexpr float kMinRadius = 1e-4f;
}

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) {
        Debug::LogWarning("CapsuleCollider on \"{0}\": direction {1} is not 0, 1 or 2; keeping {2}", name(), axis,
                          direction_);
        return;
    }
    direction_ = axis;
    MarkShapeDirty();
}

void CapsuleCollider::SetRadius(float value) {
    radius_ = std::abs(value);
    MarkShapeDirty();
}

void CapsuleCollider::SetHeight(float value) {
    height_ = std::abs(value);
    MarkShapeDirty();
}

void CapsuleCollider::ScaledSize(const Vector3& scale, float& radius, float& height) const {
    Vector3 s = glm::abs(scale);
    int axis = std::clamp(direction_, 0, 2);
    float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
    radius = std::max(kMinRadius, std::abs(radius_) * across);
    height = std::max(2.0f * radius, std::abs(height_) * s[axis]);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vector3& scale) const {
    float radius = 0, height = 0;
    ScaledSize(scale, radius, height);
    float cylinder = height - 2.0f * radius;  // Bullet's height is the distance between the cap centres
    switch (std::clamp(direction_, 0, 2)) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        default:
            return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

float CapsuleCollider::Volume(const Vector3& scale) const {
    float radius = 0, height = 0;
    ScaledSize(scale, radius, height);
    float cylinder = height - 2.0f * radius;
    return Mathf::PI * radius * radius * cylinder + 4.0f / 3.0f * Mathf::PI * radius * radius * radius;
}

}  // namespace engine
