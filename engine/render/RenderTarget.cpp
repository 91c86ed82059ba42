#include "engine/render/RenderTarget.h"

#include <epoxy/gl.h>

#include "engine/core/Debug.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Screenshot.h"

namespace engine {

namespace {

/// Nearest, clamped, one level: for the bound texture.
void SetPlainSampling() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
}

}  // namespace

std::unique_ptr<RenderTarget> RenderTarget::Create(int width, int height) {
    if (!GpuContext::IsCurrent() || width <= 0 || height <= 0) {
        Debug::LogError("RenderTarget: needs a current GL context and a positive size (asked {0}x{1})", width, height);
        return nullptr;
    }
    std::unique_ptr<RenderTarget> t(new RenderTarget());
    t->width_ = width;
    t->height_ = height;
    t->generation_ = GpuContext::Generation();
    glGenFramebuffers(1, &t->fbo_);
    glGenTextures(1, &t->color_);
    glGenTextures(1, &t->depth_);
    glBindTexture(GL_TEXTURE_2D, t->color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    SetPlainSampling();
    // No pass draws with a stencil, so the depth is depth alone.
    glBindTexture(GL_TEXTURE_2D, t->depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    SetPlainSampling();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_NONE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, t->fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->color_, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, t->depth_, 0);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Debug::LogError("RenderTarget: the driver refuses a {0}x{1} RGBA8 target (status {2})", width, height, status);
        return nullptr;
    }
    return t;
}

RenderTarget::~RenderTarget() {
    if (!GpuContext::IsCurrent() || generation_ != GpuContext::Generation()) return;
    glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(1, &color_);
    glDeleteTextures(1, &depth_);
}

bool RenderTarget::belongsToCurrentContext() const {
    return GpuContext::IsCurrent() && generation_ == GpuContext::Generation();
}

Image RenderTarget::ReadPixels() const { return Screenshot::ReadFramebuffer(fbo_, width_, height_); }

}  // namespace engine
