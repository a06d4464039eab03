#pragma once
#include "platform/object/Component.h"
#include "platform/object/Object.h"

class Text;

// A plain frame-driven countdown label with no end action; it keeps counting below zero.
class CountDownTimer : public Component {
public:
    Ref<Text> TimerText;
    float countdownTime = 60;

    void Update() override;
    void fields(Fields& f) override;
};
