// Contact and trigger callbacks: exactly-once Enter and Exit, Stay in between, who receives them,
// what they carry, and the ways a contact ends (parting, teleport, deactivation, disable, destroy).

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using Events = std::vector<std::string>;

class ContactTest : public PhysicsTest {
protected:
    // Two boxes stacked on the ground, left until both sleep. Bullet stops refreshing the contacts
    // of objects that all sleep; their pairs must still read as touching, with no Exit on the way.
    struct SleepingStack {
        Rigidbody* bottom;
        Rigidbody* top;
        ContactLog* groundLog;
        ContactLog* bottomLog;
        ContactLog* topLog;
    };
    SleepingStack StackAndSleep() {
        SleepingStack s{};
        s.groundLog = Ground()->AddComponent<ContactLog>();
        s.bottom = DynamicBox("Bottom", {0, 0.5f, 0});
        s.bottomLog = s.bottom->gameObject()->AddComponent<ContactLog>();
        s.top = DynamicBox("Top", {0, 1.6f, 0});  // lands after the bottom one touched the ground
        s.topLog = s.top->gameObject()->AddComponent<ContactLog>();
        Steps(300);
        return s;
    }
};

TEST_F(ContactTest, BodyLandingRestingAndLeavingEntersOnceStaysAndExitsOnce) {
    GameObject* ground = Ground();
    auto* groundLog = ground->AddComponent<ContactLog>();
    Rigidbody* box = DynamicBox("Box", {0, 1.5f, 0});
    auto* boxLog = box->gameObject()->AddComponent<ContactLog>();

    Steps(150);  // falls 1 m, lands, settles (and may fall asleep)
    EXPECT_NEAR(box->position().y, 0.5f, 0.02f);
    EXPECT_EQ(boxLog->Edges(), Events{"CollisionEnter:Ground"});
    EXPECT_EQ(groundLog->Edges(), Events{"CollisionEnter:Box"});
    EXPECT_GT(boxLog->Count("CollisionStay"), 5);
    // Enter comes first, Stays follow it.
    EXPECT_EQ(boxLog->events.front(), "CollisionEnter:Ground");

    // What each side is told about the other.
    const Collision& seenByBox = boxLog->lastCollisionEnter;
    EXPECT_EQ(seenByBox.collider.get(), ground->GetComponent<BoxCollider>());
    EXPECT_EQ(seenByBox.rigidbody.get(), nullptr);
    EXPECT_EQ(seenByBox.gameObject.get(), ground);
    EXPECT_EQ(seenByBox.transform.get(), ground->transform());
    ASSERT_GT(seenByBox.contactCount, 0);
    EXPECT_NEAR(seenByBox.GetContact(0).normal.y, 1.0f, 1e-3f);  // from the ground towards the box
    EXPECT_NEAR(seenByBox.GetContact(0).point.y, 0.0f, 0.05f);
    EXPECT_LT(seenByBox.relativeVelocity.y, -3.0f);  // the box's approach speed
    const Collision& seenByGround = groundLog->lastCollisionEnter;
    EXPECT_EQ(seenByGround.rigidbody.get(), box);
    EXPECT_EQ(seenByGround.gameObject.get(), box->gameObject());
    EXPECT_NEAR(seenByGround.GetContact(0).normal.y, -1.0f, 1e-3f);
    EXPECT_GT(seenByGround.relativeVelocity.y, 3.0f);

    box->SetVelocity({0, 6, 0});  // jumps off
    Steps(60);
    EXPECT_EQ(boxLog->Edges(), (Events{"CollisionEnter:Ground", "CollisionExit:Ground"}));
    EXPECT_EQ(groundLog->Edges(), (Events{"CollisionEnter:Box", "CollisionExit:Box"}));
}

TEST_F(ContactTest, ContactsOfOneStepAreReportedInTheOrderTheCollidersWereMade) {
    // Handles are slots handed out again as objects go, so the slot an object gets depends on what
    // the process freed before. Freed in rising order, the slots come back falling: the boxes made
    // after them sit in the opposite order of their making.
    for (const bool slotsFreedBefore : {false, true}) {
        FreshEngine();
        if (slotsFreedBefore) {
            for (int i = 0; i < 400; ++i) Object::Destroy(GameObject::Create("Filler"));
            Steps(1);
        }
        auto* groundLog = Ground()->AddComponent<ContactLog>();
        for (const char* name : {"A", "B", "C"}) DynamicBox(name, {(name[0] - 'B') * 4.0f, 1.5f, 0});
        Steps(100);  // all three land in the same step
        EXPECT_EQ(groundLog->Edges(), (Events{"CollisionEnter:A", "CollisionEnter:B", "CollisionEnter:C"}))
            << (slotsFreedBefore ? "after 400 objects were freed" : "in a fresh engine");
    }
}

