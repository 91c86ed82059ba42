#pragma once
// A row of pumpkins that rise and sink in staggered waves.

#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"

namespace engine {
class Rigidbody;
}  // namespace engine

namespace game {

/// Every frame without a running wave starts one: a rising pass over the pumpkins in order (one
/// started every spaceTime seconds, a pumpkin still moving is skipped), waitTime, a sinking pass,
/// waitTime. A pumpkin's move sets its body's height to curve(t / cd) × strength (absolute world
/// height) for cd seconds, keeping its x and z.
class PumpkinUpDownLevel : public engine::Behaviour {
public:
    /// The pumpkins, in wave order (kinematic bodies; scene-set).
    std::vector<engine::Ref<engine::Rigidbody>> pumpkins;
    /// Height profiles over [0, 1] of a rise and of a sink, as a fraction of strength (scene-set).
    engine::AnimationCurve upCurve;
    engine::AnimationCurve downCurve;
    /// Seconds of one pumpkin's rise or sink.
    float cd = 1.0f;
    /// Height scale, metres.
    float strength = 1.0f;
    /// Pause after each pass, seconds.
    float waitTime = 1.0f;
    /// Delay between starting one pumpkin and the next in a pass, seconds.
    float spaceTime = 0.2f;

    /// One empty move handle per pumpkin.
    void Awake() override;
    /// Starts a wave when none is running.
    void Update() override;
    /// Switched off mid-wave the routines are gone: forgets them, so that enabling starts afresh.
    void OnDisable() override;

    /// Whether pumpkin `i` is moving now.
    bool IsMoving(size_t i) const { return i < moving_.size() && moving_[i]; }
    bool IsWaveRunning() const { return static_cast<bool>(wave_); }

    static void Describe(engine::Fields<PumpkinUpDownLevel>& f);

private:
    void EnsureHandles();
    engine::Routine Wave();
    engine::Routine Pass(const engine::AnimationCurve* curve);
    engine::Routine Move(size_t i, const engine::AnimationCurve* curve);

    std::vector<engine::Coroutine> moves_;
    std::vector<bool> moving_;
    engine::Coroutine wave_;
};

}  // namespace game
