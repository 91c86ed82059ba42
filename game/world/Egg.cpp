/*
 * Dresses an egg, measures its progress and plays its hatching. StartIncubation takes the look and
 * duration from the egg's table row and stores the start time that GetIncubationProgress compares
 * with. FinishIncubation starts the RotateEgg coroutine, which plays the rocks and then the
 * shakes; WaitForAnimation paces both and calls CrackOneStep once a move is past its middle. The
 * hatching_ handle marks a running hatching and is cleared before the callback runs or when the
 * object is disabled.
 */
#include "Egg.h"

#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/ShaderProperty.h"
#include "game/core/GameDefine.h"
#include "game/core/PoolManger.h"
#include "game/service/GameManager.h"
#include "game/state/IncubationRecords.h"

namespace game {

void Egg::Describe(engine::Fields<Egg>& f) {
    Behaviour::Describe(f);
    f.Field("eggRenderer", &Egg::eggRenderer);
    f.Field("meshFilter", &Egg::meshFilter);
    f.Field("lightLinePS", &Egg::lightLinePS);
    f.Field("eggPiecePS", &Egg::eggPiecePS);
    f.Field("rotateCount", &Egg::rotateCount);
    f.Field("shakeCount", &Egg::shakeCount);
    f.Field("breakCount", &Egg::breakCount);
    f.Field("rotateSpeeds", &Egg::rotateSpeeds);
    f.Field("rotateSpaceTimes", &Egg::rotateSpaceTimes);
    f.Field("shakeSpeeds", &Egg::shakeSpeeds);
    f.Field("shakeSpaceTimes", &Egg::shakeSpaceTimes);
    f.Field("delayGeneratePetTime", &Egg::delayGeneratePetTime);
}

void Egg::Awake() { animator = GetComponent<engine::Animator>(); }

void Egg::OnDisable() { hatching_ = {}; }

void Egg::StartIncubation(int eggConfigIdx, engine::DateTime startTime) {
    GameManager* gm = GameManager::Instance();
    const GameDefine* define = GameDefine::Instance();
    const GameConfig::EggConfigInfoClass* row = gm ? gm->GetEggConfigInfoByIndex(eggConfigIdx) : nullptr;
    if (!row) engine::Debug::LogError("蛋的配置 {0} 不存在：蛋按默认样子显示", eggConfigIdx);
    // A missing row gives a duration of 0 and leaves mesh, texture and crack colour unchanged, but
    // the crack state and clock are still reset.
    incubationNeedTime = row ? row->incubationTime : 0;
    if (row && define) {
        if (engine::MeshFilter* filter = meshFilter.get())
            filter->SetMesh(gm->LoadMeshFromReources(define->eggMeshPath + row->meshName));
        eggBreakSliderBlock.SetTexture(engine::ShaderProperty::MainTexture,
                                       gm->LoadTextureFromReources(define->eggMaterialTexturePath + row->meshTexture));
        eggBreakSliderBlock.SetColor(engine::ShaderProperty::BreakColor, row->breakColor);
    }
    // A pooled egg may come back from an earlier hatch: it must start intact.
    eggBreakSliderBlock.SetFloat(engine::ShaderProperty::Slider, 0);
    lightIdx = 0;
    breakIndex = 0;
    // Comes after the texture, colour and slider are in the block, so one call gives the renderer
    // the whole look.
    if (engine::MeshRenderer* r = eggRenderer.get()) r->SetPropertyBlock(eggBreakSliderBlock);
    startIncubationTime = startTime;
}

float Egg::GetIncubationProgress(engine::DateTime nowTime) const {
    return IncubationRecords::Progress(startIncubationTime, nowTime, incubationNeedTime);
}

void Egg::StopIncubation() {
    if (PoolManger* pool = PoolManger::Instance())
        pool->RecycleGameObject(PoolType::宠物蛋, gameObject(), false);
    else
        engine::Debug::LogError("场景中没有 PoolManger：蛋无法放回对象池");
}

bool Egg::FinishIncubation(std::function<void()> callback) {
    if (hatching_) return false;
    // The callback is moved into the coroutine's own parameter, so it outlives this call.
    hatching_ = StartCoroutine(RotateEgg(std::move(callback)));
    return true;
}

// A list shorter than its count yields 0 instead of reading past the end: with two entries and i =
// 2 the result is 0.
float Egg::Entry(const std::vector<float>& values, int i) {
    return i >= 0 && i < static_cast<int>(values.size()) ? values[static_cast<size_t>(i)] : 0.0f;
}

void Egg::PlayState(const std::string& state, const char* speedParameter, const std::vector<float>& speeds, int i) {
    engine::Animator* anim = animator.get();
    if (!anim) return;
    anim->SetFloat(speedParameter, Entry(speeds, i));
    // The last argument starts the state from its beginning, which is what lets the same state
    // play several times in a row.
    anim->Play(state, 0, 0);
}

engine::Routine Egg::RotateEgg(std::function<void()> callback) {
    for (int i = 0; i < rotateCount; ++i) {
        PlayState(rotateAnimName, "Rotate Speed", rotateSpeeds, i);
        // Named: GCC 12 destroys a co_await's temporaries twice when the routine is stopped there.
        engine::Routine rock = WaitForAnimation(rotateAnimName);
        co_await rock;
        co_await engine::WaitForSeconds(Entry(rotateSpaceTimes, i));
    }
    if (GameManager* gm = GameManager::Instance()) gm->VibrateLong();
    for (int i = 0; i < shakeCount; ++i) {
        // Stopped first, so splinters still flying from the previous shake do not keep this burst
        // from starting afresh.
        if (engine::ParticleSystem* pieces = eggPiecePS.get()) {
            pieces->Stop(true);
            pieces->Play();
        }
        PlayState(shakeAnimName, "Shake Speed", shakeSpeeds, i);
        engine::Routine shake = WaitForAnimation(shakeAnimName);
        co_await shake;
        co_await engine::WaitForSeconds(Entry(shakeSpaceTimes, i));
    }
    co_await engine::WaitForSeconds(delayGeneratePetTime);
    // Cleared before the callback, which therefore sees IsHatching as false and may recycle the
    // egg or start another hatching.
    hatching_ = {};
    if (callback) callback();
}

// The name is taken by value because the coroutine outlives the call expression; a reference could
// dangle across the waits.
engine::Routine Egg::WaitForAnimation(std::string animName) {
    // Gives the animator a frame to enter the state just requested; checked at once, it could
    // still report the previous state and end the wait.
    co_await engine::WaitForNextFrame();
    bool cracked = false;
    for (;;) {
        const engine::Animator* anim = animator.get();
        if (!anim) co_return;
        const engine::AnimatorStateInfo state = anim->GetCurrentAnimatorStateInfo(0);
        // Ends when the clip has played through or the animator has moved to another state.
        if (!state.IsName(animName) || state.normalizedTime >= 1) co_return;
        co_await engine::WaitForNextFrame();
        // The animator is looked up again because it may have gone during the wait. Testing before
        // the loop's end check keeps fast clips cracking: a jump from 0.4 to 1.05 in one frame
        // still cracks here, and the next pass ends the wait.
        if (!cracked && animator && animator->GetCurrentAnimatorStateInfo(0).normalizedTime > 0.5f) {
            cracked = true;
            CrackOneStep();
        }
    }
}

void Egg::CrackOneStep() {
    // The index advances past an empty slot too, so a missing light line does not hold back the
    // later ones.
    if (lightIdx < static_cast<int>(lightLinePS.size())) {
        if (engine::ParticleSystem* line = lightLinePS[static_cast<size_t>(lightIdx)].get()) line->Play();
        ++lightIdx;
    }
    // With breakCount 4 the slider goes 0.25, 0.5, 0.75, 1 and further moves leave it there. A
    // breakCount of 0 never gets in, which also avoids dividing by zero.
    if (breakIndex < static_cast<float>(breakCount)) {
        breakIndex += 1;
        eggBreakSliderBlock.SetFloat(engine::ShaderProperty::Slider, breakIndex / static_cast<float>(breakCount));
        if (engine::MeshRenderer* r = eggRenderer.get()) r->SetPropertyBlock(eggBreakSliderBlock);
    }
}

}  // namespace game
