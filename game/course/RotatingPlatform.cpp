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

void RotatingPlatform::OnCollisionEnter(const engine::Collision& collision) {
    if (MyCharacterController* c = ControllerOf(collision)) character = c;
}

void RotatingPlatform::OnCollisionStay(const engine::Collision&) {
    MyCharacterController* c = character.get();
    if (!c) return;
    const engine::Vector3 centre = rb ? rb->position() : transform()->position();
    engine::Vector3 r = PositionOf(*c) - centre;
    r.y = 0;
    c->outSideSpeed = engine::Cross(rotSpeed, r);
}

void RotatingPlatform::OnCollisionExit(const engine::Collision& collision) {
    MyCharacterController* c = ControllerOf(collision);
    if (!c || c != character.get()) return;
    c->outSideSpeed = engine::Vector3(0.0f);
    character.reset();
}

void RotatingPlatform::OnDisable() {
    if (MyCharacterController* c = character.get()) c->outSideSpeed = engine::Vector3(0.0f);
    character.reset();
}

}  // namespace game
