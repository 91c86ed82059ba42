#pragma once
// Copies of UI templates (prefabs) laid out where the template says.

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"

namespace game {

/// A copy of a UI template under `parent`, at the template's anchored position. Instantiate under
/// a parent restores the template's Transform position, which a template never had laid out, so
/// the copy would otherwise sit at the anchor point itself. Null (logged) for a null template.
engine::GameObject* InstantiateUi(const engine::Prefab* prefab, engine::Transform* parent);

}  // namespace game
