#pragma once
// Frame timing, read by game code; the engine's frame loop writes it.

#include <cstdint>

namespace engine {

class Time {
public:
    /// Scaled seconds of the current frame; inside FixedUpdate and physics callbacks, fixedDeltaTime.
    static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    /// Seconds per fixed (physics) step: 0.02.
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    /// Scaled seconds since the start of the run, at the start of this frame.
    static float time() { return static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static float fixedTime() { return static_cast<float>(fixedTime_); }
    static double fixedTimeAsDouble() { return fixedTime_; }
    /// Frames begun since the start of the run: 1 during the first frame.
    static int64_t frameCount() { return frameCount_; }
    static float timeScale() { return timeScale_; }
    /// 0 freezes scaled time (and fixed steps); 1 is normal.
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    static bool inFixedTimeStep() { return inFixedStep_; }
    /// Fixed steps completed since the start of the run.
    static int64_t fixedStepCount() { return fixedStepCount_; }
    static double unscaledTimeAsDouble() { return unscaledTime_; }

private:
    friend class Engine;
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline double fixedTime_ = 0;
    static inline int64_t frameCount_ = 0;
    static inline float timeScale_ = 1;
    static inline bool inFixedStep_ = false;
    static inline int64_t fixedStepCount_ = 0;
};

}  // namespace engine
