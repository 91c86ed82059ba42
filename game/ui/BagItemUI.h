#pragma once
// One entry of the bag's grid (a pooled widget, pool kind 背包UI物品) and one tab of the bag.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiImage.h"
#include "game/state/BagItem.h"

namespace game {

/// Shows one bag entry; turning its toggle on selects the entry, turning it off while the entry is
/// selected clears the selection (both through BagModel::selectedBagItemEvent).
class BagItemUI : public engine::Behaviour {
public:
    engine::Ref<engine::UiImage> itemImg;
    /// The entry shown (shared with the bag and the save record).
    std::shared_ptr<BagItem> bagItem;
    /// The follow mark of a following pet.
    engine::Ref<engine::UiImage> followIcon;
    /// Holds the count; shown only above 1.
    engine::Ref<engine::GameObject> numObject;
    engine::Ref<engine::Text> numTxt;
    /// The toggle on this object, found at creation.
    engine::Ref<engine::Toggle> toggle;

    /// Shows `entry` in `group`: the toggle is on exactly when the entry is selected (no event).
    void Init(std::shared_ptr<BagItem> entry, engine::ToggleGroup* group);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::Fields<BagItemUI>& f);

private:
    void OnToggleChanged(bool isOn);
};

/// One tab of the bag: the kind it lists (scene-set) and its toggle (found at creation).
class BagTabItemUI : public engine::Behaviour {
public:
    BagItemType bagItemType = BagItemType::Prop;
    engine::Ref<engine::Toggle> toggle;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::Fields<BagTabItemUI>& f);

private:
    void OnToggleChanged(bool isOn);
};

}  // namespace game
