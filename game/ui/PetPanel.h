#pragma once
// The pet screen: icon, name, bonuses, rarity and description; take a machine's pet into the bag
// or release it, or let a bag pet follow the character.

#include <memory>

#include "Panel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"

namespace game {

struct BagItem;

class PetPanel : public Panel {
public:
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::UiImage> petIcon;
    engine::Ref<engine::Text> petNameTxt;
    /// "速度加成：<color=…>N%</color>" and "跳跃加成：…".
    engine::Ref<engine::Text> speedBuffTxt;
    engine::Ref<engine::Text> jumpBuffTxt;
    /// "稀有度：<color=…>稀有</color> " and the row's description.
    engine::Ref<engine::Text> petDescriptionTxt;
    /// Always visible.
    engine::Ref<engine::Button> releaseBtn;
    /// Only for a pet in a machine.
    engine::Ref<engine::Button> addBagBtn;
    /// Only for a pet from the bag; its label reads "跟随" or "已跟随".
    engine::Ref<engine::Toggle> followToggle;
    engine::Ref<engine::Text> followText;
    int petConfigIdx = -1;
    bool inBag = false;
    /// The bag entry the panel was opened for (from the bag only).
    std::shared_ptr<BagItem> bagEntry;

    PetPanel() { animDuration = 0.3f; }

    /// Fills the panel; `entry` is the bag entry shown (null for a machine's pet).
    void Init(int petConfigIdx, bool inBag, bool isFollow, std::shared_ptr<BagItem> entry);
    /// Hide.
    void CloseBtnEvent();
    /// The machine's waiting pet goes into the bag and leaves the machine; nothing without one.
    void AddPetToBagEvent();
    /// From the bag: stops following, then leaves the bag. From a machine: the pet is gone.
    void ReleasePetEvent();
    /// On: follow (key 0), or key 2 and the follow-slot offer with the toggle back off.
    /// Off: stop following (key 1), or key 3 with the toggle back on.
    void FollowBtnEvent(bool isOn);

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::Fields<PetPanel>& f);

private:
    void SetFollowText(bool isFollow);
};

}  // namespace game
