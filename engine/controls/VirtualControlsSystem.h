#pragma once
// The registry of named virtual axes and buttons, refreshed once per frame.

#include <string>
#include <string_view>
#include <vector>

#include "engine/controls/DesktopBindings.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"

namespace engine {

class Engine;
class VirtualControl;

/// Made by the app or a test fixture with `engine.Add<VirtualControlsSystem>()` after the UiSystem;
/// owned by that engine. In the Input phase (after the UI has dispatched this frame's pointer
/// events) it rebuilds every axis and button from the live on-screen controls and the desktop
/// bindings. Game code reads the result through the VirtualControls front.
class VirtualControlsSystem final : public EngineSystem {
public:
    VirtualControlsSystem();
    ~VirtualControlsSystem() override;
    VirtualControlsSystem(const VirtualControlsSystem&) = delete;
    VirtualControlsSystem& operator=(const VirtualControlsSystem&) = delete;

    /// The controls system of the engine that exists now, or null (no engine, or none added to it).
    static VirtualControlsSystem* Current();

    DesktopBindings bindings;
    /// Off: only the on-screen controls count (phones).
    bool desktopEnabled = true;

    // --- for controls, inside Contribute ---------------------------------------------------------
    void AddAxis(std::string_view name, float value);
    /// `pressedThisFrame` reports a press that may already have been released within the frame.
    void PressButton(std::string_view name, bool held, bool pressedThisFrame);
    /// The axis reads 0 this frame whatever else adds to it (a switched-off joystick).
    void BlockAxis(std::string_view name);
    /// This frame's move from the keys and the gamepad's left stick (zero with the desktop off).
    Vector2 DesktopMove() const;

    // --- this frame's values ----------------------------------------------------------------------
    /// 0 for a name nothing has fed.
    float GetAxis(std::string_view name) const;
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;

    void Input() override;
    /// After the UI system's event dispatch.
    int Order() const override { return -40; }

    /// Live controls (maintained by VirtualControl's OnEnable/OnDisable).
    void Register(VirtualControl* control);
    void Unregister(VirtualControl* control);

private:
    struct Axis {
        std::string name;
        float value = 0, pending = 0;
        bool blocked = false;
    };
    struct Button {
        std::string name;
        bool held = false, down = false, up = false;
        bool pendingHeld = false, pendingDown = false;
    };
    Axis& AxisNamed(std::string_view name);
    Button& ButtonNamed(std::string_view name);
    const Axis* FindAxis(std::string_view name) const;
    const Button* FindButton(std::string_view name) const;
    void AddDesktop();
    void AddDesktopMove();
    void AddDesktopLook();

    std::vector<VirtualControl*> controls_;
    std::vector<Axis> axes_;
    std::vector<Button> buttons_;
    bool mouseLook_ = false;
};

}  // namespace engine
