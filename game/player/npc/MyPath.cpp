#include "MyPath.h"

#include "engine/core/Debug.h"
#include "engine/core/Random.h"

namespace game {

namespace {

/// One entry of `points`, drawn uniformly; the list is not empty.
MyPathPoint* Draw(const std::vector<engine::Ref<MyPathPoint>>& points) {
    return points[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(points.size())))].get();
}

}  // namespace

void MyPath::Awake() { walk.reserve(kMaxPathPoints); }

const std::vector<engine::Ref<MyPathPoint>>& MyPath::GetRandomPath() {
    walk.clear();
    if (startPointList.empty()) {
        engine::Debug::LogWarning("NPC路径网 {0} 没有起点（startPointList 为空）：NPC 停在传送门", name());
        return walk;
    }
    MyPathPoint* point = Draw(startPointList);
    while (point) {
        if (walk.size() == kMaxPathPoints) {
            engine::Debug::LogWarning("NPC路径网 {0} 的路线超过 {1} 个点（路径点连成了环？），只走前 {1} 个", name(),
                                      kMaxPathPoints);
            break;
        }
        walk.emplace_back(point);
        point = point->nextPointList.empty() ? nullptr : Draw(point->nextPointList);
    }
    return walk;
}

}  // namespace game
