#pragma once
// Finds what a script step points at on the screen: UI objects by name, path or label, and world
// objects through the main camera. Answers with a screen point or the reason a player could not
// touch it there.

#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace app {

struct ScreenSpot {
    engine::GameObject* object = nullptr;
    /// Screen pixels, origin bottom-left (the input system's convention).
    engine::Vector2 point{0.0f};
    /// Empty when a player could touch `point` now; else why not.
    std::string why;
    bool usable() const { return why.empty(); }
};

/// The UI object `path` names ("Button", or "Panel/Button": the last names of its chain of
/// parents, ending at the object) on a live screen-space canvas. Of several matches the first
/// usable one wins, else the first visible one, else the first. Usable: active, on a visible canvas,
/// not faded out, its centre on a `screen`-sized screen, interactable, and the topmost thing a
/// touch at its centre hits (or a child of it).
ScreenSpot LocateUi(std::string_view path, engine::Vector2 screen);
/// The element (the nearest selectable at or above the text, else the text) whose Text reads
/// exactly `label`, under the same rules.
ScreenSpot LocateLabel(std::string_view label, engine::Vector2 screen);
/// Where the world object `path` names (any active object of the loaded scenes) appears through
/// the main camera; why not when there is no camera, it is behind it or off the screen.
ScreenSpot LocateWorld(std::string_view path, engine::Vector2 screen);

}  // namespace app
