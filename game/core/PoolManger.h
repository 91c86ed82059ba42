#pragma once
// Ready, inactive instances per pooled kind, handed out and taken back instead of being made
// and destroyed during play.

#include <cstddef>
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
    /// Instances made per kind at start (scene-set); a template's own `startNum`, when set, is used
    /// for its kind instead.
    int num = 0;
    /// Templates; the first entry of a kind counts (scene-set).
    std::vector<PoolObject> poolsConfigList;

    /// Registers the singleton, then builds the containers and fills every pool (StartCount each).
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
    /// Instances made for a kind at start: its template's `startNum` when positive, else `num`.
    int StartCount(PoolType poolType) const;
    /// The container of a kind, or null.
    engine::Transform* ContainerOf(PoolType poolType) const;

    static void Describe(engine::Fields<PoolManger>& f);

private:
    /// First in, first out over one vector: taking and giving back reuse its storage, so a pool in
    /// steady use allocates nothing (a deque would get and free a block every few dozen turns).
    class Queue {
    public:
        bool empty() const { return head_ == items_.size(); }
        const engine::Ref<engine::GameObject>& front() const { return items_[head_]; }
        void pop_front() {
            if (++head_ == items_.size()) {
                items_.clear();
                head_ = 0;
            }
        }
        void emplace_back(engine::GameObject* obj) {
            // Slide the live part down into the taken-out slots before the vector would grow.
            if (head_ > 0 && items_.size() == items_.capacity()) {
                items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
                head_ = 0;
            }
            items_.emplace_back(obj);
        }
        auto begin() const { return items_.begin() + static_cast<std::ptrdiff_t>(head_); }
        auto end() const { return items_.end(); }

    private:
        std::vector<engine::Ref<engine::GameObject>> items_;
        size_t head_ = 0;
    };

    /// Makes `count` inactive instances of the kind's first template under its container.
    void CreatePoolObject(PoolType poolType, int count);
    const PoolObject* FindConfig(PoolType poolType) const;
    static bool IsQueued(const Queue& queue, const engine::GameObject* obj);

    std::map<PoolType, engine::Ref<engine::Transform>> poolContainTra;
    std::map<PoolType, Queue> poolDic;
};

}  // namespace game
