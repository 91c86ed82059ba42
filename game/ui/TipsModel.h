#pragma once
// The singleton through which any part of the game shows a tip.

#include <functional>
#include <string>

#include "Model.h"
#include "TipsPanel.h"

namespace game {

/// Forwards to TipsPanel; does nothing when the scene has no tips panel (logged at creation).
class TipsModel : public Model<TipsModel, TipsPanel> {
public:
    /// Not-enough view: 1 coins, 2 revive coupons, 3 lottery tickets.
    void ShowPropNoEnougthPanel(int key);
    /// A plain message ("购买成功", "体力不足", ...).
    void ShowSuccessPanel(const std::string& info);
    /// Pet-follow message, keys 0–4, filled with the current and maximum follow counts.
    void ShowPetFollowPanel(int key);
    /// Training offer "开始速度锻炼"; confirming runs `successCallback` and leaves the tip open.
    void ShowSpeedTrainPanel(std::function<void()> successCallback);
    /// Training offer "开始体力锻炼".
    void ShowEnergyTrainPanel(std::function<void()> successCallback);
    /// Hides the panel (the training machine calls it when the character leaves).
    void HideTip();

    /// Shows the rules' and the director's notices (StateEvents::NoticeEvent) while enabled.
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnNotice(std::string info) { ShowSuccessPanel(info); }
};

}  // namespace game
