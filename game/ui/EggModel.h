#pragma once
// The incubation panel's logic: what the panel shows for the machine the player stands in
// (GameManager::currentLocatedIncubationMachine), and the start, finish and stop of its egg.

#include <memory>

#include "EggPanel.h"
#include "Model.h"
#include "engine/core/Fields.h"
#include "engine/platform/DateTime.h"
#include "game/state/BagItem.h"

namespace game {

class IncubationMachine;

/// Scene singleton, called by the machines' trigger volumes.
class EggModel : public Model<EggModel, EggPanel> {
public:
    /// The egg entry selected in the start view, or null.
    std::shared_ptr<BagItem> currentSelectItem;
    std::shared_ptr<BagItem> GetCurrentSelectItem() const { return currentSelectItem; }

    /// The start view with the bag's eggs; the selection is cleared first.
    void ShowSartIncubationPanel();
    /// Asks the network time, then shows the in-incubation view of the machine the player is in
    /// at that time; nothing when the player has left meanwhile.
    void ShowInIncubationPanel();
    void HidePanel();
    /// Stores the selection; the panel shows its description and the start button, or neither.
    void SetSelectedBagItem(std::shared_ptr<BagItem> bagItem);

    /// The start button: one egg of the selected kind leaves the bag into the machine, and the
    /// in-incubation view shows it. Refused (nothing leaves the bag) when the machine is busy.
    void StartIncubationEvent();
    /// The finish button: the machine hatches its egg.
    void FinishIncubationBtnEvent();
    /// The stop button: one egg of the machine's kind goes back into the bag and the machine empties.
    void StopIncubationEvent();

    void OnEnable() override;
    void OnDisable() override;
    /// The live refresh of the in-incubation view.
    void Update() override;

    static void Describe(engine::Fields<EggModel>& f) { Behaviour::Describe(f); }

private:
    static IncubationMachine* CurrentMachine();
    void UpdateIncubationProgress(engine::DateTime nowTime);
};

}  // namespace game