TEST_F(ContactTest, SleepingBodyKeepsItsContactWithoutStayCalls) {
    Ground();
    Rigidbody* box = DynamicBox("Box", {0, 0.6f, 0});
    auto* log = box->gameObject()->AddComponent<ContactLog>();
    Steps(300);  // 6 s: long asleep
    ASSERT_TRUE(box->IsSleeping());
    const size_t before = log->events.size();
    Steps(50);
    EXPECT_EQ(log->events.size(), before);
    EXPECT_EQ(log->Edges(), Events{"CollisionEnter:Ground"});
}

TEST_F(ContactTest, PairThatFallsAsleepTouchingStaysTouchingThroughSleepAndWaking) {
    SleepingStack s = StackAndSleep();
    ASSERT_TRUE(s.bottom->IsSleeping());
    ASSERT_TRUE(s.top->IsSleeping());
    EXPECT_EQ(s.bottomLog->Edges(), (Events{"CollisionEnter:Ground", "CollisionEnter:Top"}));
    EXPECT_EQ(s.topLog->Edges(), Events{"CollisionEnter:Bottom"});
    EXPECT_EQ(world().contactPairCount(), 2);

    // Asleep: nothing to report, and the pairs stay.
    const size_t bottomEvents = s.bottomLog->events.size();
    Steps(100);
    EXPECT_EQ(s.bottomLog->events.size(), bottomEvents);
    EXPECT_EQ(world().contactPairCount(), 2);

    // Woken where they lie: Stay again, still no Exit or second Enter.
    s.top->WakeUp();
    Steps(5);
    EXPECT_GT(s.topLog->Count("CollisionStay:Bottom"), 0);
    EXPECT_EQ(s.topLog->Edges(), Events{"CollisionEnter:Bottom"});
    EXPECT_EQ(s.bottomLog->Edges(), (Events{"CollisionEnter:Ground", "CollisionEnter:Top"}));

    // The top box jumps off sideways and lands beside: one Exit, once.
    s.top->SetVelocity({3, 4, 0});
    Steps(100);
    EXPECT_EQ(s.bottomLog->Edges(), (Events{"CollisionEnter:Ground", "CollisionEnter:Top", "CollisionExit:Top"}));
    EXPECT_EQ(s.topLog->Edges(), (Events{"CollisionEnter:Bottom", "CollisionExit:Bottom", "CollisionEnter:Ground"}));
    EXPECT_EQ(s.groundLog->Edges(), (Events{"CollisionEnter:Bottom", "CollisionEnter:Top"}));
}

TEST_F(ContactTest, BodyLandingOnASleepingPairEntersAndThePairKeepsItsContact) {
    SleepingStack s = StackAndSleep();
    ASSERT_TRUE(s.top->IsSleeping());
    Rigidbody* arrival = DynamicBox("Arrival", {0, 3.5f, 0});
    auto* arrivalLog = arrival->gameObject()->AddComponent<ContactLog>();
    Steps(100);
    EXPECT_NEAR(arrival->position().y, 2.5f, 0.03f);
    EXPECT_EQ(arrivalLog->Edges(), Events{"CollisionEnter:Top"});
    EXPECT_EQ(s.topLog->Edges(), (Events{"CollisionEnter:Bottom", "CollisionEnter:Arrival"}));
    EXPECT_EQ(s.bottomLog->Edges(), (Events{"CollisionEnter:Ground", "CollisionEnter:Top"}));
    EXPECT_EQ(s.groundLog->Edges(), Events{"CollisionEnter:Bottom"});
    EXPECT_GT(s.bottomLog->Count("CollisionStay:Top"), 0);  // the landing woke the pair below
}

