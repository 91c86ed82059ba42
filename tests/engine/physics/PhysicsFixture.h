#pragma once
// Shared scene helpers for the physics tests: an engine stepped at exactly one physics step per
// frame, shape factories, and a behaviour that records every contact callback it receives.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using namespace engine;

/// Writes "Kind:otherName" for each callback; keeps the last Collision of each kind.
class ContactLog : public Behaviour {
public:
    std::vector<std::string> events;
    Collision lastCollisionEnter;
    Ref<Collider> lastTriggerOther;

    void OnTriggerEnter(Collider& o) override { Note("TriggerEnter", o.name(), &o); }
    void OnTriggerStay(Collider& o) override { Note("TriggerStay", o.name(), &o); }
    void OnTriggerExit(Collider& o) override { Note("TriggerExit", o.name(), &o); }
    void OnCollisionEnter(const Collision& c) override {
        lastCollisionEnter = c;
        Note("CollisionEnter", c.collider->name(), nullptr);
    }
    void OnCollisionStay(const Collision& c) override { Note("CollisionStay", c.collider->name(), nullptr); }
    void OnCollisionExit(const Collision& c) override {
        exitOwner = c.gameObject ? c.gameObject->name() : "";
        Note("CollisionExit", c.collider->name(), nullptr);
    }
    /// The name of the last Exit's `gameObject` (the other rigid body's object).
    std::string exitOwner;

    /// Events of a kind ("CollisionEnter"), or exactly equal to "Kind:name".
    int Count(const std::string& kind) const {
        const bool exact = kind.find(':') != std::string::npos;
        int n = 0;
        for (const auto& e : events)
            if (exact ? e == kind : e.compare(0, kind.size() + 1, kind + ":") == 0) ++n;
        return n;
    }
    /// The events without Stay, in order.
    std::vector<std::string> Edges() const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e.find("Stay:") == std::string::npos) out.push_back(e);
        return out;
    }

private:
    void Note(const char* kind, const std::string& other, Collider* o) {
        events.push_back(std::string(kind) + ":" + other);
        if (o) lastTriggerOther = o;
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    /// One physics step per frame.
    void Steps(int n) { engine->RunFrames(n, 0.02f); }
    /// Replaces the engine (and so the scene) for the next case of a table.
    void FreshEngine() {
        engine.reset();
        engine = MakeEngine();
    }
    /// The world of the current engine.
    PhysicsWorld& world() { return *engine->Get<PhysicsWorld>(); }

    GameObject* StaticBox(const std::string& name, const Vector3& position, const Vector3& size,
                          Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform()->SetPosition(position);
        go->AddComponent<BoxCollider>()->SetSize(size);
        return go;
    }
    /// A flat ground slab whose top is at y = 0.
    GameObject* Ground(const std::string& name = "Ground") { return StaticBox(name, {0, -0.5f, 0}, {40, 1, 40}); }

    Rigidbody* DynamicBox(const std::string& name, const Vector3& position, const Vector3& size = Vector3(1.0f),
                          float mass = 1.0f) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->AddComponent<BoxCollider>()->SetSize(size);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetMass(mass);
        return rb;
    }

    static std::unique_ptr<Engine> MakeEngine() {
        auto made = std::make_unique<Engine>();
        made->Add<PhysicsWorld>();
        return made;
    }

    std::unique_ptr<Engine> engine = MakeEngine();
};

}  // namespace physics_test
