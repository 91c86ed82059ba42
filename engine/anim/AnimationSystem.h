#pragma once
// The frame-loop hook that advances every live Animator and Animation after Update and routines.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"

namespace engine {

class Animator;
class Animation;
class Engine;

/// One per process. It joins the current engine when the first player registers and leaves it again
/// when the last one goes between frames (so a test's next Engine gets it afresh). Players register
/// themselves in OnEnable and leave in OnDisable; nothing else needs to call Add or Remove.
class AnimationSystem final : public EngineSystem {
public:
    static AnimationSystem& Instance();

    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Add(Animation& animation);
    void Remove(Animation& animation);
    /// Live Animators and Animations being advanced.
    size_t playerCount() const { return animators_.size() + animations_.size(); }

    /// Steps every registered player by the frame's scaled delta time.
    void BeforeLateUpdate() override;
    void EndOfFrame() override;
    /// After other systems in every phase, so that EndOfFrame marks the true end of a frame.
    int Order() const override { return 1000; }

private:
    AnimationSystem();
    void AttachIfNeeded();
    void DetachIfIdle();

    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<Animation>> animations_;
    Engine* engine_ = nullptr;
    bool attached_ = false;
    int64_t lastEndedFrame_ = 0;
};

}  // namespace engine
