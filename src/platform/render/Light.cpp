/*
 * Keeps the shared list of enabled lights, which each light joins in OnEnable and leaves in
 * OnDisable, and names the fields that content can set.
 */
#include "platform/render/Light.h"

#include <algorithm>

#include "platform/content/Fields.h"

namespace {
std::vector<Light*>& enabledList() {
    static std::vector<Light*> list;
    return list;
}
}  // namespace

const std::vector<Light*>& Light::enabledLights() { return enabledList(); }
void Light::OnEnable() { enabledList().push_back(this); }
void Light::OnDisable() { std::erase(enabledList(), this); }

void Light::fields(Fields& f) {
    f("lightType", type)("color", color)("intensity", intensity)("range", range)("spotAngle", spotAngle);
}
