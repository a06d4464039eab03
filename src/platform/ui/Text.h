#pragma once
#include <string>
#include <utility>

#include "platform/content/EnumField.h"
#include "platform/ui/Graphic.h"

// A label drawn with the game's font, wrapped to its rectangle and aligned inside it.
class Text : public Graphic {
public:
    enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
    enum class FontStyle { Normal, Bold };

    Text() { color = {0.196f, 0.196f, 0.196f, 1.0f}; }

    std::string text;
    float fontSize = 14.0f;  // canvas units
    Alignment alignment = Alignment::UpperLeft;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1.0f;
    bool wrap = true;                 // break lines at the rectangle's width
    bool bestFit = false;             // shrink (down to minFontSize) until the text fits
    float minFontSize = 10.0f;
    glm::vec4 outlineColor{0.0f};     // drawn round the letters when not transparent
    float outlineWidth = 1.5f;        // canvas units

    void draw(UiDrawList& list, const UiElement& e) const override;
    void fields(Fields& f) override;
};

template <>
struct EnumNames<Text::Alignment> {
    using A = Text::Alignment;
    static constexpr std::pair<const char*, A> names[] = {
        {"UpperLeft", A::UpperLeft},   {"UpperCenter", A::UpperCenter},   {"UpperRight", A::UpperRight},
        {"MiddleLeft", A::MiddleLeft}, {"MiddleCenter", A::MiddleCenter}, {"MiddleRight", A::MiddleRight},
        {"LowerLeft", A::LowerLeft},   {"LowerCenter", A::LowerCenter},   {"LowerRight", A::LowerRight}};
};
template <>
struct EnumNames<Text::FontStyle> {
    static constexpr std::pair<const char*, Text::FontStyle> names[] = {{"Normal", Text::FontStyle::Normal},
                                                                       {"Bold", Text::FontStyle::Bold}};
};
