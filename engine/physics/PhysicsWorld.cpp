// PhysicsWorld: Bullet set-up, registration of colliders and bodies, the step with its pose
// mirroring, interpolation and queries.
//
// Sections: Bullet hooks (allocation counter, filters, contact callback) · construction and engine
// joining · settings · registration and flushing · the step · interpolation · queries

#include "PhysicsWorld.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btAlignedAllocator.h>
#include <LinearMath/btPoolAllocator.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>

#include "BulletConvert.h"
#include "Collider.h"
#include "ContactTracker.h"
#include "Physics.h"
#include "Rigidbody.h"
#include "engine/core/Assert.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

using physics_detail::MakeTransform;
using physics_detail::ObjectKind;
using physics_detail::PhysicsObject;
using physics_detail::RecordOf;
using physics_detail::ToBt;
using physics_detail::ToGlm;

namespace physics_detail {
PhysicsObject* RecordOf(const btCollisionObject* object) {
    return object ? static_cast<PhysicsObject*>(object->getUserPointer()) : nullptr;
}
}  // namespace physics_detail

// --- Bullet hooks -----------------------------------------------------------------------------

namespace {

constexpr double kStepTimeEpsilon = 1e-7;  // the frame loop's own tolerance for "a step is due"

std::atomic<uint64_t> g_bulletAllocations{0};
const PhysicsWorld* g_world = nullptr;  // for Bullet's global callbacks

void* CountedAlloc(size_t size) {
    g_bulletAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void CountedFree(void* p) { std::free(p); }

bool LayersMeet(const PhysicsWorld& world, int a, int b) { return (world.LayerCollisionMask(a) >> b & 1u) != 0; }

bool ObjectsMeet(const PhysicsWorld& world, const PhysicsObject& a, const PhysicsObject& b) {
    if (a.body && a.body == b.body) return false;  // a body never touches itself
    bool layers = false;
    for (uint32_t bits = a.layerBits; bits && !layers; bits &= bits - 1)
        layers = (world.LayerCollisionMask(std::countr_zero(bits)) & b.layerBits) != 0;
    if (!layers) return false;
    if (a.sensor || b.sensor) return a.body || b.body;  // a trigger needs a rigid body on one side
    return a.kind == ObjectKind::Dynamic || b.kind == ObjectKind::Dynamic;
}

struct LayerFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const PhysicsObject* a = RecordOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        const PhysicsObject* b = RecordOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!a || !b || !g_world) return false;
        return ObjectsMeet(*g_world, *a, *b);
    }
};

// Compound children may sit on different layers: filter each child pair too.
bool ChildShapesMeet(const btCollisionShape* s0, const btCollisionShape* s1) {
    auto* c0 = static_cast<const Collider*>(s0->getUserPointer());
    auto* c1 = static_cast<const Collider*>(s1->getUserPointer());
    if (!c0 || !c1 || !g_world) return true;
    return LayersMeet(*g_world, c0->gameObject()->layer(), c1->gameObject()->layer());
}

// The collider behind a wrapper: the first shape up the chain that carries one.
const Collider* ColliderOfWrapper(const btCollisionObjectWrapper* w) {
    for (; w; w = w->m_parent)
        if (void* p = w->getCollisionShape()->getUserPointer()) return static_cast<const Collider*>(p);
    return nullptr;
}

// Index of the compound child a wrapper belongs to; the top-level index for other shapes.
int ChildIndexOfWrapper(const btCollisionObjectWrapper* w, int fallback) {
    if (!w->m_parent) return fallback;
    while (w->m_parent->m_parent) w = w->m_parent;
    return w->m_index;
}

