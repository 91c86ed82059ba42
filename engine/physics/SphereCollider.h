#pragma once
// A sphere collider.

#include "Collider.h"

namespace engine {

/// A sphere of `radius` local metres, scaled by the largest axis of the object's scale.
class SphereCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float value);

    static void Describe(Fields<SphereCollider>& f) {
        Collider::Describe(f);
        f.Field("radius", &SphereCollider::radius_);
    }

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;
    float Volume(const Vector3& scale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
