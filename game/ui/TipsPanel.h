#pragma once
// The game's one message box: not-enough, plain message, pet-follow and training-offer views.

#include <functional>
#include <string>
#include <vector>

#include "Panel.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace game {

/// One view is visible at a time; a show while the panel is open switches the view in place.
/// Nothing hides it on a timer: its close and acknowledge buttons do, or its caller.
class TipsPanel : public Panel {
public:
    engine::Ref<engine::Button> closeBtn;
    /// The not-enough view, its three icons (exactly one enabled) and its text.
    engine::Ref<engine::GameObject> propNoEnougthPanel;
    engine::Ref<engine::UiImage> coinImg;
    engine::Ref<engine::UiImage> lotteryTicketImg;
    engine::Ref<engine::UiImage> reviveImg;
    engine::Ref<engine::Text> propNoEnoughTxt;
    /// The plain-message view.
    engine::Ref<engine::GameObject> successPanel;
    engine::Ref<engine::Text> successInfo;
    /// The training-offer view with its confirm button.
    engine::Ref<engine::GameObject> runningTrainPanel;
    engine::Ref<engine::Button> sureTrainBtn;
    engine::Ref<engine::Text> trainTxt;
    /// The pet-follow view.
    engine::Ref<engine::GameObject> petFollowPanel;
    engine::Ref<engine::Text> petFollowTxt;
    /// The views' acknowledge buttons; each hides the panel.
    std::vector<engine::Ref<engine::Button>> okBtns;
    /// The training offer's confirm action; kept until the next offer replaces it.
    std::function<void()> sureBtnEvent;

    /// Key 1 coins "金币不足", 2 revive coupons "复活券不足", 3 lottery tickets "抽奖券不足".
    void ShowPropNoEnougthPanel(int key);
    /// A plain message.
    void ShowSuccessPanel(const std::string& info);
    /// Keys 0–4 with the current and maximum follow counts; any other key hides the text.
    void ShowPetFollowPanel(int key);
    /// Key 1 "开始速度锻炼", 2 "开始体力锻炼"; the confirm button runs `successCallback`.
    void ShowRunningTrainPanel(int key, std::function<void()> successCallback);
    /// Confirm: runs sureBtnEvent when set; the panel stays open.
    void SureBuyBtnEvent();
    /// Close and acknowledge buttons: hides the panel.
    void OnClickCloseBtnEvent();

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::Fields<TipsPanel>& f);

private:
    /// Activates `view` and deactivates the other three.
    void ShowOnly(const engine::Ref<engine::GameObject>& view);
};

}  // namespace game
