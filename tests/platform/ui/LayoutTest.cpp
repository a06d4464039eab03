/*
 * Follows UI from JSON to pixels: rectangles worked out from anchors, pivots and scales, then the
 * quads built from them, then the font and sprite atlases those quads sample. The layout tests
 * load small canvases through UiFixture and compare screen rectangles or draw list vertices with
 * numbers worked out by hand. The rest call the canvas scale, the font atlas, the immediate panel
 * recorder and the sprite table directly. Checks that need a font are skipped where none is found.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "platform/image/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImmediatePanel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiScale.h"

namespace {
// Corner hangs from the top right and Inset stretches inside it; Bar stands at the bottom centre
// with a scale of its own. Bar must stay the last child, since the drawing test takes the last
// four vertices to be its quad.
const char* kHud = R"({"object": {"name": "Canvas", "components": [
    {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}],
  "children": [
    {"name": "Corner", "components": [
      {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
       "anchoredPosition": [-20, -10], "sizeDelta": [200, 50]}, {"type": "Image"}],
     "children": [{"name": "Inset", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, -10]},
       {"type": "Text", "text": "Gifts 12", "fontSize": 30, "alignment": "MiddleCenter"}]}]},
    {"name": "Bar", "scale": [0.5, 2, 1], "components": [
      {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
       "sizeDelta": [400, 20]},
      {"type": "Image", "imageType": "Filled", "fillAmount": 0.25, "fillOrigin": 1}]}
  ]}})";

void expectRect(const UiRect& r, glm::vec2 min, glm::vec2 max) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, min.y, 1e-3f);
    EXPECT_NEAR(r.max.x, max.x, 1e-3f);
    EXPECT_NEAR(r.max.y, max.y, 1e-3f);
}
}  // namespace

TEST(CanvasScale, BlendsWidthAndHeightMatches) {
    glm::vec2 ref(1280, 720);
    EXPECT_FLOAT_EQ(Canvas::scaleFactor(ref, 0.5f, {1280, 720}), 1.0f);
    EXPECT_FLOAT_EQ(Canvas::scaleFactor(ref, 0.5f, {2560, 1440}), 2.0f);
    // A match of 0 looks at width alone, 640 / 1280 = 0.5. A match of 1 looks at height alone, 720
    // / 720 = 1.
    EXPECT_FLOAT_EQ(Canvas::scaleFactor(ref, 0.0f, {640, 720}), 0.5f);
    EXPECT_FLOAT_EQ(Canvas::scaleFactor(ref, 1.0f, {640, 720}), 1.0f);
    // The blend is a geometric one: 2 and 0.5 cancel out to 1, where a plain average would give
    // 1.25.
    EXPECT_NEAR(Canvas::scaleFactor(ref, 0.5f, {2560, 360}), 1.0f, 1e-6f);  // twice as wide, half as high
}

struct LayoutTest : UiFixture {};

TEST_F(LayoutTest, AnchorsPivotsAndScaleFollowTheScreen) {
    Object* canvas = make("Hud", kHud);
    // The top right corner is (1280, 720) moved by (-20, -10), so (1260, 710). The size of 200 by
    // 50 goes left and down from there.
    expectRect(canvas->Find("Corner")->GetComponent<RectTransform>()->screenRect(), {1060, 660}, {1260, 710});
    // With stretched anchors sizeDelta is added to the parent's size: 200 - 20 = 180 and 50 - 10 =
    // 40, which leaves a margin of 10 at the sides and 5 above and below.
    expectRect(UiLayout::screenRectOf(*canvas->Find("Corner/Inset")), {1070, 665}, {1250, 705});
    // Scaled about its pivot (bottom centre): half as wide, twice as high.
    expectRect(UiLayout::screenRectOf(*canvas->Find("Bar")), {540, 0}, {740, 40});

    Screen::setSize(2560, 1440);  // the same layout, twice the pixels
    expectRect(UiLayout::screenRectOf(*canvas->Find("Corner")), {2120, 1320}, {2520, 1420});
}

TEST_F(LayoutTest, ThePlayersUiScaleMakesEveryElementLargerInPlace) {
    Object* canvas = make("Hud", kHud);
    UiScale::set(1.2f);  // the corner stays in its corner, 20% larger
    // Margins grow along with sizes: 20 and 10 become 24 and 12, 200 by 50 becomes 240 by 60, and
    // the screen's corner stays the fixed point.
    expectRect(UiLayout::screenRectOf(*canvas->Find("Corner")), {1280 - 24 - 240, 720 - 12 - 60}, {1256, 708});
    // Too large and too small values are held to the limits, and NAN gives 1. The first entry
    // spells out std::pair so that the type of the list can be deduced; the bare braces then
    // follow it.
    for (auto [asked, used] : {std::pair{5.0f, UiScale::kMax}, {0.1f, UiScale::kMin}, {NAN, 1.0f}}) {
        UiScale::set(asked);
        EXPECT_FLOAT_EQ(UiScale::get(), used) << asked;
    }
}

TEST_F(LayoutTest, DrawsFillBarsAndTextInsideTheirRectangles) {
    Object* canvas = make("Hud", kHud);
    UiDrawList list;
    ui().buildDrawList(list);
    ASSERT_GE(list.commands().size(), 2u);

    // The bar is filled a quarter from its right end.
    UiRect bar = UiLayout::screenRectOf(*canvas->Find("Bar"));
    const auto& v = list.vertices();
    ASSERT_GE(v.size(), 4u);
    // Bar is drawn last, so its quad is the end of the vertex list. Vertex 0 is on its left edge
    // and vertex 1 on its right.
    const auto* barQuad = &v[v.size() - 4];
    // The bar runs from 540 to 740, so a quarter is 50 pixels and the filled part starts at 690.
    EXPECT_NEAR(barQuad[0].pos.x, bar.max.x - bar.size().x * 0.25f, 1e-3f);
    EXPECT_NEAR(barQuad[1].pos.x, bar.max.x, 1e-3f);

    // Comes after the bar's checks, which need no font and so still count on a machine without
    // one.
    if (!Font::get()) GTEST_SKIP() << "no DejaVu font installed";
    // Seven glyph quads (the space draws nothing), all inside the label's box, centred in it.
    UiRect box = UiLayout::screenRectOf(*canvas->Find("Corner/Inset"));
    // Taken by reference because its address is what marks the text's draw commands below. Size 30
    // is the label's fontSize, which the canvas leaves as it is at its reference resolution.
    const CpuImage& atlas = Font::get()->atlas(30).image;
    // Starts inside out, so that the first vertex sets both corners.
    glm::vec2 lo(1e9f), hi(-1e9f);
    int glyphs = 0;
    for (const auto& cmd : list.commands()) {
        if (cmd.texture != &atlas) continue;
        // Commands name a range of indices, and the indices name the vertices, so positions have
        // to be looked up in two steps.
        for (uint32_t i = cmd.firstIndex; i < cmd.firstIndex + cmd.indexCount; ++i) {
            lo = glm::min(lo, v[list.indices()[i]].pos);
            hi = glm::max(hi, v[list.indices()[i]].pos);
        }
        // A glyph is one quad of two triangles, which takes six indices.
        glyphs += int(cmd.indexCount / 6);
    }
    EXPECT_EQ(glyphs, 7);
    EXPECT_GT(lo.x, box.min.x);
    EXPECT_LT(hi.x, box.max.x);
    EXPECT_NEAR((lo.x + hi.x) / 2, box.center().x, 3.0f);
    EXPECT_GT(hi.y - lo.y, 15.0f);
}

TEST_F(LayoutTest, LongTextWrapsAtWordsAndBestFitShrinksIt) {
    if (!Font::get()) GTEST_SKIP() << "no DejaVu font installed";
    Object* canvas = make("Note", R"({"object": {"name": "Canvas", "components": [{"type": "Canvas"}],
      "children": [{"name": "Note", "components": [
        {"type": "RectTransform", "sizeDelta": [300, 100]},
        {"type": "Text", "text": "Please Help others and Review on PlayStore", "fontSize": 40}]}]}})");
    auto* text = canvas->Find("Note")->GetComponent<Text>();
    // Lays the text out anew at each call, so changes to the component in between take effect. The
    // label is the only thing on this canvas that draws, so the vertices' extent is the text's
    // own.
    auto height = [&] {
        UiDrawList list;
        ui().buildDrawList(list);
        float lo = 1e9f, hi = -1e9f, right = -1e9f;
        for (auto& vx : list.vertices()) lo = std::min(lo, vx.pos.y), hi = std::max(hi, vx.pos.y), right = std::max(right, vx.pos.x);
        // The box is 300 wide around the centre of the screen, so its right edge is at 640 + 150 =
        // 790, with one pixel of slack.
        EXPECT_LE(right, 640 + 150 + 1);  // never past the box's right edge
        return hi - lo;
    };
    float wrapped = height();
    EXPECT_GT(wrapped, 2 * 40.0f);  // several lines
    text->bestFit = true;
    text->minFontSize = 8;
    // 100 is the height of the box. The text may go down to size 8 to fit, from the 40 it was
    // given.
    EXPECT_LE(height(), 100.0f);  // shrunk to fit the box
}

// An atlas starts with room for a few letters and doubles as more come, each letter's pixels kept
// under its uvs.
TEST(FontAtlas, GrowsAsLettersComeAndKeepsTheOnesItHas) {
    Font* font = Font::get(Font::Style::Bold);
    if (!font) GTEST_SKIP() << "no DejaVu font installed";
    // A size already in use would have a grown atlas, and the check of its starting area would
    // fail. The reference is held while the atlas grows.
    Font::Atlas& atlas = font->atlas(120);  // a size no text of the tests uses
    // Copies a glyph's block out of the atlas, one byte a pixel. The uvs are fractions of the
    // present image size, so they are multiplied by it at each call and rounded back to whole
    // pixels.
    auto pixelsOf = [&](const Font::Glyph& g) {
        const CpuImage& im = atlas.image;
        std::vector<uint8_t> out;
        for (long y = std::lround(g.uv.y * im.height); y < std::lround(g.uv.w * im.height); ++y)
            for (long x = std::lround(g.uv.x * im.width); x < std::lround(g.uv.z * im.width); ++x)
                out.push_back(im.pixels[size_t(y) * size_t(im.width) + size_t(x)]);
        return out;
    };
    // This pointer is used again after all the other letters have come, so glyphs must keep their
    // address while the atlas grows, and their uvs must be brought up to date in place.
    const Font::Glyph* w = atlas.glyph('W');
    ASSERT_NE(w, nullptr);
    std::vector<uint8_t> first = pixelsOf(*w);
    // Makes sure there is something to compare: two empty blocks would be equal as well.
    ASSERT_GT(first.size(), 1000u);
    int area = atlas.image.width * atlas.image.height;
    // Room for at most 16 squares of the font size, 230400 pixels.
    EXPECT_LE(area, 16 * 120 * 120);

    for (uint32_t c = '!'; c <= '~'; ++c) ASSERT_NE(atlas.glyph(c), nullptr) << char(c);
    // The 94 printable characters must have forced at least three doublings, so the last check
    // really compares across growth.
    EXPECT_GE(atlas.image.width * atlas.image.height, 8 * area);
    EXPECT_EQ(pixelsOf(*w), first);
}

TEST(ImmediatePanelRecorder, RecordsTheFrameAndClampsSliders) {
    // The recorder is static, so calls left by earlier code would shift the indices checked below.
    ImmediatePanel::clearCalls();
    // Plays the part of the user's drag on the first slider. The value passed in is 1, so getting
    // 4 back shows both that the queued 9 was taken and that it was held to the range.
    ImmediatePanel::queueSlider(0, 9.0f);
    ImmediatePanel::BeginVertical(150);
    ImmediatePanel::Label("Intensity");
    float exposure = ImmediatePanel::HorizontalSlider(1.0f, 0.25f, 4.0f);
    ImmediatePanel::EndVertical();
    EXPECT_FLOAT_EQ(exposure, 4.0f);
    const auto& calls = ImmediatePanel::calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].kind, "BeginVertical");
    EXPECT_FLOAT_EQ(calls[0].value, 150);
    EXPECT_EQ(calls[1].text, "Intensity");
    EXPECT_EQ(calls[2].kind, "Slider");
    EXPECT_FLOAT_EQ(calls[2].min, 0.25f);
    EXPECT_FLOAT_EQ(calls[2].max, 4.0f);
    EXPECT_EQ(calls[3].kind, "EndVertical");

    ImmediatePanel::clearCalls();
    // No queued value is left by now, so the slider gives back its own argument, held to the
    // range.
    EXPECT_FLOAT_EQ(ImmediatePanel::HorizontalSlider(0.1f, 0.25f, 4.0f), 0.25f);  // never below its range
    EXPECT_FLOAT_EQ(ImmediatePanel::HorizontalSlider(1.0f, 0.25f, 4.0f), 1.0f);
}

TEST(Sprites, EveryNamedSpriteHasItsOwnPartOfTheAtlas) {
    const char* names[] = {"Square", "Circle", "Rounded", "Soft", "Ring", "Star", "Snowflake", "Spark", "Arrow", "Gift", "Rock", "Triangle"};
    for (const char* n : names) {
        const Sprite* s = Sprite::find(n);
        ASSERT_NE(s, nullptr) << n;
        // Left below right and top below bottom: the sprite covers a real area and not an empty
        // one.
        EXPECT_LT(s->uv.x, s->uv.z);
        EXPECT_LT(s->uv.y, s->uv.w);
    }
    EXPECT_EQ(Sprite::find("Nope"), nullptr);
    // The arrow points up: its top row is narrower than its middle.
    const CpuImage& a = Sprite::atlas();
    const Sprite& arrow = *Sprite::find("Arrow");
    // Counts the pixels of one atlas row that belong to the arrow. v is a fraction of the whole
    // atlas, a pixel has four bytes, and the fourth, its alpha, must be above 128 to count.
    auto coverage = [&](float v) {
        int y = int(v * a.height), n = 0;
        for (int x = int(arrow.uv.x * a.width); x < int(arrow.uv.z * a.width); ++x) n += a.pixels[(size_t(y) * a.width + x) * 4 + 3] > 128;
        return n;
    };
    // Rows are taken a tenth and half of the way down the arrow's own rectangle; the tenth keeps
    // clear of the very edge, where the tip may cover next to nothing.
    EXPECT_LT(coverage(arrow.uv.y + (arrow.uv.w - arrow.uv.y) * 0.1f), coverage(arrow.uv.y + (arrow.uv.w - arrow.uv.y) * 0.5f));
}
