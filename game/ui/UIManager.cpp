#include "UIManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/ui/SpriteBorder.h"

namespace game {

namespace {
using ClickMember = void (UIManager::*)();
using ToggleMember = void (UIManager::*)(bool);
constexpr ClickMember kClick = &UIManager::PlayClickSource;
constexpr ToggleMember kToggleClick = &UIManager::PlayClickSource;
}  // namespace

void UIManager::Awake() {
    BaseSingleton<UIManager>::Awake();
    if (Instance() != this) return;  // a duplicate, already on its way out: no second click
    std::vector<engine::Button*> foundButtons;
    std::vector<engine::Toggle*> foundToggles;
    engine::GameObject::FindObjectsOfType(foundButtons, true);
    engine::GameObject::FindObjectsOfType(foundToggles, true);
    btns.assign(foundButtons.begin(), foundButtons.end());
    toggles.assign(foundToggles.begin(), foundToggles.end());
}

void UIManager::Start() {
    // Closed panels wake when they first open; their bordered sprites are made now instead (the
    // scene's pools are filled by then, their items included).
    SpriteBorder::ApplyAllLoaded();
    // A text is laid out when first drawn: a tip that pops up late in play would grow its layout's
    // lists on that frame. Every text, shown or not, is laid out once now.
    std::vector<engine::Text*> texts;
    engine::GameObject::FindObjectsOfType(texts, true);
    for (engine::Text* text : texts) text->Layout();
}

void UIManager::OnEnable() {
    for (const auto& button : btns)
        if (engine::Button* b = button.get()) b->onClick.Add(this, kClick);
    for (const auto& toggle : toggles)
        if (engine::Toggle* t = toggle.get()) t->onValueChanged.Add(this, kToggleClick);
}

void UIManager::OnDisable() {
    for (const auto& button : btns)
        if (engine::Button* b = button.get()) b->onClick.Remove(this, kClick);
    for (const auto& toggle : toggles)
        if (engine::Toggle* t = toggle.get()) t->onValueChanged.Remove(this, kToggleClick);
}

void UIManager::PlayClickSource() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(AudioType::UI点击);
}

void UIManager::PlayClickSource(bool /*isOn*/) { PlayClickSource(); }

}  // namespace game
