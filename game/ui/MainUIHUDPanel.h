#pragma once
// The heads-up display's widgets: speed, jump, coins, coupons, tickets, stamina, prop countdowns,
// the coin hint, the level-progress bar and the speed-tuning panel.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Panel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

/// Everything here is pushed in through MainUIHUDModel. Number texts use CompactNumberText.
class MainUIHUDPanel : public Panel {
public:
    engine::Ref<engine::Text> characterSpeedTxt;
    engine::Ref<engine::Text> characterJumpTxt;
    /// Coin count; its position anchors the coin hint.
    engine::Ref<engine::Text> coinTxt;
    engine::Ref<engine::Text> reviveCouponTxt;
    engine::Ref<engine::Text> lotteryTicketTxt;
    /// The floating coin hint, normally disabled.
    engine::Ref<engine::Text> addTipTxt;
    /// Seconds the hint takes to fade out (scene-set, above 0 for the hint to be seen).
    float addTipTxtShowTime = 0;
    /// Stamina-prop badge (active only while that prop runs) and its countdown.
    engine::Ref<engine::GameObject> energyPropObj;
    engine::Ref<engine::Text> energyPropTimeTxt;
    /// Speed-prop badge and its countdown.
    engine::Ref<engine::GameObject> speedAddPropObj;
    engine::Ref<engine::Text> speedAddTimeTxt;
    /// Stamina bar, 0..1.
    engine::Ref<engine::Slider> energySlider;
    /// Maximum stamina as a whole number.
    engine::Ref<engine::Text> maxEnergyTxt;
    /// Template of a checkpoint marker; carries a text label among its children.
    std::shared_ptr<engine::Prefab> levelImgPrefab;
    /// Template of an NPC avatar; has a child "AvatorImg" holding an image.
    std::shared_ptr<engine::Prefab> npcAvatorPrefab;
    /// The player's avatar on the progress bar.
    engine::Ref<engine::Transform> playerAvator;
    /// Parent of the markers, with a layout; its rectangle's width is the bar's width.
    engine::Ref<engine::RectTransform> progressHandPoint;
    /// Parent of the NPC avatars.
    engine::Ref<engine::Transform> levelProgressHandPoint;
    /// The markers by checkpoint index and the NPC avatars by avatar index (made at run time).
    std::vector<engine::Ref<engine::Transform>> levelImgTransforms;
    std::vector<engine::Ref<engine::Transform>> npcImgTransforms;
    /// Tuning panel (normally hidden), its slider for the global speed factor and its two buttons.
    engine::Ref<engine::GameObject> fixSpeedPanel;
    engine::Ref<engine::Slider> fixSpeedSlider;
    engine::Ref<engine::Button> fixSpeedOkBtn;
    engine::Ref<engine::Button> fixSettingBtn;
    /// Values last shown, for the change filters.
    float lastSpeed = -10;
    float lastEnergyRate = -1;
    std::optional<std::string> lastMaxEnergyText;

    /// Speed text by the compact table; changes below 0.1 since the last shown value are ignored.
    void UpdateCharacterSpeedTxt(float val);
    /// Jump text by the compact table, on every call.
    void UpdateCharacterJumpTxt(float val);
    /// Stamina bar = val / saved maximum; changes of the ratio below 0.005 are ignored.
    void UpdateCharacterEnergy(float val);
    /// Maximum stamina text, assigned only when it differs from the last one.
    void UpdateMaxEnergy(int val);
    /// Coin text; a non-zero `addNum` starts the coin hint 100 units below the coin label.
    void UpdateCoinTxt(int sum, int addNum);
    void UpdateReviveCouponTxt(int val);
    void UpdateLotteryTicketTxt(int val);
    /// Starts (or restarts) the fading hint "+num" / "-num" at world position `pos`.
    void ShowPropAddTipTxt(engine::Vector3 pos, int num);
    /// Badge shown while `time` > 0, countdown "MM:SS".
    void ShowEnergyPropObj(int time);
    void ShowSpeedAddPropObj(int time);
    /// Rebuilds the markers 0..checkPointNum-1 and empties the avatar list; lays the bar out at once.
    void ShowLevelProgerss(int checkPointNum);
    /// A new NPC avatar with the skin's icon, beneath the avatars made before it.
    void GenerateNPCAvator(int characterConfigIdx);
    /// -1: to the start of the bar (once, at start-up); otherwise above marker `checkPointIdx`.
    void UpdatePlayerLevelProgress(int checkPointIdx);
    /// Avatar `idx`: -1 to the start of the bar; otherwise above the marker, on the player's line.
    void UpdateNPCLevelProgress(int idx, int checkPointIdx);
    /// Activates or deactivates NPC avatar `idx`.
    void ShowNPCAvator(int idx, bool shown);

    /// Tuning panel: open, close, and the slider writing GameManager::fixedSpeed.
    void FixSettingBtnEvent();
    void FixSpeedOkBtnEvent();
    void FixSpeedSliderEvent(float value);

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::Fields<MainUIHUDPanel>& f);

private:
    engine::Routine AddTipRoutine(engine::Vector3 pos, int num);
    static void ShowPropBadge(const engine::Ref<engine::GameObject>& badge, const engine::Ref<engine::Text>& label,
                              int time);
    /// Half the bar's width to the left of the current local x; local y kept, z 0.
    void MoveToBarStart(engine::Transform& avatar) const;
    /// The marker of `checkPointIdx`, or null (logged) outside the list.
    engine::Transform* Marker(int checkPointIdx) const;

    engine::Coroutine addTipCoroutine;
};

}  // namespace game
