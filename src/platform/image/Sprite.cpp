#include "platform/image/Sprite.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

namespace {
constexpr int kCell = 64;
constexpr int kColumns = 8;
constexpr int kRows = 2;
constexpr float kPi = 3.14159265f;

// Paints one cell: `shade` gets a point in [-1, 1]² (y up) and returns the colour there.
using Shade = std::function<glm::vec4(glm::vec2)>;

// Coverage of a signed distance (in cell half-widths), smoothed over about one pixel.
float cover(float distance) { return std::clamp(0.5f - distance * (kCell / 2.0f), 0.0f, 1.0f); }

float segmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    glm::vec2 ab = b - a;
    float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - a - ab * t);
}

float roundedBox(glm::vec2 p, glm::vec2 half, float radius) {
    glm::vec2 q = glm::abs(p) - half + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float triangleDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    // Inside when on the same side of all three edges; outside: distance to the nearest edge.
    auto side = [](glm::vec2 p, glm::vec2 a, glm::vec2 b) {
        return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    };
    float d = std::min({segmentDistance(p, a, b), segmentDistance(p, b, c), segmentDistance(p, c, a)});
    bool inside = side(p, a, b) >= 0 && side(p, b, c) >= 0 && side(p, c, a) >= 0;
    return inside ? -d : d;
}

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
            d = std::min(d, segmentDistance(p, base, base + (dir + side) * (len * 0.7071f)));
            d = std::min(d, segmentDistance(p, base, base + (dir - side) * (len * 0.7071f)));
        }
    }
    return white(cover(d - 0.07f));
}

glm::vec4 star(glm::vec2 p) {
    float angle = std::atan2(p.x, p.y);
    float sector = 2.0f * kPi / 5.0f;
    float local = std::fabs(std::fmod(angle + 10.0f * sector + sector / 2.0f, sector) - sector / 2.0f) / (sector / 2.0f);
    float edge = 0.95f - 0.55f * local;  // outer points at 0.95, inner corners at 0.4
    return white(cover(glm::length(p) - edge));
}

glm::vec4 gift(glm::vec2 p) {
    float box = roundedBox(p - glm::vec2(0, -0.12f), {0.78f, 0.68f}, 0.08f);
    float bow = std::min(glm::length(p - glm::vec2(-0.22f, 0.72f)) - 0.2f, glm::length(p - glm::vec2(0.22f, 0.72f)) - 0.2f);
    bool ribbon = std::fabs(p.x) < 0.13f || std::fabs(p.y + 0.12f) < 0.13f;
    glm::vec3 red(0.85f, 0.12f, 0.15f), gold(1.0f, 0.85f, 0.2f);
    if (bow < 0 && box > 0) return {gold, cover(bow)};
    return {ribbon ? gold : red, cover(std::min(box, bow))};
}

glm::vec4 rock(glm::vec2 p) {
    float a = std::atan2(p.y, p.x);
    float edge = 0.82f + 0.08f * std::sin(3 * a + 1.3f) + 0.05f * std::sin(7 * a + 0.4f);
    float r = glm::length(p);
    float light = 0.55f + 0.45f * std::clamp(glm::dot(p / std::max(r, 1e-3f), glm::vec2(-0.6f, 0.8f)) * r, -1.0f, 1.0f);
    float crater = glm::length(p - glm::vec2(0.25f, -0.2f)) < 0.18f ? 0.75f : 1.0f;
    return {glm::vec3(light * crater), cover(r - edge)};
}

struct Library {
    CpuImage image{kCell * kColumns, kCell * kRows, 4};
    std::map<std::string, std::unique_ptr<Sprite>> byName;
    int next = 0;

    void paint(const std::string& name, float border, const Shade& shade) {
        int cx = next % kColumns, cy = next / kColumns;
        ++next;
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) {
                // One texel of clear padding all round keeps neighbours from bleeding in.
                glm::vec2 p((x + 0.5f) / kCell * 2 - 1, 1 - (y + 0.5f) / kCell * 2);  // y up
                p *= 1.0f + 2.0f / kCell;
                glm::vec4 c = glm::clamp(shade(p), 0.0f, 1.0f);
                uint8_t* px = &image.pixels[(size_t(cy * kCell + y) * image.width + cx * kCell + x) * 4];
                for (int i = 0; i < 4; ++i) px[i] = uint8_t(std::lround(c[i] * 255));
            }
        auto sprite = std::make_unique<Sprite>();
        sprite->name = name;
        float inset = 1.5f;
        sprite->uv = {(cx * kCell + inset) / image.width, (cy * kCell + inset) / image.height,
                      ((cx + 1) * kCell - inset) / image.width, ((cy + 1) * kCell - inset) / image.height};
        sprite->border = border;
        byName[name] = std::move(sprite);
    }

    Library() {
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
    }
};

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

const Sprite& Sprite::white() { return *find("Square"); }

const CpuImage& Sprite::atlas() { return library().image; }

bool FieldCodec<const Sprite*>::read(const ContentValue& j, const Sprite*& v, FieldContext&, std::string& error) {
    if (j.isNull()) return v = nullptr, true;
    if (!j.isString()) return error = "expected a sprite name", false;
    const Sprite* s = Sprite::find(j.asString());
    if (!s) return error = "no sprite named \"" + j.asString() + "\"", false;
    v = s;
    return true;
}
