#pragma once
// A panel's button handlers as one table, connected when the panel is enabled and dropped with
// the same table when it is disabled, so the two lists can never differ.

#include <array>
#include <cstddef>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace game {

template <typename TPanel>
struct ButtonHandler {
    engine::Ref<engine::Button> TPanel::*button;
    void (TPanel::*handler)();
};

/// Adds (`on`) or removes every handler of `table` on its button; a missing button is skipped.
template <typename TPanel, std::size_t N>
void ConnectButtons(TPanel* self, const std::array<ButtonHandler<TPanel>, N>& table, bool on) {
    for (const ButtonHandler<TPanel>& entry : table) {
        engine::Button* b = (self->*entry.button).get();
        if (!b) continue;
        if (on)
            b->onClick.Add(self, entry.handler);
        else
            b->onClick.Remove(self, entry.handler);
    }
}

}  // namespace game
