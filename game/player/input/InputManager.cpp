#include "InputManager.h"

#include <algorithm>
#include <string_view>

#include "engine/controls/VirtualControls.h"
#include "engine/controls/VirtualJoystick.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/components/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameDefine.h"

namespace game {

namespace {

constexpr float kSwipeDistance = 10.0f;  // pixels a touch may move and still be a tap
constexpr int kTrackedTouches = 2;
// The control names GameDefine starts with, for a scene without one.
constexpr std::string_view kJoystickName = "Joystick";
constexpr std::string_view kTouchPadName = "TouchPad";

TapTargetReaders& Readers() {
    static TapTargetReaders readers;
    return readers;
}

}  // namespace

void InputManager::Describe(engine::Fields<InputManager>& f) {
    Behaviour::Describe(f);
    f.Field("joystick", &InputManager::joystick);
}

void InputManager::SetTapTargetReaders(TapTargetReaders readers) { Readers() = std::move(readers); }

const TapTargetReaders& InputManager::GetTapTargetReaders() { return Readers(); }

// --- intents ----------------------------------------------------------------------------------

engine::Vector2 InputManager::GetMovementDisInput() const {
    return {engine::VirtualControls::GetAxis("Horizontal"), engine::VirtualControls::GetAxis("Vertical")};
}

engine::Vector2 InputManager::GetViewFingerMoveDisInput() const {
    return {engine::VirtualControls::GetAxis("Mouse Y"), engine::VirtualControls::GetAxis("Mouse X")};
}

bool InputManager::IsClickJump() const { return engine::VirtualControls::GetButtonDown("JumpBtn"); }

// --- lifecycle ----------------------------------------------------------------------------------

void InputManager::Awake() {
    BaseSingleton<InputManager>::Awake();
    // The pointer record needs no event system of its own; the UI test asks the current one each
    // frame, so an event system created after this object still serves.
    _pointerData = std::make_unique<engine::PointerEventData>();
    _raycastResults.clear();
    _raycastResults.reserve(8);
}

void InputManager::Update() {
    if (IsClickUI()) {
        // A button's handler may hide its panel before the finger is lifted; the lift is then no
        // longer over UI, but the touch was never meant for the world behind it.
        if (engine::Input::touchCount() > 0) touchBeganOnUI = true;
        return;
    }
    TrackTouches();
}

void InputManager::OnDisable() {
    if (!releaseRoutine) return;
    // Switching the object off stops the routine before it could switch the stick back on.
    StopCoroutine(releaseRoutine);
    releaseRoutine = {};
    if (engine::VirtualJoystick* stick = joystick.get()) stick->SetActivation(true);
}

// --- UI test ------------------------------------------------------------------------------------

bool InputManager::IsClickUI() {
    _raycastResults.clear();
    const engine::EventSystem* events = engine::EventSystem::current();
    if (!events || !_pointerData) return false;
    // A finger down decides (on desktops the held mouse button is finger −1 at the mouse position);
    // with none, the mouse; with neither, the pointer stays where it was.
    if (engine::Input::touchCount() > 0) {
        const engine::Touch primary = engine::Input::GetTouch(0);
        _pointerData->position = primary.position;
        _pointerData->pointerId = primary.fingerId;
    } else if (engine::Input::mousePresent()) {
        _pointerData->position = engine::Input::mousePosition();
        _pointerData->pointerId = -1;
    }
    events->RaycastAll(*_pointerData, _raycastResults);
    if (_raycastResults.empty()) return false;
    const GameDefine* define = GameDefine::Instance();
    const std::string_view top = _raycastResults.front().name();
    const std::string_view touchPadName = define ? std::string_view(define->touchPadName) : kTouchPadName;
    const std::string_view joystickName = define ? std::string_view(define->joystickName) : kJoystickName;
    if (top == touchPadName) return false;
    return top != joystickName;
}

// --- taps and swipes ----------------------------------------------------------------------------

void InputManager::TrackTouches() {
    const int count = std::min(engine::Input::touchCount(), kTrackedTouches);
    for (int i = 0; i < count; ++i) {
        const engine::Touch touch = engine::Input::GetTouch(i);
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                startTouchPos = touch.position;
                isSwipe = false;
                touchBeganOnUI = false;
                break;
            case engine::TouchPhase::Moved:
                if (glm::distance(touch.position, startTouchPos) > kSwipeDistance) isSwipe = true;
                break;
            case engine::TouchPhase::Ended:
                if (!isSwipe && !touchBeganOnUI) ProcessTap(touch.position);
                break;
            case engine::TouchPhase::Stationary:
            case engine::TouchPhase::Canceled:
                break;
        }
    }
}

