#pragma once
// Components that can be switched on and off, take part in the frame loop and run routines.

#include <functional>

#include "GameObject.h"
#include "Routine.h"

namespace engine {

/// A component with an `enabled` switch. Disabled behaviours get no FixedUpdate/Update/LateUpdate.
/// Disabling does not stop routines; deactivating or destroying the object does.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    /// Calls OnEnable/OnDisable when the object is active in the hierarchy.
    void SetEnabled(bool value);
    bool IsEnabledSelf() const override { return enabled_; }
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Starts `routine`, running its first step inside this call. Returns a handle for StopCoroutine
    /// (an empty handle when the routine finished in its first step or this object is inactive).
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine handle);
    void StopAllCoroutines();
    /// Calls `action` after `delay` seconds of scaled time, unless this behaviour is destroyed first.
    void Invoke(std::function<void()> action, float delay);
    /// Cancels every pending Invoke of this behaviour.
    void CancelInvoke();

    /// Designer-set fields shared by every behaviour.
    template <typename F>
    static void Describe(F& fields) {
        fields.Field("enabled", &Behaviour::enabled_);
    }

private:
    friend class Engine;
    bool enabled_ = true;
    bool started_ = false;
    int runningIndex_ = -1;  // slot in the engine's update list while live
    int startIndex_ = -1;    // slot in the pending-Start queue
};

}  // namespace engine
