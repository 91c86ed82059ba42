#include "LoadSceneOnStart.h"

#include "engine/core/SceneManager.h"

namespace game {

void LoadSceneOnStart::Describe(engine::Fields<LoadSceneOnStart>& f) {
    Behaviour::Describe(f);
    f.Field("buildIndex", &LoadSceneOnStart::buildIndex);
}

void LoadSceneOnStart::Start() { engine::SceneManager::LoadScene(buildIndex); }

}  // namespace game
