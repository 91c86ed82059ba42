#pragma once
// The singleton through which the portals show the portal panel, and the panel teleports.

#include <functional>
#include <vector>

#include "Model.h"
#include "PortalPanel.h"

namespace game {

class Portal;

/// Does nothing when the scene has no portal panel (logged at creation).
class PortalModel : public Model<PortalModel, PortalPanel> {
public:
    /// The destination list last shown; its positions are the entries' indices.
    std::vector<engine::Ref<Portal>> portals;

    /// The destination view for `destinations` (every other portal), opened if closed.
    void ShowUnlockPanel(const std::vector<engine::Ref<Portal>>& destinations);
    /// The unlock offer of `currentPortal`; `unlockEvent` runs once its price is paid.
    void ShowlockPanel(Portal* currentPortal, std::function<void()> unlockEvent);
    /// Hides the panel (the character left the portal's volume).
    void Hide();
    /// GameManager::TransportCharacter with destination `portalIdx`; an index outside the list,
    /// or a destination gone since it was listed, is logged and moves nobody.
    void TransportCharacter(int portalIdx);
};

}  // namespace game
