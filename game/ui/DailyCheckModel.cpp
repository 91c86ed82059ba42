#include "DailyCheckModel.h"

#include "ServiceWithRecord.h"
#include "TipsModel.h"
#include "game/state/DailyCheckRules.h"
#include "game/service/GameManager.h"
#include "game/service/GameManagerLedger.h"

namespace game {

void DailyCheckModel::OnEnable() {
    if (GameManager* gm = GameManager::Instance()) gm->DayCheckedEvent.Add(this, &DailyCheckModel::Show);
}

void DailyCheckModel::OnDisable() {
    if (GameManager* gm = GameManager::Instance()) gm->DayCheckedEvent.Remove(this, &DailyCheckModel::Show);
}

void DailyCheckModel::Show() {
    DailyCheckPanel* p = panel.get();
    const GameManager* gm = GameManager::Instance();
    if (!p || !gm) return;
    currentDay = gm->GetLoginDay();
    p->UpdateRewardImgs(currentDay, gm->GetIsDailyCheck());
    p->Show();
}

void DailyCheckModel::GetReward() {
    GameManager* gm = ServiceWithRecord("签到");
    if (!gm) return;
    GameManagerLedger ledger(*gm);
    DailyCheckRules rules(*gm->gameData, ledger);
    // The day of the record, not the one shown when the panel opened: they agree, and the record decides.
    currentDay = rules.Day();
    const bool claimed = rules.Claim();
    if (DailyCheckPanel* p = panel.get()) p->UpdateRewardImgs(currentDay, rules.IsClaimed());
    if (!claimed) return;
    if (TipsModel* tips = TipsModel::Instance()) tips->ShowSuccessPanel("领取成功");
}

}  // namespace game
