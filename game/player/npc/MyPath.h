#pragma once
// A network of NPC path points (one per portal and per course section) and its random walk.

#include <cstddef>
#include <vector>

#include "MyPathPoint.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"

namespace game {

/// Portals (portalPath) and checkpoint doors (platformPath) hold one; runners take a random walk
/// through it from one of `startPointList`.
class MyPath : public engine::Behaviour {
public:
    /// A walk stops here even if the points link on: the network is meant to have no cycles, and a
    /// cycle in the data must not keep a runner (or the frame) going for ever.
    static constexpr size_t kMaxPathPoints = 256;

    /// Where walks start (scene-set, not empty).
    std::vector<engine::Ref<MyPathPoint>> startPointList;

    /// Makes room for the longest walk, so drawing one during play never allocates.
    void Awake() override;

    /// A walk: a start point drawn uniformly, then at each point one of its successors drawn
    /// uniformly, until a point without successors (or a missing one). Empty, with a warning, when
    /// there is no start point; cut at kMaxPathPoints with a warning. The list is this network's
    /// scratch: valid until its next call; callers copy the points out.
    const std::vector<engine::Ref<MyPathPoint>>& GetRandomPath();

    static void Describe(engine::Fields<MyPath>& f) {
        Behaviour::Describe(f);
        f.Field("startPointList", &MyPath::startPointList);
    }

private:
    std::vector<engine::Ref<MyPathPoint>> walk;
};

}  // namespace game
