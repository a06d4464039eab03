/*
 * Eases the rig towards its target, then lets a horizontal drag swing the main camera round the
 * rig.
 */
#include "dressing/CameraMove.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "dressing/DragPointer.h"
#include "platform/object/Time.h"
#include "platform/content/Fields.h"
#include "platform/render/Camera.h"
#include "platform/base/Clock.h"

void CameraMove::fields(Fields& f) { f("focusingTarget", focusingTarget)("moveSpeed", moveSpeed); }

void CameraMove::Update() {
    Transform& rig = transform();
    if (focusingTarget) {
        glm::vec3 from = rig.position();
        // A frame of 0.02 s at moveSpeed 5 covers a tenth of the remaining gap. The clamp keeps a
        // long frame from overshooting the target.
        float share = std::clamp(Time::deltaTime() * moveSpeed, 0.0f, 1.0f);
        rig.setPosition(from + (focusingTarget->transform.position() - from) * share);
    }
    DragPointer::Drag drag = DragPointer::drag(1, 1, 2);  // the right button, or two fingers
    if (!drag.held) return;
    Camera* camera = Camera::main();
    if (!camera) return;
    // Round the rig: the camera's place and its facing turn together.
    float degrees = drag.motion.x * kDegreesPerPointerUnit;
    glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
    Transform& view = camera->transform();
    // Read after the follow step, so the camera turns about the place the rig has now.
    glm::vec3 centre = rig.position();
    view.setPositionAndRotation(centre + turn * (view.position() - centre), turn * view.rotation());
}
