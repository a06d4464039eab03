/*
 * Turns a string into positioned glyph quads in two passes. breakLines decodes the text and splits
 * it into lines with their scaled widths; make then measures the block these lines form, places it
 * in the box by `align` and walks along each line with a pen that moves by the glyphs' advances.
 * Both passes scale the atlas metrics by the same k, the wanted size over the atlas's own, so
 * measured widths and drawn positions agree.
 */
#include "platform/ui/TextLayout.h"

#include <cmath>

namespace {
struct Line {
    std::vector<uint32_t> codepoints;
    float width = 0.0f;
};

std::vector<Line> breakLines(Font::Atlas& atlas, const std::string& text, float k, float maxWidth, bool wrap) {
    std::vector<Line> lines(1);
    auto advance = [&](uint32_t cp) {
        const Font::Glyph* g = atlas.glyph(cp);
        return g ? g->advance * k : 0.0f;
    };
    size_t lastSpace = std::string::npos;  // index in the current line's codepoints
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = nextCodepoint(text, i);
        if (cp == '\r') continue;
        if (cp == '\n') {
            lines.emplace_back();
            lastSpace = std::string::npos;
            continue;
        }
        Line& line = lines.back();
        float w = advance(cp);
        // A space never starts a new line, so it may hang past the edge. The test for an empty
        // line lets a glyph wider than the box stay where it is instead of leaving a blank line
        // before it.
        if (wrap && cp != ' ' && line.width + w > maxWidth && !line.codepoints.empty()) {
            Line next;
            // In "ab cd" lastSpace is 2: the old line keeps "ab" and the new one starts with "cd".
            // Without a space the word is cut right here, and `next` starts empty.
            if (lastSpace != std::string::npos) {
                // Carry the word being typed over to a new line; the space itself goes.
                next.codepoints.assign(line.codepoints.begin() + long(lastSpace) + 1, line.codepoints.end());
                line.codepoints.resize(lastSpace);
            }
            line.width = 0;
            for (uint32_t c : line.codepoints) line.width += advance(c);
            for (uint32_t c : next.codepoints) next.width += advance(c);
            // push_back can move the lines in memory, so `line` must not be used after it; the
            // current line is looked up again below.
            lines.push_back(std::move(next));
            lastSpace = std::string::npos;
        }
        Line& cur = lines.back();
        if (cp == ' ') lastSpace = cur.codepoints.size();
        cur.codepoints.push_back(cp);
        cur.width += w;
    }
    return lines;
}
}  // namespace

TextLayout TextLayout::make(Font::Atlas& atlas, const std::string& text, float pixelSize, const UiRect& box,
                            glm::vec2 align, float lineSpacing, bool wrap) {
    TextLayout out;
    if (atlas.pixelSize <= 0 || text.empty()) return out;
    float k = pixelSize / float(atlas.pixelSize);
    float ascent = atlas.ascent * k, descent = atlas.descent * k;
    // Descent is taken as negative, below the baseline: ascent 8, descent -2 and no line gap give
    // 10 before the spacing.
    float lineHeight = (ascent - descent + atlas.lineGap * k) * lineSpacing;
    std::vector<Line> lines = breakLines(atlas, text, k, box.size().x, wrap);

    // The last line adds no spacing below itself: 3 lines with a line height of 12 and glyphs
    // spanning 10 make 12 * 2 + 10 = 34.
    float blockHeight = lineHeight * float(lines.size() - 1) + (ascent - descent);
    float blockWidth = 0;
    for (auto& l : lines) blockWidth = std::max(blockWidth, l.width);
    out.size = {blockWidth, blockHeight};

    // y points up, so this is the block's upper edge. In a box 100 high from 0, a block of 40 has
    // its top at 40, 70 or 100 for align.y 0, 0.5 or 1.
    float top = box.min.y + (box.size().y - blockHeight) * align.y + blockHeight;
    float baseline = top - ascent;
    for (auto& line : lines) {
        // Whole pixels keep the letters crisp.
        float x = std::round(box.min.x + (box.size().x - line.width) * align.x);
        float y = std::round(baseline);
        for (uint32_t cp : line.codepoints) {
            const Font::Glyph* g = atlas.glyph(cp);
            if (!g) continue;
            // A glyph without width, as a space usually is, gets no quad but still moves the pen.
            if (g->max.x > g->min.x)
                out.quads.push_back({{{x + g->min.x * k, y + g->min.y * k}, {x + g->max.x * k, y + g->max.y * k}}, g->uv});
            x += g->advance * k;
        }
        baseline -= lineHeight;
    }
    return out;
}