// Runs for every contact point Bullet adds or refreshes: per-collider materials, compound child
// identity, and smoothing of internal triangle edges.
bool OnContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int part0, int index0,
                    const btCollisionObjectWrapper* w1, int part1, int index1) {
    if (w0->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
        btAdjustInternalEdgeContacts(cp, w0, w1, part0, index0);
    else if (w1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
        btAdjustInternalEdgeContacts(cp, w1, w0, part1, index1);
    const Collider* c0 = ColliderOfWrapper(w0);
    const Collider* c1 = ColliderOfWrapper(w1);
    if (c0 && c1) {
        const PhysicMaterial& m0 = c0->material();
        const PhysicMaterial& m1 = c1->material();
        cp.m_combinedFriction =
            PhysicMaterial::Combine(m0.friction, m0.frictionCombine, m1.friction, m1.frictionCombine);
        cp.m_combinedRestitution =
            PhysicMaterial::Combine(m0.bounciness, m0.bounceCombine, m1.bounciness, m1.bounceCombine);
    }
    cp.m_index0 = ChildIndexOfWrapper(w0, cp.m_index0);
    cp.m_index1 = ChildIndexOfWrapper(w1, cp.m_index1);
    return true;
}

// Bullet drops a manifold when its objects' bounds part or one leaves the world, even while both
// sleep; the contact tracker must then read their pairs again rather than keep last step's contacts.
// It also counts what the pools hand out, so that a world can tell whether its pools were enough.
struct TrackingDispatcher final : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;
    btPersistentManifold* getNewManifold(const btCollisionObject* b0, const btCollisionObject* b1) override {
        btPoolAllocator* pool = getInternalManifoldPool();
        if (pool->getFreeCount() == 0) ++usage.heapManifolds;
        btPersistentManifold* m = btCollisionDispatcher::getNewManifold(b0, b1);
        usage.manifoldPeak = std::max(usage.manifoldPeak, pool->getUsedCount());
        return m;
    }
    void* allocateCollisionAlgorithm(int size) override {
        btPoolAllocator* pool = m_collisionAlgorithmPoolAllocator;
        if (pool->getFreeCount() == 0) ++usage.heapCollisionAlgorithms;
        void* mem = btCollisionDispatcher::allocateCollisionAlgorithm(size);
        usage.collisionAlgorithmPeak = std::max(usage.collisionAlgorithmPeak, pool->getUsedCount());
        return mem;
    }
    void clearManifold(btPersistentManifold* m) override {
        Unsettle(*m);
        btCollisionDispatcher::clearManifold(m);
    }
    void releaseManifold(btPersistentManifold* m) override {
        Unsettle(*m);
        btCollisionDispatcher::releaseManifold(m);
    }
    static void Unsettle(const btPersistentManifold& m) {
        if (!g_world) return;  // the world is going: its records may be too
        g_world->contacts().MarkUnsettled(*m.getBody0());
        g_world->contacts().MarkUnsettled(*m.getBody1());
    }
    PhysicsWorld::PoolUsage usage;
};

// Bullet predicts every dynamic body's unconstrained motion each step, asleep or not, and in a settled
// scene that is most of the step. A sleeping body has no velocity (Bullet zeroes it when the body falls
// asleep, and whatever sets one wakes the body first), so its damping changes nothing and its
// prediction is its own pose; a body woken during the step is predicted afresh when it is integrated.
class SettledAwareWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void predictUnconstraintMotion(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
            body->applyDamping(timeStep);
            body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
        }
    }
};

// Layer and trigger filter shared by the queries.
struct QueryFilter {
    uint32_t mask;
    bool hitTriggers;
    bool Admits(const PhysicsObject* record) const {
        return record && (record->layerBits & mask) != 0 && (hitTriggers || !record->sensor);
    }
    const Collider* ColliderFor(const PhysicsObject* record, int childIndex) const {
        const Collider* c = record ? record->ColliderAt(childIndex) : nullptr;
        if (!c || (mask >> c->gameObject()->layer() & 1u) == 0 || (c->isTrigger() && !hitTriggers)) return nullptr;
        return c;
    }
};

struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, QueryFilter f)
        : ClosestRayResultCallback(from, to), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Admits(RecordOf(static_cast<btCollisionObject*>(proxy->m_clientObject)));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        const Collider* c = filter.ColliderFor(RecordOf(r.m_collisionObject), child);
        if (!c) return m_closestHitFraction;
        collider = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    QueryFilter filter;
    const Collider* collider = nullptr;
};

struct SweepCallback final : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, QueryFilter f)
        : ClosestConvexResultCallback(from, to), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Admits(RecordOf(static_cast<btCollisionObject*>(proxy->m_clientObject)));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        if (r.m_hitFraction <= 0) return m_closestHitFraction;  // already overlapping at the start
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        const Collider* c = filter.ColliderFor(RecordOf(r.m_hitCollisionObject), child);
        if (!c) return m_closestHitFraction;
        collider = c;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    QueryFilter filter;
    const Collider* collider = nullptr;
};

struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    explicit OverlapCallback(QueryFilter f, std::vector<Collider*>& o) : filter(f), out(o) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Admits(RecordOf(static_cast<btCollisionObject*>(proxy->m_clientObject)));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > 0) return 0;
        // The query sphere is one side; the other side's chain leads to the collider.
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == self ? w1 : w0;
        const PhysicsObject* record = RecordOf(other->getCollisionObject());
        const Collider* c = filter.ColliderFor(record, ChildIndexOfWrapper(other, -1));
        if (!c) c = record && record->single ? filter.ColliderFor(record, -1) : nullptr;
        auto* found = const_cast<Collider*>(c);
        if (found && std::find(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(), found) == out.end())
            out.push_back(found);
        return 0;
    }
    QueryFilter filter;
    std::vector<Collider*>& out;
    size_t first = 0;
    const btCollisionObject* self = nullptr;
};

Rigidbody* NearestBody(const Collider& c) {
    for (const Transform* t = c.transform(); t; t = t->parent()) {
        auto* rb = t->gameObject()->GetComponent<Rigidbody>();
        if (rb && rb->IsLive()) return rb;
    }
    return nullptr;
}

// True while the object is going away with a whole scene (loads, engine shutdown): the root of the
// subtree being torn down is still active itself, was not destroyed on request, yet is inactive.
bool InSceneTeardown(const GameObject& go) {
    for (const Transform* t = go.transform(); t; t = t->parent()) {
        const GameObject* x = t->gameObject();
        const Transform* p = t->parent();
        bool parentActive = !p || p->gameObject()->activeInHierarchy();
        if (x->activeSelf() && parentActive && !x->activeInHierarchy()) return !x->IsDestroyRequested();
    }
    return false;
}

}  // namespace

// --- construction and engine joining ------------------------------------------------------------

struct PhysicsWorld::BulletParts {
    btDefaultCollisionConstructionInfo info;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<TrackingDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<SettledAwareWorld> world;
    LayerFilter filter;
};

PhysicsWorld* PhysicsWorld::Of(const Component& component) {
    if (auto* world = component.engine().Get<PhysicsWorld>()) return world;
    Debug::LogError("{0} on \"{1}\" has no physics: this engine has no PhysicsWorld (Engine::Add<PhysicsWorld>)",
                    typeid(component) == typeid(Rigidbody) ? "Rigidbody" : "Collider", component.name());
    return nullptr;
}

PhysicsWorld* PhysicsWorld::Current() { return Engine::Exists() ? Engine::Current().Get<PhysicsWorld>() : nullptr; }

PhysicsWorld::PhysicsWorld() {
    ENGINE_ASSERT(g_world == nullptr);  // Bullet's callbacks below are process-wide
    btAlignedAllocSetCustom(CountedAlloc, CountedFree);
    g_world = this;
    gContactAddedCallback = OnContactAdded;
    gCompoundChildShapePairCallback = ChildShapesMeet;
    gCompoundCompoundChildShapePairCallback = ChildShapesMeet;
    contacts_ = std::make_unique<ContactTracker>();
    ResetSettings();
    bodies_.reserve(1024);
    colliders_.reserve(2048);
}

void PhysicsWorld::CreateBullet() {
    parts_.reset();  // the world goes before the parts it uses (member order)
    parts_ = std::make_unique<BulletParts>();
    parts_->info.m_defaultMaxPersistentManifoldPoolSize = poolSizes_.manifolds;
    parts_->info.m_defaultMaxCollisionAlgorithmPoolSize = poolSizes_.collisionAlgorithms;
    parts_->configuration = std::make_unique<btDefaultCollisionConfiguration>(parts_->info);
    parts_->dispatcher = std::make_unique<TrackingDispatcher>(parts_->configuration.get());
    parts_->broadphase = std::make_unique<btDbvtBroadphase>();
    parts_->broadphase->getOverlappingPairCache()->setOverlapFilterCallback(&parts_->filter);
    parts_->solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    parts_->world = std::make_unique<SettledAwareWorld>(parts_->dispatcher.get(), parts_->broadphase.get(),
                                                        parts_->solver.get(), parts_->configuration.get());
    dynamicsWorld_ = parts_->world.get();
    // Only moving objects refresh their bounds each step; moved static ones are refreshed when moved.
    dynamicsWorld_->setForceUpdateAllAabbs(false);
    dynamicsWorld_->setGravity(ToBt(gravity_));
    contacts_->Clear();
    // A pair in contact holds a manifold, so the pool size bounds the pairs the tracker keeps.
    contacts_->Reserve(poolSizes_.manifolds);
    bulletUsed_ = false;
}

