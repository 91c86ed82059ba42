#pragma once
// A checkpoint portal: where the character arrives when it is sent to this checkpoint, and (with
// the portal screens) a trigger that unlocks it or lists the other portals.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Transform.h"

namespace game {

class GradientDoor;

/// Placed along the course; GameManager::spawanPortal is the home portal. For now it carries its
/// scene values only: the trigger, the unlock and destination panels and the save-record binding
/// join with the portal screens.
class Portal : public engine::Behaviour {
public:
    /// Name in the destination list, and the key of this portal's PortalData record (scene-set).
    std::string portalName;
    /// Unlocked (scene value until the save record is applied).
    bool isUnLock = false;
    /// Arrival point: a transported character takes its position and rotation (scene-set).
    engine::Ref<engine::Transform> portalPoint;
    /// Price in coins of unlocking (scene-set).
    int unlockCoin = 0;
    /// The checkpoint door of this portal, if any (scene-set).
    engine::Ref<GradientDoor> gradientDoor;

    static void Describe(engine::Fields<Portal>& f);
};

}  // namespace game
