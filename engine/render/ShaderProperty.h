#pragma once
// Shader property names interned to small integers, so per-frame lookups compare ints, not strings.

#include <string>
#include <string_view>

namespace engine {

/// Ids are stable for the process; main thread only.
class ShaderProperty {
public:
    /// The id of `name`, interning it on first use.
    static int PropertyToID(std::string_view name);
    /// The name an id was made from (empty for an unknown id).
    static const std::string& NameOf(int id);

    // Properties the built-in shaders read. Their ids are fixed (registered first, in this order),
    // so they are usable even during static initialisation.
    static constexpr int BaseColor = 0;    // "_BaseColor": colour, multiplies the base map (alpha used by Transparent)
    static constexpr int BaseMap = 1;      // "_BaseMap": texture
    static constexpr int BaseMapST = 2;    // "_BaseMap_ST": vector (tiling x, y, offset x, y)
    static constexpr int MainTexture = 3;  // "_Main_Texture": texture of a crackable surface
    static constexpr int BreakColor = 4;   // "_Break_Color": colour of the cracks
    static constexpr int Slider = 5;       // "_Slider": float 0..1, how far the cracks have spread
    static constexpr int EmissionColor = 6;  // "_EmissionColor": colour added unlit
};

}  // namespace engine
