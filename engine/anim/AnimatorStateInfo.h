#pragma once
// A snapshot of one layer's state, as Animator::GetCurrentAnimatorStateInfo returns it.

#include <string_view>

namespace engine {

/// Plain values, safe to keep after the animator changes. An empty snapshot (no state) has hash 0.
struct AnimatorStateInfo {
    /// Animator::StringToHash of the state's name ("Run").
    int shortNameHash = 0;
    /// Hash of "<layer name>.<state name>" ("Base Layer.Run").
    int fullPathHash = 0;
    /// Passes played: 0 at the start, 1 at the end of the first pass. Keeps growing past 1 for states that
    /// do not loop (their pose holds the last frame) and for looping ones (1.5 = halfway through the second pass).
    float normalizedTime = 0;
    /// Seconds of one pass at rate 1 (the clip's length; 1 for a state without a clip).
    float length = 0;
    /// Current rate: state speed × its speed parameter × Animator::speed.
    float speed = 1;
    bool loop = false;

    /// True when `name` is the state's short name or its "<layer>.<state>" full path.
    bool IsName(std::string_view name) const;
};

}  // namespace engine
