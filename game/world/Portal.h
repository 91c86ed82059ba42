#pragma once
// A checkpoint portal: walking into a locked one offers to unlock it for coins; walking into an
// unlocked one lists the other portals to teleport to. Its lock state lives in the save record.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"

namespace engine {
class Collider;
}  // namespace engine

namespace game {

class GradientDoor;
class MyCharacterController;
class MyPath;
struct PortalData;

/// On the portal's trigger volume, placed along the course; GameManager::allPortals lists every
/// portal and GameManager::spawanPortal is the home portal. Only a collider whose parent carries
/// MyCharacterController counts as the player: NPC runners and loose objects open nothing.
/// Portals with the same portalName share one PortalData record.
class Portal : public engine::Behaviour {
public:
    /// Name in the destination list, and the key of this portal's PortalData record (scene-set).
    std::string portalName;
    /// Unlocked. Its scene value holds until the save record is applied (InitPortalData).
    bool isUnLock = false;
    /// Arrival point: a transported character takes its position and rotation (scene-set). It
    /// lies outside the trigger volume, so arriving opens nothing.
    engine::Ref<engine::Transform> portalPoint;
    /// Picture in the destination list (scene-set).
    std::shared_ptr<engine::Sprite> icon;
    /// Price in coins of unlocking (scene-set).
    int unlockCoin = 0;
    /// The NPC runners' path network from here (scene-set; may be absent: runners then stand here).
    engine::Ref<MyPath> portalPath;
    /// The checkpoint door of this portal, if any (scene-set).
    engine::Ref<GradientDoor> gradientDoor;
    /// The player's controller, from the last entering or leaving player collider.
    engine::Ref<MyCharacterController> mcc;
    /// Destination list: every other portal, rebuilt each time it is shown.
    std::vector<engine::Ref<Portal>> portals;
    /// The save record's portal list as last read (owned by the record), or null.
    std::vector<std::shared_ptr<PortalData>>* data = nullptr;

    /// Subscribes InitPortalData to GameManager::InitGameDataEvent.
    void OnEnable() override;
    void OnDisable() override;
    /// Locked: the unlock offer (UnlockPortal as its action); unlocked: the destination list.
    void OnTriggerEnter(engine::Collider& other) override;
    /// The portal panel hides.
    void OnTriggerExit(engine::Collider& other) override;

    /// Applies the save record: isUnLock = !isLock of the first record named portalName; without
    /// one the scene value stays.
    void InitPortalData();
    /// Builds the destination list (GameManager::allPortals in order, without this portal, locked
    /// ones included) and shows it through PortalModel::ShowUnlockPanel.
    void ShowPortalPanel();
    /// The unlock action, run by the portal panel once the price is paid: the portal and its record
    /// are unlocked, and the open panel turns into the destination list. A portal without a record
    /// gets one, so the unlock paid for is kept at the next start.
    void UnlockPortal();

    static void Describe(engine::Fields<Portal>& f);

private:
    /// Stores the controller on `other`'s parent in mcc; false (mcc untouched) when there is none.
    bool TakePlayer(engine::Collider& other);
    /// The first record named portalName in `list`, or null.
    PortalData* FindRecord(std::vector<std::shared_ptr<PortalData>>& list) const;
};

}  // namespace game
