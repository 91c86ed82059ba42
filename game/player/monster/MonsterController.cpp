#include "MonsterController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/MyCharacterController.h"

namespace game {

namespace {

constexpr float kCrossFade = 0.1f;

engine::Vector3 PositionOf(const MyCharacterController& c) {
    return c.rb ? c.rb->position() : c.transform()->position();
}

}  // namespace

void MonsterController::Describe(engine::Fields<MonsterController>& f) {
    Behaviour::Describe(f);
    f.Field("moveOffset", &MonsterController::moveOffset)
        .Field("moveSpeed", &MonsterController::moveSpeed)
        .Field("rotateSpeed", &MonsterController::rotateSpeed)
        .Field("idleName", &MonsterController::idleName)
        .Field("runName", &MonsterController::runName)
        .Field("attackName", &MonsterController::attackName);
}

void MonsterController::Awake() {
    animator = gameObject()->GetComponent<engine::Animator>();
    rb = gameObject()->GetComponent<engine::Rigidbody>();
    if (!rb) engine::Debug::LogError("怪物 \"{0}\" 没有 Rigidbody：它不会追人", name());
    if (!animator) engine::Debug::LogWarning("怪物 \"{0}\" 没有 Animator：追人时没有动作", name());
}

void MonsterController::SetAttackCharacter(MyCharacterController* ct) { attackCharacter = ct; }

MyCharacterController* MonsterController::GetAttackCharacter() const { return attackCharacter.get(); }

MyCharacterController* MonsterController::LiveTarget() const {
    MyCharacterController* c = attackCharacter.get();
    return c && !c->isDie ? c : nullptr;
}

void MonsterController::FixedUpdate() {
    if (!rb) return;
    MyCharacterController* target = LiveTarget();
    if (!target || isCatch) {
        rb->SetVelocity(engine::Vector3(0.0f));
        return;
    }
    engine::Vector3 d = PositionOf(*target) - rb->position();
    d.y = 0;
    const engine::Vector3 u = engine::Normalize(d);
    const engine::Quaternion look = engine::Quat::LookRotation(u, engine::Vec3::Up());
    rb->MoveRotation(engine::Quat::Lerp(rb->rotation(), look, rotateSpeed * engine::Time::fixedDeltaTime()));
    rb->SetVelocity(u * moveSpeed);
}

void MonsterController::Update() {
    if (isCatch || !rb) return;  // the attack plays on
    MyCharacterController* target = LiveTarget();
    if (!target) {
        CrossFadeTo(idleName);
        return;
    }
    if (engine::Distance(rb->position(), PositionOf(*target)) < moveOffset) {
        isCatch = true;
        CrossFadeTo(attackName);
        StartCoroutine(DestroyTargetLater());
        return;
    }
    CrossFadeTo(runName);
}

void MonsterController::CrossFadeTo(const std::string& state) {
    if (state == lastTargetAnim) return;
    lastTargetAnim = state;
    if (engine::Animator* anim = animator.get()) anim->CrossFade(state, kCrossFade, 0);
}

engine::Routine MonsterController::DestroyTargetLater() {
    co_await engine::WaitForSeconds(kCatchDelay);
    DestroyTarget();
}

void MonsterController::DestroyTarget() {
    if (MyCharacterController* target = LiveTarget()) {
        engine::Debug::Log("怪物 {0} 抓住了角色", name());
        target->Die();
    }
    attackCharacter.reset();
    isCatch = false;
}

}  // namespace game
