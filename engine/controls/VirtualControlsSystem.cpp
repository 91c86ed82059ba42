#include "engine/controls/VirtualControlsSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/controls/VirtualControl.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {
constexpr float kReferenceHeight = 1080.0f;

// A stick's 2D deflection with a radial dead zone.
Vector2 Stick(SDL_GameControllerAxis x, SDL_GameControllerAxis y, float deadZone) {
    const Vector2 v(Input::GetGamepadAxis(x), Input::GetGamepadAxis(y));
    return glm::length(v) < deadZone ? Vector2(0.0f) : v;
}
}  // namespace

// An axis or button is made the first time a control or a driver names it, which may be well into
// play (the first jump): room for a game's few names is made up front.
constexpr size_t kNamesRoom = 16;

VirtualControlsSystem::VirtualControlsSystem() {
    axes_.reserve(kNamesRoom);
    buttons_.reserve(kNamesRoom);
}

VirtualControlsSystem::~VirtualControlsSystem() = default;

VirtualControlsSystem* VirtualControlsSystem::Current() {
    return Engine::Exists() ? Engine::Current().Get<VirtualControlsSystem>() : nullptr;
}

void VirtualControlsSystem::Register(VirtualControl* control) {
    if (std::find(controls_.begin(), controls_.end(), control) == controls_.end()) controls_.push_back(control);
}

void VirtualControlsSystem::Unregister(VirtualControl* control) { std::erase(controls_, control); }

VirtualControlsSystem::Axis& VirtualControlsSystem::AxisNamed(std::string_view name) {
    for (Axis& a : axes_)
        if (a.name == name) return a;
    axes_.push_back({std::string(name)});
    return axes_.back();
}

VirtualControlsSystem::Button& VirtualControlsSystem::ButtonNamed(std::string_view name) {
    for (Button& b : buttons_)
        if (b.name == name) return b;
    buttons_.push_back({std::string(name)});
    return buttons_.back();
}

const VirtualControlsSystem::Axis* VirtualControlsSystem::FindAxis(std::string_view name) const {
    for (const Axis& a : axes_)
        if (a.name == name) return &a;
    return nullptr;
}

const VirtualControlsSystem::Button* VirtualControlsSystem::FindButton(std::string_view name) const {
    for (const Button& b : buttons_)
        if (b.name == name) return &b;
    return nullptr;
}

void VirtualControlsSystem::AddAxis(std::string_view name, float value) { AxisNamed(name).pending += value; }

void VirtualControlsSystem::BlockAxis(std::string_view name) { AxisNamed(name).blocked = true; }

void VirtualControlsSystem::PressButton(std::string_view name, bool held, bool pressedThisFrame) {
    Button& b = ButtonNamed(name);
    b.pendingHeld = b.pendingHeld || held;
    b.pendingDown = b.pendingDown || pressedThisFrame;
}

float VirtualControlsSystem::GetAxis(std::string_view name) const {
    const Axis* a = FindAxis(name);
    return a ? a->value : 0.0f;
}

bool VirtualControlsSystem::GetButton(std::string_view name) const {
    const Button* b = FindButton(name);
    return b && b->held;
}

bool VirtualControlsSystem::GetButtonDown(std::string_view name) const {
    const Button* b = FindButton(name);
    return b && b->down;
}

bool VirtualControlsSystem::GetButtonUp(std::string_view name) const {
    const Button* b = FindButton(name);
    return b && b->up;
}

Vector2 VirtualControlsSystem::DesktopMove() const {
    Vector2 move(0.0f);
    if (!desktopEnabled) return move;
    if (bindings.keyboard) {
        auto key = [](SDL_Scancode a, SDL_Scancode b) { return Input::GetKey(a) || Input::GetKey(b) ? 1.0f : 0.0f; };
        move.x += key(SDL_SCANCODE_D, SDL_SCANCODE_RIGHT) - key(SDL_SCANCODE_A, SDL_SCANCODE_LEFT);
        move.y += key(SDL_SCANCODE_W, SDL_SCANCODE_UP) - key(SDL_SCANCODE_S, SDL_SCANCODE_DOWN);
    }
    if (bindings.gamepad) move += Stick(SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY, bindings.stickDeadZone);
    return move;
}