void PhysicsWorld::OnFirstRegistration() {
    // Every object has left (a scene unloaded, a test ended): start again from a fresh Bullet world,
    // whose pair and proxy numbering does not remember the last scene, so a scene replays exactly.
    // The first one also makes the Bullet world: its pools are large, and an engine whose scenes
    // have no physics yet (a start menu) should not carry them.
    if (bulletUsed_ || !dynamicsWorld_) CreateBullet();
    bulletUsed_ = true;
}

PhysicsWorld::~PhysicsWorld() {
    // The engine destroys every object before its systems, so nothing should still be registered;
    // whatever is (an object outside the engine's scenes) forgets this world rather than dangle.
    for (Collider* c : colliders_) {
        c->registered_ = false;
        c->world_ = nullptr;
    }
    for (Rigidbody* b : bodies_) {
        b->registered_ = false;
        b->world_ = nullptr;
    }
    if (g_world == this) g_world = nullptr;
}

// --- settings ---------------------------------------------------------------------------------

void PhysicsWorld::SetGravity(const Vector3& value) {
    gravity_ = value;
    if (dynamicsWorld_) dynamicsWorld_->setGravity(ToBt(value));
    for (Rigidbody* b : bodies_) {
        if (!b->body_ || !b->useGravity_ || b->isKinematic_) continue;
        b->body_->setGravity(ToBt(value));
        b->body_->activate(true);
    }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        Debug::LogError("IgnoreLayerCollision({0}, {1}): layers are 0..31", a, b);
        return;
    }
    uint32_t before = layerMatrix_[static_cast<size_t>(a)];
    if (ignore) {
        layerMatrix_[static_cast<size_t>(a)] &= ~(1u << b);
        layerMatrix_[static_cast<size_t>(b)] &= ~(1u << a);
    } else {
        layerMatrix_[static_cast<size_t>(a)] |= 1u << b;
        layerMatrix_[static_cast<size_t>(b)] |= 1u << a;
    }
    if (layerMatrix_[static_cast<size_t>(a)] != before) refilterPending_ = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (layerMatrix_[static_cast<size_t>(a)] >> b & 1u) == 0;
}

uint32_t PhysicsWorld::LayerCollisionMask(int layer) const {
    return layer >= 0 && layer < 32 ? layerMatrix_[static_cast<size_t>(layer)] : 0u;
}

void PhysicsWorld::ResetSettings() {
    bool matrixChanged = false;
    for (uint32_t& row : layerMatrix_) {
        matrixChanged |= row != 0xFFFFFFFFu;
        row = 0xFFFFFFFFu;
    }
    refilterPending_ |= matrixChanged;
    queriesHitTriggers = true;
    queriesHitBackfaces = false;
    if (gravity_ != Vector3(0.0f, -9.81f, 0.0f)) SetGravity({0.0f, -9.81f, 0.0f});
}

void PhysicsWorld::SetPoolSizes(const PoolSizes& sizes) {
    poolSizes_ = {std::max(sizes.manifolds, 1), std::max(sizes.collisionAlgorithms, 1)};
    // With no object in the world, the next one to join makes a fresh Bullet world of these sizes.
    if (registeredCount_ == 0 && dynamicsWorld_) bulletUsed_ = true;
}

PhysicsWorld::PoolUsage PhysicsWorld::poolUsage() const { return parts_ ? parts_->dispatcher->usage : PoolUsage{}; }

int PhysicsWorld::contactPairCount() const { return contacts_->pairCount(); }

uint64_t PhysicsWorld::BulletAllocationCount() { return g_bulletAllocations.load(std::memory_order_relaxed); }

// --- registration and flushing ------------------------------------------------------------------

void PhysicsWorld::Register(Collider& collider) {
    ENGINE_ASSERT(!collider.registered_);
    if (registeredCount_++ == 0) OnFirstRegistration();
    collider.registered_ = true;
    collider.contactOrder_ = ++registrations_;
    collider.world_ = this;
    collider.layer_ = collider.gameObject()->layer();
    colliders_.push_back(&collider);
    MarkDirty(collider);
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (!collider.registered_) return;
    // Exit first, while the collider is still whole, then take it out of Bullet.
    contacts_->EndContactsOf(collider, !InSceneTeardown(*collider.gameObject()));
    DetachCollider(collider);
    collider.shape_.reset();
    collider.shapeDirty_ = true;
    collider.registered_ = false;
    collider.world_ = nullptr;
    collider.attachDirty_ = false;
    std::erase(colliders_, &collider);
    std::erase(dirtyColliders_, &collider);
    --registeredCount_;
}

