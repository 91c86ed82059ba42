#pragma once
// The follow-slot offer's screen: watch an advertisement for three follow places, or close.

#include "Panel.h"
#include "engine/ui/Button.h"

namespace game {

class Reward_AddFollowNumPanel : public Panel {
public:
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Button> upgrateBtn;

    Reward_AddFollowNumPanel() { animDuration = 0.3f; }

    void CloseBtnEvent();
    /// The rewarded advertisement, with UprateSuccess as its reward; the panel stays meanwhile.
    void UprgateBtnEvent();
    /// Raises the follow limit (saved), tip key 4, hide.
    void UprateSuccess();

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::Fields<Reward_AddFollowNumPanel>& f);
};

}  // namespace game
