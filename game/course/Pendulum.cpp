#include "Pendulum.h"

#include "HazardVictim.h"
#include "engine/core/Debug.h"

namespace game {

void Pendulum::Start() {
    rb = gameObject()->GetComponent<engine::Rigidbody>();
    if (!rb) {
        engine::Debug::LogError("摆锤 {0} 没有刚体，不会转动", name());
        return;
    }
    rb->SetAutomaticCenterOfMass(false);
    rb->SetCenterOfMass(engine::Vector3(0.0f));
    rb->SetAutomaticInertiaTensor(false);
    rb->SetInertiaTensor(engine::Vector3(1.0f));
    rb->SetInertiaTensorRotation(engine::Quat::Identity());
}

void Pendulum::FixedUpdate() {
    if (rb) rb->SetAngularVelocity(rotSpeed);
}

void Pendulum::OnTriggerEnter(engine::Collider& other) {
    IDie* victim = TriggerVictim(other);
    if (!victim || !rb) return;
    const engine::Vector3 r = other.transform()->position() - rb->worldCenterOfMass();
    victim->Die(forcePow * engine::Cross(rb->angularVelocity(), r));
}

}  // namespace game
