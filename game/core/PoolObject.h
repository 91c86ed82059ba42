#pragma once
// One entry of the pool's template list.

#include <memory>

#include "PoolType.h"
#include "engine/core/Fields.h"
#include "engine/core/Prefab.h"

namespace game {

/// The template a kind's instances are made from (scene data, in PoolManger::poolsConfigList).
struct PoolObject {
    PoolType poolType = PoolType::背包UI物品;
    /// Resource path of the template in the scene file; null means the kind cannot be made.
    std::shared_ptr<engine::Prefab> prefab;
    /// Instances made at start for this kind when the scene needs more of it than PoolManger's
    /// `num` (the rock falls keep more rocks out than the bag shows items); 0 takes `num`.
    int startNum = 0;

    static void Describe(engine::Fields<PoolObject>& f) {
        f.Field("poolType", &PoolObject::poolType)
            .Field("prefab", &PoolObject::prefab)
            .Field("startNum", &PoolObject::startNum);
    }
};

}  // namespace game
