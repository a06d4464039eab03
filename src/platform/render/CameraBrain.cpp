/*
 * Copies the live virtual camera's pose onto this object in LateUpdate. When the live one changes,
 * the present pose is kept as the start of a blend. Without a live one, the object stays where it
 * is.
 */
#include "platform/render/CameraBrain.h"

#include <algorithm>

#include "platform/content/Fields.h"
#include "platform/object/Object.h"
#include "platform/object/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"

void CameraBrain::LateUpdate() {
    VirtualCamera* live = VirtualCamera::live();
    if (live != active_.get()) {
        bool wasDriving = static_cast<bool>(active_);
        active_ = live;
        fromPosition_ = transform().position();
        fromRotation_ = transform().rotation();
        // Only a change from one virtual camera to another blends; the first one cuts.
        blendLeft_ = wasDriving && live ? blendTime : 0.0f;
    }
    if (!live) return;
    glm::vec3 pos = live->desiredPosition();
    glm::quat rot = live->desiredRotation();
    if (blendLeft_ > 0.0f) {
        blendLeft_ = std::max(0.0f, blendLeft_ - Time::deltaTime());
        // With blendTime 2 and 0.5 left, t is 0.75, eased to about 0.84.
        float t = 1.0f - blendLeft_ / blendTime;
        t = t * t * (3 - 2 * t);  // ease in and out
        pos = glm::mix(fromPosition_, pos, t);
        rot = glm::slerp(fromRotation_, rot, t);
    }
    transform().setPositionAndRotation(pos, rot);
    // The lens is not blended; zero or less leaves the camera's own.
    if (live->fieldOfView > 0)
        if (auto* cam = gameObject().GetComponent<Camera>()) cam->fieldOfView = live->fieldOfView;
}

void CameraBrain::fields(Fields& f) { f("blendTime", blendTime); }
