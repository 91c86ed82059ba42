#pragma once
// Turns Bullet's contact manifolds into exactly-once Enter, Stay and Exit callbacks per collider pair.
//
// After each step the touching points are gathered per collider pair (compound children keep
// their identity) and compared with the previous step's pairs. A pair that stops touching is
// kept for a few steps while the two shapes' bounds still meet (manifolds can drop a point for
// a step or three while a box tumbles), and ends at once when they part. Disabling or destroying
// a collider ends its pairs straight away.
//
// Bullet does not refresh the manifold of two objects that both sleep, so such a pair touches exactly
// as it did at the last step: its manifold is not read again and the pair stands as it was, with no
// Stay (nobody moves) and no Exit. The world marks the objects whose contacts may have changed since
// (awake before the step, just added, a manifold dropped); only unmarked sleeping objects are settled.

#include <array>
#include <cstdint>
#include <vector>

#include "Collision.h"
#include "engine/core/Object.h"

class btCollisionObject;
class btDispatcher;

namespace engine {

class Collider;
class Component;
class GameObject;

class ContactTracker {
public:
    /// Steps a lost contact is kept while the bounds still meet.
    static constexpr int kDebounceSteps = 3;
    /// Points further apart than this (m) do not count as touching.
    static constexpr float kTouchDistance = 0.01f;
    /// Bounds grown by this (m) before the "still near" test.
    static constexpr float kNearMargin = 0.01f;

    ContactTracker() = default;
    /// Makes room for `pairs` touching collider pairs, so steps up to that many allocate nothing.
    void Reserve(int pairs);

    /// Reads the manifolds after a step and queues the step's events.
    void Collect(btDispatcher& dispatcher);
    /// Delivers the queued events to the live components of the objects involved.
    void Dispatch();
    /// Ends every pair of `collider` at once (it is being disabled): Exit to the other side's
    /// receivers unless `deliver` is false (scene teardown); wakes the bodies it touched.
    void EndContactsOf(Collider& collider, bool deliver);
    /// Wakes the rigid bodies of colliders touching `collider`.
    void WakeTouching(const Collider& collider) const;
    int pairCount() const { return static_cast<int>(pairs_.size()); }
    /// Forgets every pair without callbacks.
    void Clear();
    /// The object's contacts may change before the next Collect: it is awake before the step, has just
    /// joined the world, or one of its manifolds is being dropped. Writes the object's own record only.
    void MarkUnsettled(const btCollisionObject& object) const;

private:
    struct Key {
        uint64_t a = 0, b = 0;
        auto operator<=>(const Key&) const = default;
    };
    struct Point {
        Vector3 point;
        Vector3 normal;  // from b towards a
        float separation;
        float impulse;
    };
    struct Touch {
        Key key;
        uint32_t sequence;
        Collider* a;
        Collider* b;
        Point point;
    };
    struct Pair {
        Key key;
        Ref<Collider> a, b;
        // The rigid bodies the colliders belonged to when the contact began: an Exit caused by
        // switching the body's object off still names that object, though the collider has let go.
        Ref<Rigidbody> bodyA, bodyB;
        uint32_t serialA = 0, serialB = 0;
        bool trigger = false;
        uint8_t missingSteps = 0;
        uint8_t pointCount = 0;
        std::array<Point, Collision::kMaxContacts> points{};
    };
    enum class EventKind : uint8_t { Enter, Stay, Exit };
    struct Event {
        EventKind kind;
        Pair pair;
    };
    /// A pair ended by a disable while callbacks were running; its Exit follows the current event.
    struct Ending {
        Pair pair;
        Ref<Collider> dying;
    };

    static Key KeyOf(const Collider& a, const Collider& b);
    static bool StillNear(const Collider& a, const Collider& b);
    static bool AnyBodyAwake(const Collider& a, const Collider& b);
    /// Asleep and unmarked since the last Collect: Bullet left its manifolds as they were.
    bool Settled(const btCollisionObject* object) const;
    bool Settled(const Collider& collider) const;
    void GatherTouches(btDispatcher& dispatcher);
    void MergeTouches(const Touch* first, const Touch* last, Pair& pair) const;
    void DeliverEvent(const Event& event);
    void DeliverEnding(const Pair& pair, Collider& dying);
    void DeliverDeferredEndings();
    /// Calls the hook on every live component of the objects receiving for `self`.
    void DeliverSide(EventKind kind, bool trigger, Collider& self, Collider& other, const Pair& pair, bool selfIsA);
    static void FillCollision(Collision& c, EventKind kind, Collider& self, Collider& other, const Pair& pair,
                              bool selfIsA);

    std::vector<Touch> touches_;
    std::vector<Pair> pairs_;
    std::vector<Pair> nextPairs_;
    std::vector<Event> events_;
    std::vector<Ending> deferred_;
    std::vector<Pair> endedSpare_;
    bool dispatching_ = false;
    /// Counts Collect calls; MarkUnsettled stamps the coming one.
    uint64_t step_ = 1;
};

}  // namespace engine
