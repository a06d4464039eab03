/*
 * Draws a sprite from the shared atlas as a plain quad, a nine-part sliced frame or a partial
 * fill. Image::draw settles colour, sprite and rectangle first, then takes one path by type.
 * Rectangles have y running up while atlas rows run down, so the lower edge pairs with uv.w and
 * the upper one with uv.y.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/image/Sprite.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiLayout.h"

namespace {
constexpr float kPi = 3.14159265f;

glm::vec2 uvAt(const UiRect& r, const glm::vec4& uv, glm::vec2 p) {
    glm::vec2 t = (p - r.min) / glm::max(r.size(), glm::vec2(1e-6f));
    return {uv.x + (uv.z - uv.x) * t.x, uv.w + (uv.y - uv.w) * t.y};
}

}  // namespace

void drawSliced(UiDrawList& list, const UiRect& r, const Sprite& s, float borderPx, const glm::vec4& c) {
    // Capped at half of each side, so that in a small rectangle opposite borders meet rather than
    // overlap.
    float b = std::min({borderPx, r.size().x / 2, r.size().y / 2});
    // The sprite's border is a fraction of its size, so the corners show the same part of the
    // picture whatever their size on screen.
    float bu = (s.uv.z - s.uv.x) * s.border, bv = (s.uv.w - s.uv.y) * s.border;
    float xs[4] = {r.min.x, r.min.x + b, r.max.x - b, r.max.x};
    float ys[4] = {r.min.y, r.min.y + b, r.max.y - b, r.max.y};
    float us[4] = {s.uv.x, s.uv.x + bu, s.uv.z - bu, s.uv.z};
    float vs[4] = {s.uv.w, s.uv.w - bv, s.uv.y + bv, s.uv.y};  // image rows run top-down
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            list.quad(UiRect{{xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}}, {us[x], vs[y + 1], us[x + 1], vs[y]}, c,
                      Sprite::atlas());
}

namespace {

// The point where a ray from the centre at `angle` (0 = up, clockwise) leaves the rectangle.
glm::vec2 edgePoint(const UiRect& r, float angle) {
    glm::vec2 d(std::sin(angle), std::cos(angle));
    glm::vec2 half = r.size() * 0.5f;
    // Distances along the ray to the vertical and the horizontal sides; the nearer one is where it
    // leaves. A component close to zero gets a huge distance, which also avoids dividing by zero.
    float tx = std::fabs(d.x) > 1e-6f ? half.x / std::fabs(d.x) : 1e30f;
    float ty = std::fabs(d.y) > 1e-6f ? half.y / std::fabs(d.y) : 1e30f;
    return r.center() + d * std::min(tx, ty);
}

void radial(UiDrawList& list, const UiRect& r, const glm::vec4& uv, float amount, int origin, bool clockwise,
            const glm::vec4& c) {
    // Angles measured clockwise from straight up; the origin picks where the sweep starts.
    float start = std::array<float, 4>{kPi, kPi / 2, 0, -kPi / 2}[std::clamp(origin, 0, 3)];
    float sweep = amount * 2 * kPi * (clockwise ? 1.0f : -1.0f);
    std::vector<float> angles{start};
    // A step spans at most 10 degrees: an amount of 0.3 sweeps 108 degrees and takes 11 steps.
    int steps = std::max(1, int(std::ceil(std::fabs(sweep) / (kPi / 18))));
    for (int i = 1; i <= steps; ++i) angles.push_back(start + sweep * float(i) / float(steps));
    // Corners must be hit exactly or the fill's outline would cut them off.
    glm::vec2 half = r.size() * 0.5f;
    float corner = std::atan2(half.x, half.y);
    for (float k : {corner, kPi - corner, kPi + corner, 2 * kPi - corner})
        for (int turn = -2; turn <= 2; ++turn) {
            float a = k + turn * 2 * kPi;
            // The product is negative only when the angle lies strictly between the two ends of
            // the sweep, whichever way it runs.
            if ((a - start) * (a - start - sweep) < 0) angles.push_back(a);
        }
    std::sort(angles.begin(), angles.end());
    glm::vec2 centre = r.center();
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        glm::vec2 p[3] = {centre, edgePoint(r, angles[i]), edgePoint(r, angles[i + 1])};
        if (!clockwise) std::swap(p[1], p[2]);
        glm::vec2 t[3] = {uvAt(r, uv, p[0]), uvAt(r, uv, p[1]), uvAt(r, uv, p[2])};
        list.triangle(p, t, c, Sprite::atlas());
    }
}
}  // namespace

void Image::draw(UiDrawList& list, const UiElement& e) const {
    glm::vec4 c = drawColor(e);
    if (c.a <= 0.0f) return;
    const Sprite& s = sprite ? *sprite : Sprite::white();
    UiRect r = e.rect;
    if (preserveAspect && sprite) {
        float side = std::min(r.size().x, r.size().y);
        glm::vec2 centre = r.center();
        r = {centre - glm::vec2(side / 2), centre + glm::vec2(side / 2)};
    }
    if (type == Type::Sliced && s.border > 0) {
        drawSliced(list, r, s, s.border * 32.0f * e.scale.y, c);
        return;
    }
    if (type != Type::Filled) {
        list.quad(r, s.uv, c, Sprite::atlas());
        return;
    }
    float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    if (fillMethod == FillMethod::Radial360) {
        radial(list, r, s.uv, amount, fillOrigin, fillClockwise, c);
        return;
    }
    UiRect part = r;
    bool horizontal = fillMethod == FillMethod::Horizontal;
    int axis = horizontal ? 0 : 1;
    // With x from 0 to 200 and an amount of 0.25 the length is 50: origin 1 keeps 150 to 200,
    // other values keep 0 to 50.
    float length = r.size()[axis] * amount;
    if (fillOrigin == 1)
        part.min[axis] = r.max[axis] - length;
    else
        part.max[axis] = r.min[axis] + length;
    // Uvs are measured against the uncut rectangle, so the fill reveals part of the sprite instead
    // of squeezing the whole into it. The quad takes the upper edge's v first, hence b.y before
    // a.y.
    glm::vec2 a = uvAt(r, s.uv, part.min), b = uvAt(r, s.uv, part.max);
    list.quad(part, {a.x, b.y, b.x, a.y}, c, Sprite::atlas());
}

void Image::fields(Fields& f) {
    Graphic::fields(f);
    f("sprite", sprite)("imageType", type)("fillMethod", fillMethod)("fillOrigin", fillOrigin)("fillClockwise", fillClockwise)(
        "fillAmount", fillAmount)("preserveAspect", preserveAspect);
}
