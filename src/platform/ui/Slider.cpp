/*
 * Maps pointer positions to a value and the value back to a drawn track, fill and handle. Presses
 * and drags go through dragTo() to setValue(), which limits the value and fires the event if it
 * changed. Drawing uses the normalized value, mirrored for right to left just as dragTo() mirrors
 * the pointer.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/content/Fields.h"
#include "platform/image/Sprite.h"
#include "platform/object/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiLayout.h"

float Slider::clampValue(float v) const {
    // The bounds may be given in either order, so they are sorted before clamping.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValueWithoutNotify(float v) {
    // NaN fails every comparison and would pass through the clamp unchanged, so it is stopped
    // here.
    if (!std::isnan(v)) value = clampValue(v);
}

void Slider::setValue(float v) {
    if (std::isnan(v)) return;
    float next = clampValue(v);
    // Compared after clamping and rounding, so dragging past an end or within one whole step fires
    // no event.
    if (next == value) return;
    value = next;
    onValueChanged.Invoke();
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero.
    if (maxValue == minValue) return 0.0f;
    // Reversed bounds work too, since both differences change sign: from 10 to 0, a value of 4
    // gives -6 / -10 = 0.6.
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

// Brings a value set beforehand into range without firing the event.
void Slider::Start() { value = clampValue(value); }

void Slider::dragTo(glm::vec2 p) {
    UiRect r = UiLayout::screenRectOf(gameObject());
    float width = r.size().x;
    if (width <= 0) return;
    float t = std::clamp((p.x - r.min.x) / width, 0.0f, 1.0f);
    if (reversed()) t = 1.0f - t;
    // For whole numbers from 0 to 10 on a slider 200 pixels wide, a press 134 pixels in gives
    // 0.67, then 6.7, which rounds to 7.
    setValue(minValue + (maxValue - minValue) * t);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    if (interactable && e.interactable) dragTo(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
    if (interactable && e.interactable) dragTo(e.position);
}

void Slider::draw(UiDrawList& list, const UiElement& e) const {
    const UiRect& r = e.rect;
    glm::vec4 track = drawColor(e);
    // Dividing out the track's own alpha leaves the fade to apply to the fill and handle: 0.45
    // drawn from 0.9 gives 0.5. The small floor avoids dividing by zero.
    float k = track.a / std::max(color.a, 1e-6f);  // the fade and group opacity
    float h = r.size().y;
    float trackH = std::max(2.0f, h * 0.35f);
    float cy = r.center().y;
    const Sprite& round = *Sprite::find("Rounded");
    const Sprite& dot = *Sprite::find("Circle");
    UiRect bar{{r.min.x, cy - trackH / 2}, {r.max.x, cy + trackH / 2}};
    drawSliced(list, bar, round, trackH / 2, track);
    // From here t is measured from the left edge, whichever way the slider runs.
    float t = reversed() ? 1.0f - normalizedValue() : normalizedValue();
    float x = r.min.x + r.size().x * t;
    glm::vec4 fill = fillColor * e.tint;
    fill.a *= k;
    UiRect filled = reversed() ? UiRect{{x, bar.min.y}, bar.max} : UiRect{bar.min, {x, bar.max.y}};
    if (filled.size().x > 0) drawSliced(list, filled, round, trackH / 2, fill);
    glm::vec4 handle = handleColor * e.tint;
    handle.a *= k;
    float hr = h * 0.5f;
    // The handle is centred on the value, so at either end half of it reaches past the rectangle.
    list.quad(UiRect{{x - hr, cy - hr}, {x + hr, cy + hr}}, dot.uv, handle, Sprite::atlas());
}

void Slider::fields(Fields& f) {
    Graphic::fields(f);
    f("direction", direction)("value", value)("minValue", minValue)("maxValue", maxValue)("wholeNumbers", wholeNumbers)("interactable",
                                                                                             interactable)(
        "onValueChanged", onValueChanged)("fillColor", fillColor)("handleColor", handleColor);
}
