#pragma once
// The store's logic: the two entry lists, the selections, and every purchase and use, each
// checked by the store's rules at the moment it is made (never by a button's state alone).

#include <functional>

#include "Model.h"
#include "StorePanel.h"
#include "game/state/StoreRules.h"

namespace game {

class GameManager;

/// Opens from the main menu and, on the wing page, from a wing showcase of a wing not owned.
class StoreModel : public Model<StoreModel, StorePanel> {
public:
    /// The selected skin and wing rows; 0 at construction.
    int currentSelectedCharacterIdx = 0;
    int currentSelectedWingIdx = 0;

    void OnEnable() override;
    void OnDisable() override;

    /// Shows the store with every entry and both pages' buttons refreshed, and asks for an interstitial.
    void ShowPanel();
    /// ShowPanel(), then the wing page.
    void ShowWingPanel();
    /// Builds one entry per skin row and per wing row (on GameManager::InitGameDataEvent).
    void InitData();
    void UpdateCharacterShow();
    void UpdateWingShow();
    /// Selects a row and shows its page's buttons for it.
    void SetCurrentSelectedCharacterItem(int idx);
    void SetCurrentSelectedWingItem(int idx);
    int GetCurrentSelectedCharacterItem() const { return currentSelectedCharacterIdx; }
    int GetCurrentSelectedWingItem() const { return currentSelectedWingIdx; }
    /// Whether the selected wing is the one worn now (the use button reads "脱下" then).
    bool SelectedWingIsWorn() const;

    // --- operations of the panel's buttons ---------------------------------------------------
    /// A fixed-price good: "金币不足" (key 1) or its success tip.
    void BuyGood(StoreGood good);
    void BuyCharacter();
    /// Puts the selected skin on; refused (buttons refreshed) when it is not owned.
    void UseCharacter();
    void BuyWing();
    /// Equips the selected wing, or takes it off when it is the one worn; refused when not owned.
    void UseWing();
    /// 200 coins and "获得金币x200" once a rewarded advertisement is verified.
    void AdGetCoin();
    void GetCoin();

    static void Describe(engine::Fields<StoreModel>& f) { Behaviour::Describe(f); }

private:
    /// Runs `op` with the store's rules over the live record; false (logged) without the service or record.
    bool WithRules(const std::function<void(StoreRules&, GameManager&)>& op);
    void RefreshCharacterButtons();
    void RefreshWingButtons();
};

}  // namespace game
