/*
 * Compiles and links shader pairs and sets their uniforms by name. build replaces the held program
 * once the new one has linked, so a failed build leaves the previous program working. The set
 * overloads look up the uniform through location, which caches the answer, and write to the
 * program in use, so use has to come first.
 */
#include "engine/gl/shader_program.h"

#include <glm/gtc/type_ptr.hpp>

#include <vector>

namespace vt::gl {
namespace {

// The reported length includes the terminating zero and is 0 without a log. The buffer holds at
// least one zero byte, so the result is then an empty string.
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

// Returns 0 on failure, with the log in error and the shader object already deleted.
GLuint Compile(GLenum stage, const char* source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    error = InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

} // namespace

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

bool ShaderProgram::build(std::string_view name, const char* vertexSource, const char* fragmentSource,
                          std::string& error) {
    std::string message;
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, message);
    if (!vs) {
        error = "shader '" + std::string(name) + "', vertex stage: " + message;
        return false;
    }
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, message);
    if (!fs) {
        glDeleteShader(vs);
        error = "shader '" + std::string(name) + "', fragment stage: " + message;
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion and goes away with the program, on success
    // and failure alike.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "shader '" + std::string(name) + "', link: " + InfoLog(program, true);
        glDeleteProgram(program);
        return false;
    }
    // Cached locations belong to the old program, so they are dropped with it.
    if (program_) glDeleteProgram(program_);
    program_ = program;
    locations_.clear();
    return true;
}

// A name the program does not use gives -1, which is cached too; glUniform calls silently ignore
// that location.
GLint ShaderProgram::location(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    GLint loc = glGetUniformLocation(program_, uniform);
    locations_.emplace(uniform, loc);
    return loc;
}

void ShaderProgram::set(const char* uniform, int value) {
    glUniform1i(location(uniform), value);
}
void ShaderProgram::set(const char* uniform, float value) {
    glUniform1f(location(uniform), value);
}
void ShaderProgram::set(const char* uniform, const glm::vec2& v) {
    glUniform2fv(location(uniform), 1, glm::value_ptr(v));
}
void ShaderProgram::set(const char* uniform, const glm::vec3& v) {
    glUniform3fv(location(uniform), 1, glm::value_ptr(v));
}
void ShaderProgram::set(const char* uniform, const glm::vec4& v) {
    glUniform4fv(location(uniform), 1, glm::value_ptr(v));
}
// GL_FALSE means no transpose, as glm stores matrices by column like OpenGL.
void ShaderProgram::set(const char* uniform, const glm::mat4& m) {
    glUniformMatrix4fv(location(uniform), 1, GL_FALSE, glm::value_ptr(m));
}

} // namespace vt::gl
