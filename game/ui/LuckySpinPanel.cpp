#include "LuckySpinPanel.h"

#include <cmath>

#include <fmt/format.h>

#include "LuckySpinModel.h"
#include "TipsModel.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/service/GameManager.h"

namespace game {

namespace {

float Wrap360(float degrees) {
    float z = std::fmod(degrees, 360.0f);
    if (z < 0) z += 360.0f;
    return z >= 360.0f ? 0.0f : z;
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool on) {
    if (engine::Button* b = button.get()) b->SetInteractable(on);
}

template <typename T>
void Listen(const engine::Ref<engine::Button>& button, T* self, void (T::*handler)(), bool on) {
    engine::Button* b = button.get();
    if (!b) return;
    if (on)
        b->onClick.Add(self, handler);
    else
        b->onClick.Remove(self, handler);
}

}  // namespace

int LuckySpinSectorAt(float zDegrees, float offsetAngle) {
    return static_cast<int>(Wrap360(Wrap360(zDegrees) + offsetAngle + 360.0f) / 60.0f);
}

void LuckySpinPanel::Describe(engine::Fields<LuckySpinPanel>& f) {
    Panel::Describe(f);
    f.Field("luckSpinImg", &LuckySpinPanel::luckSpinImg);
    f.Field("offsetAngle", &LuckySpinPanel::offsetAngle);
    f.Field("closeBtn", &LuckySpinPanel::closeBtn);
    f.Field("singlePullBtn", &LuckySpinPanel::singlePullBtn);
    f.Field("tenPullBtn", &LuckySpinPanel::tenPullBtn);
    f.Field("singlePullResultPanel", &LuckySpinPanel::singlePullResultPanel);
    f.Field("singlePullResultImg", &LuckySpinPanel::singlePullResultImg);
    f.Field("singlePullResultNumTxt", &LuckySpinPanel::singlePullResultNumTxt);
    f.Field("singlePullResultSureBtn", &LuckySpinPanel::singlePullResultSureBtn);
    f.Field("tenPullResultPanel", &LuckySpinPanel::tenPullResultPanel);
    f.Field("tenPullResultImgs", &LuckySpinPanel::tenPullResultImgs);
    f.Field("tenPullResultNumTxts", &LuckySpinPanel::tenPullResultNumTxts);
    f.Field("tenPullResultSureBtn", &LuckySpinPanel::tenPullResultSureBtn);
}

void LuckySpinPanel::OnEnable() {
    Listen(closeBtn, this, &LuckySpinPanel::OnClickCloseBtnEvent, true);
    Listen(singlePullBtn, this, &LuckySpinPanel::SinglePullBtnEvent, true);
    Listen(tenPullBtn, this, &LuckySpinPanel::TenPullBtnEvent, true);
    Listen(singlePullResultSureBtn, this, &LuckySpinPanel::SinglePullResultSureBtnEvent, true);
    Listen(tenPullResultSureBtn, this, &LuckySpinPanel::TenPullResultSureBtnEvent, true);
}

void LuckySpinPanel::OnDisable() {
    Listen(closeBtn, this, &LuckySpinPanel::OnClickCloseBtnEvent, false);
    Listen(singlePullBtn, this, &LuckySpinPanel::SinglePullBtnEvent, false);
    Listen(tenPullBtn, this, &LuckySpinPanel::TenPullBtnEvent, false);
    Listen(singlePullResultSureBtn, this, &LuckySpinPanel::SinglePullResultSureBtnEvent, false);
    Listen(tenPullResultSureBtn, this, &LuckySpinPanel::TenPullResultSureBtnEvent, false);
    // Switching the wheel off stops its routine; the paid pull still ends and pays out.
    if (rotateCoroutine && !gameObject()->activeInHierarchy()) {
        rotateCoroutine = {};
        EnableSomeUI();
        if (LuckySpinModel* model = LuckySpinModel::Instance()) model->OnRotateComplete();
    }
    Panel::OnDisable();
}

// --- pulls -------------------------------------------------------------------------------------

void LuckySpinPanel::SinglePullBtnEvent() { Pull(1); }

void LuckySpinPanel::TenPullBtnEvent() { Pull(10); }

void LuckySpinPanel::Pull(int tickets) {
    LuckySpinModel* model = LuckySpinModel::Instance();
    GameManager* gm = GameManager::Instance();
    // Tickets are taken only for a spin that will start.
    if (!model || !gm || model->isRotating) return;
    if (!gm->UseLotteryTicket(tickets)) {
        if (TipsModel* tips = TipsModel::Instance()) tips->ShowPropNoEnougthPanel(3);
        return;
    }
    model->StartRotateLuckySpine(tickets);
}

// --- the spin ----------------------------------------------------------------------------------

float LuckySpinPanel::CalculateTargetAngle(int targetIndex, int extraRound) const {
    const engine::UiImage* wheel = luckSpinImg.get();
    const float z = wheel ? Wrap360(wheel->transform()->localEulerAngles().z) : 0.0f;
    const int a = engine::Random::Range(5, 60);
    return static_cast<float>(extraRound) * 360.0f + (360.0f - z) + static_cast<float>(targetIndex * 60 + a) -
           offsetAngle;
}

int LuckySpinPanel::GetSelectedIndex() const {
    const engine::UiImage* wheel = luckSpinImg.get();
    const float z = wheel ? wheel->transform()->eulerAngles().z : 0.0f;
    const int index = LuckySpinSectorAt(z, offsetAngle);
    engine::Debug::Log("当前位置：{0}", index);
    return index;
}

void LuckySpinPanel::StartRotateLuckySpine(float targetAngle, float time, const engine::AnimationCurve& curve,
                                           std::function<void()> endCallback) {
    rotateSpeedAnimCurve = curve;
    rotateTime = time;
    if (engine::UiImage* wheel = luckSpinImg.get()) currentRotation = wheel->transform()->localRotation();
    if (rotateCoroutine) return;
    DisableSomeUI();
    rotateCoroutine = StartCoroutine(Rotate(targetAngle, std::move(endCallback)));
}

engine::Routine LuckySpinPanel::Rotate(float targetAngle, std::function<void()> endCallback) {
    float timer = 0;
    while (timer < rotateTime) {
        if (engine::UiImage* wheel = luckSpinImg.get()) {
            const float turned = rotateSpeedAnimCurve.Evaluate(timer / rotateTime) * targetAngle;
            wheel->transform()->SetLocalRotation(currentRotation * engine::Quat::AngleAxis(turned, {0, 0, 1}));
        }
        timer += engine::Time::deltaTime();
        co_await engine::WaitForNextFrame{};
    }
    rotateCoroutine = {};
    EnableSomeUI();
    if (endCallback) endCallback();
}

// --- result views and buttons ------------------------------------------------------------------

void LuckySpinPanel::ShowSinglePullResultPanel(const std::shared_ptr<engine::Sprite>& sp, int num) {
    if (engine::GameObject* go = tenPullResultPanel.get()) go->SetActive(false);
    if (engine::GameObject* go = singlePullResultPanel.get()) go->SetActive(true);
    if (engine::UiImage* img = singlePullResultImg.get()) img->SetSprite(sp);
    if (engine::Text* t = singlePullResultNumTxt.get()) t->SetText(fmt::format("x{0}", num));
}

void LuckySpinPanel::ShowTenPullResultPanel(const std::vector<std::shared_ptr<engine::Sprite>>& sps,
                                            const std::vector<int>& nums) {
    if (engine::GameObject* go = singlePullResultPanel.get()) go->SetActive(false);
    if (engine::GameObject* go = tenPullResultPanel.get()) go->SetActive(true);
    for (size_t i = 0; i < sps.size(); ++i) {
        if (i < tenPullResultImgs.size())
            if (engine::UiImage* img = tenPullResultImgs[i].get()) img->SetSprite(sps[i]);
        if (i < tenPullResultNumTxts.size() && i < nums.size())
            if (engine::Text* t = tenPullResultNumTxts[i].get()) t->SetText(fmt::format("x{0}", nums[i]));
    }
}

void LuckySpinPanel::DisableSomeUI() {
    SetInteractable(singlePullBtn, false);
    SetInteractable(tenPullBtn, false);
    SetInteractable(closeBtn, false);
}

void LuckySpinPanel::EnableSomeUI() {
    SetInteractable(singlePullBtn, true);
    SetInteractable(tenPullBtn, true);
    SetInteractable(closeBtn, true);
}

void LuckySpinPanel::SinglePullResultSureBtnEvent() {
    if (engine::GameObject* go = singlePullResultPanel.get()) go->SetActive(false);
}

void LuckySpinPanel::TenPullResultSureBtnEvent() {
    if (engine::GameObject* go = tenPullResultPanel.get()) go->SetActive(false);
}

void LuckySpinPanel::OnClickCloseBtnEvent() {
    if (LuckySpinModel* model = LuckySpinModel::Instance())
        model->HidePanel();
    else
        Hide();
}

}  // namespace game
