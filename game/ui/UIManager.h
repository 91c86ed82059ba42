#pragma once
// Gives every button and toggle of the scene the UI click sound; prepares closed panels' images.

#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/core/BaseSingleton.h"

namespace game {

/// Scene singleton. Collects the scene's buttons and toggles (inactive ones included) at creation;
/// widgets made after that have no click sound. The sound follows each widget's own event, so a
/// toggle set from code through SetIsOn clicks too, and SetIsOnWithoutNotify does not.
class UIManager : public BaseSingleton<UIManager> {
public:
    /// Every button of the scene, found at creation.
    std::vector<engine::Ref<engine::Button>> btns;
    /// Every toggle of the scene, found at creation.
    std::vector<engine::Ref<engine::Toggle>> toggles;

    /// Singleton registration, then the scene search.
    void Awake() override;
    /// Makes the bordered sprites of every loaded image now (SpriteBorder::ApplyAllLoaded) and lays
    /// out every loaded text, closed panels' included, so their first showing allocates nothing.
    void Start() override;
    /// Subscribes the click sound to every collected button and toggle.
    void OnEnable() override;
    /// Removes the same subscriptions.
    void OnDisable() override;

    /// Plays the UI click (AudioManager, UI点击); a button's click listener.
    void PlayClickSource();
    /// The same for a toggle's value change.
    void PlayClickSource(bool isOn);
};

}  // namespace game