void VirtualControlsSystem::AddDesktopMove() {
    const Vector2 move = DesktopMove();
    if (move.x != 0) AddAxis(bindings.moveHorizontal, move.x);
    if (move.y != 0) AddAxis(bindings.moveVertical, move.y);
}

void VirtualControlsSystem::AddDesktopLook() {
    Vector2 look(0.0f);
    const float dt = Time::unscaledDeltaTime();
    if (bindings.mouse) {
        // A left drag looks only when it starts on the right half and not on a UI element (a touch
        // pad there takes it as a UI drag instead).
        if (Input::GetMouseButtonDown(0)) {
            const EventSystem* es = EventSystem::current();
            const PointerEventData* pointer = es ? es->GetPointerData(-1) : nullptr;
            const bool overUi = pointer && pointer->pointerPressRaycast.isValid();
            mouseLook_ = Input::mousePosition().x > Input::screenSize().x * 0.5f && !overUi;
        }
        if (!Input::GetMouseButton(0)) mouseLook_ = false;
        if ((mouseLook_ || Input::GetMouseButton(1)) && dt > 0) {
            const float toReference = kReferenceHeight / std::max(Input::screenSize().y, 1.0f);
            look += Input::mouseDelta() * toReference / dt * bindings.lookSensitivity;
        }
    }
    if (bindings.gamepad)
        look += Stick(SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY, bindings.stickDeadZone) *
                bindings.stickLookSpeed;
    if (look.x != 0) AddAxis(bindings.lookHorizontal, look.x);
    if (look.y != 0) AddAxis(bindings.lookVertical, look.y);
}

void VirtualControlsSystem::AddDesktop() {
    AddDesktopMove();
    AddDesktopLook();
    bool jump = false, jumpDown = false;
    if (bindings.keyboard) {
        jump = Input::GetKey(SDL_SCANCODE_SPACE);
        jumpDown = Input::GetKeyDown(SDL_SCANCODE_SPACE);
    }
    if (bindings.gamepad) {
        jump = jump || Input::GetGamepadButton(SDL_CONTROLLER_BUTTON_A);
        jumpDown = jumpDown || Input::GetGamepadButtonDown(SDL_CONTROLLER_BUTTON_A);
    }
    if (jump || jumpDown) PressButton(bindings.jump, jump, jumpDown);
}

void VirtualControlsSystem::Input() {
    for (Axis& a : axes_) {
        a.pending = 0;
        a.blocked = false;
    }
    for (Button& b : buttons_) b.pendingHeld = b.pendingDown = false;

    // Controls may register or unregister while contributing (a joystick switching itself off).
    for (size_t i = 0; i < controls_.size(); ++i) controls_[i]->Contribute(*this);
    if (desktopEnabled) AddDesktop();

    // The move pair stays inside the unit circle however many sources add to it.
    AxisNamed(bindings.moveHorizontal);  // both exist before references are taken
    AxisNamed(bindings.moveVertical);
    Axis& mx = AxisNamed(bindings.moveHorizontal);
    Axis& my = AxisNamed(bindings.moveVertical);
    const Vector2 move(mx.pending, my.pending);
    const float length = glm::length(move);
    if (length > 1.0f) {
        mx.pending = move.x / length;
        my.pending = move.y / length;
    }
    for (Axis& a : axes_) a.value = a.blocked ? 0.0f : a.pending;
    for (Button& b : buttons_) {
        const bool wasHeld = b.held;
        b.down = b.pendingDown || (b.pendingHeld && !wasHeld);
        b.up = (wasHeld || b.pendingDown) && !b.pendingHeld;
        b.held = b.pendingHeld;
    }
}

}  // namespace engine
