/*
 * Loads the DejaVu faces from mapped files, rasterises their letters on demand into single-channel
 * atlases, and decodes UTF-8. A text picks an atlas by size, then asks it for each glyph; a miss
 * goes through add, which places the bitmap on a shelf and calls grow when the picture is full.
 * Growing rewrites the stored uvs and raises image.version, so uvs copied out earlier no longer
 * fit the picture.
 */
#include "platform/ui/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/base/Log.h"
#include "platform/base/MappedFile.h"

namespace {
const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";

std::unique_ptr<Font> load(const char* file) {
    std::unique_ptr<MappedFile> data = MappedFile::open(std::string(kFontDir) + file);
    if (!data) {
        Log::line(std::string("Font: cannot open ") + kFontDir + file + "; texts will not be drawn");
        return nullptr;
    }
    return std::make_unique<Font>(std::move(data));
}
}  // namespace

struct Font::Face {
    stbtt_fontinfo info{};
    bool ok = false;
};

Font::Font(std::unique_ptr<MappedFile> ttf) : face_(std::make_unique<Face>()), file_(std::move(ttf)) {
    std::span<const unsigned char> data = fileData();
    // stb_truetype keeps a pointer into these bytes, so file_ has to stay mapped as long as the
    // face is used.
    face_->ok = !data.empty() && stbtt_InitFont(&face_->info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)) != 0;
    if (!face_->ok) Log::line("Font: not a TrueType font; texts will not be drawn");
}

Font::~Font() = default;

Font* Font::get(Style style) {
    // The local statics try each file once and remember a failure too, so its log line is not
    // repeated. A bold face that cannot be used falls through to the normal one.
    if (style == Style::Bold) {
        static std::unique_ptr<Font> bold = load("DejaVuSans-Bold.ttf");
        if (bold && bold->face_->ok) return bold.get();
    }
    static std::unique_ptr<Font> normal = load("DejaVuSans.ttf");
    return normal && normal->face_->ok ? normal.get() : nullptr;
}

void Font::preload() {
    std::error_code ec;
    std::string dir = kFontDir;
    if (std::filesystem::exists(dir + "DejaVuSans.ttf", ec) && std::filesystem::exists(dir + "DejaVuSans-Bold.ttf", ec)) {
        get(Style::Normal);
        get(Style::Bold);
    }
}

int Font::atlasSizeFor(float pixelSize) {
    // Sizes up to 24 stay as they are, those up to 48 round up to even, larger ones go to the
    // nearest multiple of 8: 31 gives 32, 50 gives 48, 52 gives 56.
    int s = std::clamp(int(std::lround(pixelSize)), 6, 128);
    if (s > 48) return (s + 4) / 8 * 8;
    if (s > 24) return (s + 1) / 2 * 2;
    return s;
}

Font::Atlas& Font::atlas(float pixelSize) {
    int size = atlasSizeFor(pixelSize);
    auto& slot = atlases_[size];
    if (slot) return *slot;
    slot = std::make_unique<Atlas>();
    Atlas& a = *slot;
    a.pixelSize = size;
    a.font_ = this;
    a.scale_ = stbtt_ScaleForMappingEmToPixels(&face_->info, float(size));
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&face_->info, &ascent, &descent, &gap);
    a.ascent = ascent * a.scale_;
    a.descent = descent * a.scale_;
    a.lineGap = gap * a.scale_;
    // Room for a hundred-odd letters at this size at most, but most texts use a few distinct
    // ones (a timer's digits, a title): it starts with room for eight and doubles as letters come.
    auto roomFor = [size](double letters, int side, int& width, int& height) {
        // Doubles the shorter side, width first, until the letters' squares fit. At size 32, eight
        // letters need 8192 pixels, so 64x64 becomes 128x64; ninety need 92160 and end at 512x256.
        width = height = side;
        while (double(width) * height < letters * size * size) (width <= height ? width : height) *= 2;
    };
    roomFor(90.0, 128, a.maxWidth_, a.maxHeight_);
    roomFor(8.0, 64, a.image.width, a.image.height);
    a.image.width = std::min(a.image.width, a.maxWidth_);
    a.image.height = std::min(a.image.height, a.maxHeight_);
    a.image.channels = 1;
    a.image.pixels.assign(size_t(a.image.width) * a.image.height, 0);
    return a;
}

