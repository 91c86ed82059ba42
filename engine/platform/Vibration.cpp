#include "Vibration.h"

#include <SDL.h>

#include "engine/core/Debug.h"

namespace engine {

void Vibration::Vibrate() {
    ++count_;
    if (SDL_WasInit(SDL_INIT_HAPTIC) == 0) {
        // SDL_Quit closes every haptic device itself; the pointer is stale, not ours to close.
        device_ = nullptr;
        return;
    }
    if (device_ == nullptr && !OpenDevice()) return;
    if (SDL_HapticRumblePlay(device_, 0.75f, DefaultMilliseconds) != 0) {
        // The device went away (unplugged pad); the next request looks for one again.
        Debug::LogWarning("Vibration: the rumble device stopped answering: {0}", SDL_GetError());
        Shutdown();
    }
}

bool Vibration::OpenDevice() {
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (haptic == nullptr) continue;
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
            device_ = haptic;
            return true;
        }
        SDL_HapticClose(haptic);
    }
    return false;
}

void Vibration::Shutdown() {
    if (device_ != nullptr && SDL_WasInit(SDL_INIT_HAPTIC) != 0) SDL_HapticClose(device_);
    device_ = nullptr;
}

}  // namespace engine
