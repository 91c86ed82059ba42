#pragma once
// The newbie gift pack screen: a row of slots that open as the save's play time passes each one's
// time, with a countdown until then; each is claimed once for the life of the save.

#include <vector>

#include "Panel.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace game {

/// The three per-slot arrays have one entry per slot; slot i is flag i of the record's onlineRewards.
class NewbieGiftPackPanel : public Panel {
public:
    /// Per slot: the countdown "{0:D2}:{1:D2}", "可领取" or "已领取".
    std::vector<engine::Ref<engine::Text>> timeTxts;
    std::vector<engine::Ref<engine::Button>> rewardBtns;
    std::vector<engine::Ref<engine::UiImage>> rewardImgs;
    /// Tint of a slot claimed or not yet due, and of a claimable one (scene-set).
    engine::Color disableColor{0.5f, 0.5f, 0.5f, 1};
    engine::Color enableColor{1, 1, 1, 1};
    /// Per slot: the play time in seconds after which it opens (scene-set).
    std::vector<int> rewardTimes;
    engine::Ref<engine::Button> closeBtn;

    NewbieGiftPackPanel() { animDuration = 0.3f; }

    /// Shows the panel with every slot as it stands now.
    void Show() override;
    /// Slot i as the record has it: claimed, claimable, or counting down.
    void Refresh(int i);
    /// Claims slot `idx` when it is due and not claimed (checked here), refreshed at once.
    void Reward(int idx);
    void OnClickCloseBtnEvent();

    /// The claim listeners, one per slot, kept for the panel's life.
    void Start() override;
    /// The countdowns, while the panel is open.
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::Fields<NewbieGiftPackPanel>& f);

private:
    void ShowCountdown(size_t idx, int remaining);
    /// The countdown last written to each slot's text, so a text changes once a second, not every frame.
    std::vector<int> shownRemaining_;
};

}  // namespace game
