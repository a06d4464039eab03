/*
 * Uploads a CPU image to a GL texture on first use and again whenever its version differs from the
 * stored one, with one entry per image id. A hit returns the texture name without binding it, so
 * callers bind it themselves. Entries are freed only in the destructor, which needs the GL context
 * still current.
 */
#include "platform/render/TextureCache.h"

TextureCache::~TextureCache() {
    for (auto& [id, e] : entries_) glDeleteTextures(1, &e.id);
}

GLuint TextureCache::texture(const CpuImage& image) {
    Entry& e = entries_[image.id];
    if (e.id && e.version == image.version) return e.id;
    if (!e.id) glGenTextures(1, &e.id);
    e.version = image.version;
    glBindTexture(GL_TEXTURE_2D, e.id);
    // Rows are read as tightly packed. With GL's default alignment of 4, a one-channel image 5
    // pixels wide would be read as 8 bytes per row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    bool coverage = image.channels == 1;
    glTexImage2D(GL_TEXTURE_2D, 0, coverage ? GL_R8 : GL_RGBA8, image.width, image.height, 0, coverage ? GL_RED : GL_RGBA,
                 GL_UNSIGNED_BYTE, image.pixels.empty() ? nullptr : image.pixels.data());
    if (coverage) {
        GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        for (int i = 0; i < 4; ++i) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R + i, swizzle[i]);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return e.id;
}
