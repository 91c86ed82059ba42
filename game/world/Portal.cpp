#include "Portal.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/course/GradientDoor.h"
#include "game/player/MyCharacterController.h"
#include "game/player/npc/MyPath.h"
#include "game/service/GameManager.h"
#include "game/state/PortalData.h"
#include "game/ui/PortalModel.h"

namespace game {

void Portal::Describe(engine::Fields<Portal>& f) {
    Behaviour::Describe(f);
    f.Field("portalName", &Portal::portalName);
    f.Field("isUnLock", &Portal::isUnLock);
    f.Field("portalPoint", &Portal::portalPoint);
    f.Field("icon", &Portal::icon);
    f.Field("unlockCoin", &Portal::unlockCoin);
    f.Field("portalPath", &Portal::portalPath);
    f.Field("gradientDoor", &Portal::gradientDoor);
}

void Portal::OnEnable() {
    if (GameManager* gm = GameManager::Instance()) gm->InitGameDataEvent.Add(this, &Portal::InitPortalData);
}

void Portal::OnDisable() {
    // While the scene empties the service may already be gone; the event drops destroyed subscribers.
    if (engine::Engine::Current().isTearingDown()) return;
    if (GameManager* gm = GameManager::Instance()) gm->InitGameDataEvent.Remove(this, &Portal::InitPortalData);
}

bool Portal::TakePlayer(engine::Collider& other) {
    engine::Transform* parent = other.transform()->parent();
    MyCharacterController* character = parent ? parent->gameObject()->GetComponent<MyCharacterController>() : nullptr;
    if (!character) return false;
    mcc = character;
    return true;
}

void Portal::OnTriggerEnter(engine::Collider& other) {
    if (!TakePlayer(other)) return;
    if (isUnLock) {
        ShowPortalPanel();
        return;
    }
    if (PortalModel* model = PortalModel::Instance())
        model->ShowlockPanel(this, [self = engine::Ref<Portal>(this)] {
            if (Portal* portal = self.get()) portal->UnlockPortal();
        });
}

void Portal::OnTriggerExit(engine::Collider& other) {
    if (!TakePlayer(other)) return;
    if (PortalModel* model = PortalModel::Instance()) model->Hide();
}

PortalData* Portal::FindRecord(std::vector<std::shared_ptr<PortalData>>& list) const {
    for (const std::shared_ptr<PortalData>& record : list)
        if (record && record->portalName == portalName) return record.get();
    return nullptr;
}

void Portal::InitPortalData() {
    GameManager* gm = GameManager::Instance();
    data = gm ? gm->GetPortalData() : nullptr;
    if (!data) return;
    if (const PortalData* record = FindRecord(*data)) isUnLock = !record->isLock;
}

void Portal::ShowPortalPanel() {
    portals.clear();
    if (GameManager* gm = GameManager::Instance()) {
        for (const engine::Ref<Portal>& portal : gm->GetAllPortals()) {
            // A missing scene reference has nothing to show or to travel to.
            if (portal && portal.get() != this) portals.push_back(portal);
        }
    }
    if (PortalModel* model = PortalModel::Instance()) model->ShowUnlockPanel(portals);
}

void Portal::UnlockPortal() {
    isUnLock = true;
    GameManager* gm = GameManager::Instance();
    data = gm ? gm->GetPortalData() : nullptr;
    if (data) {
        if (PortalData* record = FindRecord(*data)) {
            record->isLock = false;
        } else {
            // Without a record the paid unlock would be gone at the next start.
            data->push_back(std::make_shared<PortalData>(PortalData{portalName, false}));
            engine::Debug::LogWarning("传送门 {0} 在存档里没有记录：已补上（已解锁）", portalName);
        }
    }
    engine::Debug::Log("传送门已解锁：{0}", portalName);
    ShowPortalPanel();
}

}  // namespace game