TEST_F(ContactTest, BodyPutBackToSleepAfterATeleportStillLeavesItsContacts) {
    // Neither side is awake when Bullet drops their manifold: the tracker must notice all the same.
    SleepingStack s = StackAndSleep();
    s.top->SetPosition({50, 10, 0});
    s.top->Sleep();
    Steps(10);
    ASSERT_TRUE(s.top->IsSleeping());
    EXPECT_NEAR(s.top->position().y, 10.0f, 1e-4f);  // a sleeping body hangs where it was put
    EXPECT_EQ(s.bottomLog->Edges(), (Events{"CollisionEnter:Ground", "CollisionEnter:Top", "CollisionExit:Top"}));
    EXPECT_EQ(s.topLog->Edges(), (Events{"CollisionEnter:Bottom", "CollisionExit:Bottom"}));
    EXPECT_EQ(world().contactPairCount(), 1);
}

// A character-like rig: controller and body on the root, its collider on a direct child.
struct Rig {
    Rigidbody* body;
    Collider* collider;
    ContactLog* rootLog;
    ContactLog* childLog;
};

Rig MakeRig(const Vector3& position) {
    GameObject* root = GameObject::Create("Rig");
    root->transform()->SetPosition(position);
    Rig rig{};
    rig.body = root->AddComponent<Rigidbody>();
    rig.body->SetUseGravity(false);
    rig.body->SetConstraints(RigidbodyConstraints::FreezeRotation);
    rig.rootLog = root->AddComponent<ContactLog>();
    GameObject* child = GameObject::Create("BodyCollider", root->transform());
    child->transform()->SetLocalPosition({0, 1, 0});
    auto* capsule = child->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.4f);
    capsule->SetHeight(2.0f);
    rig.collider = capsule;
    rig.childLog = child->AddComponent<ContactLog>();
    return rig;
}

GameObject* TriggerZone(const std::string& name, const Vector3& position) {
    GameObject* zone = GameObject::Create(name);
    zone->transform()->SetPosition(position);
    auto* box = zone->AddComponent<BoxCollider>();
    box->SetSize({2, 3, 2});
    box->SetIsTrigger(true);
    return zone;
}

TEST_F(ContactTest, ChildColliderOfRigEntersAndLeavesTriggerAndTheRootHearsIt) {
    GameObject* zone = TriggerZone("Zone", {5, 1.5f, 0});
    auto* zoneLog = zone->AddComponent<ContactLog>();
    Rig rig = MakeRig({0, 0, 0});

    rig.body->SetVelocity({5, 0, 0});  // through the zone: x from 0 to 10 in 2 s
    Steps(100);

    EXPECT_EQ(zoneLog->Edges(), (Events{"TriggerEnter:BodyCollider", "TriggerExit:BodyCollider"}));
    ASSERT_TRUE(zoneLog->lastTriggerOther);
    EXPECT_EQ(zoneLog->lastTriggerOther.get(), rig.collider);  // the child that touched
    EXPECT_EQ(zoneLog->lastTriggerOther->transform()->parent(), rig.body->transform());
    EXPECT_EQ(zoneLog->lastTriggerOther->attachedRigidbody(), rig.body);
    EXPECT_GT(zoneLog->Count("TriggerStay"), 3);
    EXPECT_EQ(rig.rootLog->Edges(), (Events{"TriggerEnter:Zone", "TriggerExit:Zone"}));
    EXPECT_EQ(rig.childLog->Edges(), (Events{"TriggerEnter:Zone", "TriggerExit:Zone"}));
    EXPECT_EQ(rig.rootLog->Count("CollisionEnter"), 0);  // triggers push nothing and send no collisions
    EXPECT_NEAR(rig.body->velocity().x, 5.0f, 1e-4f);
}

TEST_F(ContactTest, TeleportOutOfTriggerExitsOnTheNextStep) {
    GameObject* zone = TriggerZone("Zone", {0, 1.5f, 0});
    auto* zoneLog = zone->AddComponent<ContactLog>();
    Rig rig = MakeRig({0, 0, 0});
    Steps(3);
    ASSERT_EQ(zoneLog->Edges(), Events{"TriggerEnter:BodyCollider"});

    rig.body->SetPosition({50, 0, 0});
    Steps(1);
    EXPECT_EQ(zoneLog->Edges(), (Events{"TriggerEnter:BodyCollider", "TriggerExit:BodyCollider"}));

    // And through the transform, like a spawn point move.
    rig.body->transform()->SetPosition({0, 0, 0});
    Steps(2);
    EXPECT_EQ(zoneLog->Count("TriggerEnter"), 2);
    rig.body->transform()->SetPosition({-50, 0, 0});
    Steps(1);
    EXPECT_EQ(zoneLog->Count("TriggerExit"), 2);
}

