#pragma once
// The one place where touch input is read: the on-screen controls become the movement, view-drag
// and jump intents the character and the camera poll, and short taps on the world become the
// showcase and chest tap events.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"
#include "game/core/BaseSingleton.h"

namespace engine {
class GameObject;
class VirtualJoystick;
}  // namespace engine

namespace game {

class Chest;

/// What a tap ray reads from the object it hit. The world module (showcases, chests) installs these
/// with its types; until then a hit on a showcase layer is ignored and a hit on the chest layer
/// reports no chest, which is how the tap rules treat a collider without its component.
struct TapTargetReaders {
    /// The skin showcase on `hit`: writes its skin index and lock flag; false when it has none.
    std::function<bool(engine::GameObject& hit, int& skinIdx, bool& isLock)> skinShowcase;
    /// The wing showcase on `hit`: writes its wing index; false when it has none.
    std::function<bool(engine::GameObject& hit, int& wingIdx)> wingShowcase;
    /// The chest on `hit`, or null.
    std::function<Chest*(engine::GameObject& hit)> chest;
};

/// Scene singleton (InputManager::Instance()). Its Update runs the UI test and the tap and swipe
/// tracking once per frame; the three intents are read straight from the named controls.
class InputManager : public BaseSingleton<InputManager> {
public:
    /// The virtual joystick control (scene reference); used only to switch its activation.
    engine::Ref<engine::VirtualJoystick> joystick;

    /// Raised when a tap hits a skin showcase: (skin index, locked).
    engine::Event<int, bool> clickSkinConfigIdxEvent;
    /// Raised when a tap hits a wing showcase: (wing index).
    engine::Event<int> clickWingConfigIdxEvent;
    /// Raised when a tap hits the chest layer: the chest, or null when the collider carries none.
    engine::Event<Chest*> clickChestEvent;

    /// Joystick deflection: x the "Horizontal" axis, y the "Vertical" axis (−1..1). Polled every frame.
    engine::Vector2 GetMovementDisInput() const;
    /// Touch-pad drag, crosswise: x is the "Mouse Y" axis (vertical drag), y the "Mouse X" axis.
    engine::Vector2 GetViewFingerMoveDisInput() const;
    /// True only in the frame in which "JumpBtn" goes down.
    bool IsClickJump() const;
    /// Switches the joystick off for one frame, ending the current drag; the player has to touch
    /// it again to move. A request while a release is running is dropped.
    void ResetJoystick();
    /// True while the joystick release is running.
    bool IsReleasingJoystick() const { return static_cast<bool>(releaseRoutine); }

    /// Where the last touch began (screen pixels) and whether it has moved more than 10 pixels.
    engine::Vector2 StartTouchPosition() const { return startTouchPos; }
    bool IsSwipe() const { return isSwipe; }

    /// Installed once at start-up by the module that owns the tappable objects; replaces the old set.
    static void SetTapTargetReaders(TapTargetReaders readers);
    static const TapTargetReaders& GetTapTargetReaders();

    void Awake() override;
    void Update() override;
    /// A release cut short (the object switched off mid-release) switches the joystick back on.
    void OnDisable() override;

    static void Describe(engine::Fields<InputManager>& f);

private:
    /// Whether the primary pointer is on a UI widget other than the joystick and the touch pad.
    bool IsClickUI();
    void TrackTouches();
    /// The three tap rays from the main camera through `screenPosition`, in layer order.
    void ProcessTap(engine::Vector2 screenPosition);
    bool TapSkinShowcase(engine::GameObject& hit);
    bool TapWingShowcase(engine::GameObject& hit);
    void TapChest(engine::GameObject& hit);
    engine::Routine ReleaseJoystickRoutine();

    std::unique_ptr<engine::PointerEventData> _pointerData;
    std::vector<engine::RaycastResult> _raycastResults;
    engine::Vector2 startTouchPos{0.0f};
    bool isSwipe = false;
    /// The current touch was over UI at some moment: its lift is no world tap.
    bool touchBeganOnUI = false;
    engine::Coroutine releaseRoutine;
    bool warnedNoDefine_ = false;
    bool warnedNoCamera_ = false;
    bool warnedNoJoystick_ = false;
};

}  // namespace game
