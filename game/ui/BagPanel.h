#pragma once
// The bag's screen: one kind per tab, a grid of entries, the selection's description and the use,
// details, throw-away and count controls.

#include <memory>
#include <string>
#include <string_view>

#include "Panel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/ToggleGroup.h"
#include "game/state/BagItem.h"

namespace game {

/// Widgets only; BagModel holds the inventory and the selection and fills this panel through
/// ShowSelection. Button listeners are added while enabled.
class BagPanel : public Panel {
public:
    /// Description of the selection.
    engine::Ref<engine::Text> tipContextTxt;
    /// Parent of the entry widgets (a grid layout).
    engine::Ref<engine::Transform> bagItemParent;
    engine::Ref<engine::ToggleGroup> tabItemToggleGroup;
    engine::Ref<engine::ToggleGroup> itemToggleGroup;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Button> useBtn;
    engine::Ref<engine::Button> detailInfoBtn;
    engine::Ref<engine::Button> disposeBtn;
    /// Holds the count controls; shown with the throw-away button.
    engine::Ref<engine::GameObject> numInputObj;
    engine::Ref<engine::Button> addNumBtn;
    engine::Ref<engine::Button> substractBtn;
    engine::Ref<engine::InputField> numInputField;
    /// The count to throw away, always between 1 and the selected entry's count.
    int inputNum = 1;
    /// Over the grid when the tab shown has nothing in it (optional).
    engine::Ref<engine::Text> emptyTxt;

    BagPanel() { animDuration = 0.3f; }

    /// Fills the description and shows the buttons that apply to `item` (null: nothing selected).
    /// A kind that is none of the three logs "未知道具类型 {0}" and leaves the panel as it was.
    void ShowSelection(const std::shared_ptr<BagItem>& item);
    /// Says over the empty grid that the bag holds nothing of `type`, or hides the words (`empty` false).
    void ShowEmptyHint(BagItemType type, bool empty);
    /// The count a finished edit of the count field stands for: a number limited to `max` and
    /// raised to 1 below 1; anything that is not a number gives 1.
    static int ParseInputNum(std::string_view text, int max);

    void CloseBtnEvent();
    /// Opens the pet panel for a selected pet.
    void OnDetailInfoEvent();
    /// Throws away inputNum of the selection, then the count goes back to 1.
    void DisposeBtnEvent();
    /// Uses the selected prop: speed (3) and stamina (2) run, leave the bag and say so on a tip,
    /// the ticket (1) opens the lucky spin; any other prop does nothing.
    void UseBtnEvent();
    void AddNumBtnEvent();
    void SubstractBtnEvent();
    void OnNumInputEndEdit(const std::string& text);

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::Fields<BagPanel>& f);

private:
    /// The selection's count, 0 without one.
    int SelectedNum() const;
    void SetInputNum(int value);
    static void SetShown(const engine::Ref<engine::Button>& button, bool shown);
    /// The success tip of a used potion: its name and how long it lasts.
    static void ShowUsedTip(int configIdx);
};

}  // namespace game