TEST_F(ContactTest, StaticTriggerIgnoresStaticGeometry) {
    GameObject* zone = TriggerZone("Zone", {0, 0, 0});
    auto* log = zone->AddComponent<ContactLog>();
    StaticBox("Wall", {0, 0, 0}, {1, 1, 1});
    Steps(5);
    EXPECT_TRUE(log->events.empty());
}

TEST_F(ContactTest, EndingAContactOtherwiseThanByPartingGivesExitOnce) {
    // Each way of ending a resting contact: the ground hears one Exit, at once.
    struct Case {
        const char* what;
        void (*end)(Rigidbody& box);
    };
    const Case cases[] = {
        {"deactivate", [](Rigidbody& box) { box.gameObject()->SetActive(false); }},
        {"disable collider", [](Rigidbody& box) { box.GetComponent<BoxCollider>()->SetEnabled(false); }},
        {"destroy", [](Rigidbody& box) { Object::Destroy(box.gameObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshEngine();
        GameObject* ground = Ground();
        auto* groundLog = ground->AddComponent<ContactLog>();
        Rigidbody* box = DynamicBox("Box", {0, 0.55f, 0});
        Steps(20);
        ASSERT_EQ(groundLog->Edges(), Events{"CollisionEnter:Box"});
        c.end(*box);
        engine->Frame(0.0f);  // a destroy takes effect at the end of the frame
        EXPECT_EQ(groundLog->Edges(), (Events{"CollisionEnter:Box", "CollisionExit:Box"}));
        Steps(10);
        EXPECT_EQ(groundLog->Count("CollisionExit"), 1);
    }
}

TEST_F(ContactTest, ReactivatedObjectEntersAgain) {
    GameObject* ground = Ground();
    auto* groundLog = ground->AddComponent<ContactLog>();
    Rigidbody* box = DynamicBox("Box", {0, 0.55f, 0});
    Steps(10);
    box->gameObject()->SetActive(false);
    box->gameObject()->SetActive(true);
    Steps(10);
    EXPECT_EQ(groundLog->Edges(), (Events{"CollisionEnter:Box", "CollisionExit:Box", "CollisionEnter:Box"}));
}

TEST_F(ContactTest, DisabledChildColliderExitsToTheRigRootAndTheOtherSide) {
    GameObject* zone = TriggerZone("Zone", {0, 1.5f, 0});
    auto* zoneLog = zone->AddComponent<ContactLog>();
    Rig rig = MakeRig({0, 0, 0});
    Steps(3);
    rig.collider->SetEnabled(false);
    EXPECT_EQ(zoneLog->Edges(), (Events{"TriggerEnter:BodyCollider", "TriggerExit:BodyCollider"}));
    EXPECT_EQ(rig.rootLog->Edges(), (Events{"TriggerEnter:Zone", "TriggerExit:Zone"}));
    Steps(3);
    EXPECT_EQ(zoneLog->Count("TriggerExit"), 1);
    rig.collider->SetEnabled(true);
    Steps(2);
    EXPECT_EQ(zoneLog->Count("TriggerEnter"), 2);
}

TEST_F(ContactTest, SwitchingOffOrDestroyingARigEndsItsContactsInTheRigsName) {
    // The rig's body goes before its child collider; the Exit must still name the rig, as Enter did.
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroy" : "deactivate");
        FreshEngine();
        auto* groundLog = Ground()->AddComponent<ContactLog>();
        Rig rig = MakeRig({0, 0.05f, 0});
        rig.body->SetUseGravity(true);
        Steps(30);
        ASSERT_EQ(groundLog->Edges(), Events{"CollisionEnter:BodyCollider"});
        ASSERT_EQ(groundLog->lastCollisionEnter.gameObject, rig.body->gameObject());
        if (destroy)
            Object::Destroy(rig.body->gameObject());
        else
            rig.body->gameObject()->SetActive(false);
        engine->Frame(0.0f);
        EXPECT_EQ(groundLog->Count("CollisionExit"), 1);
        EXPECT_EQ(groundLog->exitOwner, "Rig");
    }
}

TEST_F(ContactTest, SceneTeardownSendsNoExit) {
    GameObject* ground = Ground();
    auto* groundLog = ground->AddComponent<ContactLog>();
    DynamicBox("Box", {0, 0.55f, 0});
    Steps(10);
    ASSERT_EQ(groundLog->Count("CollisionEnter"), 1);
    engine->activeScene().DestroyAll();  // what a scene load does first
    EXPECT_EQ(world().contactPairCount(), 0);
    EXPECT_EQ(world().colliderCount(), 0);
}

TEST_F(ContactTest, CompoundChildrenKeepTheirIdentityInCollisions) {
    GameObject* ground = Ground();
    auto* groundLog = ground->AddComponent<ContactLog>();
    GameObject* root = GameObject::Create("Cart");
    root->transform()->SetPosition({0, 1, 0});
    auto* body = root->AddComponent<Rigidbody>();
    auto* rootLog = root->AddComponent<ContactLog>();
    for (float x : {-1.0f, 1.0f}) {
        GameObject* wheel = GameObject::Create(x < 0 ? "Left" : "Right", root->transform());
        wheel->transform()->SetLocalPosition({x, 0, 0});
        wheel->AddComponent<SphereCollider>()->SetRadius(0.5f);
    }
    Steps(100);
    EXPECT_NEAR(body->position().y, 0.5f, 0.03f);
    EXPECT_EQ(groundLog->Count("CollisionEnter"), 2);
    EXPECT_EQ(groundLog->Count("CollisionEnter:Left") + groundLog->Count("CollisionEnter:Right"), 2);
    EXPECT_EQ(groundLog->Count("CollisionEnter:Left"), 1);
    EXPECT_EQ(groundLog->lastCollisionEnter.gameObject.get(), root);  // the body's object, not the wheel
    EXPECT_EQ(rootLog->Count("CollisionEnter:Ground"), 2);            // once per wheel
}

TEST_F(ContactTest, IgnoredLayerPairPassesThroughWithoutCallbacks) {
    Physics::IgnoreLayerCollision(8, 9);
    GameObject* ground = Ground();
    ground->SetLayer(9);
    auto* groundLog = ground->AddComponent<ContactLog>();
    Rigidbody* ghost = DynamicBox("Ghost", {0, 1, 0});
    ghost->gameObject()->SetLayer(8);
    Rigidbody* solid = DynamicBox("Solid", {3, 1, 0});
    Steps(60);
    EXPECT_LT(ghost->position().y, -1.0f);
    EXPECT_NEAR(solid->position().y, 0.5f, 0.02f);
    EXPECT_EQ(groundLog->Edges(), Events{"CollisionEnter:Solid"});
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));

    // Switching it back at run time applies to existing objects.
    Physics::IgnoreLayerCollision(8, 9, false);
    ghost->SetPosition({0, 1, 0});
    ghost->SetVelocity(Vector3(0.0f));
    Steps(60);
    EXPECT_NEAR(ghost->position().y, 0.5f, 0.02f);
}

