#include "TipsPanel.h"

#include <array>
#include <string_view>

#include "GameStateReader.h"
#include "engine/core/Debug.h"

namespace game {

namespace {

constexpr std::array<std::string_view, 5> kPetFollowTexts = {
    "跟随成功{0}/{1}", "已取消跟随{0}/{1}", "已达最大跟随数量{0}/{1}", "取消跟随失败{0}/{1}", "当前跟随{0}/{1}"};

void SetLabel(const engine::Ref<engine::Text>& label, std::string_view text) {
    if (engine::Text* t = label.get()) t->SetText(text);
}

void SetImageEnabled(const engine::Ref<engine::UiImage>& image, bool enabled) {
    if (engine::UiImage* i = image.get()) i->SetEnabled(enabled);
}

}  // namespace

void TipsPanel::Describe(engine::Fields<TipsPanel>& f) {
    Panel::Describe(f);
    f.Field("closeBtn", &TipsPanel::closeBtn);
    f.Field("propNoEnougthPanel", &TipsPanel::propNoEnougthPanel);
    f.Field("coinImg", &TipsPanel::coinImg);
    f.Field("lotteryTicketImg", &TipsPanel::lotteryTicketImg);
    f.Field("reviveImg", &TipsPanel::reviveImg);
    f.Field("propNoEnoughTxt", &TipsPanel::propNoEnoughTxt);
    f.Field("successPanel", &TipsPanel::successPanel);
    f.Field("successInfo", &TipsPanel::successInfo);
    f.Field("runningTrainPanel", &TipsPanel::runningTrainPanel);
    f.Field("sureTrainBtn", &TipsPanel::sureTrainBtn);
    f.Field("trainTxt", &TipsPanel::trainTxt);
    f.Field("petFollowPanel", &TipsPanel::petFollowPanel);
    f.Field("petFollowTxt", &TipsPanel::petFollowTxt);
    f.Field("okBtns", &TipsPanel::okBtns);
}

void TipsPanel::OnEnable() {
    if (engine::Button* b = closeBtn.get()) b->onClick.Add(this, &TipsPanel::OnClickCloseBtnEvent);
    for (const auto& ok : okBtns)
        if (engine::Button* b = ok.get()) b->onClick.Add(this, &TipsPanel::OnClickCloseBtnEvent);
    if (engine::Button* b = sureTrainBtn.get()) b->onClick.Add(this, &TipsPanel::SureBuyBtnEvent);
}

void TipsPanel::OnDisable() {
    if (engine::Button* b = closeBtn.get()) b->onClick.Remove(this, &TipsPanel::OnClickCloseBtnEvent);
    for (const auto& ok : okBtns)
        if (engine::Button* b = ok.get()) b->onClick.Remove(this, &TipsPanel::OnClickCloseBtnEvent);
    if (engine::Button* b = sureTrainBtn.get()) b->onClick.Remove(this, &TipsPanel::SureBuyBtnEvent);
    Panel::OnDisable();
}

void TipsPanel::ShowOnly(const engine::Ref<engine::GameObject>& view) {
    for (const auto* other : {&propNoEnougthPanel, &successPanel, &runningTrainPanel, &petFollowPanel})
        if (engine::GameObject* go = other->get(); go && other != &view) go->SetActive(false);
    if (engine::GameObject* go = view.get()) go->SetActive(true);
}

void TipsPanel::ShowPropNoEnougthPanel(int key) {
    ShowOnly(propNoEnougthPanel);
    SetImageEnabled(coinImg, key == 1);
    SetImageEnabled(reviveImg, key == 2);
    SetImageEnabled(lotteryTicketImg, key == 3);
    switch (key) {
        case 1:
            SetLabel(propNoEnoughTxt, "金币不足");
            break;
        case 2:
            SetLabel(propNoEnoughTxt, "复活券不足");
            break;
        case 3:
            SetLabel(propNoEnoughTxt, "抽奖券不足");
            break;
        default:
            break;
    }
    Show();
}

void TipsPanel::ShowSuccessPanel(const std::string& info) {
    ShowOnly(successPanel);
    SetLabel(successInfo, info);
    Show();
}

void TipsPanel::ShowPetFollowPanel(int key) {
    ShowOnly(petFollowPanel);
    const int current = GameStateReader::CurrentFollowNum();
    const int maximum = GameStateReader::CurrentMaxFollowNum();
    if (engine::Text* label = petFollowTxt.get()) {
        const bool known = key >= 0 && key < static_cast<int>(kPetFollowTexts.size());
        label->gameObject()->SetActive(known);
        if (known) label->SetText(engine::Debug::Format(kPetFollowTexts[static_cast<size_t>(key)], current, maximum));
    }
    Show();
}

void TipsPanel::ShowRunningTrainPanel(int key, std::function<void()> successCallback) {
    ShowOnly(runningTrainPanel);
    sureBtnEvent = std::move(successCallback);
    if (key == 1) SetLabel(trainTxt, "开始速度锻炼");
    if (key == 2) SetLabel(trainTxt, "开始体力锻炼");
    Show();
}

void TipsPanel::SureBuyBtnEvent() {
    // A copy: the action may replace the stored one (a new offer) while it runs.
    if (std::function<void()> action = sureBtnEvent) action();
}

void TipsPanel::OnClickCloseBtnEvent() { Hide(); }

}  // namespace game
