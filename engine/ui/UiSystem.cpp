#include "engine/ui/UiSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiTree.h"

namespace engine {

UiSystem::UiSystem() = default;

UiSystem::~UiSystem() = default;

UiSystem* UiSystem::Current() { return Engine::Exists() ? Engine::Current().Get<UiSystem>() : nullptr; }

void UiSystem::Input() {
    if (EventSystem* es = EventSystem::current()) es->Process();
}

void UiSystem::UpdateLayout() {
    const Vector2 screen = Input::screenSize();
    for (Canvas* c : Canvas::All()) c->FitToScreen(screen);
    Canvas::CollectLayers(layers_);
    for (Canvas* layer : layers_) LayoutRebuilder::RebuildTree(*layer->gameObject());
}

void UiSystem::FillDrawList() {
    list_.Clear();
    UiTree::Draw(list_);
}

void UiSystem::AfterLateUpdate() {
    UpdateLayout();
    if (drawing_) FillDrawList();
}

}  // namespace engine
