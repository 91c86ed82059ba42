#include "TipsModel.h"

#include "game/service/GameManager.h"

namespace game {

void TipsModel::OnEnable() {
    if (GameManager* gm = GameManager::Instance()) gm->events.NoticeEvent.Add(this, &TipsModel::OnNotice);
}

void TipsModel::OnDisable() {
    if (GameManager* gm = GameManager::Instance()) gm->events.NoticeEvent.Remove(this, &TipsModel::OnNotice);
}

void TipsModel::ShowPropNoEnougthPanel(int key) {
    if (TipsPanel* p = panel.get()) p->ShowPropNoEnougthPanel(key);
}

void TipsModel::ShowSuccessPanel(const std::string& info) {
    if (TipsPanel* p = panel.get()) p->ShowSuccessPanel(info);
}

void TipsModel::ShowPetFollowPanel(int key) {
    if (TipsPanel* p = panel.get()) p->ShowPetFollowPanel(key);
}

void TipsModel::ShowSpeedTrainPanel(std::function<void()> successCallback) {
    if (TipsPanel* p = panel.get()) p->ShowRunningTrainPanel(1, std::move(successCallback));
}

void TipsModel::ShowEnergyTrainPanel(std::function<void()> successCallback) {
    if (TipsPanel* p = panel.get()) p->ShowRunningTrainPanel(2, std::move(successCallback));
}

void TipsModel::HideTip() {
    if (TipsPanel* p = panel.get()) p->Hide();
}

}  // namespace game
