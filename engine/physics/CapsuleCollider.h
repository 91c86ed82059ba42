#pragma once
// A capsule collider.

#include "Collider.h"

namespace engine {

/// A capsule along a local axis: `height` is the whole length, end caps included (never less than
/// the diameter); the axis scales the height and the larger of the other two axes scales the radius.
class CapsuleCollider final : public Collider {
public:
    /// Axis the capsule runs along: 0 = X, 1 = Y (default), 2 = Z.
    int direction() const { return direction_; }
    void SetDirection(int axis);
    float radius() const { return radius_; }
    void SetRadius(float value);
    float height() const { return height_; }
    void SetHeight(float value);

    static void Describe(Fields<CapsuleCollider>& f) {
        Collider::Describe(f);
        f.Field("radius", &CapsuleCollider::radius_);
        f.Field("height", &CapsuleCollider::height_);
        f.Field("direction", &CapsuleCollider::direction_);
    }

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;
    float Volume(const Vector3& scale) const override;

private:
    /// Scaled radius and whole height.
    void ScaledSize(const Vector3& scale, float& radius, float& height) const;

    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