const Font::Glyph* Font::Atlas::glyph(uint32_t codepoint) {
    if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return &it->second;
    if (const Glyph* g = add(codepoint)) return g;
    // Ends the recursion when even the fallback letter cannot be added; the caller then gets null.
    if (codepoint == '?') return nullptr;
    return glyph('?');
}

const Font::Glyph* Font::Atlas::add(uint32_t codepoint) {
    const stbtt_fontinfo& info = font_->face_->info;
    int index = stbtt_FindGlyphIndex(&info, int(codepoint));
    if (index == 0 && codepoint != ' ') return nullptr;  // the face has no such letter
    int advance, bearing, x0, y0, x1, y1;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
    stbtt_GetGlyphBitmapBox(&info, index, scale_, scale_, &x0, &y0, &x1, &y1);
    int w = x1 - x0, h = y1 - y0;
    for (;;) {
        // Works on copies, so a failed placement leaves the pen untouched while grow makes room
        // and the loop tries again.
        int x = penX_, y = penY_, row = rowHeight_;
        if (x + w + 1 > image.width) x = 1, y += row + 1, row = 0;  // next shelf
        if (y + h + 1 <= image.height) {
            penX_ = x, penY_ = y, rowHeight_ = row;
            break;
        }
        if (grow()) continue;
        if (!full_) Log::line("Font: no room for more letters at size " + std::to_string(pixelSize));
        full_ = true;
        return nullptr;
    }
    Glyph g;
    g.advance = float(advance) * scale_;
    // A letter without a bitmap, such as a space, is stored for its advance alone and leaves the
    // picture's version unchanged.
    if (w > 0 && h > 0) {
        stbtt_MakeGlyphBitmap(&info, &image.pixels[size_t(penY_) * image.width + penX_], w, h, image.width, scale_,
                              scale_, index);
        // The bitmap box has y running down, so its bounds are negated and swapped: y0 = -10 and
        // y1 = 2 become min.y = -2 and max.y = 10.
        g.min = {float(x0), float(-y1)};
        g.max = {float(x1), float(-y0)};
        g.uv = {float(penX_) / image.width, float(penY_) / image.height, float(penX_ + w) / image.width,
                float(penY_ + h) / image.height};
        penX_ += w + 1;
        rowHeight_ = std::max(rowHeight_, h);
        image.version++;
    }
    // An unordered_map keeps its elements in place through later inserts, so the returned pointer
    // stays good, though grow may change the uv behind it.
    return &(glyphs_[codepoint] = g);
}

// Twice the room, the letters kept where they are: their uvs shrink to the larger picture.
bool Font::Atlas::grow() {
    if (image.width >= maxWidth_ && image.height >= maxHeight_) return false;
    int width = image.width, height = image.height;
    (width <= height ? width : height) *= 2;
    std::vector<uint8_t> pixels(size_t(width) * height, 0);
    for (int y = 0; y < image.height; ++y)
        std::copy_n(&image.pixels[size_t(y) * image.width], image.width, &pixels[size_t(y) * width]);
    glm::vec2 shrink(float(image.width) / float(width), float(image.height) / float(height));
    // Uvs are fractions of the picture: when the width goes from 64 to 128, a u of 0.5 becomes
    // 0.25 and still names pixel column 32.
    for (auto& [codepoint, g] : glyphs_) g.uv *= glm::vec4(shrink, shrink);
    image.width = width, image.height = height;
    image.pixels = std::move(pixels);
    image.version++;
    return true;
}

uint32_t nextCodepoint(const std::string& s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i++);
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0 || i + extra > s.size()) return 0xFFFD;
    // The mask keeps the lead byte's payload bits. For the bytes C3 A9 that is 3, and 3 << 6 |
    // 0x29 gives U+00E9.
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so the next call starts decoding from it.
        if ((byte(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}
