#pragma once
// One entry of the portal panel's destination list.

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace game {

/// A child of PortalPanel::content. Its button teleports to destination portalIndex, and only
/// when that portal is unlocked; the panel stays open (leaving the portal's volume closes it).
class PortalPointItem : public engine::Behaviour {
public:
    engine::Ref<engine::Text> portalName;
    engine::Ref<engine::Button> portalBtn;
    /// "传送" when the destination is unlocked, else "未解锁".
    engine::Ref<engine::Text> portalBtnTxt;
    engine::Ref<engine::UiImage> icon;
    /// Position of the destination in PortalModel's list.
    int portalIndex = 0;

    /// Fills the entry for destination `portalIdx`.
    void Init(int portalIdx, const std::string& name, std::shared_ptr<engine::Sprite> sp, bool isUnlock);
    /// PortalModel::TransportCharacter(portalIndex).
    void PortalBtnEvent();

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::Fields<PortalPointItem>& f);
};

}  // namespace game
