#include "PoolAutoRecycle.h"

#include "PoolManger.h"
#include "engine/core/Debug.h"

namespace game {

void PoolAutoRecycle::Describe(engine::Fields<PoolAutoRecycle>& f) {
    Behaviour::Describe(f);
    f.Field("poolType", &PoolAutoRecycle::poolType)
        .Field("isAutoActiveRecycle", &PoolAutoRecycle::isAutoActiveRecycle)
        .Field("recycleTimer", &PoolAutoRecycle::recycleTimer);
}

void PoolAutoRecycle::OnEnable() {
    if (isAutoActiveRecycle) StartCoroutine(RecycleAfterDelay());
}

void PoolAutoRecycle::HandToRecycle() {
    // With automatic return the delay already runs since the object was enabled.
    if (!isAutoActiveRecycle) StartCoroutine(RecycleAfterDelay());
}

engine::Routine PoolAutoRecycle::RecycleAfterDelay() {
    co_await engine::WaitForSeconds(recycleTimer);
    PoolManger* pool = PoolManger::Instance();
    if (!pool) {
        engine::Debug::LogWarning("场景中没有对象池，物体 {0} 无法回收", name());
        co_return;
    }
    pool->RecycleGameObject(poolType, gameObject(), false);
}

}  // namespace game
