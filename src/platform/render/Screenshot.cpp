/*
 * Reads the current frame buffer back from GL, turns it upright and opaque, and writes it as a
 * PNG.
 */
#include "platform/render/Screenshot.h"

#include <stb_image_write.h>

#include <algorithm>
#include <vector>

#include "platform/base/Log.h"
#include "platform/render/Gl.h"

bool saveScreenshot(const std::string& path, glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) return false;
    std::vector<unsigned char> pixels(size_t(size.x) * size.y * 4);
    // Rows must come without padding, as the row arithmetic below assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows run bottom-up, a PNG's top-down; the frame is opaque.
    std::vector<unsigned char> flipped(pixels.size());
    size_t row = size_t(size.x) * 4;
    for (int y = 0; y < size.y; ++y) {
        // With a height of 3, output row 0 takes GL's row 2.
        std::copy_n(&pixels[size_t(size.y - 1 - y) * row], row, &flipped[size_t(y) * row]);
        // Byte 3 of each pixel is alpha, which blending may have left below 255.
        for (size_t x = 3; x < row; x += 4) flipped[size_t(y) * row + x] = 255;
    }
    if (!stbi_write_png(path.c_str(), size.x, size.y, 4, flipped.data(), int(row))) {
        Log::line("Screenshot: cannot write " + path);
        return false;
    }
    Log::line("Screenshot: saved " + path);
    return true;
}
