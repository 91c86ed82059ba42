#pragma once
// Where the stand-in shows its advertisements: the game draws them (a real SDK opens its own
// screen instead, so nothing of this reaches the game's side of the interface).

#include "AdTypes.h"

namespace sdk {

/// Installed by whatever draws the full-screen advertisement; its close button calls
/// AdStandIn::RequestClose(). Called on the main thread.
class AdDisplay {
public:
    virtual ~AdDisplay() = default;
    /// An advertisement starts: cover everything and take the input.
    virtual void OnAdOpened(AdKind kind, float durationSeconds) = 0;
    /// Every frame while it shows (unscaled time): seconds watched, and whether it may be closed.
    virtual void OnAdProgress(float elapsedSeconds, float durationSeconds, bool closable) = 0;
    /// It is gone: give the screen and the input back.
    virtual void OnAdClosed() = 0;
};

}  // namespace sdk
