#pragma once
// The portal panel: the unlock offer of a locked portal, or the destination list of an unlocked one.

#include <functional>
#include <vector>

#include "Panel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class Portal;
class PortalPointItem;

/// One view at a time: unlockPanel (the destinations) or lockPanel (the offer). The entries are
/// the children of `content`, placed in the scene; a list longer than the entries shows what fits
/// (logged), never more.
class PortalPanel : public Panel {
public:
    /// The destination-list view.
    engine::Ref<engine::GameObject> unlockPanel;
    /// The unlock-offer view.
    engine::Ref<engine::GameObject> lockPanel;
    engine::Ref<engine::Button> closeBtn;
    /// Parent of the entries; its children are the entries, in child order.
    engine::Ref<engine::Transform> content;
    /// Hides the panel (offer view).
    engine::Ref<engine::Button> cancleBtn;
    /// Pays and unlocks (offer view).
    engine::Ref<engine::Button> unlockBtn;
    /// "花费${0}酷币解锁" with the portal's unlockCoin.
    engine::Ref<engine::Text> unlockPriceTxt;
    /// The entries found by InitUnlockPanel, one slot per child of content (null where a child has none).
    std::vector<engine::Ref<PortalPointItem>> portalPointItems;
    /// What runs once the price is paid; supplied by the portal.
    std::function<void()> unlockEvent;
    /// The portal of the offer.
    engine::Ref<Portal> currentPortal;

    /// Every entry off, then entry i on and filled for destination i.
    void InitUnlockPanel(const std::vector<engine::Ref<Portal>>& portals);
    /// Takes the portal and writes its price.
    void InitLockPanel(Portal* portal);
    /// The destination view on, the offer off.
    void ShowUnlockPanel();
    /// The offer on, the destinations off; keeps `unlockEvent` for the unlock button.
    void ShowLockPanel(std::function<void()> unlockEvent);
    /// Pays currentPortal's price; "金币不足" (the offer stays) or the unlock action, once.
    void UnlockBtnEvent();
    /// Close and cancel: hides the panel.
    void OnClickCloseBtnEvent();

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::Fields<PortalPanel>& f);
};

}  // namespace game
