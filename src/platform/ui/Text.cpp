/*
 * Draws a label by laying its string out into glyph quads and sending them to the draw list.
 * Layout runs at the on-screen pixel size and repeats at smaller sizes when best fit is on. The
 * final quads serve both the outline and the letters, so the two line up.
 */
#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/content/Fields.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiLayout.h"

namespace {
glm::vec2 alignOf(Text::Alignment a) {
    // Relies on the enum listing rows of three, top to bottom. MiddleRight is 5: column 2 gives x
    // = 1, row 1 gives y = 0.5.
    int i = int(a);
    return {float(i % 3) * 0.5f, 1.0f - float(i / 3) * 0.5f};
}
}  // namespace

void Text::draw(UiDrawList& list, const UiElement& e) const {
    glm::vec4 c = drawColor(e);
    if (c.a <= 0.0f || text.empty()) return;
    Font* font = Font::get(fontStyle == FontStyle::Bold ? Font::Style::Bold : Font::Style::Normal);
    if (!font) return;
    float px = fontSize * e.scale.y;
    Font::Atlas* atlas = &font->atlas(px);
    TextLayout layout = TextLayout::make(*atlas, text, px, e.rect, alignOf(alignment), lineSpacing, wrap);
    // Best fit: step the size down until the block fits the rectangle.
    for (float size = fontSize; bestFit && size > minFontSize &&
                                (layout.size.y > e.rect.size().y || layout.size.x > e.rect.size().x + 0.5f);) {
        // Each step takes off 8%, but at least one unit: 40 goes to 36.8, and 12 to 11. At
        // minFontSize the loop ends even if the text still does not fit.
        size = std::max(minFontSize, size - std::max(1.0f, size * 0.08f));
        px = size * e.scale.y;
        // Atlas and layout change together, because the quads' texture coordinates belong to the
        // atlas they were made from.
        atlas = &font->atlas(px);
        layout = TextLayout::make(*atlas, text, px, e.rect, alignOf(alignment), lineSpacing, wrap);
    }
    if (outlineColor.a > 0.0f) {
        glm::vec4 oc = outlineColor;
        // Carries the label's fade over to the outline, which has its own alpha.
        oc.a *= c.a / std::max(color.a, 1e-6f);
        float d = outlineWidth * e.scale.y;
        // Four shifted copies form the outline. They go in before the letters, which then cover
        // their middle.
        for (glm::vec2 off : {glm::vec2(-d, 0), glm::vec2(d, 0), glm::vec2(0, -d), glm::vec2(0, d)})
            for (auto& q : layout.quads) list.quad(UiRect{q.rect.min + off, q.rect.max + off}, q.uv, oc, atlas->image);
    }
    for (auto& q : layout.quads) list.quad(q.rect, q.uv, c, atlas->image);
}

void Text::fields(Fields& f) {
    Graphic::fields(f);
    f("text", text)("fontSize", fontSize)("alignment", alignment)("fontStyle", fontStyle)("lineSpacing", lineSpacing)(
        "wrap", wrap)("bestFit", bestFit)("minFontSize", minFontSize)("outlineColor", outlineColor)("outlineWidth",
                                                                                                     outlineWidth);
}
