#include "SpriteBorder.h"

#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiImage.h"

namespace game {

void SpriteBorder::Awake() { Apply(); }

void SpriteBorder::ApplyAllLoaded() {
    std::vector<SpriteBorder*> found;
    engine::GameObject::FindObjectsOfType(found, true);
    for (SpriteBorder* b : found) b->Apply();
}

void SpriteBorder::Apply() {
    if (applied_) return;
    applied_ = true;
    engine::UiImage* image = GetComponent<engine::UiImage>();
    if (!image || !image->sprite) {
        engine::Debug::LogWarning("{0}: SpriteBorder 需要同一物体上有带 sprite 的 Image", gameObject()->name());
        return;
    }
    const engine::Sprite& source = *image->sprite;
    image->sprite = engine::Sprite::Create(source.texture(), source.rect(), source.pivot(), source.name(), border);
}

}  // namespace game
