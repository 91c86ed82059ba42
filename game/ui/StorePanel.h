#pragma once
// The store's screen: four tabs (props, eggs, skins, wings), their pages and every button.

#include <memory>
#include <vector>

#include "Panel.h"
#include "StoreItems.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiImage.h"

namespace game {

/// A page is active exactly while its tab toggle is on; the tabs form one toggle group.
class StorePanel : public Panel {
public:
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Toggle> propItemCard;
    engine::Ref<engine::Toggle> eggItemCard;
    engine::Ref<engine::Toggle> characterItemCard;
    engine::Ref<engine::Toggle> wingItemCard;
    engine::Ref<engine::GameObject> propPanel;
    engine::Ref<engine::GameObject> eggPanel;
    engine::Ref<engine::GameObject> characterPanel;
    engine::Ref<engine::GameObject> wingPanel;
    engine::Ref<engine::Button> adGetCoinBtn;
    engine::Ref<engine::Button> buyReviveBtn;
    engine::Ref<engine::Button> buyLotteryTicketBtn;
    engine::Ref<engine::Button> buyEnergyMedicineBtn;
    engine::Ref<engine::Button> buySpeedMedicineBtn;
    engine::Ref<engine::Button> commonEggBtn;
    engine::Ref<engine::Button> rareEggBtn;
    engine::Ref<engine::Button> epicEggBtn;
    engine::Ref<engine::Button> legendaryEggBtn;
    engine::Ref<engine::Button> mythicEggBtn;
    /// Visible only while the selected skin is not owned; label "${0}购买".
    engine::Ref<engine::Button> buyCharacterBtn;
    engine::Ref<engine::Text> buyBtnTxt;
    /// Visible only while the selected skin is owned.
    engine::Ref<engine::Button> useCharacterBtn;
    /// Template of a skin entry (a StoreCharacterItem).
    std::shared_ptr<engine::Prefab> storeCharacterItemPrefab;
    /// The skin entries, index = character-configuration row.
    std::vector<engine::Ref<StoreCharacterItem>> storeCharacterItems;
    engine::Ref<engine::ToggleGroup> characterItemParent;
    engine::Ref<engine::Button> buyWingBtn;
    /// Visible only while the selected wing is owned; label "脱下" while it is worn, else "装备".
    engine::Ref<engine::Button> useWingBtn;
    engine::Ref<engine::Text> useWingTxt;
    engine::Ref<engine::Button> wingInfoBtn;
    /// Template of a wing entry (a StoreWingItem).
    std::shared_ptr<engine::Prefab> storeWingItemPrefab;
    std::vector<engine::Ref<StoreWingItem>> storeWingItems;
    engine::Ref<engine::ToggleGroup> wingItemParent;
    /// The selected skin's and wing's picture and name beside their lists.
    engine::Ref<engine::UiImage> characterPreviewImg;
    engine::Ref<engine::Text> characterPreviewTxt;
    engine::Ref<engine::UiImage> wingPreviewImg;
    engine::Ref<engine::Text> wingPreviewTxt;

    StorePanel() { animDuration = 0.3f; }

    /// One entry per row under its parent, from the templates (built once).
    void InitCharacterItem(int characterNum);
    void InitWingItem(int wingNum);
    void UpdateSingleCharacterShow(int idx, const std::string& characterName);
    void UpdateSingleWingShow(int idx, int price, const std::string& wingName);
    /// Buy button (with "${0}购买") exactly when not owned, use button exactly when owned.
    void UpdateCharacterButton(bool isHave, int buyPrice);
    /// Buy button when not owned, use button when owned, labelled by the wing actually worn.
    void UpdateWingButton(bool isHave, int buyPrice);
    /// The wing tab on, so the wing page shows.
    void SelectWingTabItem();
    /// Every entry's "已拥有" badge from the owned lists.
    void ShowOwnedMarks(const std::vector<int>& haveSkinList, const std::vector<int>& haveWingList);
    /// The entry of the row turned on without notifying (the selection shown at an opening).
    void MarkSelectedCharacter(int idx);
    void MarkSelectedWing(int idx);

    void BuyReviveBtnEvent();
    void BuyLotteryTicketBtnEvent();
    void BuyEnergyMedicineBtnEvent();
    void BuySpeedMedicineBtnEvent();
    void CommonEggBtnEvent();
    void RareEggBtnEvent();
    void EpicEggBtnEvent();
    void LegendaryEggBtnEvent();
    void MythicEggBtnEvent();
    void AdGetCoinBtnEvent();
    void BuyCharacterEvent();
    void UseCharacterEvent();
    void BuyWingEvent();
    void UseWingEvent();
    void WingInfoEvent();
    void OnClickCloseBtnEvent();
    void PropItemCardEvent(bool isOn);
    void EggItemCardEvent(bool isOn);
    void CharacterItemCardEvent(bool isOn);
    void WingItemCardEvent(bool isOn);

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::Fields<StorePanel>& f);

private:
    void ListenTabs(bool on);
};

}  // namespace game
