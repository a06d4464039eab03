#include "platform/render/RenderSettings.h"

RenderSettings& RenderSettings::get() {
    static RenderSettings settings;
    return settings;
}

void RenderSettings::reset() { get() = RenderSettings{}; }
