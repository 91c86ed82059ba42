#include "engine/render/ShadowMap.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/render/GpuContext.h"

namespace engine {

namespace {
// Casters this far beyond the covered sphere, towards the light, still throw shadows into it.
constexpr float kCasterReach = 100.0f;
}  // namespace

ShadowMap::~ShadowMap() { Release(); }

void ShadowMap::Release() {
    if (fbo_ != 0 && GpuContext::IsCurrent() && generation_ == GpuContext::Generation()) {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteTextures(1, &depth_);
    }
    fbo_ = depth_ = 0;
    size_ = 0;
}

void ShadowMap::ApplyFilter(bool soft) {
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, soft ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, soft ? GL_LINEAR : GL_NEAREST);
    soft_ = soft;
}

bool ShadowMap::Ensure(int size, bool soft) {
    if (fbo_ != 0 && size == size_ && generation_ == GpuContext::Generation()) {
        if (soft != soft_) ApplyFilter(soft);
        return true;
    }
    Release();
    generation_ = GpuContext::Generation();
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    // 16 bits over the light's depth range are steps of millimetres, finer than the normal offset
    // that keeps faces from shadowing themselves, at half the memory of 24 (2 MB at 1024).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    ApplyFilter(soft);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Debug::LogError("ShadowMap: the driver refuses a {0}x{0} depth map (status {1}); shadows are off", size,
                        status);
        Release();
        return false;
    }
    size_ = size;
    return true;
}

void ShadowMap::BeginPass() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_, size_);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

Matrix4x4 ShadowMap::FitLightViewProj(const CameraState& camera, float aspect, const Quaternion& lightRotation,
                                      float shadowDistance, int mapSize, float& texelWorld) {
    // Bounding sphere of the view slice from the near plane to the shadow distance.
    const float nearD = std::max(camera.nearClipPlane, 0.01f);
    const float farD = std::max(nearD + 0.1f, std::min(shadowDistance, camera.farClipPlane));
    const float halfY =
        camera.orthographic ? camera.orthographicSize : std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float halfX = halfY * aspect;
    Vector3 corners[8];
    int n = 0;
    for (float d : {nearD, farD}) {
        float s = camera.orthographic ? 1.0f : d;
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f})
                corners[n++] = camera.position + camera.rotation * Vector3(sx * halfX * s, sy * halfY * s, d);
    }
    Vector3 centre(0.0f);
    for (const auto& c : corners) centre += c / 8.0f;
    float radius = 0.0f;
    for (const auto& c : corners) radius = std::max(radius, glm::length(c - centre));
    radius = std::ceil(radius * 16.0f) / 16.0f;  // steadier size as the camera turns

    texelWorld = 2.0f * radius / static_cast<float>(std::max(1, mapSize));
    Vector3 local = Quat::Inverse(lightRotation) * centre;
    local.x = std::floor(local.x / texelWorld) * texelWorld;
    local.y = std::floor(local.y / texelWorld) * texelWorld;
    centre = lightRotation * local;

    Matrix4x4 flipZ(1.0f);
    flipZ[2][2] = -1.0f;
    Matrix4x4 view = flipZ * glm::inverse(TRS(centre, lightRotation, Vector3(1.0f)));
    Matrix4x4 proj = glm::orthoRH_NO(-radius, radius, -radius, radius, -(radius + kCasterReach), radius);
    return proj * view;
}

}  // namespace engine
