#include "platform/vehicle/DrivingControlGraphic.h"

#include <algorithm>
#include <cmath>

#include "platform/content/Fields.h"
#include "platform/image/Sprite.h"
#include "platform/object/Engine.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiLayout.h"
#include "platform/vehicle/VehicleTouchControl.h"

namespace {
// A sprite on a square round `centre`, turned clockwise by `degrees`.
void turnedSprite(UiDrawList& list, const Sprite& s, glm::vec2 centre, float half, float degrees, const glm::vec4& c) {
    float a = -glm::radians(degrees);
    glm::vec2 x(std::cos(a), std::sin(a)), y(-x.y, x.x);
    const glm::vec2 p[4] = {centre + (-x - y) * half, centre + (x - y) * half, centre + (x + y) * half,
                            centre + (-x + y) * half};
    const glm::vec2 uv[4] = {{s.uv.x, s.uv.w}, {s.uv.z, s.uv.w}, {s.uv.z, s.uv.y}, {s.uv.x, s.uv.y}};
    list.quad(p, uv, c, Sprite::atlas());
}

void sprite(UiDrawList& list, const char* name, glm::vec2 centre, float half, const glm::vec4& c) {
    const Sprite& s = *Sprite::find(name);
    list.quad(UiRect{centre - glm::vec2(half), centre + glm::vec2(half)}, s.uv, c, Sprite::atlas());
}
}  // namespace

float DrivingControlGraphic::shownTurn() const {
    const auto* control = gameObject().GetComponent<VehicleTouchControl>();
    return control && control->pressed ? control->value : turn_;
}

glm::vec2 DrivingControlGraphic::shownKnob() const {
    const auto* control = gameObject().GetComponent<VehicleTouchControl>();
    return control && control->pressed ? control->axis : knob_;
}

// The pointer moves the control after Update in the frame, so what is drawn while it is held
// comes from the control itself; this only eases the drawing back after the release.
void DrivingControlGraphic::Update() {
    Graphic::Update();
    const auto* control = gameObject().GetComponent<VehicleTouchControl>();
    if (!control) return;
    if (control->pressed) {
        turn_ = control->value;
        knob_ = control->axis;
        return;
    }
    // Let go: back to the middle within about a fifth of a second, paused or not.
    float dt = float(gameObject().engine().clock().unscaledDeltaUs) / 1e6f;
    float keep = std::exp(-dt * 15.0f);
    turn_ *= keep;
    knob_ *= keep;
}

void DrivingControlGraphic::draw(UiDrawList& list, const UiElement& e) const {
    const auto* control = gameObject().GetComponent<VehicleTouchControl>();
    glm::vec4 base = drawColor(e);
    glm::vec4 knob = knobColor * e.tint;
    knob.a *= base.a / std::max(color.a, 1e-6f);  // the fade and the groups' opacity
    glm::vec2 centre = e.rect.center();
    float half = std::min(e.rect.size().x, e.rect.size().y) * 0.5f;
    sprite(list, "Circle", centre, half, base);
    if (control && control->kind == "Joystick") {
        sprite(list, "Ring", centre, half, knob * glm::vec4(1, 1, 1, 0.6f));
        sprite(list, "Circle", centre + shownKnob() * half * 0.6f, half * 0.4f, knob);
        return;
    }
    turnedSprite(list, *Sprite::find("Wheel"), centre, half * 0.96f, shownTurn() * maxTurn, knob);
}

void DrivingControlGraphic::fields(Fields& f) {
    Graphic::fields(f);
    f("knobColor", knobColor)("maxTurn", maxTurn);
}
