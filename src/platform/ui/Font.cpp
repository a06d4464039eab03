#include "platform/ui/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/services/Log.h"

namespace {
const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";

// Latin-1 plus the punctuation, arrows and symbols that game texts use.
const int kExtras[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2190,
                       0x2191, 0x2192, 0x2193, 0x2605, 0x2606, 0x2665, 0x2713, 0x2715, 0xFFFD};

std::unique_ptr<Font> load(const char* file) {
    std::ifstream in(std::string(kFontDir) + file, std::ios::binary);
    if (!in) {
        Log::line(std::string("Font: cannot open ") + kFontDir + file + "; texts will not be drawn");
        return nullptr;
    }
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return std::make_unique<Font>(std::move(data));
}
}  // namespace

struct Font::Face {
    stbtt_fontinfo info{};
    bool ok = false;
};

Font::Font(std::vector<unsigned char> ttf) : face_(std::make_unique<Face>()), data_(std::move(ttf)) {
    face_->ok = stbtt_InitFont(&face_->info, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0)) != 0;
    if (!face_->ok) Log::line("Font: not a TrueType font; texts will not be drawn");
}

Font::~Font() = default;

Font* Font::get(Style style) {
    static std::unique_ptr<Font> normal = load("DejaVuSans.ttf");
    static std::unique_ptr<Font> bold = load("DejaVuSans-Bold.ttf");
    Font* f = style == Style::Bold && bold ? bold.get() : normal.get();
    return f && f->face_->ok ? f : nullptr;
}

int Font::atlasSizeFor(float pixelSize) {
    int s = std::clamp(int(std::lround(pixelSize)), 6, 128);
    if (s > 48) return (s + 4) / 8 * 8;
    if (s > 24) return (s + 1) / 2 * 2;
    return s;
}

const Font::Glyph* Font::Atlas::glyph(uint32_t codepoint) const {
    auto it = glyphs.find(codepoint);
    if (it == glyphs.end()) it = glyphs.find('?');
    return it == glyphs.end() ? nullptr : &it->second;
}

const Font::Atlas& Font::atlas(float pixelSize) {
    int size = atlasSizeFor(pixelSize);
    auto& slot = atlases_[size];
    if (slot) return *slot;
    slot = std::make_unique<Atlas>();
    Atlas& a = *slot;
    a.pixelSize = size;

    std::vector<int> codepoints;
    for (int c = 32; c < 127; ++c) codepoints.push_back(c);
    for (int c = 160; c < 256; ++c) codepoints.push_back(c);
    codepoints.insert(codepoints.end(), std::begin(kExtras), std::end(kExtras));
    std::vector<stbtt_packedchar> packed(codepoints.size());

    stbtt_pack_range range{};
    range.font_size = STBTT_POINT_SIZE(float(size));
    range.array_of_unicode_codepoints = codepoints.data();
    range.num_chars = int(codepoints.size());
    range.chardata_for_range = packed.data();

    // Start from an estimate of the area the glyphs need and grow until they fit.
    int width = size <= 24 ? 256 : size <= 64 ? 512 : 1024;
    for (int height = width; height <= 4096; height *= 2) {
        std::vector<unsigned char> coverage(size_t(width) * height, 0);
        stbtt_pack_context pack;
        if (!stbtt_PackBegin(&pack, coverage.data(), width, height, 0, 1, nullptr)) break;
        stbtt_PackSetSkipMissingCodepoints(&pack, 1);
        bool fits = stbtt_PackFontRanges(&pack, data_.data(), 0, &range, 1) != 0;
        stbtt_PackEnd(&pack);
        if (!fits) continue;
        a.image.width = width;
        a.image.height = height;
        a.image.channels = 1;
        a.image.pixels = std::move(coverage);
        a.image.version++;
        break;
    }

    float scale = stbtt_ScaleForMappingEmToPixels(&face_->info, float(size));
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&face_->info, &ascent, &descent, &gap);
    a.ascent = ascent * scale;
    a.descent = descent * scale;
    a.lineGap = gap * scale;
    if (a.image.pixels.empty()) return a;
    for (size_t i = 0; i < codepoints.size(); ++i) {
        const stbtt_packedchar& p = packed[i];
        if (p.x1 <= p.x0 && p.xadvance == 0) continue;  // missing from the face
        Glyph g;
        g.min = {p.xoff, -p.yoff2};
        g.max = {p.xoff2, -p.yoff};
        g.uv = {float(p.x0) / a.image.width, float(p.y0) / a.image.height, float(p.x1) / a.image.width,
                float(p.y1) / a.image.height};
        g.advance = p.xadvance;
        a.glyphs[uint32_t(codepoints[i])] = g;
    }
    return a;
}

uint32_t nextCodepoint(const std::string& s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i++);
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0 || i + extra > s.size()) return 0xFFFD;
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if ((byte(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}
