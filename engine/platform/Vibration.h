#pragma once
// The device's default vibration. Every request is counted (tests read the count); when SDL's
// haptic subsystem is running and a rumble device exists, it also rumbles. Without SDL, or
// without a device, a request only counts.

#include <cstdint>

struct _SDL_Haptic;

namespace engine {

class Vibration {
public:
    /// Milliseconds of the default vibration.
    static constexpr uint32_t DefaultMilliseconds = 400;

    /// One default vibration. Main thread.
    static void Vibrate();
    /// Requests since the start or the last ResetCount.
    static int Count() { return count_; }
    static void ResetCount() { count_ = 0; }
    /// Closes the rumble device; the app calls this before SDL_Quit.
    static void Shutdown();

private:
    static bool OpenDevice();

    static inline int count_ = 0;
    static inline _SDL_Haptic* device_ = nullptr;
};

}  // namespace engine
