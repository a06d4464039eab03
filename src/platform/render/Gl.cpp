/*
 * Builds shader programs and refills buffers on the current OpenGL context. A Program compiles
 * both stages behind a header that suits the context, then links them; a failure is logged and
 * leaves the id at 0, which ok() reports. StreamBuffer makes its buffer at the first upload.
 */
#include "platform/render/Gl.h"

#include <algorithm>
#include <vector>

#include "platform/base/Log.h"

namespace gl {
namespace {
bool isEs() { return !epoxy_is_desktop_gl(); }  // of the current context

// The #version line has to come first in the source. GLSL ES fragment shaders have no default
// float precision, so it is declared here.
std::string header(GLenum stage) {
    std::string h = isEs() ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
    if (stage == GL_FRAGMENT_SHADER && isEs()) h += "precision mediump sampler2D;\n";
    return h;
}

// Returns 0 after logging the error, with the failed shader already deleted.
GLuint compile(const char* name, GLenum stage, const std::string& body) {
    GLuint s = glCreateShader(stage);
    std::string src = header(stage) + body;
    const char* text = src.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::line(std::string("Renderer: shader ") + name + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                  " does not compile: " + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

Program::Program(const char* name, const std::string& vertex, const std::string& fragment) {
    // Both stages are compiled even if the first fails, so one run logs the errors of both.
    GLuint vs = compile(name, GL_VERTEX_SHADER, vertex), fs = compile(name, GL_FRAGMENT_SHADER, fragment);
    if (vs && fs) {
        id_ = glCreateProgram();
        glAttachShader(id_, vs);
        glAttachShader(id_, fs);
        glLinkProgram(id_);
        GLint ok = 0;
        glGetProgramiv(id_, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048] = {};
            glGetProgramInfoLog(id_, sizeof log, nullptr, log);
            Log::line(std::string("Renderer: shader ") + name + " does not link: " + log);
            glDeleteProgram(id_);
            id_ = 0;
        }
    }
    // A shader attached to a linked program is only marked for deletion and lives until the
    // program goes.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
}

Program::~Program() {
    if (id_) glDeleteProgram(id_);
}

// Looks a name up once and remembers the answer, including the -1 for a name the program lacks,
// which glUniform calls ignore.
GLint Program::uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    return uniforms_[name] = glGetUniformLocation(id_, name);
}

StreamBuffer::~StreamBuffer() {
    if (id_) glDeleteBuffers(1, &id_);
}

// Leaves the buffer bound to its target, so attributes can be set up straight after.
void StreamBuffer::upload(const void* data, size_t bytes) {
    if (!id_) glGenBuffers(1, &id_);
    glBindBuffer(target_, id_);
    if (bytes > capacity_) {
        // Grows at least twofold so that slowly rising sizes don't reallocate each time: from
        // 1000, a need of 1200 gives 2000 and one of 5000 gives 5000.
        capacity_ = std::max(bytes, capacity_ * 2);
        glBufferData(target_, GLsizeiptr(capacity_), nullptr, GL_STREAM_DRAW);
    } else {
        glBufferData(target_, GLsizeiptr(capacity_), nullptr, GL_STREAM_DRAW);  // orphan
    }
    if (bytes) glBufferSubData(target_, 0, GLsizeiptr(bytes), data);
}
}  // namespace gl
