#pragma once
// The player test scene with the course components registered, and stand-ins for the two kinds of
// character a hazard meets: a kill-interface recorder and an NPC-like rider.

#include <gtest/gtest.h>

#include "PlayerTestScene.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/course/RegisterCourseTypes.h"
#include "game/player/ICarried.h"

namespace course_test {

using namespace player_test;

/// Records every kill, with its impulse.
class Victim : public Behaviour, public IDie {
public:
    int deaths = 0;
    int plainDeaths = 0;
    Vector3 lastForce{0.0f};
    void Die() override {
        ++deaths;
        ++plainDeaths;
    }
    void Die(const Vector3& hitForce) override {
        ++deaths;
        lastForce = hitForce;
    }
};

/// What a carrier hands to a runner that is not the player.
class Rider : public Behaviour, public ICarried {
public:
    Vector3 speed{0.0f};
    int calls = 0;
    void SetOutSideSpeed(const Vector3& s) override {
        speed = s;
        ++calls;
    }
};

class CourseScene : public PlayerScene {
protected:
    CourseScene() { RegisterCourseTypes(); }

    /// A character-like pair: a root with a kill recorder and a direct child with a sphere
    /// collider, as the hazards' trigger lookup expects.
    std::pair<Victim*, SphereCollider*> VictimWithChild(const Vector3& position) {
        GameObject* root = GameObject::Create("VictimRoot");
        root->transform()->SetPosition(position);
        auto* victim = root->AddComponent<Victim>();
        GameObject* child = GameObject::Create("VictimCollider", root->transform());
        auto* collider = child->AddComponent<SphereCollider>();
        return {victim, collider};
    }

    /// A body with its position frozen and no gravity, as the spinning hazards' prefabs have it.
    Rigidbody* SpinningBody(GameObject* go, float mass = 100) {
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetMass(mass);
        rb->SetMaxAngularVelocity(50);
        rb->SetConstraints(RigidbodyConstraints::FreezePosition);
        return rb;
    }

    /// A solid box tagged "Water".
    GameObject* WaterBox(const Vector3& centre, const Vector3& size) {
        GameObject* water = GameObject::Create("Water");
        water->SetTag("Water");
        water->transform()->SetPosition(centre);
        water->AddComponent<BoxCollider>()->SetSize(size);
        return water;
    }
};

}  // namespace course_test
