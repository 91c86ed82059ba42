#pragma once
// Lets a pooled object give itself back to the pool after a delay.

#include "PoolType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"

namespace game {

/// On a pooled template. With isAutoActiveRecycle the object returns to its pool recycleTimer
/// seconds (scaled time) after each time it is enabled; otherwise only after HandToRecycle().
/// Deactivating the object stops a running delay, so queued instances never return themselves.
class PoolAutoRecycle : public engine::Behaviour {
public:
    /// The pool this object goes back to (scene-set).
    PoolType poolType = PoolType::背包UI物品;
    /// Give back automatically every time the object is enabled.
    bool isAutoActiveRecycle = true;
    /// Delay before giving back, seconds.
    float recycleTimer = 2;

    void OnEnable() override;
    /// For an object without automatic return: starts the return delay now.
    void HandToRecycle();

    static void Describe(engine::Fields<PoolAutoRecycle>& f);

private:
    engine::Routine RecycleAfterDelay();
};

}  // namespace game
