#pragma once
// The game-facing physics queries and settings: ray and sphere casts against layer masks,
// overlap tests, the layer collision matrix, gravity.

#include <limits>
#include <vector>

#include "RaycastHit.h"
#include "engine/core/Math.h"

namespace engine {

class Collider;

class Physics {
public:
    /// Layer 2 is left out of the default ray mask, so objects can opt out of ordinary rays.
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
    /// Rays of unbounded length are cut here (m); keeps Bullet's hit fraction precise.
    static constexpr float kMaxRayLength = 10000.0f;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    /// Closest hit along the ray within maxDistance against colliders on `layerMask`; triggers per
    /// `triggers`. `direction` need not be unit length (zero: no hit). A ray starting inside a
    /// convex collider does not hit it. Sees the world as of the last step or teleport (call
    /// SyncTransforms() first if game code has just moved static colliders by their transform).
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo,
                        float maxDistance = kInfinity, LayerMask layerMask = LayerMask{kDefaultRaycastLayers},
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Whether anything is hit (same rules).
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                        LayerMask layerMask = LayerMask{kDefaultRaycastLayers},
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Sweeps a sphere of `radius` along the ray; colliders it already overlaps at the start are not reported.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hitInfo,
                           float maxDistance = kInfinity, LayerMask layerMask = LayerMask{kDefaultRaycastLayers},
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Colliders touching or inside the sphere, in a stable order.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                                LayerMask layerMask = LayerMask{kAllLayers},
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// Makes colliders on layers a and b pass through each other (or collide again). Symmetric.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    static Vector3 gravity();
    static void SetGravity(const Vector3& value);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);
    /// Pushes transform changes of colliders and bodies to the physics world now.
    static void SyncTransforms();
};

}  // namespace engine
