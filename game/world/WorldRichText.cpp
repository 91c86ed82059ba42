#include "WorldRichText.h"

#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Font.h"
#include "engine/ui/RichText.h"

namespace game {

namespace {

// Code points of a UTF-8 text: the width guess when no font can measure it.
int CodePoints(std::string_view utf8) {
    int n = 0;
    for (const char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

void WorldRichText::Describe(engine::Fields<WorldRichText>& f) {
    Behaviour::Describe(f);
    f.Field("text", &WorldRichText::text);
    f.Field("spriteSet", &WorldRichText::spriteSet);
    f.Field("label", &WorldRichText::label);
    f.Field("icon", &WorldRichText::icon);
    f.Field("iconGap", &WorldRichText::iconGap);
}

const std::string& WorldRichText::LabelText() const {
    static const std::string none;
    const engine::TextMesh* mesh = label.get();
    return mesh ? mesh->text : none;
}

void WorldRichText::SetText(std::string_view markup) {
    // `markup` may view `text` itself (Start passes it): copy before the assignment frees it.
    std::string copy(markup);
    text = std::move(copy);
    std::vector<engine::RichTextSpan> spans;
    engine::RichText::Parse(text, spans);
    std::string words;
    std::string spriteName;
    for (const engine::RichTextSpan& span : spans) {
        if (!span.sprite.empty()) {
            if (spriteName.empty()) spriteName = span.sprite;
        } else {
            words += span.text;
        }
    }
    const engine::SpriteSet* set = spriteSet ? spriteSet.get() : engine::SpriteSet::Default().get();
    const engine::Sprite* sprite = nullptr;
    if (!spriteName.empty()) {
        sprite = set ? set->Find(spriteName) : nullptr;
        if (!sprite) engine::Debug::LogWarning("文字图标 {0} 不在图标集中，招牌只显示文字", spriteName);
    }
    if (engine::TextMesh* mesh = label.get()) mesh->text = words;
    PlaceIcon(sprite, words);
    if (!iconSprite_.empty()) iconSprite_ = spriteName;
}

void WorldRichText::PlaceIcon(const engine::Sprite* sprite, const std::string& words) {
    engine::TextMesh* mesh = label.get();
    engine::MeshRenderer* quad = icon.get();
    iconSprite_.clear();
    if (!sprite || !quad || !mesh) {
        if (quad) quad->gameObject()->SetActive(false);
        if (mesh) mesh->transform()->SetLocalPosition({0, mesh->transform()->localPosition().y, 0});
        return;
    }
    // Widths in ems: the label draws characterSize world units per em at the object's scale.
    float wordsEm = static_cast<float>(CodePoints(words));
    if (const std::shared_ptr<engine::Font> font = mesh->font ? mesh->font : engine::Font::Default())
        wordsEm = font->MeasureLine(words, mesh->fontSize) / static_cast<float>(mesh->fontSize);
    const float em = mesh->characterSize;
    const float shift = (iconGap + 1.0f) * em * 0.5f;
    const engine::Vector3 labelPos = mesh->transform()->localPosition();
    mesh->transform()->SetLocalPosition({-shift, labelPos.y, labelPos.z});
    // Just in front of the words (towards the reader on the -Z side), so the picture is never hidden.
    quad->transform()->SetLocalPosition({(wordsEm + iconGap) * em * 0.5f, labelPos.y, labelPos.z - 0.01f});
    quad->transform()->SetLocalScale({em, em, 0.01f});
    quad->material()->SetMainTexture(sprite->texture());
    quad->gameObject()->SetActive(true);
    iconSprite_ = sprite->name().empty() ? "sprite" : sprite->name();
}

}  // namespace game
