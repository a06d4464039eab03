#pragma once
#include <utility>

#include <glm/glm.hpp>

#include "platform/content/EnumField.h"
#include "platform/content/Methods.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"

// A horizontal slider: a track in `color`, filled up to the value, with a round handle.
// Dragging it (or setValue) changes the value and calls onValueChanged; the bound operations
// read the new `value`. Right to left, the lowest value sits at the right end.
class Slider : public Graphic, public PointerHandler {
public:
    enum class Direction { LeftToRight, RightToLeft };

    Direction direction = Direction::LeftToRight;
    float value = 0.0f;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    Event onValueChanged;
    glm::vec4 fillColor{0.35f, 0.7f, 1.0f, 1.0f};
    glm::vec4 handleColor{1.0f};

    Slider() { color = {0.2f, 0.22f, 0.28f, 0.9f}; }

    // Clamped to the range (and rounded for whole numbers); the event fires on a change only.
    // Not a number: the value stays as it is.
    void setValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;

    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void Start() override;
    void draw(UiDrawList& list, const UiElement& e) const override;
    void fields(Fields& f) override;

private:
    float clampValue(float v) const;
    bool reversed() const { return direction == Direction::RightToLeft; }
    void dragTo(glm::vec2 screenPoint);
};

template <>
struct EnumNames<Slider::Direction> {
    static constexpr std::pair<const char*, Slider::Direction> names[] = {
        {"LeftToRight", Slider::Direction::LeftToRight}, {"RightToLeft", Slider::Direction::RightToLeft}};
};