void InputManager::ProcessTap(engine::Vector2 screenPosition) {
    const GameDefine* define = GameDefine::Instance();
    if (!define) {
        if (!warnedNoDefine_) engine::Debug::LogError("场景中没有 GameDefine，无法检测点击");
        warnedNoDefine_ = true;
        return;
    }
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        if (!warnedNoCamera_) engine::Debug::LogWarning("场景中没有主摄像机，无法检测点击");
        warnedNoCamera_ = true;
        return;
    }
    const engine::Ray ray = camera->ScreenPointToRay({screenPosition.x, screenPosition.y, 0.0f});
    const float length = define->characterSkinRayLength;
    constexpr auto kTriggers = engine::QueryTriggerInteraction::Collide;
    engine::RaycastHit hit;
    auto hitObject = [&](engine::LayerMask mask) -> engine::GameObject* {
        if (!engine::Physics::Raycast(ray.origin, ray.direction, hit, length, mask, kTriggers)) return nullptr;
        engine::Collider* collider = hit.collider.get();
        return collider ? collider->gameObject() : nullptr;
    };
    if (engine::GameObject* go = hitObject(define->characterSkinLayer)) {
        TapSkinShowcase(*go);
        return;
    }
    if (engine::GameObject* go = hitObject(define->characterWingLayer)) {
        TapWingShowcase(*go);
        return;
    }
    if (engine::GameObject* go = hitObject(define->chestLayer)) TapChest(*go);
}

bool InputManager::TapSkinShowcase(engine::GameObject& hit) {
    int skinIdx = -1;
    bool isLock = false;
    const auto& read = Readers().skinShowcase;
    // A collider on the showcase layer without a showcase ignores the tap.
    if (!read || !read(hit, skinIdx, isLock)) return false;
    if (clickSkinConfigIdxEvent.Count() > 0) clickSkinConfigIdxEvent.Invoke(skinIdx, isLock);
    return true;
}

bool InputManager::TapWingShowcase(engine::GameObject& hit) {
    int wingIdx = -1;
    const auto& read = Readers().wingShowcase;
    if (!read || !read(hit, wingIdx)) return false;
    if (clickWingConfigIdxEvent.Count() > 0) clickWingConfigIdxEvent.Invoke(wingIdx);
    return true;
}

void InputManager::TapChest(engine::GameObject& hit) {
    const auto& read = Readers().chest;
    Chest* chest = read ? read(hit) : nullptr;
    if (clickChestEvent.Count() > 0) clickChestEvent.Invoke(chest);
}

// --- joystick release -----------------------------------------------------------------------------

void InputManager::ResetJoystick() {
    if (releaseRoutine) return;
    if (!joystick) {
        if (!warnedNoJoystick_) engine::Debug::LogWarning("InputManager 没有摇杆引用，无法释放摇杆");
        warnedNoJoystick_ = true;
        return;
    }
    releaseRoutine = StartCoroutine(ReleaseJoystickRoutine());
}

engine::Routine InputManager::ReleaseJoystickRoutine() {
    if (engine::VirtualJoystick* stick = joystick.get()) stick->SetActivation(false);
    co_await engine::WaitForNextFrame{};
    if (engine::VirtualJoystick* stick = joystick.get()) stick->SetActivation(true);
    releaseRoutine = {};
}

}  // namespace game
