#include "engine/input/GamepadSet.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/Debug.h"

namespace engine {

GamepadSet::~GamepadSet() {
    for (Pad& p : pads_)
        if (p.controller) SDL_GameControllerClose(p.controller);
}

void GamepadSet::BeginFrame() {
    for (Pad& p : pads_) {
        p.down.reset();
        p.up.reset();
    }
}

GamepadSet::Pad* GamepadSet::Find(int32_t instanceId) {
    for (Pad& p : pads_)
        if (p.instanceId == instanceId) return &p;
    return nullptr;
}

GamepadSet::Pad& GamepadSet::Virtual() {
    if (Pad* p = Find(kVirtualInstance)) return *p;
    Pad pad;
    pad.instanceId = kVirtualInstance;
    pad.name = "virtual pad";
    pads_.push_back(pad);
    return pads_.back();
}

void GamepadSet::Added(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Debug::LogWarning("Gamepad {0} could not be opened: {1}", deviceIndex, SDL_GetError());
        return;
    }
    const int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (Find(id)) {  // SDL reports pads present at start-up again; keep the first handle
        SDL_GameControllerClose(controller);
        return;
    }
    Pad pad;
    pad.instanceId = id;
    pad.controller = controller;
    const char* name = SDL_GameControllerName(controller);
    pad.name = name ? name : "gamepad";
    pads_.push_back(pad);
    Debug::Log("Gamepad connected: {0}", pads_.back().name);
}

void GamepadSet::Removed(int32_t instanceId) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.instanceId == instanceId; });
    if (it == pads_.end()) return;
    Debug::Log("Gamepad disconnected: {0}", it->name);
    if (it->controller) SDL_GameControllerClose(it->controller);
    pads_.erase(it);
}

void GamepadSet::Axis(int32_t instanceId, int axis, int16_t value) {
    Pad* p = Find(instanceId);
    if (!p || !ValidAxis(axis)) return;
    float v = std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
    if (axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY) v = -v;
    if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) v = std::max(v, 0.0f);
    p->axes[axis] = v;
}

void GamepadSet::SetButton(Pad& pad, int button, bool isDown) {
    if (!ValidButton(button)) return;
    if (isDown && !pad.held[button]) pad.down[button] = true;
    if (!isDown && pad.held[button]) pad.up[button] = true;
    pad.held[button] = isDown;
}

void GamepadSet::Button(int32_t instanceId, int button, bool down) {
    if (Pad* p = Find(instanceId)) SetButton(*p, button, down);
}

void GamepadSet::InjectAxis(int axis, float value) {
    if (ValidAxis(axis)) Virtual().axes[axis] = std::clamp(value, -1.0f, 1.0f);
}

void GamepadSet::InjectButton(int button, bool down) { SetButton(Virtual(), button, down); }

float GamepadSet::GetAxis(int axis) const {
    return pads_.empty() || !ValidAxis(axis) ? 0.0f : pads_.front().axes[axis];
}
bool GamepadSet::Held(int button) const { return !pads_.empty() && ValidButton(button) && pads_.front().held[button]; }
bool GamepadSet::Down(int button) const { return !pads_.empty() && ValidButton(button) && pads_.front().down[button]; }
bool GamepadSet::Up(int button) const { return !pads_.empty() && ValidButton(button) && pads_.front().up[button]; }

}  // namespace engine
