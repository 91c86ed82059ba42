#pragma once

#include <cstdlib>
#include <string_view>

/// The context a window test opens: OpenGL ES 3.0 when CTest runs the program's "_es" entries
/// (TEST_GL_CONTEXT=es), else 3.3 core. The same cases run on both, as the game does on a phone
/// and on the desktop.
inline bool TestWantsGles() {
    const char* choice = std::getenv("TEST_GL_CONTEXT");
    return choice && std::string_view(choice) == "es";
}
