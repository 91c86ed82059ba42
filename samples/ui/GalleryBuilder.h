#pragma once
// Builds the gallery's canvas in code: one of every UI widget and the on-screen controls.

#include <string>

#include "engine/core/GameObject.h"

namespace engine {
class Button;
class InputField;
class RectTransform;
class ScrollRect;
class Slider;
class Text;
class Toggle;
class TouchPad;
class UiImage;
class VirtualJoystick;
}  // namespace engine

namespace sample {

/// The widgets the gallery reports on and its headless script drives.
struct Gallery {
    engine::Button* okButton = nullptr;
    engine::Button* disabledButton = nullptr;
    engine::Toggle* tabs[3] = {};
    engine::Toggle* music = nullptr;
    engine::Slider* volume = nullptr;
    engine::InputField* count = nullptr;
    engine::ScrollRect* list = nullptr;
    engine::UiImage* progress = nullptr;
    engine::VirtualJoystick* joystick = nullptr;
    engine::TouchPad* pad = nullptr;
    engine::Text* status = nullptr;
};

/// Makes the event system and a 1920 × 1080 reference canvas with every widget; returns them.
Gallery BuildGallery();

/// Screen centre of a UI object's rectangle.
engine::Vector2 CentreOf(const engine::GameObject* go);

}  // namespace sample
