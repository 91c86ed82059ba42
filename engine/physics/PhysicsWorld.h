#pragma once
// The physics world: Bullet's dynamics world joined to the frame loop as an engine system.
// Owns the layer collision matrix, steps once per fixed step, mirrors poses between transforms
// and bodies, tracks contacts and delivers the trigger and collision callbacks.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "RaycastHit.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"

class btDiscreteDynamicsWorld;
class btCollisionObject;

namespace engine {

class Collider;
class Component;
class Rigidbody;
class ContactTracker;

/// Made by the app or a test fixture with `engine.Add<PhysicsWorld>()`, before the scenes that use
/// it; owned and torn down by that engine. Components reach it through their engine
/// (PhysicsWorld::Of), game code through the Physics facade. Its settings (gravity, layer matrix,
/// query defaults) start at their defaults with every new world. One world at a time: Bullet's
/// contact callbacks are process-wide.
class PhysicsWorld final : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    /// The world of `component`'s engine; logs an error naming the component and returns null when
    /// that engine has none.
    static PhysicsWorld* Of(const Component& component);
    /// The world of the engine that exists now, or null (no engine, or no world added to it).
    static PhysicsWorld* Current();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // --- settings ---------------------------------------------------------------------------------
    /// m/s², default (0, -9.81, 0).
    Vector3 gravity() const { return gravity_; }
    void SetGravity(const Vector3& value);
    /// Whether colliders on layers a and b touch (symmetric). Default: every pair does.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    /// Bits of the layers that layer `layer` collides with.
    uint32_t LayerCollisionMask(int layer) const;
    /// Default for QueryTriggerInteraction::UseGlobal: true.
    bool queriesHitTriggers = true;
    /// Whether rays hit the back faces of static triangle meshes: false.
    bool queriesHitBackfaces = false;
    /// Gravity, matrix and query defaults back to their start values (pool sizes stay).
    void ResetSettings();

    /// Bullet's preallocated pools: every pair of objects whose bounds meet takes a collision
    /// algorithm, and every pair that may touch a contact manifold. Past a pool's size Bullet takes
    /// them from the heap, so steps allocate (and run on) but memory grows; the pools themselves are
    /// memory held from the first object of a scene on. The defaults fit the game's scenes with room
    /// to spare; a scene of a thousand touching boxes wants about 16384 of each.
    struct PoolSizes {
        int manifolds = 1024;
        int collisionAlgorithms = 1024;
    };
    PoolSizes poolSizes() const { return poolSizes_; }
    /// Takes effect when the next fresh Bullet world is made: at once when no object has joined yet,
    /// otherwise once every object has left (the next scene). Sizes below 1 become 1.
    void SetPoolSizes(const PoolSizes& sizes);
    /// How the pools of the current Bullet world have been used since it was made: the most taken at
    /// once, and how many Bullet had to take from the heap because its pool was empty.
    struct PoolUsage {
        int manifoldPeak = 0;
        int collisionAlgorithmPeak = 0;
        int64_t heapManifolds = 0;
        int64_t heapCollisionAlgorithms = 0;
    };
    PoolUsage poolUsage() const;

    // --- queries (see Physics.h for the game-facing forms) -------------------------------------
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
                 uint32_t layerMask, QueryTriggerInteraction triggers);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit* hit, float maxDistance,
                    uint32_t layerMask, QueryTriggerInteraction triggers);
    /// Appends the colliders touching or inside the sphere to `out`; returns how many were added.
    int OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out, uint32_t layerMask,
                      QueryTriggerInteraction triggers);
    /// Pushes transform changes made by game code to the physics world now instead of at the next step.
    void SyncTransforms();

    // --- frame loop -------------------------------------------------------------------------------
    void Input() override;
    void FixedStep(float dt) override;
    void AfterFixedStep() override;

    // --- counters for tests and benchmarks ------------------------------------------------------
    int bodyCount() const { return static_cast<int>(bodies_.size()); }
    int colliderCount() const { return static_cast<int>(colliders_.size()); }
    /// Collider pairs touching after the last step (debounced).
    int contactPairCount() const;
    int64_t stepCount() const { return stepCount_; }
    /// Heap allocations Bullet has made in this process (its allocator is routed through a counter).
    static uint64_t BulletAllocationCount();

    // --- used by the components of this module -----------------------------------------------------
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    /// The collider's attachment or shape needs rebuilding before the next query or step.
    void MarkDirty(Collider& collider);
    void MarkDirty(Rigidbody& body);
    /// Applies every pending attachment and rebuild.
    void Flush();
    /// Wakes the bodies touching `collider` (it moved, vanished or changed).
    void WakeTouching(const Collider& collider);
    /// Updates a moved object's broadphase bounds so that queries see it before the next step.
    void UpdateBounds(btCollisionObject& object);
    void AddToBullet(btCollisionObject& object, bool isBody);
    void RemoveFromBullet(btCollisionObject& object, bool isBody);
    btDiscreteDynamicsWorld& bullet() { return *dynamicsWorld_; }
    ContactTracker& contacts() { return *contacts_; }
    const ContactTracker& contacts() const { return *contacts_; }
    float fixedDeltaTime() const { return lastDt_; }

private:
    struct BulletParts;

    void CreateBullet();
    void OnFirstRegistration();
    void FlushCollider(Collider& collider);
    /// Takes a collider out of its body or out of Bullet; its shape stays until it rebuilds.
    void DetachCollider(Collider& collider);
    /// `stepping`: a step follows (kinematic moves are applied, start velocities recorded).
    void SyncBeforeStep(bool stepping);
    void SyncBodyBeforeStep(Rigidbody& body, bool stepping);
    void SyncStaticBeforeStep(Collider& collider);
    void SyncAfterStep();
    void RestoreRenderPoses();
    void ApplyRenderPoses();
    bool StepRunsThisFrame() const;
    void RefilterAll();

    std::unique_ptr<BulletParts> parts_;
    btDiscreteDynamicsWorld* dynamicsWorld_ = nullptr;
    std::unique_ptr<ContactTracker> contacts_;

    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> colliders_;
    std::vector<Collider*> dirtyColliders_;
    std::vector<Rigidbody*> dirtyBodies_;
    std::vector<Collider*> scratchColliders_;

    PoolSizes poolSizes_;
    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    std::array<uint32_t, 32> layerMatrix_{};
    bool refilterPending_ = false;
    int64_t stepCount_ = 0;
    float lastDt_ = 0.02f;
    int registeredCount_ = 0;
    uint64_t registrations_ = 0;  ///< colliders ever registered: each one's place in the contact order
    bool bulletUsed_ = false;
};

}  // namespace engine
