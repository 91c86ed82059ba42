#pragma once
// A linked GL program made from a vertex and a fragment body (the GLSL header is prepended here).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// Owns one GL program. Made with a context current; released with its context.
class Shader {
public:
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    /// Compiles and links. On failure logs the compiler's message with `name` and the stage, returns null.
    static std::unique_ptr<Shader> Create(std::string name, std::string_view vertexBody, std::string_view fragmentBody);

    const std::string& name() const { return name_; }
    /// Makes the program current.
    void Use() const;
    /// Location of a uniform, or -1 when the program does not use it (the optimiser may drop unused ones).
    int UniformLocation(const char* uniformName) const;
    uint32_t program() const { return program_; }

private:
    Shader(std::string name, uint32_t program, uint32_t generation);
    std::string name_;
    uint32_t program_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
