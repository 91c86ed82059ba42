#include "engine/render/RenderTarget.h"

#include <epoxy/gl.h>

#include "engine/core/Debug.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Screenshot.h"

namespace engine {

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
    glGenRenderbuffers(1, &t->color_);
    glGenTextures(1, &t->depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, t->color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    // No pass draws with a stencil, so the depth is plain 24-bit depth.
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, t->depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_NONE);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    glBindFramebuffer(GL_FRAMEBUFFER, t->fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t->color_);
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
    glDeleteRenderbuffers(1, &color_);
    glDeleteTextures(1, &depth_);
}

bool RenderTarget::belongsToCurrentContext() const {
    return GpuContext::IsCurrent() && generation_ == GpuContext::Generation();
}

Image RenderTarget::ReadPixels() const { return Screenshot::ReadFramebuffer(fbo_, width_, height_); }

}  // namespace engine
