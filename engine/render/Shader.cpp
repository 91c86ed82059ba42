#include "engine/render/Shader.h"

#include <epoxy/gl.h>

#include <string>

#include "engine/core/Debug.h"
#include "engine/render/GlslHeader.h"
#include "engine/render/GpuContext.h"

namespace engine {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<size_t>(length > 1 ? length : 1), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    while (!text.empty() && (text.back() == '\0' || text.back() == '\n')) text.pop_back();
    return text;
}

GLuint CompileStage(GLenum stage, std::string_view body, const std::string& name) {
    const char* sources[2] = {GpuContext::IsEs() ? kGlslEsHeader : kGlslCoreHeader, body.data()};
    GLint lengths[2] = {-1, static_cast<GLint>(body.size())};
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 2, sources, lengths);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        Debug::LogError("Shader '{0}': the {1} stage does not compile: {2}", name,
                        stage == GL_VERTEX_SHADER ? "vertex" : "fragment", InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

Shader::Shader(std::string name, uint32_t program, uint32_t generation)
    : name_(std::move(name)), program_(program), generation_(generation) {}

Shader::~Shader() {
    if (program_ != 0 && GpuContext::IsCurrent() && generation_ == GpuContext::Generation()) glDeleteProgram(program_);
}

std::unique_ptr<Shader> Shader::Create(std::string name, std::string_view vertexBody, std::string_view fragmentBody) {
    if (!GpuContext::IsCurrent()) {
        Debug::LogError("Shader '{0}': no GL context is current; create the window first", name);
        return nullptr;
    }
    GLuint vs = CompileStage(GL_VERTEX_SHADER, vertexBody, name);
    GLuint fs = vs ? CompileStage(GL_FRAGMENT_SHADER, fragmentBody, name) : 0;
    if (vs == 0 || fs == 0) {
        if (vs) glDeleteShader(vs);
        return nullptr;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        Debug::LogError("Shader '{0}' does not link: {1}", name, InfoLog(program, true));
        glDeleteProgram(program);
        return nullptr;
    }
    return std::unique_ptr<Shader>(new Shader(std::move(name), program, GpuContext::Generation()));
}

void Shader::Use() const { glUseProgram(program_); }

int Shader::UniformLocation(const char* uniformName) const { return glGetUniformLocation(program_, uniformName); }

}  // namespace engine