TEST_F(ContactTest, LayerChangeAtRunTimeTakesEffect) {
    Physics::IgnoreLayerCollision(8, 0);
    Ground();
    Rigidbody* box = DynamicBox("Box", {0, 1, 0});
    Steps(30);
    ASSERT_NEAR(box->position().y, 0.5f, 0.02f);
    box->gameObject()->SetLayer(8);
    Steps(30);
    EXPECT_LT(box->position().y, 0.0f);
}

TEST_F(ContactTest, CallbackThatDisablesAColliderIsSafe) {
    // A hazard that switches its own collider off when hit: the rest of the step's events still arrive.
    struct Vanisher : Behaviour {
        void OnCollisionEnter(const Collision&) override { GetComponent<BoxCollider>()->SetEnabled(false); }
    };
    GameObject* tile = StaticBox("Tile", {0, -0.5f, 0}, {4, 1, 4});
    tile->AddComponent<Vanisher>();
    auto* tileLog = tile->AddComponent<ContactLog>();
    Rigidbody* box = DynamicBox("Box", {0, 0.6f, 0});
    auto* boxLog = box->gameObject()->AddComponent<ContactLog>();
    Steps(60);
    EXPECT_EQ(boxLog->Edges(), (Events{"CollisionEnter:Tile", "CollisionExit:Tile"}));
    // The Enter event completes on both sides before the Exit that the disable caused.
    EXPECT_EQ(tileLog->Edges(), (Events{"CollisionEnter:Box", "CollisionExit:Box"}));
    EXPECT_LT(box->position().y, -1.0f);  // the box falls through once the tile is gone
}

}  // namespace
}  // namespace physics_test
