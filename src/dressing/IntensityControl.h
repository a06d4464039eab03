#pragma once
#include "platform/object/Component.h"

// A tuning slider for the brightness of the sky: sets the current sky's "_Exposure" each frame
// and draws the "Intensity" slider (0.25 to 4) in the immediate-mode panel.
class IntensityControl : public Component {
public:
    static constexpr float kMin = 0.25f, kMax = 4.0f, kWidth = 150.0f;

    float exposure() const { return exposure_; }

    void Update() override;
    void OnGUI() override;

private:
    float exposure_ = 1.0f;
};
