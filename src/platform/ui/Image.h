#pragma once
#include <utility>

#include "platform/content/EnumField.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiRect.h"

struct Sprite;

// A coloured rectangle, optionally showing a sprite; as a fill bar it shows only `fillAmount`
// (0..1) of itself, growing horizontally, vertically or round the centre like a clock hand.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    const Sprite* sprite = nullptr;  // none: a plain rectangle
    Type type = Type::Simple;  // "imageType" in content; Sliced keeps a rounded sprite's corners
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial: 0 bottom, 1 right, 2 top, 3 left
    bool fillClockwise = true;
    float fillAmount = 1.0f;
    bool preserveAspect = false;

    void draw(UiDrawList& list, const UiElement& e) const override;
    void fields(Fields& f) override;
};

// A sprite in nine pieces: the corners keep `borderPx`, the edges and the middle stretch.
void drawSliced(UiDrawList& list, const UiRect& r, const Sprite& s, float borderPx, const glm::vec4& color);

template <>
struct EnumNames<Image::Type> {
    static constexpr std::pair<const char*, Image::Type> names[] = {
        {"Simple", Image::Type::Simple}, {"Sliced", Image::Type::Sliced}, {"Filled", Image::Type::Filled}};
};
template <>
struct EnumNames<Image::FillMethod> {
    static constexpr std::pair<const char*, Image::FillMethod> names[] = {
        {"Horizontal", Image::FillMethod::Horizontal},
        {"Vertical", Image::FillMethod::Vertical},
        {"Radial360", Image::FillMethod::Radial360}};
};
