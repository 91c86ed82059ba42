#pragma once
// Vector, quaternion and scalar helpers with the conventions the game's formulas assume:
// left-handed, +Y up, +Z forward, degrees at the API, Euler angles applied Z, then X, then Y.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

/// RGBA colour, components 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    bool operator==(const Color&) const = default;
    static Color White() { return {1, 1, 1, 1}; }
    static Color Black() { return {0, 0, 0, 1}; }
    static Color Clear() { return {0, 0, 0, 0}; }
    /// Component-wise interpolation, t clamped to 0..1.
    static Color Lerp(const Color& a, const Color& b, float t);
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
};

/// A set of the 32 object layers.
struct LayerMask {
    uint32_t value = 0;
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer & 1u) != 0; }
    static LayerMask Of(int layer) { return {1u << layer}; }
    bool operator==(const LayerMask&) const = default;
};

namespace Vec3 {
inline Vector3 Zero() { return {0, 0, 0}; }
inline Vector3 One() { return {1, 1, 1}; }
inline Vector3 Up() { return {0, 1, 0}; }
inline Vector3 Down() { return {0, -1, 0}; }
inline Vector3 Forward() { return {0, 0, 1}; }
inline Vector3 Back() { return {0, 0, -1}; }
inline Vector3 Right() { return {1, 0, 0}; }
inline Vector3 Left() { return {-1, 0, 0}; }
}  // namespace Vec3

/// Unit vector, or zero when the length is 0.00001 or less.
Vector3 Normalize(const Vector3& v);
Vector2 Normalize(const Vector2& v);
float Magnitude(const Vector3& v);
float SqrMagnitude(const Vector3& v);
float Distance(const Vector3& a, const Vector3& b);
float Dot(const Vector3& a, const Vector3& b);
Vector3 Cross(const Vector3& a, const Vector3& b);
/// Projection of v onto the direction of onNormal (zero for a near-zero normal).
Vector3 Project(const Vector3& v, const Vector3& onNormal);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
/// Unsigned angle in degrees between two directions, 0..180.
float Angle(const Vector3& from, const Vector3& to);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);

namespace Quat {
inline Quaternion Identity() { return {1, 0, 0, 0}; }
/// Rotation of `degrees` about `axis` (normalised here).
Quaternion AngleAxis(float degrees, const Vector3& axis);
/// Rotation applying Z, then X, then Y (degrees).
Quaternion Euler(float x, float y, float z);
Quaternion Euler(const Vector3& degrees);
/// Euler angles of q in degrees, each in 0..360, such that Euler(EulerAngles(q)) == q.
Vector3 EulerAngles(const Quaternion& q);
/// Rotation whose +Z is `forward` and whose +Y is as close to `up` as possible; identity for zero forward.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::Up());
/// Spherical interpolation, t clamped to 0..1.
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
/// Normalised linear interpolation, t clamped to 0..1.
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
/// Steps from `from` towards `to` by at most `maxDegrees`.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
/// Angle in degrees between two rotations, 0..180.
float Angle(const Quaternion& a, const Quaternion& b);
Quaternion Inverse(const Quaternion& q);
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
}  // namespace Quat

namespace Mathf {
constexpr float PI = 3.14159265358979323846f;
constexpr float Deg2Rad = PI / 180.0f;
constexpr float Rad2Deg = 180.0f / PI;
constexpr float Epsilon = 1.17549435e-38f;
float Clamp(float v, float lo, float hi);
int Clamp(int v, int lo, int hi);
float Clamp01(float v);
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float v);
float MoveTowards(float current, float target, float maxDelta);
/// Shortest signed difference between two angles in degrees, -180..180.
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
float Repeat(float t, float length);
float PingPong(float t, float length);
float SmoothStep(float from, float to, float t);
bool Approximately(float a, float b);
int RoundToInt(float v);
int FloorToInt(float v);
int CeilToInt(float v);
float Sign(float v);
}  // namespace Mathf

/// Translation · rotation · scale.
Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

}  // namespace engine
