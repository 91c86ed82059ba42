#include "BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <algorithm>
#include <cmath>

#include "BulletConvert.h"

namespace engine {

namespace {
// Bullet keeps a convex margin inside the box; small boxes need a smaller one to keep their size.
constexpr float kDefaultMargin = 0.04f;
constexpr float kMinExtent = 1e-4f;
}  // namespace

void BoxCollider::SetSize(const Vector3& value) {
    size_ = glm::abs(value);
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vector3& scale) const {
    Vector3 half = glm::max(glm::abs(size_ * scale) * 0.5f, Vector3(kMinExtent));
    auto box = std::make_unique<btBoxShape>(physics_detail::ToBt(half));
    box->setMargin(std::min(kDefaultMargin, 0.2f * std::min({half.x, half.y, half.z})));
    return box;
}

float BoxCollider::Volume(const Vector3& scale) const {
    Vector3 s = glm::abs(size_ * scale);
    return s.x * s.y * s.z;
}

}  // namespace engine
