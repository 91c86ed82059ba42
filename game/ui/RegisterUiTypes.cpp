#include "RegisterUiTypes.h"

#include "BagModel.h"
#include "CharacterDieModel.h"
#include "CharacterDiePanel.h"
#include "DailyCheckModel.h"
#include "DailyCheckPanel.h"
#include "EggItemUI.h"
#include "EggModel.h"
#include "EggPanel.h"
#include "LuckySpinModel.h"
#include "LuckySpinPanel.h"
#include "MainUIHUDModel.h"
#include "MainUIHUDPanel.h"
#include "MainUIModel.h"
#include "MainUIPanel.h"
#include "NewbieGiftPackModel.h"
#include "NewbieGiftPackPanel.h"
#include "PetModel.h"
#include "PetPanel.h"
#include "PortalModel.h"
#include "PortalPanel.h"
#include "PortalPointItem.h"
#include "Reward_AddFollowNumModel.h"
#include "Reward_AddFollowNumPanel.h"
#include "SettingModel.h"
#include "SettingPanel.h"
#include "ShadowText.h"
#include "StoreItems.h"
#include "StoreModel.h"
#include "StorePanel.h"
#include "SpriteBorder.h"
#include "TipsModel.h"
#include "TipsPanel.h"
#include "UIManager.h"
#include "WorldModel.h"
#include "WingModel.h"
#include "WingPanel.h"
#include "WorldPanel.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void RegisterUiTypes() {
    engine::TypeRegistry& r = engine::TypeRegistry::Get();
    r.RegisterComponent<UIManager>("UIManager");
    r.RegisterComponent<BagModel>("BagModel");
    r.RegisterComponent<BagPanel>("BagPanel");
    r.RegisterComponent<BagItemUI>("BagItemUI");
    r.RegisterComponent<BagTabItemUI>("BagTabItemUI");
    r.RegisterComponent<MainUIModel>("MainUIModel");
    r.RegisterComponent<MainUIPanel>("MainUIPanel");
    r.RegisterComponent<MainUIHUDModel>("MainUIHUDModel");
    r.RegisterComponent<MainUIHUDPanel>("MainUIHUDPanel");
    r.RegisterComponent<TipsModel>("TipsModel");
    r.RegisterComponent<TipsPanel>("TipsPanel");
    r.RegisterComponent<CharacterDieModel>("CharacterDieModel");
    r.RegisterComponent<CharacterDiePanel>("CharacterDiePanel");
    r.RegisterComponent<LuckySpinModel>("LuckySpinModel");
    r.RegisterComponent<LuckySpinPanel>("LuckySpinPanel");
    r.RegisterComponent<PortalModel>("PortalModel");
    r.RegisterComponent<PortalPanel>("PortalPanel");
    r.RegisterComponent<PortalPointItem>("PortalPointItem");
    r.RegisterComponent<SettingModel>("SettingModel");
    r.RegisterComponent<SettingPanel>("SettingPanel");
    r.RegisterComponent<EggModel>("EggModel");
    r.RegisterComponent<EggPanel>("EggPanel");
    r.RegisterComponent<EggItemUI>("EggItemUI");
    r.RegisterComponent<PetModel>("PetModel");
    r.RegisterComponent<PetPanel>("PetPanel");
    r.RegisterComponent<Reward_AddFollowNumModel>("Reward_AddFollowNumModel");
    r.RegisterComponent<Reward_AddFollowNumPanel>("Reward_AddFollowNumPanel");
    r.RegisterComponent<WorldModel>("WorldModel");
    r.RegisterComponent<WorldPanel>("WorldPanel");
    r.RegisterComponent<StoreModel>("StoreModel");
    r.RegisterComponent<StorePanel>("StorePanel");
    r.RegisterComponent<StoreCharacterItem>("StoreCharacterItem");
    r.RegisterComponent<StoreWingItem>("StoreWingItem");
    r.RegisterComponent<WingModel>("WingModel");
    r.RegisterComponent<WingPanel>("WingPanel");
    r.RegisterComponent<DailyCheckModel>("DailyCheckModel");
    r.RegisterComponent<DailyCheckPanel>("DailyCheckPanel");
    r.RegisterComponent<NewbieGiftPackModel>("NewbieGiftPackModel");
    r.RegisterComponent<NewbieGiftPackPanel>("NewbieGiftPackPanel");
    r.RegisterComponent<ShadowText>("ShadowText");
    r.RegisterComponent<SpriteBorder>("SpriteBorder");
}

}  // namespace game
