#pragma once
#include <unordered_map>

#include "platform/image/CpuImage.h"
#include "platform/render/Gl.h"

// GPU copies of CpuImages, refreshed when an image's version changes. Coverage images (one
// channel) read as white with that alpha.
class TextureCache {
public:
    ~TextureCache();
    GLuint texture(const CpuImage& image);

private:
    struct Entry {
        GLuint id = 0;
        int version = -1;
    };
    std::unordered_map<uint64_t, Entry> entries_;
};
