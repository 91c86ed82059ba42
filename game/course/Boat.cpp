#include "Boat.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/MyCharacterController.h"

namespace game {

namespace {

constexpr float kTurnDoneDegrees = 0.5f;
constexpr float kTurnDegreesPerSecond = 100.0f;

float AxisOf(const engine::Vector3& v, Boat::UseLimitAxis axis) { return v[static_cast<int>(axis)]; }

}  // namespace

void Boat::Describe(engine::Fields<Boat>& f) {
    Behaviour::Describe(f);
    f.Field("mnPos", &Boat::mnPos)
        .Field("mxPos", &Boat::mxPos)
        .Field("moveSpeed", &Boat::moveSpeed)
        .Field("useLimitAxis", &Boat::useLimitAxis)
        .Field("canMove", &Boat::canMove);
}

MyCharacterController* Boat::BoatCharacter() const { return boatCharacter.get(); }

void Boat::Awake() {
    rb = gameObject()->GetComponent<engine::Rigidbody>();
    if (!rb) engine::Debug::LogError("船 {0} 没有刚体，不会移动", name());
}

// --- cruising and turning --------------------------------------------------------------------------

void Boat::FixedUpdate() {
    if (!rb) return;
    if (!mnPos || !mxPos) {
        Move();  // without both ends there is nothing to turn at
        return;
    }
    const engine::Vector3 low = mnPos->position();
    const engine::Vector3 high = mxPos->position();
    const bool dirIsLeft = engine::Dot(low - high, transform()->forward()) > 0;
    JudgeTurnAround(AxisOf(rb->position(), useLimitAxis), AxisOf(low, useLimitAxis), AxisOf(high, useLimitAxis),
                    dirIsLeft);
    Move();
}

void Boat::Move() {
    if (canMove && rb) rb->SetVelocity(transform()->forward() * moveSpeed);
}

void Boat::StopMove() {
    canMove = false;
    if (rb) rb->SetVelocity(engine::Vector3(0.0f));
}

void Boat::JudgeTurnAround(float curVal, float mnVal, float mxVal, bool dirIsLeft) {
    if (turnHandle) return;
    if ((curVal <= mnVal && dirIsLeft) || (curVal >= mxVal && !dirIsLeft)) turnHandle = StartCoroutine(TurnAround());
}

engine::Routine Boat::TurnAround() {
    StopMove();
    const engine::Quaternion target = engine::Quat::LookRotation(-transform()->forward(), engine::Vec3::Up());
    while (rb && engine::Quat::Angle(rb->rotation(), target) > kTurnDoneDegrees) {
        rb->SetRotation(engine::Quat::RotateTowards(rb->rotation(), target,
                                                    kTurnDegreesPerSecond * engine::Time::fixedDeltaTime()));
        co_await engine::WaitForNextFrame();
    }
    if (rb) rb->SetRotation(target);
    turnHandle = {};
    canMove = true;
}

// --- riders -----------------------------------------------------------------------------------------

void Boat::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* hit = collision.gameObject.get();
    if (!hit) return;
    if (MyCharacterController* c = hit->GetComponent<MyCharacterController>()) {
        boatCharacter = c;
        return;
    }
    npcControllerList.Board(hit);
}

void Boat::OnCollisionStay(const engine::Collision&) {
    const engine::Vector3 v = rb ? rb->velocity() : engine::Vector3(0.0f);
    if (MyCharacterController* c = boatCharacter.get()) c->outSideSpeed = v;
    npcControllerList.Carry([v](const engine::Vector3&) { return v; });
}

void Boat::OnCollisionExit(const engine::Collision& collision) {
    engine::GameObject* hit = collision.gameObject.get();
    if (!hit) return;
    if (MyCharacterController* c = hit->GetComponent<MyCharacterController>()) {
        if (c == boatCharacter.get()) {
            c->outSideSpeed = engine::Vector3(0.0f);
            boatCharacter.reset();
        }
        return;
    }
    npcControllerList.Leave(hit);
}

void Boat::OnDisable() {
    if (MyCharacterController* c = boatCharacter.get()) c->outSideSpeed = engine::Vector3(0.0f);
    boatCharacter.reset();
    npcControllerList.Clear();
    turnHandle = {};  // deactivation stopped the routine
}

}  // namespace game
