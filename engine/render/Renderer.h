#pragma once
// Draws one frame: shadow map, opaque meshes, sky, transparent meshes, particles and world text,
// then the UI overlay. Game space is left-handed; the flip to GL's right-handed clip space happens
// in the view matrix (see CameraMath).

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/GraphicsQuality.h"
#include "engine/render/RenderList.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/UiRenderer.h"
#include "engine/render/WorldQuadBatch.h"

namespace engine {

class Mesh;
class RenderTarget;
class Shader;
class Texture;
class UiDrawList;

/// Everything one frame needs. Pointers must stay valid during Render.
struct RenderFrame {
    CameraState camera;
    DirectionalLightState light;
    EnvironmentSettings environment;
    const RenderList* scene = nullptr;
    const UiDrawList* ui = nullptr;
};

/// Counts of the last frame, for benchmarks and tests.
struct RenderStats {
    int drawCalls = 0;
    int shadowCasters = 0;
    int culled = 0;
    /// Left out for covering too little of the screen (GraphicsQuality::minScreenSize).
    int culledSmall = 0;
    /// Triangles of the opaque and transparent passes, and of the shadow pass.
    int trianglesDrawn = 0;
    int shadowTriangles = 0;
};

/// Needs the window's context. After the first frames of a scene a frame allocates nothing.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Compiles the built-in shaders and makes the buffers; false (logged) when any part fails.
    bool Initialize();
    /// True after a successful Initialize.
    bool initialized() const { return initialized_; }
    /// Draws into `target`, or into the window when null, over `width × height` pixels.
    void Render(const RenderFrame& frame, int width, int height, const RenderTarget* target = nullptr);
    /// How shadows are made from the next frame on (the player's setting); the default is "high".
    void SetQuality(const GraphicsQuality& quality) { quality_ = quality; }
    const GraphicsQuality& quality() const { return quality_; }
    /// Counts of the last Render call.
    const RenderStats& stats() const { return stats_; }
    /// The 1 × 1 white texture used where a material has no map.
    const Texture& whiteTexture() const { return *white_; }

private:
    struct MeshProgram;
    struct Visible {
        float depth;
        uint32_t index;
        int program;
        const Mesh* mesh;  // the item's mesh or the detail level its screen size chose
    };

    /// The mesh program of a slot (kind, map, shadows, fog), built on first use; null when it does not compile.
    MeshProgram* Program(int slot);
    void CollectVisible(const RenderFrame& frame, const Matrix4x4& viewProj);
    void RenderShadows(const RenderFrame& frame, float aspect);
    void SetFrameUniforms(const MeshProgram& p, const RenderFrame& frame) const;
    void DrawMeshes(const RenderFrame& frame, const std::vector<Visible>& list, bool transparent);
    void DrawOne(const MeshProgram& p, const DrawItem& item, const Mesh& mesh);
    /// The fraction of the screen's height a box's bounding sphere spans seen from the camera.
    static float ScreenSize(const CameraState& camera, const Vector3& centre, const Vector3& extents);
    /// The detail level of `mesh` a box of that size calls for, or null when it is too small to draw.
    const Mesh* DetailToDraw(const Mesh& mesh, const CameraState& camera, const Vector3& centre,
                             const Vector3& extents) const;
    void DrawSky(const RenderFrame& frame, const Matrix4x4& viewProj);
    /// Particles, and world text unless `textsApart` (then DrawTextsOverScene draws it).
    void DrawQuads(const RenderFrame& frame, const Matrix4x4& viewProj, bool textsApart);
    /// World text into the window at its full size after a reduced-size scene was stretched onto it,
    /// hidden behind that scene's depth.
    void DrawTextsOverScene(const RenderFrame& frame, const RenderTarget& scene, int width, int height);
    void AddParticles(const ParticleDraw& draw, const CameraState& camera);
    void AddWorldText(WorldQuadBatch& batch, const WorldTextDraw& draw, const CameraState& camera);

    /// The offscreen target a window frame's 3D passes draw into below full render scale; null to
    /// draw straight into the window (full scale, a given target, or a camera that keeps what is
    /// already on screen).
    const RenderTarget* SceneTarget(const RenderFrame& frame, int width, int height, const RenderTarget* target);
    /// The scene target's picture over the whole window.
    void StretchToWindow(const RenderTarget& scene, int width, int height);

    bool initialized_ = false;
    std::unique_ptr<RenderTarget> sceneTarget_;
    std::vector<std::unique_ptr<MeshProgram>> programs_;
    std::unique_ptr<Shader> shadowShader_;
    int shadowModelLoc_ = -1, shadowViewProjLoc_ = -1;
    std::unique_ptr<Shader> skyShader_;
    int skyInvViewProjLoc_ = -1, skyCameraLoc_ = -1, skyTopLoc_ = -1, skyHorizonLoc_ = -1, skyBottomLoc_ = -1,
        skyExponentLoc_ = -1;
    std::unique_ptr<Shader> stretchShader_;
    int stretchSceneLoc_ = -1;
    uint32_t emptyVao_ = 0;
    uint32_t generation_ = 0;
    std::shared_ptr<Texture> white_;
    GraphicsQuality quality_;
    ShadowMap shadowMap_;
    UiRenderer ui_;
    WorldQuadBatch quads_;
    WorldQuadBatch textsOverScene_;

    // Per-frame scratch, kept between frames so steady frames do not allocate.
    std::vector<Visible> opaque_;
    std::vector<Visible> transparent_;
    std::array<Vector4, 6> frustum_{};
    Matrix4x4 viewProj_{1.0f};
    Matrix4x4 lightViewProj_{1.0f};
    float lastShadowStrength_ = 0.0f;
    float shadowTexelWorld_ = 0.0f;
    bool shadowsThisFrame_ = false;
    RenderStats stats_;
};

}  // namespace engine
