#pragma once
// The route the autopilot runs along a course section: ordered points, some of them take-offs.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "game/state/WorldType.h"

namespace game {

/// One point of a route. A take-off point makes the autopilot press jump as it reaches it. A point
/// with `waitFor` holds the autopilot there, standing, until that object is within `waitRadius`
/// metres of `waitAt` (a boat at its dock, an axe at the end of its swing).
struct AutopilotPoint {
    engine::Ref<engine::Transform> point;
    bool jump = false;
    engine::Ref<engine::Transform> waitFor;
    engine::Ref<engine::Transform> waitAt;
    float waitRadius = 0.5f;

    static void Describe(engine::Fields<AutopilotPoint>& f) {
        f.Field("point", &AutopilotPoint::point).Field("jump", &AutopilotPoint::jump);
        f.Field("waitFor", &AutopilotPoint::waitFor).Field("waitAt", &AutopilotPoint::waitAt);
        f.Field("waitRadius", &AutopilotPoint::waitRadius);
    }
};

/// Placed in a course section's prefab. Sections' routes are run in scene order, each from its
/// first point to its last; a point counts as reached within `reachRadius` metres (horizontally).
/// The routes of one world make one run: the run ends at the last point before another world's.
class AutopilotPath : public engine::Behaviour {
public:
    std::vector<AutopilotPoint> points;
    float reachRadius = 0.75f;
    WorldType worldType = WorldType::主世界;

    static void Describe(engine::Fields<AutopilotPath>& f) {
        Behaviour::Describe(f);
        f.Field("points", &AutopilotPath::points).Field("reachRadius", &AutopilotPath::reachRadius);
        f.Field("worldType", &AutopilotPath::worldType);
    }
};

}  // namespace game
