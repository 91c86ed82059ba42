#pragma once
// The static front game code uses for scenes: load by build index, read the active scene.

#include "Engine.h"

namespace engine {

class SceneManager {
public:
    /// Loads the scene at `buildIndex` at the end of this frame; everything not kept is destroyed first.
    static void LoadScene(int buildIndex) { Engine::Current().LoadScene(buildIndex); }
    static Scene& GetActiveScene() { return Engine::Current().activeScene(); }
    static int sceneCountInBuildSettings() { return static_cast<int>(Engine::Current().buildList().size()); }
};

}  // namespace engine
