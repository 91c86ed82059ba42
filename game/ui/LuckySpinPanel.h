#pragma once
// The lucky spin's screen: the wheel, the pull buttons and the two result views.

#include <functional>
#include <memory>
#include <vector>

#include "Panel.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace game {

/// Sector k (60° each) is under the pointer while the wheel's z angle θ lies in
/// [k·60 − offsetAngle, k·60 − offsetAngle + 60) modulo 360.
class LuckySpinPanel : public Panel {
public:
    /// The wheel; it turns about its own z axis.
    engine::Ref<engine::UiImage> luckSpinImg;
    float offsetAngle = 30.0f;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Button> singlePullBtn;
    engine::Ref<engine::Button> tenPullBtn;
    engine::Ref<engine::GameObject> singlePullResultPanel;
    engine::Ref<engine::UiImage> singlePullResultImg;
    engine::Ref<engine::Text> singlePullResultNumTxt;
    engine::Ref<engine::Button> singlePullResultSureBtn;
    engine::Ref<engine::GameObject> tenPullResultPanel;
    std::vector<engine::Ref<engine::UiImage>> tenPullResultImgs;
    std::vector<engine::Ref<engine::Text>> tenPullResultNumTxts;
    engine::Ref<engine::Button> tenPullResultSureBtn;
    /// The wheel's local rotation when the running spin started.
    engine::Quaternion currentRotation{1, 0, 0, 0};
    /// Copies of the model's curve and time for the running spin.
    engine::AnimationCurve rotateSpeedAnimCurve;
    float rotateTime = 0;

    LuckySpinPanel() { animDuration = 0.3f; }

    /// One ticket, then a one-sector spin; "抽奖券不足" when there is none. Nothing while a spin runs.
    void SinglePullBtnEvent();
    /// Ten tickets, then a ten-sector spin.
    void TenPullBtnEvent();
    /// Starts the spin routine (nothing when one runs); `endCallback` runs when it ends.
    void StartRotateLuckySpine(float targetAngle, float rotateTime, const engine::AnimationCurve& curve,
                               std::function<void()> endCallback);
    /// Total rotation from the wheel's current angle that rests ≥ 5° inside `targetIndex`.
    float CalculateTargetAngle(int targetIndex, int extraRound) const;
    /// The sector under the pointer now (from the wheel's world rotation); logs "当前位置：{0}".
    int GetSelectedIndex() const;
    void ShowSinglePullResultPanel(const std::shared_ptr<engine::Sprite>& sp, int num);
    void ShowTenPullResultPanel(const std::vector<std::shared_ptr<engine::Sprite>>& sps, const std::vector<int>& nums);
    /// The pull and close buttons off (during a spin) and on again.
    void DisableSomeUI();
    void EnableSomeUI();
    void SinglePullResultSureBtnEvent();
    void TenPullResultSureBtnEvent();
    void OnClickCloseBtnEvent();
    bool isSpinning() const { return static_cast<bool>(rotateCoroutine); }

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::Fields<LuckySpinPanel>& f);

private:
    engine::Routine Rotate(float targetAngle, std::function<void()> endCallback);
    void Pull(int tickets);
    engine::Coroutine rotateCoroutine;
};

/// The sector under the pointer for a wheel z angle (degrees) and sector offset.
int LuckySpinSectorAt(float zDegrees, float offsetAngle);

}  // namespace game
