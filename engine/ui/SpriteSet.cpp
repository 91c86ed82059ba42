#include "engine/ui/SpriteSet.h"

namespace engine {

namespace {
std::shared_ptr<SpriteSet>& DefaultSet() {
    static std::shared_ptr<SpriteSet> set;
    return set;
}
}  // namespace

void SpriteSet::Add(std::string name, std::shared_ptr<Sprite> sprite) {
    for (Entry& e : sprites)
        if (e.name == name) {
            e.sprite = std::move(sprite);
            return;
        }
    sprites.push_back({std::move(name), std::move(sprite)});
}

const Sprite* SpriteSet::Find(std::string_view name) const {
    for (const Entry& e : sprites)
        if (e.name == name) return e.sprite.get();
    return nullptr;
}

void SpriteSet::SetDefault(std::shared_ptr<SpriteSet> set) { DefaultSet() = std::move(set); }
const std::shared_ptr<SpriteSet>& SpriteSet::Default() { return DefaultSet(); }

}  // namespace engine
