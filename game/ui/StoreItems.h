#pragma once
// One skin entry and one wing entry of the store's lists (copies of their templates).

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiImage.h"

namespace game {

/// Turning its toggle on selects its skin in the store (turning it off does nothing).
class StoreCharacterItem : public engine::Behaviour {
public:
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::UiImage> icon;
    engine::Ref<engine::Text> name;
    /// The character-configuration row shown.
    int characterIdx = 0;
    /// The "已拥有" badge, shown on an owned skin.
    engine::Ref<engine::GameObject> ownedMark;

    /// Icon LoadCharacterIcon(idx), the name label, the index, and the toggle joins `group`.
    void InitShow(int characterIdx, const std::string& characterName, engine::ToggleGroup* group);
    void OnEnable() override;
    void OnDisable() override;
    void ClickToggleEvent(bool isOn);
    void ShowOwned(bool owned);

    static void Describe(engine::Fields<StoreCharacterItem>& f);
};

/// Turning its toggle on selects its wing in the store.
class StoreWingItem : public engine::Behaviour {
public:
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::UiImage> icon;
    engine::Ref<engine::Text> name;
    /// "${0}" with the wing's price.
    engine::Ref<engine::Text> priceTxt;
    int wingIdx = 0;
    /// The "已拥有" badge, shown on an owned wing.
    engine::Ref<engine::GameObject> ownedMark;

    void InitShow(int wingIdx, const std::string& wingName, int price, engine::ToggleGroup* group);
    void OnEnable() override;
    void OnDisable() override;
    void ClickToggleEvent(bool isOn);
    void ShowOwned(bool owned);

    static void Describe(engine::Fields<StoreWingItem>& f);
};

}  // namespace game
