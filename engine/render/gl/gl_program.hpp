#pragma once
// Compiling and linking GLSL ES 3.00 programs, with the compiler's log kept for the error message.
#include <string>

#include "engine/render/gl/gl_api.hpp"

namespace eng::render::gl {

class Program {
public:
    Program() = default;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program();

    // `defines` go right after the #version line ("#define INSTANCED\n").
    bool Build(const char* vertexSource, const char* fragmentSource, const std::string& defines, std::string* error);
    void Use() const { glUseProgram(id_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    GLuint Id() const { return id_; }

private:
    GLuint id_ = 0;
};

}  // namespace eng::render::gl
