/*
 * Compiles two shader sources, links them into one OpenGL program and frees that program on
 * destruction. Build runs each stage through Compile, whose zero result means failure with the
 * driver's log filled in, then links the pair. A program that fails to link stays in id_, so the
 * destructor still deletes it. These calls, the destructor included, need a current OpenGL
 * context.
 */
#include "frontend/GlProgram.h"

#include <algorithm>
#include <vector>

namespace zp {
namespace {

GLuint Compile(GLenum stage, const char* source, std::string& log) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed byte, so a log length of 0 still gives a valid empty C string.
        std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
        glGetShaderInfoLog(shader, length, nullptr, text.data());
        log = text.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error) {
    std::string log;
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, log);
    if (!vs) {
        error = std::string("vertex shader ") + name + ": " + log;
        return false;
    }
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, log);
    if (!fs) {
        // The vertex shader belongs to no program yet, so this early return must delete it.
        glDeleteShader(vs);
        error = std::string("fragment shader ") + name + ": " + log;
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // OpenGL only flags an attached shader for deletion and frees it along with the program, so
    // neither handle needs keeping.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
        glGetProgramInfoLog(id_, length, nullptr, text.data());
        error = std::string("shader program ") + name + ": " + text.data();
        return false;
    }
    return true;
}

}  // namespace zp
