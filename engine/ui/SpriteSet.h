#pragma once
// Named sprites that text can place inline with <sprite name="...">.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Fields.h"
#include "engine/ui/RenderHeaders.h"

namespace engine {

/// A data asset: {"$type": "SpriteSet", "sprites": [{"name": "VIDEO", "sprite": "UI/Icons/Video"}]}.
class SpriteSet : public Asset {
public:
    struct Entry {
        std::string name;
        std::shared_ptr<Sprite> sprite;
        static void Describe(Fields<Entry>& f) {
            f.Field("name", &Entry::name);
            f.Field("sprite", &Entry::sprite);
        }
    };
    std::vector<Entry> sprites;

    /// Adds or replaces the sprite called `name`.
    void Add(std::string name, std::shared_ptr<Sprite> sprite);
    /// The sprite called `name`, or null.
    const Sprite* Find(std::string_view name) const;

    /// The set texts use when they name none (the app sets the game's icon set). May be null.
    static void SetDefault(std::shared_ptr<SpriteSet> set);
    static const std::shared_ptr<SpriteSet>& Default();

    static void Describe(Fields<SpriteSet>& f) { f.Field("sprites", &SpriteSet::sprites); }
};

}  // namespace engine