void PhysicsWorld::Register(Rigidbody& body) {
    ENGINE_ASSERT(!body.registered_);
    if (registeredCount_++ == 0) OnFirstRegistration();
    body.registered_ = true;
    body.world_ = this;
    body.structureDirty_ = false;
    bodies_.push_back(&body);
    MarkDirty(body);
    // Colliders below may now belong to this body. Pooled objects come back often: the list keeps
    // its room between calls.
    scratchColliders_.clear();
    body.GetComponentsInChildren<Collider>(scratchColliders_);
    for (Collider* c : scratchColliders_)
        if (c->registered_) MarkDirty(*c);
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    if (!body.registered_) return;
    body.Unbuild();
    for (Collider* c : body.colliders_) {
        c->body_ = nullptr;
        c->childIndex_ = -1;
        if (c->object_ && c->inWorld_) RemoveFromBullet(*c->object_, false);
        c->object_.reset();
        c->inWorld_ = false;
        MarkDirty(*c);  // finds another body or becomes static geometry at the next flush
    }
    body.colliders_.clear();
    body.solids_.clear();
    body.body_.reset();
    body.ownShape_.reset();
    body.registered_ = false;
    body.world_ = nullptr;
    body.structureDirty_ = true;
    std::erase(bodies_, &body);
    std::erase(dirtyBodies_, &body);
    --registeredCount_;
}

void PhysicsWorld::MarkDirty(Collider& collider) {
    if (!collider.registered_ || collider.attachDirty_) return;
    collider.attachDirty_ = true;
    dirtyColliders_.push_back(&collider);
}

void PhysicsWorld::MarkDirty(Rigidbody& body) {
    if (!body.registered_ || body.structureDirty_) return;
    body.structureDirty_ = true;
    dirtyBodies_.push_back(&body);
}

void PhysicsWorld::Flush() {
    while (!dirtyColliders_.empty() || !dirtyBodies_.empty()) {
        for (size_t i = 0; i < dirtyColliders_.size(); ++i) FlushCollider(*dirtyColliders_[i]);
        dirtyColliders_.clear();
        for (size_t i = 0; i < dirtyBodies_.size(); ++i)
            if (dirtyBodies_[i]->registered_ && dirtyBodies_[i]->structureDirty_) dirtyBodies_[i]->Rebuild();
        dirtyBodies_.clear();
    }
}

void PhysicsWorld::DetachCollider(Collider& c) {
    if (Rigidbody* body = c.body_) {
        std::erase(body->colliders_, &c);
        if (!c.object_ && c.inWorld_) body->Unbuild();  // the body's shape holds this collider's
        c.body_ = nullptr;
    }
    if (c.object_) {
        if (c.inWorld_) RemoveFromBullet(*c.object_, false);
        c.object_.reset();
    }
    c.childIndex_ = -1;
    c.inWorld_ = false;
}

void PhysicsWorld::FlushCollider(Collider& c) {
    if (!c.registered_ || !c.attachDirty_) return;
    c.attachDirty_ = false;
    DetachCollider(c);
    c.layer_ = c.gameObject()->layer();
    Rigidbody* body = NearestBody(c);
    if (body) {
        c.body_ = body;
        body->colliders_.push_back(&c);
        if (!c.isTrigger_) {
            MarkDirty(*body);  // the body's rebuild makes the shape and puts it in the world
            return;
        }
    }
    c.RebuildShape(body != nullptr);
    if (!c.shape_) return;
    c.object_ = std::make_unique<btCollisionObject>();
    c.object_->setCollisionShape(c.shape_.get());
    c.record_ = {};
    c.record_.kind = body ? ObjectKind::Kinematic : ObjectKind::Static;
    c.record_.sensor = c.isTrigger_;
    c.record_.body = body;
    c.record_.single = &c;
    c.record_.layerBits = 1u << c.layer_;
    c.object_->setUserPointer(&c.record_);
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    flags |= body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    c.object_->setCollisionFlags(flags);
    // Sensors of bodies follow them every step; static geometry sleeps until game code moves it.
    c.object_->forceActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    Vector3 p, s;
    Quaternion q;
    c.WorldPose(p, q, s);
    if (body) {
        Vector3 bp = body->transform()->position();
        Quaternion toLocal = glm::inverse(body->transform()->rotation());
        c.localPosition_ = toLocal * (p - bp);
        c.localRotation_ = glm::normalize(toLocal * q);
        if (body->inWorld_ && body->body_) {
            Vector3 pp;
            Quaternion pq;
            body->PoseFromBody(pp, pq);
            p = pp + pq * c.localPosition_;
            q = pq * c.localRotation_;
        }
    }
    c.object_->setWorldTransform(MakeTransform(p, q));
    AddToBullet(*c.object_, false);
    c.inWorld_ = true;
    contacts_->WakeTouching(c);
}

