#include "RegisterWorldTypes.h"

#include "CharacterSkinShowPlane.h"
#include "CharacterWingPlane.h"
#include "Chest.h"
#include "Egg.h"
#include "IncubationMachine.h"
#include "Portal.h"
#include "RunningMachine.h"
#include "WorldPortal.h"
#include "WorldRichText.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/player/input/InputManager.h"

namespace game {

namespace {

// What the input service's tap rays read from a hit collider's object.
void InstallTapTargetReaders() {
    TapTargetReaders readers = InputManager::GetTapTargetReaders();
    readers.skinShowcase = [](engine::GameObject& hit, int& skinIdx, bool& isLock) {
        const CharacterSkinShowPlane* plane = hit.GetComponent<CharacterSkinShowPlane>();
        if (!plane) return false;
        skinIdx = plane->GetSkinIdx();
        isLock = plane->GetSkinLock();
        return true;
    };
    readers.wingShowcase = [](engine::GameObject& hit, int& wingIdx) {
        const CharacterWingPlane* plane = hit.GetComponent<CharacterWingPlane>();
        if (!plane) return false;
        wingIdx = plane->wingIdx;
        return true;
    };
    // A chest's collider may sit on a child of the chest (the body under the lid).
    readers.chest = [](engine::GameObject& hit) { return hit.GetComponentInParent<Chest>(); };
    InputManager::SetTapTargetReaders(std::move(readers));
}

}  // namespace

void RegisterWorldTypes() {
    engine::TypeRegistry& types = engine::TypeRegistry::Get();
    types.RegisterComponent<Portal>("Portal");
    types.RegisterComponent<WorldPortal>("WorldPortal");
    types.RegisterComponent<RunningMachine>("RunningMachine");
    types.RegisterComponent<WorldRichText>("WorldRichText");
    types.RegisterComponent<CharacterSkinShowPlane>("CharacterSkinShowPlane");
    types.RegisterComponent<CharacterWingPlane>("CharacterWingPlane");
    types.RegisterComponent<Egg>("Egg");
    types.RegisterComponent<IncubationMachine>("IncubationMachine");
    types.RegisterComponent<Chest>("Chest");
    InstallTapTargetReaders();
}

}  // namespace game
