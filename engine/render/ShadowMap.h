#pragma once
// The directional light's depth map and the fit of its projection around the camera's view.

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

namespace engine {

/// One square depth texture compared in the shader (hardware filtering gives soft edges).
class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    /// Makes (or remakes, for a new size) the texture and framebuffer, read `soft` (filtered 2 × 2
    /// compare) or hard (one texel). False when the driver refuses.
    bool Ensure(int size, bool soft = true);
    /// Binds the depth framebuffer and clears it; the caller draws the casters.
    void BeginPass() const;
    uint32_t depthTexture() const { return depth_; }
    int size() const { return size_; }

    /// Light view-projection covering the camera's view out to `shadowDistance`, snapped to whole
    /// texels so shadows do not shimmer as the camera moves. `texelWorld` gets one texel's size in
    /// world units.
    static Matrix4x4 FitLightViewProj(const CameraState& camera, float aspect, const Quaternion& lightRotation,
                                      float shadowDistance, int mapSize, float& texelWorld);

private:
    void Release();
    void ApplyFilter(bool soft);
    int size_ = 0;
    bool soft_ = true;
    uint32_t fbo_ = 0, depth_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
