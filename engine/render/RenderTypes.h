#pragma once
// Plain descriptions of what one frame draws: camera, light, environment and draw items.
// They hold no GPU state, so game-side code can fill them without a context.

#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class Mesh;
class Material;
class MaterialPropertyBlock;
class ParticleSimulation;
class Texture;
class Font;

enum class CameraClearFlags { Skybox, SolidColor, DepthOnly, Nothing };

/// A camera in game space (left-handed; it looks along its +Z).
struct CameraState {
    Vector3 position{0.0f};
    Quaternion rotation{1, 0, 0, 0};
    /// Vertical field of view in degrees (perspective).
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    /// Half the view's height in world units (orthographic).
    float orthographicSize = 5.0f;
    /// Layers drawn: bit n set draws items on layer n.
    uint32_t cullingMask = 0xFFFFFFFFu;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
};

/// The sun. It shines along its rotation's +Z.
struct DirectionalLightState {
    bool enabled = true;
    Quaternion rotation = Quat::Euler(50.0f, -30.0f, 0.0f);
    Color color = Color::White();
    float intensity = 1.0f;
    bool shadows = true;
    /// 0 = no darkening, 1 = full shadow.
    float shadowStrength = 0.8f;
};

enum class FogMode { Off, Linear, Exponential, ExponentialSquared };

struct FogSettings {
    FogMode mode = FogMode::Off;
    Color color{0.5f, 0.6f, 0.7f, 1.0f};
    /// Linear fog: distances in world units from the camera.
    float startDistance = 0.0f;
    float endDistance = 300.0f;
    /// Exponential fog: density per world unit.
    float density = 0.01f;
};

/// Background drawn where no geometry is: a vertical gradient over view direction.
struct SkyGradient {
    Color top{0.25f, 0.50f, 0.90f, 1.0f};
    Color horizon{0.75f, 0.85f, 0.95f, 1.0f};
    Color bottom{0.45f, 0.45f, 0.50f, 1.0f};
    /// Higher values keep the horizon colour over a narrower band.
    float exponent = 0.6f;
};

struct EnvironmentSettings {
    Color ambientLight{0.40f, 0.42f, 0.48f, 1.0f};
    FogSettings fog;
    SkyGradient sky;
    /// Shadows are cast within this distance of the camera.
    float shadowDistance = 40.0f;
    /// Edge of the square shadow map in texels (power of two; clamped to 256..4096). 1024 over 40 m
    /// gives texels of about 5 cm; 2048 costs software GL about 8 ms more per frame at 720p.
    int shadowMapSize = 1024;
};

/// One mesh to draw. Pointers must stay valid until the frame has been rendered.
struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    /// Optional overrides; null for none.
    const MaterialPropertyBlock* properties = nullptr;
    Matrix4x4 localToWorld{1.0f};
    int layer = 0;
    bool castShadows = true;
    bool receiveShadows = true;
};

enum class ParticleBlend { Alpha, Additive };

/// A particle system's live particles, drawn as camera-facing quads.
struct ParticleDraw {
    const ParticleSimulation* simulation = nullptr;
    /// Null draws soft round dots.
    const Texture* texture = nullptr;
    ParticleBlend blend = ParticleBlend::Alpha;
    int layer = 0;
};

/// Text placed in the world (signs, labels). Drawn as glyph quads, blended, after opaque geometry.
struct WorldTextDraw {
    Font* font = nullptr;
    /// UTF-8; must stay valid until the frame has been rendered.
    std::string_view text;
    /// Pixel size the glyphs are rasterised at (sharpness), not their world size.
    int fontSize = 48;
    /// World units per em.
    float characterSize = 1.0f;
    Color color = Color::White();
    /// Point of the text block placed at the origin: (0, 0) bottom-left, (0.5, 0.5) centre.
    Vector2 pivot{0.5f, 0.5f};
    Matrix4x4 localToWorld{1.0f};
    /// Turn to face the camera (position and scale from the matrix); otherwise the matrix's
    /// orientation, read from its -Z side like a sign.
    bool faceCamera = false;
    int layer = 0;
};

}  // namespace engine
