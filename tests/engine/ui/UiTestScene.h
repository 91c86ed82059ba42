#pragma once
// A headless UI scene for tests: engine, input and UI systems, fixed text metrics, and builders.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/UiSystem.h"

namespace engine::test {

class UiScene : public ::testing::Test {
protected:
    Engine engine;
    InputSystem& input = engine.Add<InputSystem>();
    UiSystem& ui = engine.Add<UiSystem>();
    FixedTextMetrics metrics;
    EventSystem* events = nullptr;

    UiScene() {
        TextMetrics::SetOverride(&metrics);
        input.SetScreenSize({1920, 1080});
        events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }
    ~UiScene() override { TextMetrics::SetOverride(nullptr); }

    void Step(int frames = 1) { engine.RunFrames(frames, 1.0f / 60.0f); }

    /// A root canvas (1920 × 1080 units on the default screen, world = screen pixels).
    GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        return go;
    }

    /// A child rectangle `size` big, centred `centre` units from the parent's centre.
    GameObject* MakeRect(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size) {
        GameObject* go = GameObject::Create(name, parent->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(centre);
        return go;
    }

    template <typename T>
    T* MakeWidget(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size) {
        return MakeRect(parent, name, centre, size)->template AddComponent<T>();
    }

    /// A finger tap (down one frame, up the next) at a screen pixel.
    void Tap(Vector2 at, int finger = 0) {
        input.InjectTouch(finger, TouchPhase::Began, at);
        Step();
        input.InjectTouch(finger, TouchPhase::Ended, at);
        Step();
    }
    /// A finger drag from `from` to `to` in `steps` moves, then lifted.
    void Drag(Vector2 from, Vector2 to, int steps, int finger = 0, bool lift = true) {
        input.InjectTouch(finger, TouchPhase::Began, from);
        Step();
        for (int i = 1; i <= steps; ++i) {
            input.InjectTouch(finger, TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / steps));
            Step();
        }
        if (lift) {
            input.InjectTouch(finger, TouchPhase::Ended, to);
            Step();
        }
    }
};

}  // namespace engine::test
