#include "SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kMinRadius = 1e-4f;

float ScaledRadius(float radius, const Vector3& scale) {
    Vector3 s = glm::abs(scale);
    return std::max(kMinRadius, std::abs(radius) * std::max({s.x, s.y, s.z}));
}
}  // namespace

void SphereCollider::SetRadius(float value) {
    radius_ = std::abs(value);
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vector3& scale) const {
    return std::make_unique<btSphereShape>(ScaledRadius(radius_, scale));
}

float SphereCollider::Volume(const Vector3& scale) const {
    float r = ScaledRadius(radius_, scale);
    return 4.0f / 3.0f * Mathf::PI * r * r * r;
}

}  // namespace engine
