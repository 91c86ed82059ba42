#include "engine/render/components/TextMesh.h"

#include "engine/core/GameObject.h"

namespace engine {

TextMesh::~TextMesh() { LiveRegistry<TextMesh>::Remove(this); }

WorldTextDraw TextMesh::Draw() {
    WorldTextDraw d;
    d.font = font ? font.get() : Font::Default().get();
    d.text = text;
    d.fontSize = fontSize;
    d.characterSize = characterSize;
    d.color = color;
    const int a = static_cast<int>(anchor);
    d.pivot = {static_cast<float>(a % 3) * 0.5f, 1.0f - static_cast<float>(a / 3) * 0.5f};
    d.localToWorld = transform()->localToWorldMatrix();
    d.faceCamera = faceCamera;
    d.layer = gameObject()->layer();
    return d;
}

void TextMesh::Describe(Fields<TextMesh>& f) {
    Behaviour::Describe(f);
    f.Field("text", &TextMesh::text);
    f.Field("font", &TextMesh::font);
    f.Field("fontSize", &TextMesh::fontSize);
    f.Field("characterSize", &TextMesh::characterSize);
    f.Field("color", &TextMesh::color);
    f.Field("anchor", &TextMesh::anchor);
    f.Field("faceCamera", &TextMesh::faceCamera);
}

std::span<const std::pair<TextAnchor, const char*>> EnumNames<TextAnchor>::Get() {
    static constexpr std::pair<TextAnchor, const char*> names[] = {
        {TextAnchor::UpperLeft, "UpperLeft"},       {TextAnchor::UpperCenter, "UpperCenter"},
        {TextAnchor::UpperRight, "UpperRight"},     {TextAnchor::MiddleLeft, "MiddleLeft"},
        {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
        {TextAnchor::LowerLeft, "LowerLeft"},       {TextAnchor::LowerCenter, "LowerCenter"},
        {TextAnchor::LowerRight, "LowerRight"}};
    return names;
}

}  // namespace engine
