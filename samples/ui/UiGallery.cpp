// UI gallery: one of every widget (buttons, tab toggles in a group, a check toggle, a slider, an
// integer input field, a scroll list with a vertical layout, a grid, a filled bar, rich text with
// colours and an inline sprite, a faded non-interactable panel) and the on-screen controls
// (joystick, touch pad, jump button), with a status line showing what they report.
//
//   sample_ui                                   a 1280 × 720 window until closed
//   sample_ui --frames N [--screenshot a.png]   N frames in the window, then a screenshot
//   sample_ui --headless                        a scripted run without a window; prints the results

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fmt/format.h>

#include "GalleryBuilder.h"
#include "engine/controls/TouchPad.h"
#include "engine/controls/VirtualControls.h"
#include "engine/controls/VirtualControlsSystem.h"
#include "engine/controls/VirtualJoystick.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/render/components/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

/// Writes what the widgets report into the status line every frame.
class GalleryReporter : public Behaviour {
public:
    sample::Gallery g;
    int clicks = 0;

    void Start() override {
        g.okButton->onClick.AddListener(
            this, [this] { ++clicks; }, this);
    }

    std::string Report() const {
        int tab = 0;
        for (int i = 0; i < 3; ++i)
            if (g.tabs[i]->isOn()) tab = i + 1;
        return fmt::format(
            "按钮 {} 次 · 标签 {} · 音乐 {} · 音量 {} · 数量 \"{}\" · 列表 {:.2f} · 摇杆 ({:.2f}, {:.2f}) · "
            "视角 ({:.0f}, {:.0f}) · 跳跃 {}",
            clicks, tab, g.music->isOn() ? "开" : "关", g.volume->value(), g.count->text(),
            std::max(0.0f, g.list->verticalNormalizedPosition()), VirtualControls::GetAxis("Horizontal"),
            VirtualControls::GetAxis("Vertical"), VirtualControls::GetAxis("Mouse X"),
            VirtualControls::GetAxis("Mouse Y"), VirtualControls::GetButton("JumpBtn") ? "按下" : "-");
    }
    void LateUpdate() override { g.status->SetText(Report()); }
};

struct Options {
    bool headless = false;
    int frames = -1;
    std::string screenshot;
};

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0)
            o.headless = true;
        else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
            o.frames = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc)
            o.screenshot = argv[++i];
        else
            std::fprintf(stderr, "unknown argument %s (see the file's header)\n", argv[i]);
    }
    return o;
}

/// Drives the widgets with injected touches, keys and text, as a player would.
class Script {
public:
    Script(Engine& engine, InputSystem& input) : engine_(engine), input_(input) {}

    void Frames(int n) { engine_.RunFrames(n, 1.0f / 60.0f); }
    void Tap(Vector2 at) {
        input_.InjectTouch(0, TouchPhase::Began, at);
        Frames(1);
        input_.InjectTouch(0, TouchPhase::Ended, at);
        Frames(1);
    }
    void Drag(int finger, Vector2 from, Vector2 to, bool lift) {
        input_.InjectTouch(finger, TouchPhase::Began, from);
        Frames(1);
        for (int i = 1; i <= 6; ++i) {
            input_.InjectTouch(finger, TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / 6));
            Frames(1);
        }
        if (lift) Release(finger, to);
    }
    void Release(int finger, Vector2 at) {
        input_.InjectTouch(finger, TouchPhase::Ended, at);
        Frames(1);
    }
    void Type(const std::string& text) {
        input_.InjectText(text);
        Frames(1);
    }
    void Key(SDL_Scancode key, bool down) {
        input_.InjectKey(key, down);
        Frames(1);
    }

private:
    Engine& engine_;
    InputSystem& input_;
};

int RunHeadless(Engine& engine, InputSystem& input, GalleryReporter& reporter) {
    const sample::Gallery& g = reporter.g;
    Script s(engine, input);
    s.Frames(2);
    std::printf("start:    %s\n", reporter.Report().c_str());
    s.Tap(sample::CentreOf(g.okButton->gameObject()));
    s.Tap(sample::CentreOf(g.okButton->gameObject()));
    s.Tap(sample::CentreOf(g.disabledButton->gameObject()));
    s.Tap(sample::CentreOf(g.tabs[2]->gameObject()));
    s.Tap(sample::CentreOf(g.music->gameObject()));
    const Rect track = g.volume->GetComponent<RectTransform>()->WorldRect();
    s.Drag(0, track.center(), {track.x + track.width * 0.8f, track.center().y}, true);
    s.Tap(sample::CentreOf(g.count->gameObject()));
    s.Type("4a2");  // the letter is refused: integer content
    s.Key(SDL_SCANCODE_RETURN, true);
    s.Key(SDL_SCANCODE_RETURN, false);
    const Vector2 list = sample::CentreOf(g.list->gameObject());
    s.Drag(0, list, list + Vector2(0, 200), true);
    s.Frames(60);  // inertia and the elastic edge settle
    std::printf("widgets:  %s\n", reporter.Report().c_str());

    const Vector2 stick = Vector2(g.joystick->background->transform()->position());
    s.Drag(0, stick, stick + Vector2(60, 60), false);
    const Vector2 pad = sample::CentreOf(g.pad->gameObject()) + Vector2(100, -200);
    input.InjectTouch(1, TouchPhase::Began, pad);
    s.Frames(1);
    input.InjectTouch(1, TouchPhase::Moved, pad + Vector2(12, 0));
    input.InjectKey(SDL_SCANCODE_SPACE, true);
    s.Frames(1);
    std::printf("controls: %s\n", reporter.Report().c_str());
    s.Release(0, stick);
    s.Release(1, pad);
    s.Key(SDL_SCANCODE_SPACE, false);
    std::printf("released: %s\n", reporter.Report().c_str());
    return 0;
}

int RunWindowed(Engine& engine, InputSystem& input, UiSystem& ui, const Options& options) {
    WindowSettings settings;
    settings.title = "UI gallery";
    auto window = Window::Create(settings);
    if (!window) return 1;
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    Renderer renderer;
    if (!renderer.Initialize()) return 1;
    auto& render = engine.Add<RenderSystem>(window.get(), &renderer);
    ui.SetDrawingEnabled(true);
    render.SetOverlay(&ui.drawList());
    input.SetScreenSize(Vector2(window->Size()));

    uint32_t last = SDL_GetTicks();
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            window->HandleEvent(e);
            input.HandleEvent(e);
            if (e.type == SDL_QUIT) engine.RequestQuit();
        }
        if (window->closeRequested() || engine.quitRequested()) break;
        if (!options.screenshot.empty() && frame == options.frames - 1) render.RequestScreenshot(options.screenshot);
        const uint32_t now = SDL_GetTicks();
        engine.Frame(std::min(0.1f, static_cast<float>(now - last) / 1000.0f));
        last = now;
    }
    engine.Shutdown();
    engine.Remove<RenderSystem>();  // before the renderer and window it draws with
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = Parse(argc, argv);
    Engine engine;
    auto& input = engine.Add<InputSystem>();
    auto& ui = engine.Add<UiSystem>();
    engine.Add<VirtualControlsSystem>();
    auto* reporter = GameObject::Create("Gallery")->AddComponent<GalleryReporter>();
    reporter->g = sample::BuildGallery();
    if (options.headless) return RunHeadless(engine, input, *reporter);
    return RunWindowed(engine, input, ui, options);
}
