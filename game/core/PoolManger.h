#pragma once
// Ready, inactive instances per pooled kind, handed out and taken back instead of being made
// and destroyed during play.

#include <deque>
#include <map>
#include <vector>

#include "BaseSingleton.h"
#include "PoolObject.h"
#include "PoolType.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace game {

/// Scene singleton. At its creation step it makes one container object per PoolType (named after
/// the member, under allPoolContainTra) and `num` instances of each kind that has a template.
/// An instance is either queued (inactive, under its container) or out (active, the taker's).
class PoolManger : public BaseSingleton<PoolManger> {
public:
    /// Parent of every container object (scene-set; null puts the containers at the scene root).
    engine::Ref<engine::Transform> allPoolContainTra;
    /// Instances made per kind at start (scene-set).
    int num = 0;
    /// Templates; the first entry of a kind counts (scene-set).
    std::vector<PoolObject> poolsConfigList;

    /// Registers the singleton, then builds the containers and fills every pool.
    void Awake() override;

    /// An active instance of `poolType` detached to the scene root, or null (logged) when the kind
    /// has no pool. An empty pool first makes 5 more. With `isUI` the local values are kept,
    /// otherwise the world position. The caller parents and places it.
    engine::GameObject* GetPoolObject(PoolType poolType, bool isUI);
    /// Gives `obj` back: queued at the back, under the kind's container, at world (0,0,0) with unit
    /// local scale, inactive. Nothing else of it is reset. Logged and ignored when the kind has no
    /// pool, and (with a warning) when `obj` is already queued.
    void RecycleGameObject(PoolType poolType, engine::GameObject* obj, bool isUI);

    /// Queued instances of a kind; -1 when the kind has no pool. For tools and tests.
    int QueuedCount(PoolType poolType) const;
    /// The container of a kind, or null.
    engine::Transform* ContainerOf(PoolType poolType) const;

    static void Describe(engine::Fields<PoolManger>& f);

private:
    using Queue = std::deque<engine::Ref<engine::GameObject>>;

    /// Makes `count` inactive instances of the kind's first template under its container.
    void CreatePoolObject(PoolType poolType, int count);
    const PoolObject* FindConfig(PoolType poolType) const;
    static bool IsQueued(const Queue& queue, const engine::GameObject* obj);

    std::map<PoolType, engine::Ref<engine::Transform>> poolContainTra;
    std::map<PoolType, Queue> poolDic;
};

}  // namespace game
