#pragma once
// One point of an NPC runners' path network.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"

namespace game {

/// A point runners run to and stand at for `waitTime` seconds before heading to one of
/// `nextPointList` (drawn by MyPath::GetRandomPath); no successors ends the path.
class MyPathPoint : public engine::Behaviour {
public:
    /// Possible next points; empty at the end of a path (scene-set).
    std::vector<engine::Ref<MyPathPoint>> nextPointList;
    /// Seconds a runner stands here once arrived (scene-set).
    float waitTime = 0;

    static void Describe(engine::Fields<MyPathPoint>& f) {
        Behaviour::Describe(f);
        f.Field("nextPointList", &MyPathPoint::nextPointList).Field("waitTime", &MyPathPoint::waitTime);
    }
};

}  // namespace game
