/*
 * Streams a draw list's vertices and indices into GL buffers, then issues one indexed draw per
 * command, in list order, with the texture the cache returns for its image. Blending is off and no
 * vertex array is bound on return, but depth test and culling stay disabled, so a later pass that
 * needs them must enable them.
 */
#include "platform/render/UiPainter.h"

#include <algorithm>
#include <cstddef>

#include "platform/render/TextureCache.h"
#include "platform/ui/UiDrawList.h"

namespace {
// Maps 0..uScreen to clip space without flipping y: on a screen 800 wide, x = 600 gives 600 / 800
// * 2 - 1 = 0.5, and y = 0 is the bottom edge of the viewport.
const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
uniform vec2 uUvScale;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv * uUvScale;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";
}  // namespace

UiPainter::UiPainter() : program_("ui", kVertex, kFragment) { glGenVertexArrays(1, &vao_); }
UiPainter::~UiPainter() { glDeleteVertexArrays(1, &vao_); }

int UiPainter::draw(const UiDrawList& list, glm::ivec2 screen, TextureCache& textures) {
    if (!ok() || list.empty()) return 0;
    using V = UiDrawList::Vertex;
    // Bound first because the element buffer binding and the attribute layout are recorded in the
    // bound vertex array.
    glBindVertexArray(vao_);
    vertices_.upload(list.vertices().data(), list.vertices().size() * sizeof(V));
    indices_.upload(list.indices().data(), list.indices().size() * sizeof(uint32_t));
    gl::attribute(0, 2, GL_FLOAT, sizeof(V), offsetof(V, pos));
    gl::attribute(1, 2, GL_FLOAT, sizeof(V), offsetof(V, uv));
    gl::attribute(2, 4, GL_FLOAT, sizeof(V), offsetof(V, color));

    program_.use();
    glUniform2f(program_.uniform("uScreen"), float(screen.x), float(screen.y));
    glUniform1i(program_.uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that coverage adds up: 0.5 drawn over 0.5 leaves 0.5 +
    // 0.5 * 0.5 = 0.75, where GL_SRC_ALPHA would leave 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    int calls = 0;
    GLint uvScale = program_.uniform("uUvScale");
    for (const auto& cmd : list.commands()) {
        glBindTexture(GL_TEXTURE_2D, textures.texture(*cmd.texture));
        const CpuImage& t = *cmd.texture;
        // A coordinate of 1 lands cmd.size texels into the texture, whatever the image's present
        // size: a size of 256 on a width of 512 scales u by 0.5. The max keeps an empty image from
        // dividing by zero.
        glUniform2f(uvScale, float(cmd.size.x) / float(std::max(t.width, 1)), float(cmd.size.y) / float(std::max(t.height, 1)));
        // GL takes the start as a byte offset into the bound index buffer, so firstIndex 6 becomes
        // 24.
        glDrawElements(GL_TRIANGLES, GLsizei(cmd.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(size_t(cmd.firstIndex) * sizeof(uint32_t)));
        ++calls;
    }
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return calls;
}
