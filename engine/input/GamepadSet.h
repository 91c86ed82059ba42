#pragma once
// Game controllers through SDL_GameController: opened when plugged in, closed when removed.

#include <SDL2/SDL_gamecontroller.h>

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Axes read -1..1 with up and right positive (SDL's stick y grows downwards; it is flipped here);
/// triggers read 0..1. The first connected pad is the one the front reads.
class GamepadSet {
public:
    GamepadSet() = default;
    ~GamepadSet();
    GamepadSet(const GamepadSet&) = delete;
    GamepadSet& operator=(const GamepadSet&) = delete;

    /// Starts a new frame: clears button edges.
    void BeginFrame();
    /// SDL_CONTROLLERDEVICEADDED: opens the controller at `deviceIndex` (logged when it fails).
    void Added(int deviceIndex);
    /// SDL_CONTROLLERDEVICEREMOVED: closes it; its held buttons are dropped.
    void Removed(int32_t instanceId);
    void Axis(int32_t instanceId, int axis, int16_t value);
    void Button(int32_t instanceId, int button, bool down);
    /// Test hooks: drive a virtual pad (made on first use) in the front's convention.
    void InjectAxis(int axis, float value);
    void InjectButton(int button, bool down);

    int count() const { return static_cast<int>(pads_.size()); }
    float GetAxis(int axis) const;
    bool Held(int button) const;
    bool Down(int button) const;
    bool Up(int button) const;
    /// Name of the first pad, empty when none.
    std::string name() const { return pads_.empty() ? std::string() : pads_.front().name; }

    static constexpr int32_t kVirtualInstance = -1;

private:
    struct Pad {
        int32_t instanceId = 0;
        SDL_GameController* controller = nullptr;
        std::string name;
        std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};
        std::bitset<SDL_CONTROLLER_BUTTON_MAX> held, down, up;
    };
    Pad* Find(int32_t instanceId);
    Pad& Virtual();
    static void SetButton(Pad& pad, int button, bool isDown);
    static bool ValidAxis(int axis) { return axis >= 0 && axis < SDL_CONTROLLER_AXIS_MAX; }
    static bool ValidButton(int button) { return button >= 0 && button < SDL_CONTROLLER_BUTTON_MAX; }

    std::vector<Pad> pads_;
};

}  // namespace engine