void PhysicsWorld::WakeTouching(const Collider& collider) { contacts_->WakeTouching(collider); }

void PhysicsWorld::UpdateBounds(btCollisionObject& object) { dynamicsWorld_->updateSingleAabb(&object); }

void PhysicsWorld::AddToBullet(btCollisionObject& object, bool isBody) {
    if (isBody)
        dynamicsWorld_->addRigidBody(static_cast<btRigidBody*>(&object), 1, -1);
    else
        dynamicsWorld_->addCollisionObject(&object, 1, -1);
    contacts_->MarkUnsettled(object);
}

void PhysicsWorld::RemoveFromBullet(btCollisionObject& object, bool isBody) {
    if (isBody)
        dynamicsWorld_->removeRigidBody(static_cast<btRigidBody*>(&object));
    else
        dynamicsWorld_->removeCollisionObject(&object);
}

void PhysicsWorld::RefilterAll() {
    // Bullet filters pairs when they form; after a matrix change every object joins again.
    refilterPending_ = false;
    for (Rigidbody* b : bodies_)
        if (b->registered_) b->Unbuild();
    for (Collider* c : colliders_)
        if (c->object_) MarkDirty(*c);
    Flush();
}

// --- the step ---------------------------------------------------------------------------------

void PhysicsWorld::FixedStep(float dt) {
    lastDt_ = dt;
    if (!dynamicsWorld_) {  // nothing has registered yet
        ++stepCount_;
        return;
    }
    SyncBeforeStep(true);
    dynamicsWorld_->stepSimulation(dt, 0, dt);
    ++stepCount_;
    SyncAfterStep();
    contacts_->Collect(*parts_->dispatcher);
}

void PhysicsWorld::AfterFixedStep() {
    contacts_->Dispatch();
    if (!StepRunsThisFrame()) ApplyRenderPoses();
}

void PhysicsWorld::SyncTransforms() { SyncBeforeStep(false); }

void PhysicsWorld::SyncBeforeStep(bool stepping) {
    if (refilterPending_) RefilterAll();
    Flush();
    for (size_t i = 0; i < bodies_.size(); ++i) SyncBodyBeforeStep(*bodies_[i], stepping);
    Flush();
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider& c = *colliders_[i];
        if (c.object_ && !c.body_) SyncStaticBeforeStep(c);
    }
    Flush();
    if (!stepping) return;
    for (Rigidbody* b : bodies_) {
        const bool live = b->body_ && b->inWorld_;
        b->stepStartVelocity_ = live ? ToGlm(b->body_->getLinearVelocity()) : Vector3(0.0f);
        // Bullet refreshes this body's manifolds in the step; only those of bodies asleep now stay as they are.
        if (live && b->body_->isActive()) contacts_->MarkUnsettled(*b->body_);
    }
}

