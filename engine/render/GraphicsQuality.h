#pragma once
// What the player's machine can afford: the directional light's shadows, chosen in the per-user
// settings file. The scene still says how far shadows reach; quality says how they are made.

#include <string>
#include <string_view>

namespace engine {

class UserSettings;

/// How the shadow map is read: Soft compares a filtered 2 × 2 block (smooth edges), Hard one texel
/// (about a quarter of the lookup cost in software GL, stair-stepped edges).
enum class ShadowFilter { Soft, Hard };

struct GraphicsQuality {
    bool shadows = true;
    /// Edge of the shadow map in texels; 0 keeps the scene's own size (RenderEnvironment).
    int shadowMapSize = 0;
    ShadowFilter shadowFilter = ShadowFilter::Soft;
    /// Static objects drawn through merged meshes (StaticBatcher). Off only to compare: the picture
    /// is the same, the draw calls are many more.
    bool staticBatching = true;

    /// "high" (the default: the scene's shadows as designed), "medium" (1024 texels, hard edges) or
    /// "low" (no shadows). False for any other name; `out` is left unchanged then.
    static bool FromPreset(std::string_view name, GraphicsQuality& out);
    /// "graphicsQuality" picks a preset, then "shadows" (true/false), "shadowMapSize" (256..4096,
    /// rounded up to a power of two) and "shadowFilter" ("soft"/"hard") override its parts;
    /// "staticBatching" (true/false) is independent of the preset. Unknown
    /// values are logged and leave the default in place, so a typo never stops the game.
    static GraphicsQuality FromSettings(const UserSettings& settings);

    /// One line for the log, e.g. "shadows 1024 soft" or "shadows off".
    std::string Describe() const;

    bool operator==(const GraphicsQuality&) const = default;
};

}  // namespace engine
