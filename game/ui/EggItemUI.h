#pragma once
// One egg icon in the incubation panel's list (a pooled widget, pool kind 孵蛋界面UI物品).

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiImage.h"
#include "game/state/BagItem.h"

namespace game {

/// Turning its toggle on selects its egg entry; turning it off while that entry is selected clears
/// the selection (EggModel::SetSelectedBagItem).
class EggItemUI : public engine::Behaviour {
public:
    engine::Ref<engine::UiImage> itemImg;
    /// The bag entry shown (shared with the bag).
    std::shared_ptr<BagItem> eggItem;
    /// The toggle on this object, found at creation.
    engine::Ref<engine::Toggle> toggle;

    /// Remembers `entry`, joins `group` (toggle off, no event) and shows the egg kind's icon.
    void Init(std::shared_ptr<BagItem> entry, engine::ToggleGroup* group);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    static void Describe(engine::Fields<EggItemUI>& f);

private:
    void OnToggleChanged(bool isOn);
};

}  // namespace game
