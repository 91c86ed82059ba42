#pragma once
// Position, rotation and scale of an object relative to its parent, and the ordered child list.

#include <string_view>
#include <vector>

#include "Component.h"
#include "Math.h"

namespace engine {

enum class Space { World, Self };

/// Every game object has exactly one, created with it. World values are derived from the parent
/// chain on demand and cached until something above changes.
class Transform final : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);
    /// Euler angles in degrees, 0..360.
    Vector3 localEulerAngles() const { return Quat::EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quat::Euler(degrees)); }

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 eulerAngles() const { return Quat::EulerAngles(rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quat::Euler(degrees)); }
    /// Product of the local scales up the chain (exact without skew).
    Vector3 lossyScale() const;

    /// The object's +Z, +X and +Y in world space.
    Vector3 forward() const;
    Vector3 right() const;
    Vector3 up() const;
    /// Turns the object so that its +Z points along `direction`.
    void SetForward(const Vector3& direction);

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    /// Rotation only.
    Vector3 TransformDirection(const Vector3& d) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;
    /// Rotation and scale.
    Vector3 TransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& target, const Vector3& worldUp = Vec3::Up());

    Transform* parent() const { return parent_; }
    /// Moves under `newParent` (null: root of its scene). With `worldPositionStays` the world pose is
    /// kept; otherwise the local values are. Appends as the last child. Activity changes run the lifecycle.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root() const;
    bool IsChildOf(const Transform* ancestor) const;

    int childCount() const { return static_cast<int>(children_.size()); }
    /// Child by index in sibling order; null when out of range.
    Transform* GetChild(int index) const;
    /// Direct child by name, or a '/'-separated path of names below this transform; null if absent.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    /// Set whenever this transform's world pose changes; systems that mirror poses clear it.
    bool hasChanged = true;

private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;
    void MarkDirty();
    std::vector<Transform*>& SiblingList() const;

    Vector3 localPosition_{0.0f};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Matrix4x4 localToWorld_{1.0f};
    mutable bool dirty_ = true;
};

}  // namespace engine
