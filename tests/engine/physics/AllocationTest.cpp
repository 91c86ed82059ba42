// Steady-state physics steps make no heap allocation: neither the engine's side (operator new,
// counted by bench/AllocationCounter) nor Bullet's (its allocator is routed through a counter).

#include <gtest/gtest.h>

#include "engine/platform/AllocationCounter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// Counts callbacks without allocating; drives its body like the game's movers do.
class Counter : public Behaviour {
public:
    int enters = 0, stays = 0, exits = 0;
    Vector3 velocity{0.0f};
    bool drive = false;
    void FixedUpdate() override {
        if (!drive) return;
        auto* rb = GetComponent<Rigidbody>();
        rb->SetVelocity(velocity);
        RaycastHit hit;
        Physics::Raycast(rb->position() + Vector3(0, 0.2f, 0), {0, -1, 0}, hit, 1.0f);
    }
    void OnCollisionEnter(const Collision&) override { ++enters; }
    void OnCollisionStay(const Collision&) override { ++stays; }
    void OnCollisionExit(const Collision&) override { ++exits; }
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerExit(Collider&) override { ++exits; }
};

uint64_t AllAllocations() { return engine::AllocationCounter::Count() + PhysicsWorld::BulletAllocationCount(); }

TEST(PhysicsAllocations, SteadyStateStepsAllocateNothing) {
    Debug::SetConsoleEnabled(false);
    Engine engine;
    engine.Add<PhysicsWorld>();
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
    auto* groundCounter = ground->AddComponent<Counter>();
    // Resting boxes that fall asleep, and driven boxes that never do.
    for (int i = 0; i < 100; ++i) {
        GameObject* go = GameObject::Create("Box");
        go->transform()->SetPosition({static_cast<float>(i % 10) * 1.5f, 0.5f, static_cast<float>(i / 10) * 1.5f});
        go->AddComponent<BoxCollider>();
        go->AddComponent<Rigidbody>();
    }
    std::vector<Counter*> drivers;
    for (int i = 0; i < 20; ++i) {
        GameObject* go = GameObject::Create("Runner");
        go->transform()->SetPosition({-20.0f + static_cast<float>(i) * 2.0f, 0.5f, -30.0f});
        go->AddComponent<SphereCollider>();
        go->AddComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeRotation);
        auto* c = go->AddComponent<Counter>();
        c->drive = true;
        c->velocity = {0, 0, -1.0f};
        drivers.push_back(c);
    }
    engine.RunFrames(400, 0.02f);  // settle, sleep, grow every pool to its working size

    const uint64_t before = AllAllocations();
    const int staysBefore = groundCounter->stays;
    engine.RunFrames(200, 0.02f);
    const uint64_t after = AllAllocations();
    EXPECT_EQ(after - before, 0u);
    EXPECT_GT(groundCounter->stays - staysBefore, 200 * 19);  // the runners kept touching the ground
    EXPECT_EQ(groundCounter->exits, 0);
}

}  // namespace
