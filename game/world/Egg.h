#pragma once
// The egg in an incubation machine (a pooled object, kind 宠物蛋): its look, its clock and its
// hatching: it rocks, shakes and cracks a step at each move, and splinters fly before it bursts.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"
#include "engine/platform/DateTime.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/ParticleSystem.h"

namespace game {

/// On the egg template. The counts, arrays and times are the template's settings; the two state
/// names are fixed. A hatching in progress stops with the object (given back to its pool).
class Egg : public engine::Behaviour {
public:
    /// Seconds the egg's kind takes to hatch (its row's incubationTime).
    float incubationNeedTime = 0;
    engine::Ref<engine::MeshRenderer> eggRenderer;
    engine::Ref<engine::MeshFilter> meshFilter;
    /// When the egg was placed (local time).
    engine::DateTime startIncubationTime;
    /// Found on this object at creation.
    engine::Ref<engine::Animator> animator;
    std::string rotateAnimName = "Rotate";
    std::string shakeAnimName = "Shake";
    /// Light lines: one more plays at every crack step.
    std::vector<engine::Ref<engine::ParticleSystem>> lightLinePS;
    /// Shell splinters, restarted at every shake.
    engine::Ref<engine::ParticleSystem> eggPiecePS;
    int rotateCount = 0;
    int shakeCount = 0;
    /// Crack steps from intact to broken.
    int breakCount = 0;
    /// Playback speed of each rock and the pause after it (rotateCount entries each).
    std::vector<float> rotateSpeeds;
    std::vector<float> rotateSpaceTimes;
    /// Playback speed of each shake and the pause after it (shakeCount entries each).
    std::vector<float> shakeSpeeds;
    std::vector<float> shakeSpaceTimes;
    /// Pause between the last shake and the pet's appearance, seconds.
    float delayGeneratePetTime = 0;
    /// This egg's shader values ("_Main_Texture", "_Break_Color", "_Slider").
    engine::MaterialPropertyBlock eggBreakSliderBlock;
    /// The next light line to play.
    int lightIdx = 0;
    /// Crack steps done.
    float breakIndex = 0;

    void Awake() override;
    /// Dresses the egg as row `eggConfigIdx` (mesh, texture, crack colour), intact, and starts its
    /// clock at `startTime`.
    void StartIncubation(int eggConfigIdx, engine::DateTime startTime);
    /// Seconds since the start over incubationNeedTime; not clamped.
    float GetIncubationProgress(engine::DateTime nowTime) const;
    /// Gives the egg back to its pool (kind 宠物蛋).
    void StopIncubation();
    /// Starts the hatching; `callback` runs when it has ended. Ignored (false) while one runs.
    bool FinishIncubation(std::function<void()> callback);
    bool IsHatching() const { return static_cast<bool>(hatching_); }
    /// Deactivation (back to the pool) ends a hatching with the object.
    void OnDisable() override;

    static void Describe(engine::Fields<Egg>& f);

private:
    engine::Routine RotateEgg(std::function<void()> callback);
    engine::Routine WaitForAnimation(std::string animName);
    /// The crack step and light line of one move.
    void CrackOneStep();
    void PlayState(const std::string& state, const char* speedParameter, const std::vector<float>& speeds, int i);
    static float Entry(const std::vector<float>& values, int i);

    engine::Coroutine hatching_;
};

}  // namespace game
