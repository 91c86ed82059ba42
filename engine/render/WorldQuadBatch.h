#pragma once
// Blended, coloured quads in world space (particles, world text), rebuilt every frame.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Shader.h"
#include "engine/render/StreamingGeometry.h"

namespace engine {

class Texture;

/// Part of the Renderer. Quads with the same texture and blend mode that follow each other share a draw.
class WorldQuadBatch {
public:
    struct FogUniforms {
        int mode = 0;
        Vector3 color{0.0f};
        Vector3 params{0.0f};
    };
    /// The picture the scene was drawn in, for a batch drawn over its stretched copy.
    struct SceneDepth {
        uint32_t texture = 0;  // its depth (RenderTarget::depthTexture)
        int width = 0, height = 0;
        Vector2 scale{1.0f};  // its texels per pixel drawn into
    };

    WorldQuadBatch() = default;
    ~WorldQuadBatch() = default;
    WorldQuadBatch(const WorldQuadBatch&) = delete;
    WorldQuadBatch& operator=(const WorldQuadBatch&) = delete;

    /// With `sceneDepth`, the batch is drawn into a larger picture than the scene was (the window
    /// over a reduced-size scene) and hides what lies behind that scene's depth itself: Draw then
    /// needs a SceneDepth and leaves the depth test off.
    bool Initialize(bool sceneDepth = false);
    void Clear();
    /// Corners bottom-left, bottom-right, top-right, top-left. A null texture draws a soft round dot.
    void AddQuad(const Vector3 (&corners)[4], const Rect& uv, uint32_t color, const Texture* texture,
                 ParticleBlend blend);
    bool empty() const { return vertices_.empty(); }
    /// Draws everything added since Clear; returns the draw calls made.
    int Draw(const Matrix4x4& viewProj, const Vector3& cameraPos, const FogUniforms& fog, const Texture& white,
             const SceneDepth* sceneDepth = nullptr);

private:
    struct Vertex {
        float x, y, z;
        float u, v;
        uint32_t color;
    };
    struct Batch {
        const Texture* texture;
        ParticleBlend blend;
        uint32_t firstIndex, indexCount;
    };
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Batch> batches_;
    std::unique_ptr<Shader> shader_;
    int viewProjLoc_ = -1, textureLoc_ = -1, roundLoc_ = -1, cameraLoc_ = -1, fogModeLoc_ = -1, fogColorLoc_ = -1,
        fogParamsLoc_ = -1, sceneDepthLoc_ = -1, sceneScaleLoc_ = -1, sceneMaxLoc_ = -1;
    bool sceneDepth_ = false;
    StreamingGeometry geometry_;
};

}  // namespace engine
