#pragma once
// Scene and prefab files: JSON object trees with components and their designer-set fields.
//
// {"objects": [{"name": "Player", "tag": "Player", "layer": 8, "static": false, "active": true,
//               "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//               "components": [{"type": "Rigidbody", "mass": 2}],
//               "children": [ ... ]},
//              {"name": "Door 2", "prefab": "Prefab/Door", "position": [4, 0, 0],
//               "overrides": [{"path": "Frame", "type": "DoorFrame", "width": 3}]}]}
//
// References to objects are paths of names from a root of the same file ("Player/CameraTarget").
// Every error names the file and the object path; a file with any error loads nothing.

#include <memory>
#include <string>

#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"

namespace engine {

/// Builds the file's objects into `scene` and runs their lifecycle; false (logged) on any error.
bool LoadSceneFile(Scene& scene, const std::string& fullPath);
/// Same, from text already in memory (`label` names it in errors).
bool LoadSceneText(Scene& scene, const std::string& text, const std::string& label);
/// Reads a prefab file (exactly one root object) into an inert template; null (logged) on error.
std::shared_ptr<Prefab> LoadPrefabFile(const std::string& fullPath);
std::shared_ptr<Prefab> LoadPrefabText(const std::string& text, const std::string& label);

/// The engine's scene loader for a build list of resource-like paths ("Scenes/Game" → <assets>/Scenes/Game.json).
bool LoadBuildScene(Scene& scene, const std::string& scenePath);

}  // namespace engine
