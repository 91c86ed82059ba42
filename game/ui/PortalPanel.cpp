#include "PortalPanel.h"

#include <fmt/format.h>

#include "PortalPointItem.h"
#include "TipsModel.h"
#include "engine/core/Debug.h"
#include "game/service/GameManager.h"
#include "game/world/Portal.h"

namespace game {

void PortalPanel::Describe(engine::Fields<PortalPanel>& f) {
    Panel::Describe(f);
    f.Field("unlockPanel", &PortalPanel::unlockPanel);
    f.Field("lockPanel", &PortalPanel::lockPanel);
    f.Field("closeBtn", &PortalPanel::closeBtn);
    f.Field("content", &PortalPanel::content);
    f.Field("cancleBtn", &PortalPanel::cancleBtn);
    f.Field("unlockBtn", &PortalPanel::unlockBtn);
    f.Field("unlockPriceTxt", &PortalPanel::unlockPriceTxt);
}

void PortalPanel::OnEnable() {
    if (engine::Button* b = closeBtn.get()) b->onClick.Add(this, &PortalPanel::OnClickCloseBtnEvent);
    if (engine::Button* b = cancleBtn.get()) b->onClick.Add(this, &PortalPanel::OnClickCloseBtnEvent);
    if (engine::Button* b = unlockBtn.get()) b->onClick.Add(this, &PortalPanel::UnlockBtnEvent);
}

void PortalPanel::OnDisable() {
    if (engine::Button* b = closeBtn.get()) b->onClick.Remove(this, &PortalPanel::OnClickCloseBtnEvent);
    if (engine::Button* b = cancleBtn.get()) b->onClick.Remove(this, &PortalPanel::OnClickCloseBtnEvent);
    if (engine::Button* b = unlockBtn.get()) b->onClick.Remove(this, &PortalPanel::UnlockBtnEvent);
    Panel::OnDisable();
}

void PortalPanel::InitUnlockPanel(const std::vector<engine::Ref<Portal>>& portals) {
    portalPointItems.clear();
    if (engine::Transform* list = content.get()) {
        for (int i = 0; i < list->childCount(); ++i) {
            engine::GameObject* child = list->GetChild(i)->gameObject();
            child->SetActive(false);
            portalPointItems.emplace_back(child->GetComponent<PortalPointItem>());
        }
    }
    const size_t shown = std::min(portals.size(), portalPointItems.size());
    if (shown < portals.size())
        engine::Debug::LogError("传送门列表只有 {0} 个条目，放不下 {1} 个目的地：只显示前 {0} 个",
                                portalPointItems.size(), portals.size());
    for (size_t i = 0; i < shown; ++i) {
        PortalPointItem* item = portalPointItems[i].get();
        const Portal* portal = portals[i].get();
        if (!item || !portal) continue;
        item->gameObject()->SetActive(true);
        item->Init(static_cast<int>(i), portal->portalName, portal->icon, portal->isUnLock);
    }
}

void PortalPanel::InitLockPanel(Portal* portal) {
    currentPortal = portal;
    if (engine::Text* label = unlockPriceTxt.get())
        label->SetText(fmt::format("花费${0}酷币解锁", portal ? portal->unlockCoin : 0));
}

void PortalPanel::ShowUnlockPanel() {
    if (engine::GameObject* view = unlockPanel.get()) view->SetActive(true);
    if (engine::GameObject* view = lockPanel.get()) view->SetActive(false);
}

void PortalPanel::ShowLockPanel(std::function<void()> action) {
    if (engine::GameObject* view = unlockPanel.get()) view->SetActive(false);
    if (engine::GameObject* view = lockPanel.get()) view->SetActive(true);
    unlockEvent = std::move(action);
}

void PortalPanel::UnlockBtnEvent() {
    Portal* portal = currentPortal.get();
    GameManager* gm = GameManager::Instance();
    if (!portal || !gm) return;
    // A second press before the view has switched (two taps in one frame) must not pay twice.
    if (portal->isUnLock) return;
    if (!gm->UseCoin(portal->unlockCoin)) {
        if (TipsModel* tips = TipsModel::Instance()) tips->ShowPropNoEnougthPanel(1);
        return;
    }
    if (unlockEvent) unlockEvent();
}

void PortalPanel::OnClickCloseBtnEvent() { Hide(); }

}  // namespace game