void PhysicsWorld::SyncBodyBeforeStep(Rigidbody& b, bool stepping) {
    if (!b.inWorld_ || !b.body_) return;
    Transform* t = b.transform();
    for (Collider* c : b.colliders_) {
        Transform* ct = c->transform();
        if (c->gameObject()->layer() != c->layer_) {
            MarkDirty(*c);
            continue;
        }
        if (!ct->hasChanged) continue;
        if (ct == t) {
            if (ct->lossyScale() != c->shapeScale_) MarkDirty(*c);
            continue;
        }
        ct->hasChanged = false;
        // A child collider moved relative to its body (or was moved under another one).
        Vector3 p, s;
        Quaternion q;
        c->WorldPose(p, q, s);
        Quaternion toLocal = glm::inverse(t->rotation());
        Vector3 lp = toLocal * (p - t->position());
        Quaternion lq = glm::normalize(toLocal * q);
        bool moved = Distance(lp, c->localPosition_) > 1e-5f || Quat::Angle(lq, c->localRotation_) > 1e-3f;
        if (NearestBody(*c) != &b || s != c->shapeScale_ || (moved && !c->object_)) {
            MarkDirty(*c);
        } else if (moved) {
            c->localPosition_ = lp;
            c->localRotation_ = lq;
        }
    }
    if (t->hasChanged) {
        // Game code moved the object: a teleport that keeps the velocity.
        b.PlaceBody(t->position(), t->rotation(), false);
        if (!b.isKinematic_) b.body_->activate(true);
        b.previousPosition_ = b.currentPosition_ = t->position();
        b.previousRotation_ = b.currentRotation_ = t->rotation();
        b.SyncTriggers();
        b.ClearColliderChangeFlags();
    } else if (stepping && (b.hasMovePosition_ || b.hasMoveRotation_)) {
        Vector3 p;
        Quaternion q;
        b.PoseFromBody(p, q);
        if (b.hasMovePosition_) p = b.movePosition_;
        if (b.hasMoveRotation_) q = b.moveRotation_;
        b.PlaceBody(p, q, b.isKinematic_);
        if (!b.isKinematic_) b.body_->activate(true);
        b.SyncTriggers();
        b.movedThisStep_ = true;
    }
    if (stepping) b.hasMovePosition_ = b.hasMoveRotation_ = false;
}

void PhysicsWorld::SyncStaticBeforeStep(Collider& c) {
    if (c.gameObject()->layer() != c.layer_) {
        MarkDirty(c);
        return;
    }
    Transform* t = c.transform();
    if (!t->hasChanged) return;
    t->hasChanged = false;
    Vector3 p, s;
    Quaternion q;
    c.WorldPose(p, q, s);
    if (s != c.shapeScale_ || NearestBody(c)) {
        MarkDirty(c);
        return;
    }
    c.object_->setWorldTransform(MakeTransform(p, q));
    UpdateBounds(*c.object_);
    contacts_->WakeTouching(c);
}

void PhysicsWorld::SyncAfterStep() {
    for (Rigidbody* b : bodies_) {
        if (!b->inWorld_ || !b->body_) continue;
        bool moved = b->isKinematic_ ? b->movedThisStep_ : b->body_->isActive();
        b->movedThisStep_ = false;
        Vector3 p = b->currentPosition_;
        Quaternion q = b->currentRotation_;
        if (moved) {
            if (!b->isKinematic_) {
                btVector3 w = b->body_->getAngularVelocity();
                if (w.length() > b->maxAngularVelocity_)
                    b->body_->setAngularVelocity(w.normalized() * b->maxAngularVelocity_);
            }
            b->PoseFromBody(p, q);
            b->transform()->SetPositionAndRotation(p, q);
            b->SyncTriggers();
            b->ClearColliderChangeFlags();
        }
        b->previousPosition_ = b->currentPosition_;
        b->previousRotation_ = b->currentRotation_;
        b->currentPosition_ = p;
        b->currentRotation_ = q;
    }
}

// --- interpolation ----------------------------------------------------------------------------

bool PhysicsWorld::StepRunsThisFrame() const {
    double fixedTime = static_cast<double>(Time::fixedStepCount()) * Time::fixedDeltaTime();
    if (Time::inFixedTimeStep()) fixedTime += Time::fixedDeltaTime();  // this step is not counted yet
    return fixedTime + Time::fixedDeltaTime() <= Time::timeAsDouble() + kStepTimeEpsilon;
}

void PhysicsWorld::Input() {
    RestoreRenderPoses();
    if (!StepRunsThisFrame()) ApplyRenderPoses();
}

void PhysicsWorld::RestoreRenderPoses() {
    for (Rigidbody* b : bodies_) {
        if (!b->renderPoseApplied_) continue;
        b->renderPoseApplied_ = false;
        Transform* t = b->transform();
        if (t->hasChanged) continue;  // game code moved it since: the next step teleports there
        t->SetPositionAndRotation(b->currentPosition_, b->currentRotation_);
        b->ClearColliderChangeFlags();
    }
}

