/*
 * Draws the gift slots from the save and lets the player claim them. GiftPackRules, built for each
 * call over the save and a GameManagerLedger, decides the state of a slot; the panel itself
 * remembers only the countdown last written. Show draws the slots once, Update then moves the
 * countdowns and redraws a slot whose state no longer fits its button, and a click goes to Reward,
 * which claims first and redraws after.
 */
#include "NewbieGiftPackPanel.h"

#include "ServiceWithRecord.h"
#include "TipsModel.h"
#include "engine/core/Debug.h"
#include "game/service/GameManager.h"
#include "game/service/GameManagerLedger.h"
#include "game/state/GiftPackRules.h"

namespace game {

namespace {
// Stored while a slot's text holds no countdown, so that the comparison in ShowCountdown fails and
// the next countdown is written.
constexpr int kNotShown = -1;

// Gives null both past the end and for an empty reference, so per-slot arrays of unequal length
// skip a widget instead of reading out of bounds.
template <typename T>
T* At(const std::vector<engine::Ref<T>>& list, size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
}
}  // namespace

void NewbieGiftPackPanel::Describe(engine::Fields<NewbieGiftPackPanel>& f) {
    Panel::Describe(f);
    f.Field("timeTxts", &NewbieGiftPackPanel::timeTxts);
    f.Field("rewardBtns", &NewbieGiftPackPanel::rewardBtns);
    f.Field("rewardImgs", &NewbieGiftPackPanel::rewardImgs);
    f.Field("disableColor", &NewbieGiftPackPanel::disableColor);
    f.Field("enableColor", &NewbieGiftPackPanel::enableColor);
    f.Field("rewardTimes", &NewbieGiftPackPanel::rewardTimes);
    f.Field("closeBtn", &NewbieGiftPackPanel::closeBtn);
}

void NewbieGiftPackPanel::OnEnable() {
    if (engine::Button* b = closeBtn.get()) b->onClick.Add(this, &NewbieGiftPackPanel::OnClickCloseBtnEvent);
}

void NewbieGiftPackPanel::OnDisable() {
    if (engine::Button* b = closeBtn.get()) b->onClick.Remove(this, &NewbieGiftPackPanel::OnClickCloseBtnEvent);
    Panel::OnDisable();
}

// Kept out of OnEnable, which would add another claim listener at each opening. Each lambda copies
// its own i, so button 2 claims slot 2.
void NewbieGiftPackPanel::Start() {
    for (size_t i = 0; i < rewardBtns.size(); ++i)
        if (engine::Button* b = rewardBtns[i].get()) b->onClick.AddListener(this, [this, i] { Reward(static_cast<int>(i)); }, this);
}

void NewbieGiftPackPanel::Show() {
    Panel::Show();
    const GameManager* gm = GameManager::Instance();
    if (gm && gm->gameData && rewardImgs.size() > gm->gameData->onlineRewards.size())
        engine::Debug::LogWarning("新手礼包有 {0} 格，存档只有 {1} 个领取标记：多出的格子不能领取", rewardImgs.size(),
                                  gm->gameData->onlineRewards.size());
    // Forgets the countdowns of the last opening, so the redraw below writes each text afresh even
    // when the number is the same.
    shownRemaining_.assign(rewardImgs.size(), kNotShown);
    for (size_t i = 0; i < rewardImgs.size(); ++i) Refresh(static_cast<int>(i));
}

void NewbieGiftPackPanel::Refresh(int i) {
    const size_t idx = static_cast<size_t>(i);
    GameManager* gm = GameManager::Instance();
    // A negative i has already wrapped to a huge idx by now; returning here keeps that value from
    // being used.
    if (!gm || !gm->gameData || i < 0) return;
    GameManagerLedger ledger(*gm);
    const GiftPackRules rules(*gm->gameData, ledger);
    const int time = idx < rewardTimes.size() ? rewardTimes[idx] : 0;
    const GiftSlotState state = rules.State(i, time);
    if (state == GiftSlotState::Waiting) {
        ShowCountdown(idx, rules.Remaining(time));
        return;
    }
    const bool due = state == GiftSlotState::Due;
    if (engine::UiImage* img = At(rewardImgs, idx)) img->color = due ? enableColor : disableColor;
    if (engine::Button* b = At(rewardBtns, idx)) b->SetInteractable(due);
    if (engine::Text* t = At(timeTxts, idx)) t->SetText(due ? "可领取" : state == GiftSlotState::Claimed ? "已领取" : "未开放");
    // The text no longer shows a countdown, so the remembered number must go too.
    if (idx < shownRemaining_.size()) shownRemaining_[idx] = kNotShown;
}

void NewbieGiftPackPanel::ShowCountdown(size_t idx, int remaining) {
    if (engine::UiImage* img = At(rewardImgs, idx)) img->color = disableColor;
    if (engine::Button* b = At(rewardBtns, idx); b && b->IsInteractable()) b->SetInteractable(false);
    // Update comes here every frame: with 75 remembered and 75 remaining the text is left alone,
    // at 74 it is rewritten. A slot beyond shownRemaining_ has no memory and is written on each
    // call.
    if (idx < shownRemaining_.size() && shownRemaining_[idx] == remaining) return;
    if (idx < shownRemaining_.size()) shownRemaining_[idx] = remaining;
    if (engine::Text* t = At(timeTxts, idx)) t->SetText(GiftPackRules::Countdown(remaining));
}

void NewbieGiftPackPanel::Update() {
    // The flag turns true only when the show animation ends, so until then the countdowns stand as
    // Show drew them.
    if (!panelIsOpen) return;
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->gameData) return;
    GameManagerLedger ledger(*gm);
    const GiftPackRules rules(*gm->gameData, ledger);
    for (size_t idx = 0; idx < timeTxts.size(); ++idx) {
        const int time = idx < rewardTimes.size() ? rewardTimes[idx] : 0;
        const GiftSlotState state = rules.State(static_cast<int>(idx), time);
        const engine::Button* b = At(rewardBtns, idx);
        const bool interactable = b && b->IsInteractable();
        if (state == GiftSlotState::Waiting)
            ShowCountdown(idx, rules.Remaining(time));
        else if ((state == GiftSlotState::Due) != interactable)
            Refresh(static_cast<int>(idx));
    }
}

void NewbieGiftPackPanel::Reward(int idx) {
    GameManager* gm = ServiceWithRecord("新手礼包");
    if (!gm) return;
    GameManagerLedger ledger(*gm);
    // gameData is used without a check, so a non-null result of ServiceWithRecord has to come with
    // a record.
    GiftPackRules rules(*gm->gameData, ledger);
    const size_t slot = static_cast<size_t>(idx);
    const bool claimed = idx >= 0 && slot < rewardTimes.size() && rules.Claim(idx, rewardTimes[slot]);
    // Runs for a refused claim as well, so a button that showed an outdated state is corrected.
    Refresh(idx);
    if (!claimed) {
        engine::Debug::LogWarning("新手礼包第 {0} 格现在不能领取", idx);
        return;
    }
    if (TipsModel* tips = TipsModel::Instance()) tips->ShowSuccessPanel("领取成功");
}

void NewbieGiftPackPanel::OnClickCloseBtnEvent() { Hide(); }

}  // namespace game
