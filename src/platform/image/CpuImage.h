#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// A picture in memory that the renderer uploads as a texture: the sprite atlas, a font atlas.
// `version` goes up whenever the pixels change, so the GPU copy knows when to refresh.
struct CpuImage {
    int width = 0;
    int height = 0;
    int channels = 4;  // 4: RGBA; 1: coverage only (text), drawn as white with that alpha
    std::vector<uint8_t> pixels;
    uint64_t id = nextId();
    int version = 0;

    CpuImage() = default;
    CpuImage(int w, int h, int c) : width(w), height(h), channels(c), pixels(size_t(w) * h * c, 0) {}
    CpuImage(const CpuImage&) = delete;
    CpuImage& operator=(const CpuImage&) = delete;

private:
    static uint64_t nextId() {
        static uint64_t next = 1;
        return next++;
    }
};
