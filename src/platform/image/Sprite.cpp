/*
 * Draws a fixed set of icons by formula into one RGBA atlas and hands them out by name. A shade
 * function maps a point of a cell to a colour; most of them join signed distances, negative
 * inside, with min and let cover() turn the result into alpha. The Library constructor paints the
 * icons one after another, each into the next free cell, and records where it lies in the atlas.
 * All this happens on the first call that reaches library(), and later calls only read.
 */
#include "platform/image/Sprite.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {
constexpr int kCell = 64;
constexpr int kColumns = 8;
// 8 x 3 gives 24 cells, of which the constructor fills 19. paint() does not test for a full atlas,
// so a 25th icon needs another row here first.
constexpr int kRows = 3;
constexpr float kPi = 3.14159265f;

// Paints one cell: `shade` gets a point in [-1, 1]² (y up) and returns the colour there.
using Shade = std::function<glm::vec4(glm::vec2)>;

// Coverage of a signed distance (in cell half-widths), smoothed over about one pixel.
float cover(float distance) { return std::clamp(0.5f - distance * (kCell / 2.0f), 0.0f, 1.0f); }

// Projects p onto the line and clamps to the ends, so subtracting a radius from the result gives a
// stroke with round caps. The ends must differ, or the division is by zero.
float segmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    glm::vec2 ab = b - a;
    float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - a - ab * t);
}

// Measures to a box shrunk by radius, then takes radius off again, which rounds the corners. With
// half 0.97 and radius 0.55, the point (0.97, 0) gives 0, while the corner (0.97, 0.97) gives
// about 0.23 and is outside.
float roundedBox(glm::vec2 p, glm::vec2 half, float radius) {
    glm::vec2 q = glm::abs(p) - half + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// The corners must run counter-clockwise; in the other order the interior fails the side test and
// counts as outside.
float triangleDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    // Inside when on the same side of all three edges; outside: distance to the nearest edge.
    auto side = [](glm::vec2 p, glm::vec2 a, glm::vec2 b) {
        return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    };
    float d = std::min({segmentDistance(p, a, b), segmentDistance(p, b, c), segmentDistance(p, c, a)});
    bool inside = side(p, a, b) >= 0 && side(p, b, c) >= 0 && side(p, c, a) >= 0;
    return inside ? -d : d;
}

// The colour stays white even at alpha 0, so filtering across an edge does not mix in black.
glm::vec4 white(float alpha) { return {1, 1, 1, alpha}; }

glm::vec4 snowflake(glm::vec2 p) {
    float d = 1e9f;
    for (int arm = 0; arm < 6; ++arm) {
        float a = arm * kPi / 3.0f + kPi / 2.0f;
        glm::vec2 dir(std::cos(a), std::sin(a));
        glm::vec2 side(-dir.y, dir.x);
        d = std::min(d, segmentDistance(p, {0, 0}, dir * 0.92f));
        for (float at : {0.45f, 0.7f}) {
            glm::vec2 base = dir * at;
            float len = at < 0.5f ? 0.28f : 0.2f;
            // The twigs leave the arm at 45 degrees: dir + side has length 1.414, and the factor
            // 0.7071 brings the twig back to len.
            d = std::min(d, segmentDistance(p, base, base + (dir + side) * (len * 0.7071f)));
            d = std::min(d, segmentDistance(p, base, base + (dir - side) * (len * 0.7071f)));
        }
    }
    return white(cover(d - 0.07f));
}

glm::vec4 star(glm::vec2 p) {
    float angle = std::atan2(p.x, p.y);
    float sector = 2.0f * kPi / 5.0f;
    // Folds the angle into one fifth of the turn: 0 at a point of the star, 1 halfway to the next.
    // Adding 10 sectors keeps the argument positive, since fmod keeps the sign. Straight up gives
    // 0 and radius 0.95; 36 degrees gives 1 and radius 0.4.
    float local = std::fabs(std::fmod(angle + 10.0f * sector + sector / 2.0f, sector) - sector / 2.0f) / (sector / 2.0f);
    float edge = 0.95f - 0.55f * local;  // outer points at 0.95, inner corners at 0.4
    return white(cover(glm::length(p) - edge));
}

