#pragma once
// The incubation panel's widgets: the start view (the bag's eggs to pick from) and the
// in-incubation view (the egg in the machine, its progress, finish and stop).

#include <memory>
#include <string>
#include <vector>

#include "Panel.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiImage.h"
#include "game/state/BagItem.h"

namespace game {

/// One view at a time. The two flags say which view was shown last; hiding leaves them.
class EggPanel : public Panel {
public:
    engine::Ref<engine::Transform> sartIncubationPanel;
    engine::Ref<engine::Transform> inIncubationPanel;
    /// Visible only while an egg is selected.
    engine::Ref<engine::Button> startIncubationBtn;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::UiImage> incubationEggIcon;
    engine::Ref<engine::Text> incubationEggNameTxt;
    /// 0..1.
    engine::Ref<engine::Slider> incubationSlider;
    /// "孵化进度：{0}%".
    engine::Ref<engine::Text> incubationTipTxt;
    /// Visible only when the progress is 1 or more.
    engine::Ref<engine::Button> finishIncubationBtn;
    engine::Ref<engine::Button> stopIncubationBtn;
    /// Parent of the egg icons.
    engine::Ref<engine::Transform> eggParent;
    engine::Ref<engine::ToggleGroup> toggleGroup;
    /// Description of the selected egg.
    engine::Ref<engine::Text> tipContextTxt;
    /// What the empty list says (where to get eggs); shown only while the bag holds none.
    engine::Ref<engine::GameObject> emptyEggListTip;
    bool sartIncubationPanelIsOpen = false;
    bool inIncubationPanelIsOpen = false;
    /// Raised by the three buttons; EggModel listens while enabled.
    engine::Event<> startIncubationEvent;
    engine::Event<> finishIncubationEvent;
    engine::Event<> stopIncubationEvent;

    /// Lists `eggItemList` (null: none) as icons from the pool and shows the start view.
    void ShowSartIncubationPanel(const std::vector<std::shared_ptr<BagItem>>* eggItemList);
    /// Shows the in-incubation view with this progress, icon and name.
    void ShowInIncubationPanel(float progress, std::shared_ptr<engine::Sprite> icon, const std::string& eggName);
    /// Bar, percent text (truncated, 0..100) and the finish button (progress ≥ 1).
    void UpdateIncubationProgress(float progress);
    /// The selected egg's description and the start button, or neither.
    void ShowSelection(const BagItem* selected);

    void OnEnable() override;
    void OnDisable() override;
    static void Describe(engine::Fields<EggPanel>& f);

    /// The percent shown for a progress.
    static int PercentOf(float progress);

private:
    void OnClickStartIncubationBtnEvent();
    void OnClickFinishIncubationBtnEvent();
    void OnClickStopIncubationBtnEvent();
    void OnClickCloseBtnEvent();
    void ClearEggList();

    int shownPercent_ = -1;
};

}  // namespace game
