#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/object/Component.h"

class UiDrawList;
struct UiElement;

// Something the UI draws: an image, a text, a slider. It has a colour and an opacity of its
// own that fades (CrossFadeAlpha) on top of the colour's alpha and the canvas groups' opacity.
class Graphic : public Component {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;  // the pointer can hit it (and it blocks what lies under it)

    // Fades the opacity to `target` over `duration` seconds of scaled time, or of real time
    // when `ignoreTimeScale` (so that it also runs while the game is paused). The first step
    // is taken at once; an inactive graphic takes the target at once. Switching the graphic
    // off stops a fade where it stands.
    void CrossFadeAlpha(float target, float duration, bool ignoreTimeScale);
    float alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    bool fading() const { return fade_.active; }

    // What is drawn: colour × fade × group opacity × the element's tint.
    glm::vec4 drawColor(const UiElement& e) const;
    virtual void draw(UiDrawList& list, const UiElement& e) const {}

    void Update() override;
    void OnDisable() override;
    void fields(Fields& f) override;

private:
    void stepFade(int64_t deltaUs);

    float alpha_ = 1.0f;
    struct Fade {
        bool active = false;
        bool realTime = false;
        float from = 1.0f, to = 1.0f;
        int64_t elapsedUs = 0, durationUs = 0;
        int64_t startFrame = -1;  // the frame that took the first step
    } fade_;
};
