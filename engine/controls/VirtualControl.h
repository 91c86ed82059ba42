#pragma once
// Base of the on-screen controls: a UI hit area that feeds named axes and buttons.

#include "engine/ui/Graphic.h"

namespace engine {

class VirtualControlsSystem;

/// Draws nothing itself (its picture is ordinary images); pointers hit its rectangle. While live
/// it is asked once per frame, in the Input phase after the UI events, for its contribution.
class VirtualControl : public Graphic {
public:
    /// Adds this frame's values to `controls` (AddAxis, PressButton, BlockAxis).
    virtual void Contribute(VirtualControlsSystem& controls) = 0;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
