#pragma once
// The bag screen's model (BagPanel): the selected tab and entry live here. The inventory itself is
// the rules' (game/state/Inventory, the director's `inventory`): AddBagItem, RemoveBagItem and the
// queries forward to it, and the model follows its changes through its events while enabled.

#include <memory>
#include <vector>

#include "BagItemUI.h"
#include "BagPanel.h"
#include "Model.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "game/state/BagData.h"
#include "game/state/BagItem.h"
#include "game/state/Inventory.h"

namespace game {

/// Scene singleton, reached through BagModel::Instance(). Binds the inventory again when
/// GameManager::InitGameDataEvent is raised; before the record is ready every operation logs and does nothing.
class BagModel : public Model<BagModel, BagPanel> {
public:
    /// Prop rows with a role in the game's rules.
    static constexpr int reviveCouponIdx = Inventory::reviveCouponIdx;
    static constexpr int lotteryTicketIdx = Inventory::lotteryTicketIdx;
    static constexpr int energyPropIdx = Inventory::energyPropIdx;
    static constexpr int speedAddPropIdx = Inventory::speedAddPropIdx;

    /// The save record's bag; null until InitBagData.
    BagData* data = nullptr;
    /// The selected entry, or null.
    std::shared_ptr<BagItem> currentSelectItem;
    /// The selected tab, or null.
    engine::Ref<BagTabItemUI> currentSelectedBagTabItem;
    /// Raised to change the selection (null: nothing selected); SetSelectedBagItem listens while enabled.
    engine::Event<std::shared_ptr<BagItem>> selectedBagItemEvent;

    void OnEnable() override;
    void OnDisable() override;
    /// Developer key (developer builds only, GAME_DEVELOPER_KEYS): I adds one prop of a random row
    /// (mergeable, count 1).
    void Update() override;

    /// Adds `num` of the kind of `bagItem`: a mergeable kind grows its stack (or `bagItem` becomes
    /// the stack), any other kind gets `num` new entries of count 1. Mirrors coupons and tickets, saves.
    /// A count below 1 is refused with a log.
    void AddBagItem(const std::shared_ptr<BagItem>& bagItem, int num);
    /// Removes `num` of a mergeable kind (refused, logged, when the stack holds fewer), or the given
    /// entry itself for a kind that is not mergeable. Mirrors coupons and tickets, saves.
    /// Returns true when something was removed.
    bool RemoveBagItem(std::shared_ptr<BagItem> bagItem, int num);
    /// RemoveBagItem(currentSelectItem, num).
    bool RemoveSelectedBagItem(int num);
    /// The live list of a kind, or null when the bag has none.
    const std::vector<std::shared_ptr<BagItem>>* GetAllBagItemWithItemType(BagItemType type) const;
    /// The count of a mergeable prop's stack (0 when there is none).
    int GetPropNum(int configIdx) const;
    /// Writes the inventory into the record's bag and raises the save event.
    void BagDataSave();
    /// Binds the inventory to the record's bag (subscribed to GameManager::InitGameDataEvent).
    void InitBagData();
    /// Stores the selection and shows its description and buttons on the panel.
    void SetSelectedBagItem(std::shared_ptr<BagItem> item);
    std::shared_ptr<BagItem> GetSelectedBagItem() const { return currentSelectItem; }

    // --- screen -----------------------------------------------------------------------------------
    /// Shows the panel on the tab of the first active toggle of the tab group.
    void ShowPanel();
    void HidePanel();
    /// Whether the panel is open or opening (the list follows every change then).
    bool IsPanelShown() const;
    /// Gives every entry widget back to the pool, then lists the kind's entries in order.
    void ShowAllBagItemWithItemType(BagItemType type);
    /// Lists the selected tab's kind again.
    void RefreshBagItem();
    /// Selects the tab, clears the selected entry and lists the tab's kind.
    void SetSelectedTableItem(BagTabItemUI* tab);
    BagTabItemUI* GetSelectedBagTabItem() const { return currentSelectedBagTabItem.get(); }

    static void Describe(engine::Fields<BagModel>& f) { Behaviour::Describe(f); }

    /// Whether the entry's kind has a configuration row at its configIdx.
    static bool HasTableRow(const BagItem& item);

private:
    /// The director's inventory; null (logged) without a GameManager.
    Inventory* Items() const;
    /// The inventory's events: an entry left (the selection is cleared), something changed (the
    /// open list follows).
    void OnEntryRemoved();
    void OnItemsChanged();
};

}  // namespace game