glm::vec4 gift(glm::vec2 p) {
    float box = roundedBox(p - glm::vec2(0, -0.12f), {0.78f, 0.68f}, 0.08f);
    float bow = std::min(glm::length(p - glm::vec2(-0.22f, 0.72f)) - 0.2f, glm::length(p - glm::vec2(0.22f, 0.72f)) - 0.2f);
    bool ribbon = std::fabs(p.x) < 0.13f || std::fabs(p.y + 0.12f) < 0.13f;
    glm::vec3 red(0.85f, 0.12f, 0.15f), gold(1.0f, 0.85f, 0.2f);
    // Bow loops show gold just where they stick out above the box; the part in front of it takes
    // the box's colours.
    if (bow < 0 && box > 0) return {gold, cover(bow)};
    return {ribbon ? gold : red, cover(std::min(box, bow))};
}

glm::vec4 rock(glm::vec2 p) {
    float a = std::atan2(p.y, p.x);
    // Whole multiples of the angle make the outline meet itself where atan2 jumps from pi to -pi.
    // The radius stays within 0.69 and 0.95.
    float edge = 0.82f + 0.08f * std::sin(3 * a + 1.3f) + 0.05f * std::sin(7 * a + 0.4f);
    float r = glm::length(p);
    float light = 0.55f + 0.45f * std::clamp(glm::dot(p / std::max(r, 1e-3f), glm::vec2(-0.6f, 0.8f)) * r, -1.0f, 1.0f);
    float crater = glm::length(p - glm::vec2(0.25f, -0.2f)) < 0.18f ? 0.75f : 1.0f;
    return {glm::vec3(light * crater), cover(r - edge)};
}

// Signed distance to a convex polygon given counter-clockwise: exact inside, close enough
// outside for the one-pixel edge.
float convexDistance(glm::vec2 p, std::initializer_list<glm::vec2> corners) {
    std::vector<glm::vec2> c(corners);
    float d = -1e9f;
    for (size_t i = 0; i < c.size(); ++i) {
        glm::vec2 a = c[i], b = c[(i + 1) % c.size()];
        // For counter-clockwise corners this normal points outwards: the edge (0,0) to (1,0) gives
        // (0, -1). The largest distance over the edges decides.
        glm::vec2 n = glm::normalize(glm::vec2(b.y - a.y, a.x - b.x));
        d = std::max(d, glm::dot(p - a, n));
    }
    return d;
}

// A loudspeaker with `waves` sound waves (0 to 3); muted, a cross instead of waves.
glm::vec4 speaker(glm::vec2 p, int waves, bool muted) {
    float body = roundedBox(p - glm::vec2(-0.62f, 0), {0.2f, 0.26f}, 0.04f);
    float cone = convexDistance(p, {{-0.44f, -0.26f}, {0.02f, -0.66f}, {0.02f, 0.66f}, {-0.44f, 0.26f}});
    float d = std::min(body, cone);
    // Waves sit at radii 0.38, 0.62 and 0.86 about x = -0.05, so the third ends at x = 0.87,
    // inside the cell.
    for (int i = 0; i < waves; ++i) {
        glm::vec2 q = p - glm::vec2(-0.05f, 0);
        // The part of a circle that opens to the right, about 100 degrees of it.
        if (q.x > 0 && std::fabs(std::atan2(q.y, q.x)) < 0.87f)
            d = std::min(d, std::fabs(glm::length(q) - (0.38f + 0.24f * float(i))) - 0.06f);
    }
    if (muted) {
        d = std::min(d, segmentDistance(p, {0.3f, -0.32f}, {0.86f, 0.32f}) - 0.08f);
        d = std::min(d, segmentDistance(p, {0.3f, 0.32f}, {0.86f, -0.32f}) - 0.08f);
    }
    return white(cover(d));
}

