// Physics playground: a ground, a tumbling stack, a bouncing ball, a kinematic carrier with a
// crate on it and a trigger zone that a driven body crosses. Runs headless and prints poses and
// the contact callbacks, so a newcomer sees bodies, contacts, triggers and rays work.
//
//   sample_physics [frames]     (default 300 frames of 1/60 s)

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

/// Prints the callbacks its object receives.
class Announcer : public Behaviour {
public:
    void OnCollisionEnter(const Collision& c) override { Say("collision enter", c.gameObject->name()); }
    void OnCollisionExit(const Collision& c) override { Say("collision exit", c.gameObject->name()); }
    void OnTriggerEnter(Collider& other) override { Say("trigger enter", other.name()); }
    void OnTriggerExit(Collider& other) override { Say("trigger exit", other.name()); }

private:
    void Say(const char* what, const std::string& other) {
        std::printf("  t=%5.2f  %-10s %-16s %s\n", Time::time(), name().c_str(), what, other.c_str());
    }
};

/// Moves a kinematic body back and forth along X.
class Shuttle : public Behaviour {
public:
    void FixedUpdate() override {
        auto* rb = GetComponent<Rigidbody>();
        if (rb->position().x > 4) speed = -1.5f;
        if (rb->position().x < -4) speed = 1.5f;
        rb->MovePosition(rb->position() + Vector3(speed * Time::deltaTime(), 0, 0));
    }
    float speed = 1.5f;
};

/// Sets its velocity every step, as the game's runners do.
class Walker : public Behaviour {
public:
    void FixedUpdate() override { GetComponent<Rigidbody>()->SetVelocity({0, 0, 2}); }
};

GameObject* Box(const char* name, Vector3 at, Vector3 size, bool dynamic) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->AddComponent<BoxCollider>()->SetSize(size);
    if (dynamic) go->AddComponent<Rigidbody>();
    return go;
}

void PrintPose(const char* name, const Transform* t) {
    Vector3 p = t->position(), e = t->eulerAngles();
    std::printf("  %-8s pos (%6.2f, %6.2f, %6.2f)  rot (%6.1f, %6.1f, %6.1f)\n", name, p.x, p.y, p.z, e.x, e.y, e.z);
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    Engine engine;
    PhysicsWorld& world = engine.Add<PhysicsWorld>();

    Box("Ground", {0, -0.5f, 0}, {30, 1, 30}, false)->AddComponent<Announcer>();
    std::vector<GameObject*> stack;
    for (int i = 0; i < 4; ++i) {
        GameObject* b = Box("Stack", {-6 + 0.1f * i, 0.6f + 1.05f * i, 0}, Vector3(1.0f), true);
        b->transform()->SetEulerAngles({0, 20.0f * i, 0});
        stack.push_back(b);
    }
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition({6, 4, 0});
    PhysicMaterial bouncy;
    bouncy.bounciness = 0.8f;
    ball->AddComponent<SphereCollider>()->SetMaterial(bouncy);
    ball->AddComponent<Rigidbody>();
    ball->AddComponent<Announcer>();

    GameObject* carrier = Box("Carrier", {0, 0.25f, 6}, {3, 0.5f, 3}, true);
    carrier->GetComponent<Rigidbody>()->SetIsKinematic(true);
    carrier->AddComponent<Shuttle>();
    GameObject* crate = Box("Crate", {0, 1.0f, 6}, Vector3(0.8f), true);

    GameObject* zone = Box("Zone", {0, 1, -2}, {4, 2, 1}, false);
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    zone->AddComponent<Announcer>();
    GameObject* walker = Box("Walker", {0, 0.5f, -6}, Vector3(0.6f), true);
    walker->GetComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeRotation);
    walker->AddComponent<Walker>();

    std::printf("physics playground: %d frames of 1/60 s\n", frames);
    for (int f = 1; f <= frames; ++f) {
        engine.Frame(1.0f / 60.0f);
        if (f % 100 != 0 && f != frames) continue;
        std::printf("frame %d (t=%.2f s, %lld physics steps, %d touching pairs)\n", f, Time::time(),
                    static_cast<long long>(Time::fixedStepCount()), world.contactPairCount());
        PrintPose("Stack top", stack.back()->transform());
        PrintPose("Ball", ball->transform());
        PrintPose("Carrier", carrier->transform());
        PrintPose("Crate", crate->transform());
        PrintPose("Walker", walker->transform());
    }
    RaycastHit hit;
    if (Physics::Raycast({0, 10, 6.0f}, {0, -1, 0}, hit))
        std::printf("a ray down at (0, 10, 6) hits \"%s\" at y = %.2f\n", hit.collider->name().c_str(), hit.point.y);
    return 0;
}