void PhysicsWorld::ApplyRenderPoses() {
    const float dt = Time::fixedDeltaTime();
    double fixedTime = static_cast<double>(Time::fixedStepCount()) * dt;
    if (Time::inFixedTimeStep()) fixedTime += dt;
    float alpha = Mathf::Clamp01(static_cast<float>((Time::timeAsDouble() - fixedTime) / dt));
    for (Rigidbody* b : bodies_) {
        if (b->interpolation_ != RigidbodyInterpolation::Interpolate || !b->inWorld_ || b->renderPoseApplied_) continue;
        Transform* t = b->transform();
        if (t->hasChanged) continue;  // a teleport is pending
        if (b->previousPosition_ == b->currentPosition_ && b->previousRotation_ == b->currentRotation_) continue;
        t->SetPositionAndRotation(Lerp(b->previousPosition_, b->currentPosition_, alpha),
                                  Quat::Slerp(b->previousRotation_, b->currentRotation_, alpha));
        b->ClearColliderChangeFlags();
        b->renderPoseApplied_ = true;
    }
}

// --- queries ----------------------------------------------------------------------------------

namespace {
bool HitsTriggers(const PhysicsWorld& world, QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && world.queriesHitTriggers);
}

bool QueryLength(const Vector3& direction, float maxDistance, Vector3& unit, float& length) {
    unit = Normalize(direction);
    if (unit == Vector3(0.0f) || !(maxDistance > 0)) return false;
    length = std::min(maxDistance, Physics::kMaxRayLength);
    return std::isfinite(unit.x) && std::isfinite(unit.y) && std::isfinite(unit.z);
}

void FillHit(RaycastHit* hit, const Collider* c, const btVector3& point, const btVector3& normal, float distance) {
    if (!hit) return;
    auto* collider = const_cast<Collider*>(c);
    Rigidbody* body = collider->attachedRigidbody();
    hit->point = ToGlm(point);
    hit->normal = Normalize(ToGlm(normal));
    hit->distance = distance;
    hit->collider = collider;
    hit->rigidbody = body;
    hit->transform = body ? body->transform() : collider->transform();
}
}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
                           uint32_t layerMask, QueryTriggerInteraction triggers) {
    Flush();
    Vector3 unit;
    float length = 0;
    if (!dynamicsWorld_ || !QueryLength(direction, maxDistance, unit, length)) return false;
    btVector3 from = ToBt(origin), to = ToBt(origin + unit * length);
    RayCallback cb(from, to, QueryFilter{layerMask, HitsTriggers(*this, triggers)});
    cb.m_flags = queriesHitBackfaces ? 0u : static_cast<unsigned>(btTriangleRaycastCallback::kF_FilterBackfaces);
    dynamicsWorld_->rayTest(from, to, cb);
    if (!cb.hasHit() || !cb.collider) return false;
    FillHit(hit, cb.collider, cb.m_hitPointWorld, cb.m_hitNormalWorld, cb.m_closestHitFraction * length);
    return true;
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit* hit,
                              float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
    Flush();
    Vector3 unit;
    float length = 0;
    if (!dynamicsWorld_ || !QueryLength(direction, maxDistance, unit, length) || !(radius > 0)) return false;
    btSphereShape sphere(radius);
    btVector3 from = ToBt(origin), to = ToBt(origin + unit * length);
    SweepCallback cb(from, to, QueryFilter{layerMask, HitsTriggers(*this, triggers)});
    btTransform a = MakeTransform(origin, Quat::Identity()),
                b = MakeTransform(origin + unit * length, Quat::Identity());
    dynamicsWorld_->convexSweepTest(&sphere, a, b, cb);
    if (!cb.hasHit() || !cb.collider) return false;
    FillHit(hit, cb.collider, cb.m_hitPointWorld, cb.m_hitNormalWorld, cb.m_closestHitFraction * length);
    return true;
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out, uint32_t layerMask,
                                QueryTriggerInteraction triggers) {
    Flush();
    if (!dynamicsWorld_ || !(radius > 0)) return 0;
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(MakeTransform(center, Quat::Identity()));
    OverlapCallback cb(QueryFilter{layerMask, HitsTriggers(*this, triggers)}, out);
    cb.first = out.size();
    cb.self = &probe;
    dynamicsWorld_->contactTest(&probe, cb);
    return static_cast<int>(out.size() - cb.first);
}

}  // namespace engine