glm::vec4 musicNote(glm::vec2 p) {
    glm::vec2 head = (p - glm::vec2(-0.22f, -0.55f)) / glm::vec2(1.25f, 1.0f);
    float d = glm::length(head) - 0.26f;
    d = std::min(d, segmentDistance(p, {0.08f, -0.5f}, {0.08f, 0.82f}) - 0.07f);
    d = std::min(d, segmentDistance(p, {0.08f, 0.82f}, {0.52f, 0.42f}) - 0.08f);
    d = std::min(d, segmentDistance(p, {0.52f, 0.42f}, {0.5f, 0.12f}) - 0.07f);
    return white(cover(d));
}

// A steering wheel seen from the driver's seat: rim, three spokes, hub, and a red mark at the
// top that shows how far it is turned.
glm::vec4 steeringWheel(glm::vec2 p) {
    float rim = std::fabs(glm::length(p) - 0.8f) - 0.13f;
    float spokes = std::min({segmentDistance(p, {0, 0}, {-0.8f, 0.05f}), segmentDistance(p, {0, 0}, {0.8f, 0.05f}),
                             segmentDistance(p, {0, 0}, {0, -0.8f})}) - 0.08f;
    float hub = glm::length(p) - 0.24f;
    float mark = roundedBox(p - glm::vec2(0, 0.8f), {0.09f, 0.15f}, 0.04f);
    // Tested before the rim, which the mark overlaps, so that red wins there.
    if (mark < 0) return {0.9f, 0.15f, 0.15f, cover(mark)};
    float d = std::min({rim, spokes, hub});
    return {glm::vec3(0.92f), cover(d)};
}

glm::vec4 sun(glm::vec2 p) {
    float d = glm::length(p) - 0.36f;
    for (int ray = 0; ray < 8; ++ray) {
        float a = float(ray) * kPi / 4.0f;
        glm::vec2 dir(std::cos(a), std::sin(a));
        d = std::min(d, segmentDistance(p, dir * 0.56f, dir * 0.86f) - 0.07f);
    }
    return white(cover(d));
}

struct Library {
    CpuImage image{kCell * kColumns, kCell * kRows, 4};
    std::map<std::string, std::unique_ptr<Sprite>> byName;
    int next = 0;

