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

/// What the "auto" preset looks at. A software renderer shades vertices and pixels on the CPU, so
/// what it can afford follows the CPUs the game may use; a hardware renderer is given "high".
struct MachineProfile {
    bool softwareRenderer = false;
    int cpus = 1;
    /// From the driver's renderer name (GL_RENDERER) and the CPUs this process may use.
    static MachineProfile Detect(std::string_view glRenderer);
    /// True for the names of the CPU renderers (llvmpipe, softpipe, SwiftShader, …).
    static bool IsSoftwareRenderer(std::string_view glRenderer);
};

struct GraphicsQuality {
    bool shadows = true;
    /// Edge of the shadow map in texels; 0 keeps the scene's own size (RenderEnvironment).
    int shadowMapSize = 0;
    ShadowFilter shadowFilter = ShadowFilter::Soft;
    /// Static objects drawn through merged meshes (StaticBatcher). Off only to compare: the picture
    /// is the same, the draw calls are many more.
    bool staticBatching = true;
    /// Things whose bounds cover less than this fraction of the screen's height are not drawn (nor
    /// cast shadows): at 720 lines the default skips what would be under about two pixels.
    float minScreenSize = 0.003f;
    /// Multiplies the screen size meshes choose their detail level by: below 1, coarser levels take
    /// over nearer to the camera.
    float lodBias = 1.0f;
    /// The 3D scene is drawn at this fraction of the window's width and height and stretched to fill
    /// it; the UI is always drawn at full size. Software GL pays per pixel shaded.
    float renderScale = 1.0f;

    /// "high" (the scene's shadows as designed, full detail and size), "medium" (1024 texels, hard
    /// edges, coarser far meshes, 3D at 75 %) or "low" (no shadows, coarser meshes, 3D at half
    /// size). False for any other name; `out` is left unchanged then.
    static bool FromPreset(std::string_view name, GraphicsQuality& out);
    /// The preset "auto" stands for on `machine`: "high" on hardware GL and on software GL with 12
    /// or more CPUs, "medium" with 6 to 11, "low" below.
    static std::string_view AutoPreset(const MachineProfile& machine);
    /// "graphicsQuality" picks a preset ("auto", the default, chooses one for `machine`), then "shadows" (true/false), "shadowMapSize" (256..4096,
    /// rounded up to a power of two) and "shadowFilter" ("soft"/"hard") override its parts;
    /// "renderScale" (0.5..1) overrides the preset's 3D size; "staticBatching" (true/false) is
    /// independent of the preset. Unknown values are logged and leave the default in place, so a typo
    /// never stops the game. `preset`, when given, receives the preset's name ("auto" resolved).
    static GraphicsQuality FromSettings(const UserSettings& settings, const MachineProfile& machine = {},
                                        std::string* preset = nullptr);

    /// One line for the log, e.g. "shadows 1024 soft" or "shadows off, 3D at 50 %".
    std::string Describe() const;

    bool operator==(const GraphicsQuality&) const = default;
};

}  // namespace engine
