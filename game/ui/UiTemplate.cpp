/*
 * Instantiates a UI prefab under a parent, then copies the anchored position of the prefab's root
 * onto the new object.
 */
#include "UiTemplate.h"

#include "engine/core/Instantiate.h"
#include "engine/ui/RectTransform.h"

namespace game {

engine::GameObject* InstantiateUi(const engine::Prefab* prefab, engine::Transform* parent) {
    engine::GameObject* copy = engine::Instantiate(prefab, parent);
    if (!copy) return nullptr;
    const engine::RectTransform* source = prefab->root()->GetComponent<engine::RectTransform>();
    // Unless both roots have a RectTransform, the copy keeps the position Instantiate gave it.
    if (engine::RectTransform* rect = copy->GetComponent<engine::RectTransform>(); rect && source)
        rect->SetAnchoredPosition(source->anchoredPosition());
    return copy;
}

}  // namespace game
