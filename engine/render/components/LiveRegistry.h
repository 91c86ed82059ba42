#pragma once
// The live (enabled, active) instances of one component type, so the render system visits them
// without walking the scene tree.

#include <vector>

namespace engine {

/// T keeps `int liveIndex_` (−1 when absent) and befriends LiveRegistry<T>. Add on OnEnable, Remove on
/// OnDisable and in the destructor; both are O(1), and order is not kept (swap with the last).
template <typename T>
class LiveRegistry {
public:
    static void Add(T* item) {
        if (item->liveIndex_ >= 0) return;
        item->liveIndex_ = static_cast<int>(Items().size());
        Items().push_back(item);
    }
    static void Remove(T* item) {
        if (item->liveIndex_ < 0) return;
        auto& items = Items();
        const auto index = static_cast<size_t>(item->liveIndex_);
        items[index] = items.back();
        items[index]->liveIndex_ = static_cast<int>(index);
        items.pop_back();
        item->liveIndex_ = -1;
    }
    static const std::vector<T*>& Live() { return Items(); }

private:
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
};

}  // namespace engine
