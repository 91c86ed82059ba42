#include "engine/render/UiRenderer.h"

#include <epoxy/gl.h>

#include <cmath>

#include "engine/render/BuiltinShaders.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Texture.h"
#include "engine/render/UiDrawList.h"

namespace engine {

UiRenderer::~UiRenderer() {
    if (vao_ == 0 || !GpuContext::IsCurrent() || generation_ != GpuContext::Generation()) return;
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
}

bool UiRenderer::Initialize() {
    shader_ = Shader::Create("UI", BuiltinShaders::kUiVertex, BuiltinShaders::kUiFragment);
    if (!shader_) return false;
    screenSizeLoc_ = shader_->UniformLocation("uScreenSize");
    textureLoc_ = shader_->UniformLocation("uTexture");
    generation_ = GpuContext::Generation();
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
    return true;
}

int UiRenderer::Draw(const UiDrawList& list, int width, int height, const Texture& white) {
    if (!shader_ || list.empty()) return 0;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    shader_->Use();
    glUniform2f(screenSizeLoc_, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(textureLoc_, 0);
    glBindVertexArray(vao_);
    // Orphaning the buffers each frame lets the driver hand back fresh storage instead of stalling.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices().size() * sizeof(UiVertex)),
                 list.vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices().size() * sizeof(uint32_t)),
                 list.indices().data(), GL_STREAM_DRAW);
    int calls = 0;
    for (const UiBatch& batch : list.batches()) {
        if (batch.indexCount == 0) continue;
        if (batch.clipped) {
            if (batch.clip.width <= 0 || batch.clip.height <= 0) continue;
            glEnable(GL_SCISSOR_TEST);
            auto x0 = static_cast<GLint>(std::floor(batch.clip.x)), y0 = static_cast<GLint>(std::floor(batch.clip.y));
            auto x1 = static_cast<GLint>(std::ceil(batch.clip.xMax())),
                 y1 = static_cast<GLint>(std::ceil(batch.clip.yMax()));
            glScissor(x0, y0, x1 - x0, y1 - y0);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        if (!(batch.texture && batch.texture->Bind(0))) white.Bind(0);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(batch.firstIndex) * sizeof(uint32_t)));
        ++calls;
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    return calls;
}

}  // namespace engine
