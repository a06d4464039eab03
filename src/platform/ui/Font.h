#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/base/MappedFile.h"
#include "platform/image/CpuImage.h"

// A TrueType face (DejaVu Sans) drawn from one atlas per pixel size. Letters are rasterised
// into the atlas the first time a text needs them; the atlas grows as they come.
class Font {
public:
    enum class Style { Normal, Bold };
    // The shared faces; nullptr (logged once) when the font file is missing.
    static Font* get(Style style = Style::Normal);
    // Reads the faces ahead of their first use, from any thread; says nothing (a missing face is
    // reported on first use, on the game's thread).
    static void preload();

    struct Glyph {
        glm::vec2 min{0.0f}, max{0.0f};  // quad relative to the pen on the baseline, y up, pixels
        glm::vec4 uv{0.0f};              // x0, y0, x1, y1 in the atlas (y down in the image)
        float advance = 0.0f;
    };
    class Atlas {
    public:
        int pixelSize = 0;
        float ascent = 0, descent = 0, lineGap = 0;  // pixels; descent is negative
        CpuImage image;
        // The letter, rasterised now if it is new; the face's '?' for what it lacks, and for
        // letters that no longer fit.
        const Glyph* glyph(uint32_t codepoint);

    private:
        friend class Font;
        const Glyph* add(uint32_t codepoint);
        bool grow();
        Font* font_ = nullptr;
        float scale_ = 1.0f;
        int maxWidth_ = 0, maxHeight_ = 0;  // the most room it grows to
        int penX_ = 1, penY_ = 1, rowHeight_ = 0;  // the shelf being filled
        bool full_ = false;
        std::unordered_map<uint32_t, Glyph> glyphs_;
    };

    // The atlas nearest to `pixelSize` (sizes are grouped so that few atlases exist).
    Atlas& atlas(float pixelSize);
    static int atlasSizeFor(float pixelSize);

    explicit Font(std::unique_ptr<MappedFile> ttf);
    ~Font();
    std::span<const unsigned char> fileData() const { return file_ ? file_->bytes() : std::span<const unsigned char>(); }

private:
    struct Face;
    std::unique_ptr<Face> face_;
    std::unique_ptr<MappedFile> file_;  // the TrueType file
    std::map<int, std::unique_ptr<Atlas>> atlases_;
};

// Decodes UTF-8 one code point at a time; bad bytes come out as U+FFFD.
uint32_t nextCodepoint(const std::string& text, size_t& i);
