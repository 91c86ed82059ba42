#pragma once
// A sign in the world that understands the inline-sprite markup of UI text: the words go to a
// world text label and a <sprite name="…"> becomes a small picture drawn right after them.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/TextMesh.h"
#include "engine/ui/SpriteSet.h"

namespace game {

/// `label` shows the text with every tag removed; `icon` (a thin quad) shows the first sprite the
/// markup names and is hidden when it names none or the set lacks it. Both are scene references.
class WorldRichText : public engine::Behaviour {
public:
    /// The markup shown; set it through SetText so the label and the icon follow.
    std::string text;
    /// Where sprite names are looked up (scene-set); null uses engine::SpriteSet::Default().
    std::shared_ptr<engine::SpriteSet> spriteSet;
    engine::Ref<engine::TextMesh> label;
    engine::Ref<engine::MeshRenderer> icon;
    /// Space between the words and the picture, in ems.
    float iconGap = 0.15f;

    /// Parses `markup`, writes the words into the label and shows or hides the picture.
    void SetText(std::string_view markup);
    /// The words the label shows.
    const std::string& LabelText() const;
    /// The sprite the icon shows, empty when hidden.
    const std::string& IconSpriteName() const { return iconSprite_; }

    void Start() override { SetText(text); }

    static void Describe(engine::Fields<WorldRichText>& f);

private:
    void PlaceIcon(const engine::Sprite* sprite, const std::string& words);
    std::string iconSprite_;
};

}  // namespace game
