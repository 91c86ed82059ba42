#include "DailyCheckPanel.h"

#include <array>

#include "DailyCheckModel.h"
#include "PanelButtons.h"

namespace game {

namespace {
constexpr std::array<ButtonHandler<DailyCheckPanel>, 2> kButtons = {{
    {&DailyCheckPanel::getBtn, &DailyCheckPanel::GetBtnEvent},
    {&DailyCheckPanel::closeBtn, &DailyCheckPanel::OnClickCloseBtnEvent},
}};
}  // namespace

void DailyCheckPanel::Describe(engine::Fields<DailyCheckPanel>& f) {
    Panel::Describe(f);
    f.Field("rewardImgs", &DailyCheckPanel::rewardImgs);
    f.Field("closeBtn", &DailyCheckPanel::closeBtn);
    f.Field("getBtn", &DailyCheckPanel::getBtn);
    f.Field("getBtnTxt", &DailyCheckPanel::getBtnTxt);
    f.Field("normalColor", &DailyCheckPanel::normalColor);
    f.Field("selectedColor", &DailyCheckPanel::selectedColor);
    f.Field("claimedMarks", &DailyCheckPanel::claimedMarks);
}

void DailyCheckPanel::OnEnable() { ConnectButtons(this, kButtons, true); }

void DailyCheckPanel::OnDisable() {
    ConnectButtons(this, kButtons, false);
    Panel::OnDisable();
}

void DailyCheckPanel::UpdateRewardImgs(int day, bool isGet) {
    for (size_t i = 0; i < rewardImgs.size(); ++i)
        if (engine::UiImage* img = rewardImgs[i].get()) img->color = static_cast<int>(i) == day ? selectedColor : normalColor;
    for (size_t i = 0; i < claimedMarks.size(); ++i)
        if (engine::GameObject* mark = claimedMarks[i].get()) mark->SetActive(isGet && static_cast<int>(i) == day);
    if (engine::Text* label = getBtnTxt.get()) label->SetText(isGet ? "已领取" : "领取");
    if (engine::Button* b = getBtn.get()) b->SetInteractable(!isGet);
}

void DailyCheckPanel::GetBtnEvent() {
    if (DailyCheckModel* model = DailyCheckModel::Instance()) model->GetReward();
}

void DailyCheckPanel::OnClickCloseBtnEvent() { Hide(); }

}  // namespace game
