#include "engine/platform/Vibration.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(VibrationTest, CountsRequestsWithAndWithoutSdl) {
    Vibration::ResetCount();
    ASSERT_EQ(SDL_WasInit(SDL_INIT_HAPTIC), 0u);
    Vibration::Vibrate();
    Vibration::Vibrate();
    EXPECT_EQ(Vibration::Count(), 2);

    // A machine without a rumble device still counts and does not fail.
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0) {
        Vibration::Vibrate();
        Vibration::Shutdown();
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
        EXPECT_EQ(Vibration::Count(), 3);
    }
    Vibration::ResetCount();
    EXPECT_EQ(Vibration::Count(), 0);
}

}  // namespace
}  // namespace engine
