#include "PortalModel.h"

#include "engine/core/Debug.h"
#include "game/service/GameManager.h"
#include "game/world/Portal.h"

namespace game {

void PortalModel::ShowUnlockPanel(const std::vector<engine::Ref<Portal>>& destinations) {
    portals = destinations;
    PortalPanel* p = panel.get();
    if (!p) return;
    p->InitUnlockPanel(portals);
    p->ShowUnlockPanel();
    p->Show();
}

void PortalModel::ShowlockPanel(Portal* currentPortal, std::function<void()> unlockEvent) {
    PortalPanel* p = panel.get();
    if (!p) return;
    p->InitLockPanel(currentPortal);
    p->ShowLockPanel(std::move(unlockEvent));
    p->Show();
}

void PortalModel::Hide() {
    if (PortalPanel* p = panel.get()) p->Hide();
}

void PortalModel::TransportCharacter(int portalIdx) {
    if (portalIdx < 0 || portalIdx >= static_cast<int>(portals.size()) || !portals[static_cast<size_t>(portalIdx)]) {
        engine::Debug::LogError("传送失败：目的地 {0} 不在传送门列表里（共 {1} 个）", portalIdx, portals.size());
        return;
    }
    Portal* destination = portals[static_cast<size_t>(portalIdx)].get();
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    engine::Debug::Log("传送到：{0}", destination->portalName);
    gm->TransportCharacter(destination);
}

}  // namespace game
