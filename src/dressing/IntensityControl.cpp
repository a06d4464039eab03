/*
 * The slider changes only exposure_, and Update hands that to whichever sky is current, so a sky
 * swapped in later gets the same value.
 */
#include "dressing/IntensityControl.h"

#include "platform/render/RenderSettings.h"
#include "platform/ui/ImmediatePanel.h"

void IntensityControl::Update() {
    if (SkyMaterial* sky = RenderSettings::get().skybox) sky->SetFloat("_Exposure", exposure_);
}

void IntensityControl::OnGUI() {
    ImmediatePanel::BeginVertical(kWidth);
    ImmediatePanel::Label("Intensity");
    exposure_ = ImmediatePanel::HorizontalSlider(exposure_, kMin, kMax);
    ImmediatePanel::EndVertical();
}
