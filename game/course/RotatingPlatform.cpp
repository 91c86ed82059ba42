#include "RotatingPlatform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "game/player/MyCharacterController.h"

namespace game {

namespace {

MyCharacterController* ControllerOf(const engine::Collision& collision) {
    engine::GameObject* hit = collision.gameObject.get();
    return hit ? hit->GetComponent<MyCharacterController>() : nullptr;
}

engine::Vector3 PositionOf(const MyCharacterController& c) {
    return c.rb ? c.rb->position() : c.transform()->position();
}

}  // namespace

MyCharacterController* RotatingPlatform::Character() const { return character.get(); }

engine::Vector3 RotatingPlatform::SurfaceSpeedAt(const engine::Vector3& position) const {
    const engine::Vector3 centre = rb ? rb->position() : transform()->position();
    engine::Vector3 r = position - centre;
    r.y = 0;
    return engine::Cross(rotSpeed, r);
}

void RotatingPlatform::OnCollisionEnter(const engine::Collision& collision) {
    if (MyCharacterController* c = ControllerOf(collision)) {
        character = c;
        return;
    }
    runners.Board(collision.gameObject.get());
}

void RotatingPlatform::OnCollisionStay(const engine::Collision& collision) {
    if (MyCharacterController* c = character.get()) c->outSideSpeed = SurfaceSpeedAt(PositionOf(*c));
    // Each touching runner's own contact hands it its speed: a crowd on the disc costs one update
    // each per step, not one per pair.
    engine::GameObject* hit = collision.gameObject.get();
    if (ICarried* runner = hit ? hit->GetComponent<ICarried>() : nullptr)
        runner->SetOutSideSpeed(SurfaceSpeedAt(hit->transform()->position()));
}

void RotatingPlatform::OnCollisionExit(const engine::Collision& collision) {
    if (MyCharacterController* c = ControllerOf(collision)) {
        if (c != character.get()) return;
        c->outSideSpeed = engine::Vector3(0.0f);
        character.reset();
        return;
    }
    runners.Leave(collision.gameObject.get());
}

void RotatingPlatform::OnDisable() {
    if (MyCharacterController* c = character.get()) c->outSideSpeed = engine::Vector3(0.0f);
    character.reset();
    runners.Clear();
}

}  // namespace game
