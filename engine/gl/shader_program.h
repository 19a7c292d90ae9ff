#pragma once

#include "engine/gl/gl_api.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <string_view>
#include <unordered_map>

namespace vt::gl {

// A linked vertex and fragment shader pair with its uniform locations cached by name.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; false with the compiler's message (naming `name`) in `error`.
    bool build(std::string_view name, const char* vertexSource, const char* fragmentSource,
               std::string& error);
    bool valid() const { return program_ != 0; }
    void use() const { glUseProgram(program_); }
    GLuint id() const { return program_; }

    GLint location(const char* uniform);
    void set(const char* uniform, int value);
    void set(const char* uniform, float value);
    void set(const char* uniform, const glm::vec2& value);
    void set(const char* uniform, const glm::vec3& value);
    void set(const char* uniform, const glm::vec4& value);
    void set(const char* uniform, const glm::mat4& value);

private:
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

} // namespace vt::gl
