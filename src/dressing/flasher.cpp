/*
 * Start looks up whatever the object carries, and Update turns game time into one ramp value that
 * blends all of it, so the parts flash in step. Parts that were not found are skipped.
 */
#include "dressing/flasher.h"

#include <cmath>

#include "platform/object/Time.h"
#include "platform/content/Fields.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/base/Clock.h"
#include "platform/ui/CanvasGroup.h"

// With a length of 1, t = 1.25 gives 0.75 on the way down and t = 2.5 gives 0.5 on the way up.
// Using floor keeps negative t in range too.
float pingPong(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    float period = 2.0f * length;
    float r = t - std::floor(t / period) * period;
    return length - std::fabs(r - length);
}

void flasher::fields(Fields& f) { f("speed", speed); }

void flasher::Start() {
    // Each renderer already holds a material of its own: the flash reaches no other object.
    sprite_ = gameObject().GetComponent<SpriteRenderer>();
    mesh_ = gameObject().GetComponent<MeshRenderer>();
    light_ = gameObject().GetComponent<Light>();
    group_ = gameObject().GetComponent<CanvasGroup>();
}

void flasher::Update() {
    float p = pingPong(Time::time() * speed, 1.0f);
    // An infinite or NaN speed ends up here, and the last colours stay.
    if (!std::isfinite(p)) return;
    if (sprite_) sprite_->material().color = grey + (yellow - grey) * p;
    if (mesh_) mesh_->material().color = red + (yellow - red) * p;
    if (light_) light_->color = red + (yellow - red) * p;
    if (group_) group_->alpha = 0.6f + 0.4f * p;
}
