#pragma once
// Text placed in the world: a sign with a fixed orientation, or a label that turns to the camera.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/render/Font.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/components/LiveRegistry.h"

namespace engine {

/// Which point of the text block sits at the object's position.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// Read as a sign from its -Z side (the side a camera looking along +Z sees) unless `faceCamera`.
/// Lines align to the anchor's side (left, centre, right).
class TextMesh : public Behaviour {
public:
    ~TextMesh() override;

    /// UTF-8; '\n' breaks lines.
    std::string text;
    /// Null: the default UI font.
    std::shared_ptr<Font> font;
    /// Pixel size the glyphs are rasterised at (sharpness only).
    int fontSize = 48;
    /// World units per em, before the object's scale.
    float characterSize = 1.0f;
    Color color = Color::White();
    TextAnchor anchor = TextAnchor::MiddleCenter;
    bool faceCamera = false;

    /// The draw description for this frame (the text view points into `text`); font null when no
    /// font is available.
    WorldTextDraw Draw();

    /// Every enabled label on an active object.
    static const std::vector<TextMesh*>& Live() { return LiveRegistry<TextMesh>::Live(); }

    void OnEnable() override { LiveRegistry<TextMesh>::Add(this); }
    void OnDisable() override { LiveRegistry<TextMesh>::Remove(this); }

    static void Describe(Fields<TextMesh>& f);

private:
    friend class LiveRegistry<TextMesh>;
    int liveIndex_ = -1;
};

template <>
struct EnumNames<TextAnchor> {
    static std::span<const std::pair<TextAnchor, const char*>> Get();
};

}  // namespace engine
