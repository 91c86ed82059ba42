#include "AutoDisplayGround.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/components/MeshRenderer.h"
#include "game/player/MyCharacterController.h"

namespace game {

void AutoDisplayGround::Describe(engine::Fields<AutoDisplayGround>& f) {
    Behaviour::Describe(f);
    f.Field("changeTime", &AutoDisplayGround::changeTime);
    f.Field("emptyTime", &AutoDisplayGround::emptyTime);
}

void AutoDisplayGround::Awake() {
    meshRenderer = GetComponent<engine::MeshRenderer>();
    if (!meshRenderer) meshRenderer = GetComponentInChildren<engine::MeshRenderer>();
    coll = GetComponent<engine::Collider>();
    if (!coll) engine::Debug::LogError("消失地板 {0} 上没有碰撞体，角色站不上去", gameObject()->name());
    timer = changeTime;
    // The colour block first appears when a character steps on the tile: its one slot (the base
    // colour) is made now, in the block and in the renderer's copy, not on that step.
    groundBlock.Reserve(1);
    if (meshRenderer) meshRenderer->ReservePropertyBlock(1);
}

void AutoDisplayGround::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject.get();
    if (!other || !other->GetComponent<MyCharacterController>() || fadeOut_) return;
    timer = changeTime;
    fadeOut_ = StartCoroutine(FadeOut());
}

void AutoDisplayGround::OnDisable() {
    if (fadeOut_) StopCoroutine(fadeOut_);
    if (fadeIn_) StopCoroutine(fadeIn_);
    fadeOut_ = {};
    fadeIn_ = {};
    fadeInDone_ = false;
    timer = changeTime;
    if (coll) coll->SetEnabled(true);
    ApplyAlpha(1.0f);
}

void AutoDisplayGround::ApplyAlpha(float alpha) {
    alpha_ = alpha;
    groundBlock.SetColor("_BaseColor", engine::Color{1.0f, 1.0f, 1.0f, alpha});
    if (meshRenderer) meshRenderer->SetPropertyBlock(groundBlock);
}

engine::Routine AutoDisplayGround::FadeOut() {
    // A tile with no fade time would divide by zero; it simply vanishes at once.
    const float span = changeTime > 0 ? changeTime : 1.0f;
    while (timer > 0) {
        timer -= engine::Time::deltaTime();
        ApplyAlpha(timer / span);
        co_await engine::WaitForNextFrame();
    }
    timer = 0;
    if (coll) coll->SetEnabled(false);
    co_await engine::WaitForSeconds(emptyTime);
    if (fadeIn_) StopCoroutine(fadeIn_);
    fadeInDone_ = false;
    fadeIn_ = StartCoroutine(FadeIn());
    if (!fadeInDone_) {
        engine::WaitUntil reappeared([this] { return fadeInDone_; });
        co_await reappeared;
    }
    fadeOut_ = {};
}

engine::Routine AutoDisplayGround::FadeIn() {
    if (coll) coll->SetEnabled(true);
    const float span = changeTime > 0 ? changeTime : 1.0f;
    while (timer < changeTime) {
        timer += engine::Time::deltaTime();
        ApplyAlpha(timer / span);
        co_await engine::WaitForNextFrame();
    }
    fadeIn_ = {};
    fadeInDone_ = true;
    timer = changeTime;
}

}  // namespace game
