#include "StoreItems.h"

#include <fmt/format.h>

#include "StoreModel.h"
#include "game/service/GameManager.h"

namespace game {

namespace {
void Fill(engine::Toggle* toggle, engine::ToggleGroup* group, engine::UiImage* icon,
          const std::shared_ptr<engine::Sprite>& sprite, engine::Text* label, const std::string& name) {
    if (toggle) toggle->SetGroup(group);
    if (icon) icon->SetSprite(sprite);
    if (label) label->SetText(name);
}
}  // namespace

// --- skin entry ---------------------------------------------------------------------------------

void StoreCharacterItem::Describe(engine::Fields<StoreCharacterItem>& f) {
    Behaviour::Describe(f);
    f.Field("toggle", &StoreCharacterItem::toggle);
    f.Field("icon", &StoreCharacterItem::icon);
    f.Field("name", &StoreCharacterItem::name);
    f.Field("characterIdx", &StoreCharacterItem::characterIdx);
    f.Field("ownedMark", &StoreCharacterItem::ownedMark);
}

void StoreCharacterItem::ShowOwned(bool owned) {
    if (engine::GameObject* mark = ownedMark.get()) mark->SetActive(owned);
}

void StoreCharacterItem::InitShow(int idx, const std::string& characterName, engine::ToggleGroup* group) {
    characterIdx = idx;
    GameManager* gm = GameManager::Instance();
    Fill(toggle.get(), group, icon.get(), gm ? gm->LoadCharacterIcon(idx) : nullptr, name.get(), characterName);
}

void StoreCharacterItem::OnEnable() {
    if (engine::Toggle* t = toggle.get()) t->onValueChanged.Add(this, &StoreCharacterItem::ClickToggleEvent);
}

void StoreCharacterItem::OnDisable() {
    if (engine::Toggle* t = toggle.get()) t->onValueChanged.Remove(this, &StoreCharacterItem::ClickToggleEvent);
}

void StoreCharacterItem::ClickToggleEvent(bool isOn) {
    if (!isOn) return;
    if (StoreModel* store = StoreModel::Instance()) store->SetCurrentSelectedCharacterItem(characterIdx);
}

// --- wing entry ---------------------------------------------------------------------------------

void StoreWingItem::Describe(engine::Fields<StoreWingItem>& f) {
    Behaviour::Describe(f);
    f.Field("toggle", &StoreWingItem::toggle);
    f.Field("icon", &StoreWingItem::icon);
    f.Field("name", &StoreWingItem::name);
    f.Field("priceTxt", &StoreWingItem::priceTxt);
    f.Field("wingIdx", &StoreWingItem::wingIdx);
    f.Field("ownedMark", &StoreWingItem::ownedMark);
}

void StoreWingItem::ShowOwned(bool owned) {
    if (engine::GameObject* mark = ownedMark.get()) mark->SetActive(owned);
}

void StoreWingItem::InitShow(int idx, const std::string& wingName, int price, engine::ToggleGroup* group) {
    wingIdx = idx;
    GameManager* gm = GameManager::Instance();
    Fill(toggle.get(), group, icon.get(), gm ? gm->LoadWingIcon(idx) : nullptr, name.get(), wingName);
    if (engine::Text* label = priceTxt.get()) label->SetText(fmt::format("${0}", price));
}

void StoreWingItem::OnEnable() {
    if (engine::Toggle* t = toggle.get()) t->onValueChanged.Add(this, &StoreWingItem::ClickToggleEvent);
}

void StoreWingItem::OnDisable() {
    if (engine::Toggle* t = toggle.get()) t->onValueChanged.Remove(this, &StoreWingItem::ClickToggleEvent);
}

void StoreWingItem::ClickToggleEvent(bool isOn) {
    if (!isOn) return;
    if (StoreModel* store = StoreModel::Instance()) store->SetCurrentSelectedWingItem(wingIdx);
}

}  // namespace game
