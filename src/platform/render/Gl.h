#pragma once
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

// Thin helpers over OpenGL: shader programs written once for desktop GL 3.3 and GLSL ES 3.0.
namespace gl {

// The shader source without a #version line; the right header is put in front of it.
class Program {
public:
    Program() = default;
    Program(const char* name, const std::string& vertex, const std::string& fragment);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool ok() const { return id_ != 0; }
    void use() const { glUseProgram(id_); }
    GLint uniform(const char* name);

private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

// A buffer that is refilled every frame (orphaned first so the driver never waits for it).
class StreamBuffer {
public:
    explicit StreamBuffer(GLenum target) : target_(target) {}
    ~StreamBuffer();
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;
    void upload(const void* data, size_t bytes);
    GLuint id() const { return id_; }

private:
    GLenum target_;
    GLuint id_ = 0;
    size_t capacity_ = 0;
};

// Switches on vertex attribute `index`, read from the bound array buffer: `size` values of `type`
// at byte `offset` of every `stride`-byte vertex (integers scaled to 0..1 or -1..1 when `normalized`).
inline void attribute(GLuint index, GLint size, GLenum type, GLsizei stride, size_t offset, bool normalized = false) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, type, normalized ? GL_TRUE : GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

}  // namespace gl
