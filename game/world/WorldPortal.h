#pragma once
// The arrival point of a world (the main world's or the challenge world's).

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Transform.h"

namespace game {

/// GameManager::mainWorldPortal and challengeWorldPortal. The trigger that opens the world panel
/// joins with the world screens.
class WorldPortal : public engine::Behaviour {
public:
    /// Where the character arrives in this world (scene-set).
    engine::Ref<engine::Transform> portalPoint;

    static void Describe(engine::Fields<WorldPortal>& f) {
        Behaviour::Describe(f);
        f.Field("portalPoint", &WorldPortal::portalPoint);
    }
};

}  // namespace game
