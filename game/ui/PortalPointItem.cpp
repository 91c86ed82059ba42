#include "PortalPointItem.h"

#include "PortalModel.h"

namespace game {

void PortalPointItem::Describe(engine::Fields<PortalPointItem>& f) {
    Behaviour::Describe(f);
    f.Field("portalName", &PortalPointItem::portalName);
    f.Field("portalBtn", &PortalPointItem::portalBtn);
    f.Field("portalBtnTxt", &PortalPointItem::portalBtnTxt);
    f.Field("icon", &PortalPointItem::icon);
}

void PortalPointItem::OnEnable() {
    if (engine::Button* b = portalBtn.get()) b->onClick.Add(this, &PortalPointItem::PortalBtnEvent);
}

void PortalPointItem::OnDisable() {
    if (engine::Button* b = portalBtn.get()) b->onClick.Remove(this, &PortalPointItem::PortalBtnEvent);
}

void PortalPointItem::Init(int portalIdx, const std::string& name, std::shared_ptr<engine::Sprite> sp, bool isUnlock) {
    portalIndex = portalIdx;
    if (engine::Text* label = portalName.get()) label->SetText(name);
    if (engine::UiImage* image = icon.get()) image->SetSprite(std::move(sp));
    if (engine::Button* b = portalBtn.get()) b->SetInteractable(isUnlock);
    if (engine::Text* label = portalBtnTxt.get()) label->SetText(isUnlock ? "传送" : "未解锁");
}

void PortalPointItem::PortalBtnEvent() {
    if (PortalModel* model = PortalModel::Instance()) model->TransportCharacter(portalIndex);
}

}  // namespace game
