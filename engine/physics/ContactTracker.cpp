// ContactTracker: manifold points to collider pairs, the per-step diff, and callback delivery.
//
// Sections: keys and tests · collecting a step · delivering · ending contacts at once

#include "ContactTracker.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>
#include <exception>

#include "Collider.h"
#include "PhysicsWorld.h"
#include "Rigidbody.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"

namespace engine {

using physics_detail::RecordOf;

namespace {


// The object and all its parents active: a child reached before its parent's turn in a
// deactivation still reads active itself.
bool TrulyActive(const GameObject& go) {
    for (const Transform* t = go.transform(); t; t = t->parent())
        if (!t->gameObject()->activeInHierarchy()) return false;
    return true;
}

}  // namespace

// --- keys and tests ---------------------------------------------------------------------------

void ContactTracker::Reserve(int pairs) {
    const auto n = static_cast<size_t>(std::max(pairs, 0));
    touches_.reserve(2 * n);
    pairs_.reserve(n);
    nextPairs_.reserve(n);
    events_.reserve(n);
    // Objects switched off while touching (a recycled rock, a collected coin) end their contacts
    // through these two; a first such switch-off during play then allocates nothing.
    deferred_.reserve(64);
    endedSpare_.reserve(64);
}

ContactTracker::Key ContactTracker::KeyOf(const Collider& a, const Collider& b) {
    const uint64_t ka = a.contactOrder_, kb = b.contactOrder_;
    return ka < kb ? Key{ka, kb} : Key{kb, ka};
}

bool ContactTracker::StillNear(const Collider& a, const Collider& b) {
    Vector3 minA, maxA, minB, maxB;
    if (!a.WorldBounds(minA, maxA) || !b.WorldBounds(minB, maxB)) return false;
    const Vector3 m(kNearMargin);
    minA -= m;
    maxA += m;
    return minA.x <= maxB.x && minB.x <= maxA.x && minA.y <= maxB.y && minB.y <= maxA.y && minA.z <= maxB.z &&
           minB.z <= maxA.z;
}

bool ContactTracker::AnyBodyAwake(const Collider& a, const Collider& b) {
    for (const Collider* c : {&a, &b}) {
        const Rigidbody* body = c->body_;
        if (body && body->body_ && body->inWorld_ && (body->isKinematic_ || body->body_->isActive())) return true;
    }
    return false;
}

void ContactTracker::MarkUnsettled(const btCollisionObject& object) const {
    if (physics_detail::PhysicsObject* r = RecordOf(&object)) r->unsettledStep = step_;
}

bool ContactTracker::Settled(const btCollisionObject* object) const {
    const physics_detail::PhysicsObject* r = RecordOf(object);
    return r && !object->isActive() && r->kind != physics_detail::ObjectKind::Kinematic && r->unsettledStep != step_;
}

bool ContactTracker::Settled(const Collider& c) const {
    // The Bullet object whose manifolds carry the collider's points: its own, or its body's.
    if (c.object_) return c.inWorld_ && Settled(c.object_.get());
    const Rigidbody* body = c.body_;
    return c.inWorld_ && body && body->body_ && body->inWorld_ && Settled(body->body_.get());
}

void ContactTracker::Clear() {
    for (Pair& p : pairs_) {
        if (Collider* a = p.a.get()) --a->touchCount_;
        if (Collider* b = p.b.get()) --b->touchCount_;
    }
    pairs_.clear();
    events_.clear();
}

// --- collecting a step ------------------------------------------------------------------------

void ContactTracker::GatherTouches(btDispatcher& dispatcher) {
    touches_.clear();
    uint32_t sequence = 0;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        if (Settled(m->getBody0()) && Settled(m->getBody1())) continue;  // its pairs stand as they were
        const physics_detail::PhysicsObject* r0 = RecordOf(m->getBody0());
        const physics_detail::PhysicsObject* r1 = RecordOf(m->getBody1());
        if (!r0 || !r1) continue;
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            if (p.getDistance() > kTouchDistance) continue;
            Collider* c0 = r0->ColliderAt(p.m_index0);
            Collider* c1 = r1->ColliderAt(p.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            Point point;
            const btVector3 mid = (p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f;
            point.point = {mid.x(), mid.y(), mid.z()};
            point.normal = {p.m_normalWorldOnB.x(), p.m_normalWorldOnB.y(), p.m_normalWorldOnB.z()};  // from 1 to 0
            point.separation = p.getDistance();
            point.impulse = p.getAppliedImpulse();
            Touch t{KeyOf(*c0, *c1), sequence++, c0, c1, point};
            if (c0->contactOrder_ > c1->contactOrder_) {
                std::swap(t.a, t.b);
                t.point.normal = -t.point.normal;
            }
            touches_.push_back(t);
        }
    }
    std::sort(touches_.begin(), touches_.end(),
              [](const Touch& x, const Touch& y) { return x.key != y.key ? x.key < y.key : x.sequence < y.sequence; });
}

void ContactTracker::MergeTouches(const Touch* first, const Touch* last, Pair& pair) const {
    pair.pointCount = 0;
    pair.missingSteps = 0;
    for (const Touch* t = first; t != last && pair.pointCount < Collision::kMaxContacts; ++t)
        pair.points[pair.pointCount++] = t->point;
}

void ContactTracker::Collect(btDispatcher& dispatcher) {
    GatherTouches(dispatcher);
    nextPairs_.clear();
    events_.clear();
    size_t i = 0, j = 0;
    while (i < pairs_.size() || j < touches_.size()) {
        const bool lost = j == touches_.size() || (i < pairs_.size() && pairs_[i].key < touches_[j].key);
        if (lost) {
            Pair& p = pairs_[i++];
            Collider* a = p.a.get();
            Collider* b = p.b.get();
            if (!a || !b) continue;
            if (p.missingSteps == 0 && Settled(*a) && Settled(*b)) {
                nextPairs_.push_back(p);  // its manifold was not read: it touches as it did
                continue;
            }
            if (++p.missingSteps >= kDebounceSteps || !StillNear(*a, *b)) {
                --a->touchCount_;
                --b->touchCount_;
                events_.push_back({EventKind::Exit, p});
                continue;
            }
            nextPairs_.push_back(p);
            if (AnyBodyAwake(*a, *b)) events_.push_back({EventKind::Stay, p});
            continue;
        }
        size_t k = j;
        while (k < touches_.size() && touches_[k].key == touches_[j].key) ++k;
        Collider* a = touches_[j].a;
        Collider* b = touches_[j].b;
        const bool trigger = a->isTrigger_ || b->isTrigger_;
        const bool known = i < pairs_.size() && pairs_[i].key == touches_[j].key;
        if (known && pairs_[i].trigger == trigger) {
            Pair& p = pairs_[i++];
            MergeTouches(&touches_[j], &touches_[0] + k, p);
            nextPairs_.push_back(p);
            if (AnyBodyAwake(*a, *b)) events_.push_back({EventKind::Stay, p});
        } else {
            if (known) {  // a collider turned into a trigger or back: the old kind of contact ends
                events_.push_back({EventKind::Exit, pairs_[i++]});
                --a->touchCount_;
                --b->touchCount_;
            }
            Pair p;
            p.key = touches_[j].key;
            p.a = a;
            p.b = b;
            p.bodyA = a->body_;
            p.bodyB = b->body_;
            p.serialA = a->serial_;
            p.serialB = b->serial_;
            p.trigger = trigger;
            MergeTouches(&touches_[j], &touches_[0] + k, p);
            ++a->touchCount_;
            ++b->touchCount_;
            nextPairs_.push_back(p);
            events_.push_back({EventKind::Enter, p});
        }
        j = k;
    }
    std::swap(pairs_, nextPairs_);
    ++step_;
}

// --- delivering -------------------------------------------------------------------------------

void ContactTracker::Dispatch() {
    dispatching_ = true;
    for (size_t e = 0; e < events_.size(); ++e) {
        DeliverEvent(events_[e]);
        DeliverDeferredEndings();
    }
    events_.clear();
    dispatching_ = false;
}

void ContactTracker::DeliverDeferredEndings() {
    for (size_t i = 0; i < deferred_.size(); ++i) {
        const Ending ending = deferred_[i];  // the list may grow inside
        if (Collider* dying = ending.dying.get()) DeliverEnding(ending.pair, *dying);
    }
    deferred_.clear();
}

void ContactTracker::DeliverEnding(const Pair& pair, Collider& dying) {
    Collider* a = pair.a.get();
    Collider* b = pair.b.get();
    if (!a || !b) return;
    const bool dyingIsA = a == &dying;
    const Ref<Collider> dyingRef(&dying);
    Collider& other = dyingIsA ? *b : *a;
    DeliverSide(EventKind::Exit, pair.trigger, other, dying, pair, !dyingIsA);
    if (Collider* d = dyingRef.get(); d && pair.a.get() && pair.b.get())
        DeliverSide(EventKind::Exit, pair.trigger, *d, dyingIsA ? *pair.b.get() : *pair.a.get(), pair, dyingIsA);
}

void ContactTracker::DeliverEvent(const Event& event) {
    const Pair& pair = event.pair;
    Collider* a = pair.a.get();
    Collider* b = pair.b.get();
    // A collider disabled since the step already had its contacts ended (and Exit delivered).
    if (!a || !b || !a->registered_ || !b->registered_ || a->serial_ != pair.serialA || b->serial_ != pair.serialB)
        return;
    // The event reaches both sides even if a handler on the first side disables a collider; the
    // Exit that follows from that waits until the event is complete.
    DeliverSide(event.kind, pair.trigger, *a, *b, pair, true);
    a = pair.a.get();
    b = pair.b.get();
    if (!a || !b) return;
    DeliverSide(event.kind, pair.trigger, *b, *a, pair, false);
}

void ContactTracker::FillCollision(Collision& c, EventKind kind, Collider& self, Collider& other, const Pair& pair,
                                   bool selfIsA) {
    Rigidbody* otherBody = other.body_;
    if (!otherBody && kind == EventKind::Exit) otherBody = selfIsA ? pair.bodyB.get() : pair.bodyA.get();
    GameObject* owner = otherBody ? otherBody->gameObject() : other.gameObject();
    c.collider = &other;
    c.rigidbody = otherBody;
    c.gameObject = owner;
    c.transform = owner->transform();
    if (kind == EventKind::Exit) return;
    const Vector3 selfVelocity = self.body_ ? self.body_->stepStartVelocity_ : Vector3(0.0f);
    const Vector3 otherVelocity = otherBody ? otherBody->stepStartVelocity_ : Vector3(0.0f);
    c.relativeVelocity = selfVelocity - otherVelocity;
    const float sign = selfIsA ? 1.0f : -1.0f;
    c.contactCount = pair.pointCount;
    for (int i = 0; i < pair.pointCount; ++i) {
        const Point& p = pair.points[static_cast<size_t>(i)];
        ContactPoint& cp = c.contactBuffer[static_cast<size_t>(i)];
        cp.point = p.point;
        cp.normal = p.normal * sign;
        cp.separation = p.separation;
        cp.thisCollider = &self;
        cp.otherCollider = &other;
        c.impulse += cp.normal * p.impulse;
    }
}

void ContactTracker::DeliverSide(EventKind kind, bool trigger, Collider& self, Collider& other, const Pair& pair,
                                 bool selfIsA) {
    // The collider's own object hears it, and so does its rigid body's object when that is another one.
    Ref<GameObject> targets[2] = {self.gameObject(), nullptr};
    if (self.body_ && self.body_->gameObject() != self.gameObject()) targets[1] = self.body_->gameObject();
    const Ref<Collider> otherRef(&other);
    Collision collision;
    bool built = false;
    for (const Ref<GameObject>& target : targets) {
        GameObject* go = target.get();
        if (!go || !TrulyActive(*go)) continue;
        const size_t count = go->components().size();
        for (size_t k = 0; k < count; ++k) {
            go = target.get();  // a callback may have torn the scene down
            if (!go || k >= go->components().size()) break;
            Component* receiver = go->components()[k].get();
            if (!receiver->IsLive()) continue;
            Collider* o = otherRef.get();
            if (!o) return;
            if (trigger) {
                switch (kind) {
                    case EventKind::Enter:
                        CallGuarded("OnTriggerEnter", [&] { receiver->OnTriggerEnter(*o); });
                        break;
                    case EventKind::Stay:
                        CallGuarded("OnTriggerStay", [&] { receiver->OnTriggerStay(*o); });
                        break;
                    case EventKind::Exit:
                        CallGuarded("OnTriggerExit", [&] { receiver->OnTriggerExit(*o); });
                        break;
                }
                continue;
            }
            if (!built) {
                FillCollision(collision, kind, self, *o, pair, selfIsA);
                built = true;
            }
            switch (kind) {
                case EventKind::Enter:
                    CallGuarded("OnCollisionEnter", [&] { receiver->OnCollisionEnter(collision); });
                    break;
                case EventKind::Stay:
                    CallGuarded("OnCollisionStay", [&] { receiver->OnCollisionStay(collision); });
                    break;
                case EventKind::Exit:
                    CallGuarded("OnCollisionExit", [&] { receiver->OnCollisionExit(collision); });
                    break;
            }
        }
    }
}

// --- ending contacts at once --------------------------------------------------------------------

void ContactTracker::EndContactsOf(Collider& collider, bool deliver) {
    if (collider.touchCount_ <= 0) return;
    const uint64_t id = collider.contactOrder_;
    // Pooled objects leave while touching all the time: borrow the spare list (a nested call from
    // a callback below finds it taken and makes its own).
    std::vector<Pair> ended;
    ended.swap(endedSpare_);
    ended.clear();
    std::erase_if(pairs_, [&](const Pair& p) {
        if (p.key.a != id && p.key.b != id) return false;
        ended.push_back(p);
        return true;
    });
    for (const Pair& p : ended) {
        Collider* a = p.a.get();
        Collider* b = p.b.get();
        if (a) --a->touchCount_;
        if (b) --b->touchCount_;
        for (Collider* c : {a, b})
            if (c && c->body_ && c->body_->body_ && c->body_->inWorld_ && !c->body_->isKinematic_)
                c->body_->body_->activate(true);
    }
    if (deliver) {
        const Ref<Collider> dying(&collider);
        for (const Pair& p : ended) {
            if (dispatching_) {
                deferred_.push_back({p, dying});
            } else if (Collider* d = dying.get()) {
                DeliverEnding(p, *d);
            }
        }
    }
    if (ended.capacity() > endedSpare_.capacity()) {
        ended.clear();
        endedSpare_.swap(ended);
    }
}

void ContactTracker::WakeTouching(const Collider& collider) const {
    if (collider.touchCount_ <= 0) return;
    const uint64_t id = collider.contactOrder_;
    for (const Pair& p : pairs_) {
        if (p.key.a != id && p.key.b != id) continue;
        const Collider* other = p.key.a == id ? p.b.get() : p.a.get();
        if (!other || !other->body_ || !other->body_->body_ || other->body_->isKinematic_) continue;
        other->body_->body_->activate(true);
    }
}

}  // namespace engine
