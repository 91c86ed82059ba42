#include "Reward_AddFollowNumPanel.h"

#include "PetModel.h"
#include "engine/core/Debug.h"
#include "game/platform/TapAD.h"
#include "game/service/GameManager.h"

namespace game {

void Reward_AddFollowNumPanel::Describe(engine::Fields<Reward_AddFollowNumPanel>& f) {
    Panel::Describe(f);
    f.Field("closeBtn", &Reward_AddFollowNumPanel::closeBtn);
    f.Field("upgrateBtn", &Reward_AddFollowNumPanel::upgrateBtn);
}

void Reward_AddFollowNumPanel::OnEnable() {
    if (engine::Button* b = closeBtn.get()) b->onClick.Add(this, &Reward_AddFollowNumPanel::CloseBtnEvent);
    if (engine::Button* b = upgrateBtn.get()) b->onClick.Add(this, &Reward_AddFollowNumPanel::UprgateBtnEvent);
}

void Reward_AddFollowNumPanel::OnDisable() {
    if (engine::Button* b = closeBtn.get()) b->onClick.Remove(this, &Reward_AddFollowNumPanel::CloseBtnEvent);
    if (engine::Button* b = upgrateBtn.get()) b->onClick.Remove(this, &Reward_AddFollowNumPanel::UprgateBtnEvent);
    Panel::OnDisable();
}

void Reward_AddFollowNumPanel::CloseBtnEvent() { Hide(); }

void Reward_AddFollowNumPanel::UprgateBtnEvent() {
    TapAD* ads = TapAD::Instance();
    if (!ads) {
        engine::Debug::LogWarning("广告服务不存在，无法增加跟随数量");
        return;
    }
    engine::Ref<Reward_AddFollowNumPanel> self(this);
    ads->ShowRewardAd([self] {
        if (Reward_AddFollowNumPanel* p = self.get()) p->UprateSuccess();
    });
}

void Reward_AddFollowNumPanel::UprateSuccess() {
    if (GameManager* gm = GameManager::Instance()) gm->UpgrateMaxFollowNum();
    if (PetModel* model = PetModel::Instance()) model->UpdateFollowTipTxt(4);
    Hide();
}

}  // namespace game
