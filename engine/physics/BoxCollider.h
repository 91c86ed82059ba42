#pragma once
// A box collider.

#include "Collider.h"

namespace engine {

/// An axis-aligned box in the object's local space, `size` metres across, scaled with the object.
class BoxCollider final : public Collider {
public:
    Vector3 size() const { return size_; }
    /// Edge lengths in local metres; negative values are taken as their magnitude.
    void SetSize(const Vector3& value);

    static void Describe(Fields<BoxCollider>& f) {
        Collider::Describe(f);
        f.Field("size", &BoxCollider::size_);
    }

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;
    float Volume(const Vector3& scale) const override;

private:
    Vector3 size_{1.0f};
};

}  // namespace engine
