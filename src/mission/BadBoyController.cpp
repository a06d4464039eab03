/*
 * Compares the straight-line distance between two world positions with `reach`; without a Santa
 * the shared flag keeps its last value.
 */
#include "mission/BadBoyController.h"

#include <glm/glm.hpp>

#include "platform/content/Fields.h"

void BadBoyController::fields(Fields& f) { f("_SantaStanding", _SantaStanding); }

void BadBoyController::Update() {
    if (!_SantaStanding) return;
    float distance = glm::distance(transform().position(), _SantaStanding->transform.position());
    _KillBadBody = distance <= reach;
}