    // Cells fill row by row: the eighth icon (next = 7) goes to column 7 of row 0, the ninth to
    // column 0 of row 1. Names must be unique, as a repeat replaces the earlier sprite.
    void paint(const std::string& name, float border, const Shade& shade) {
        int cx = next % kColumns, cy = next / kColumns;
        ++next;
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) {
                // One texel of clear padding all round keeps neighbours from bleeding in.
                glm::vec2 p((x + 0.5f) / kCell * 2 - 1, 1 - (y + 0.5f) / kCell * 2);  // y up
                // The outermost texel centres move from 0.984 to about 1.015 and the next ones to
                // 0.983, so a shape that ends a little short of 1 leaves the outer texel clear.
                p *= 1.0f + 2.0f / kCell;
                glm::vec4 c = glm::clamp(shade(p), 0.0f, 1.0f);
                uint8_t* px = &image.pixels[(size_t(cy * kCell + y) * image.width + cx * kCell + x) * 4];
                for (int i = 0; i < 4; ++i) px[i] = uint8_t(std::lround(c[i] * 255));
            }
        auto sprite = std::make_unique<Sprite>();
        sprite->name = name;
        // One and a half texels is the centre of the second texel, so linear filtering at the
        // sprite's edge does not reach the padding. The first cell spans u from 1.5/512 to
        // 62.5/512.
        float inset = 1.5f;
        sprite->uv = {(cx * kCell + inset) / image.width, (cy * kCell + inset) / image.height,
                      ((cx + 1) * kCell - inset) / image.width, ((cy + 1) * kCell - inset) / image.height};
        sprite->border = border;
        byName[name] = std::move(sprite);
    }

    Library() {
        // Ignores the point, so this cell is opaque right to its border, padding included.
        paint("Square", 0, [](glm::vec2) { return white(1); });
        paint("Circle", 0, [](glm::vec2 p) { return white(cover(glm::length(p) - 0.97f)); });
        paint("Rounded", 0.3f, [](glm::vec2 p) { return white(cover(roundedBox(p, {0.97f, 0.97f}, 0.55f))); });
        paint("Soft", 0, [](glm::vec2 p) {
            float t = std::max(0.0f, 1.0f - glm::length(p));
            return white(t * t * (3 - 2 * t));
        });
        paint("Ring", 0, [](glm::vec2 p) { return white(cover(std::fabs(glm::length(p) - 0.8f) - 0.14f)); });
        paint("Star", 0, star);
        paint("Snowflake", 0, snowflake);
        paint("Spark", 0, [](glm::vec2 p) {
            glm::vec2 a = glm::abs(p);
            // Two crossed streaks, each brightest on its axis and fading towards the tips; a round
            // core is added next, and the sum is clamped because it exceeds 1 at the centre.
            float glow = std::exp(-a.x * 9.0f) * (1 - a.y) + std::exp(-a.y * 9.0f) * (1 - a.x);
            glow += std::max(0.0f, 1 - glm::length(p) * 2.5f);
            return white(std::clamp(glow, 0.0f, 1.0f));
        });
        paint("Arrow", 0, [](glm::vec2 p) {
            float head = triangleDistance(p, {-0.85f, 0.05f}, {0.85f, 0.05f}, {0, 0.95f});
            float shaft = roundedBox(p - glm::vec2(0, -0.45f), {0.3f, 0.55f}, 0.05f);
            return white(cover(std::min(head, shaft)));
        });
        paint("Gift", 0, gift);
        paint("Rock", 0, rock);
        paint("Triangle", 0, [](glm::vec2 p) {
            return white(cover(triangleDistance(p, {-0.95f, -0.85f}, {0.95f, -0.85f}, {0, 0.95f})));
        });
        paint("SpeakerMuted", 0, [](glm::vec2 p) { return speaker(p, 0, true); });
        paint("SpeakerLow", 0, [](glm::vec2 p) { return speaker(p, 1, false); });
        paint("SpeakerMedium", 0, [](glm::vec2 p) { return speaker(p, 2, false); });
        paint("SpeakerHigh", 0, [](glm::vec2 p) { return speaker(p, 3, false); });
        paint("Note", 0, musicNote);
        paint("Wheel", 0, steeringWheel);
        paint("Sun", 0, sun);
    }
};

// Built once, on first use, and kept until the program ends. Sprites are held by pointer in the
// map, so their addresses stay put for callers who keep them.
Library& library() {
    static Library lib;
    return lib;
}
}  // namespace

const Sprite* Sprite::find(const std::string& name) {
    auto& lib = library();
    auto it = lib.byName.find(name);
    return it == lib.byName.end() ? nullptr : it->second.get();
}

// Dereferences without a test, so the constructor must go on painting "Square".
const Sprite& Sprite::white() { return *find("Square"); }

const CpuImage& Sprite::atlas() { return library().image; }

// Null is a valid value and clears the field. On an error v keeps its old value.
bool FieldCodec<const Sprite*>::read(const ContentValue& j, const Sprite*& v, FieldContext&, std::string& error) {
    if (j.isNull()) return v = nullptr, true;
    if (!j.isString()) return error = "expected a sprite name", false;
    const Sprite* s = Sprite::find(j.asString());
    if (!s) return error = "no sprite named \"" + j.asString() + "\"", false;
    v = s;
    return true;
}
