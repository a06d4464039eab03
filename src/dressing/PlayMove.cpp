/*
 * A tap becomes a ray, the ray a hit point, and the hit point a velocity that is worked out once.
 * Update steps the controller with that velocity until the walker is near the point, and it is not
 * aimed again on the way.
 */
#include "dressing/PlayMove.h"

#include "dressing/DragPointer.h"
#include "platform/object/Time.h"
#include "platform/content/Fields.h"
#include "platform/object/Engine.h"
#include "platform/object/Rotation.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/base/Clock.h"

void PlayMove::fields(Fields& f) { f("moveSpeed", moveSpeed)("pointEffect", pointEffect)("destPoint", destPoint); }

void PlayMove::Awake() {
    // Starting with the destination underfoot keeps the walker still until the first tap.
    destPoint = transform().position();
    controller_ = gameObject().GetComponent<CharacterController>();
}

void PlayMove::tapped(glm::vec2 at) {
    Camera* camera = Camera::main();
    if (!camera) return;
    RaycastHit hit;
    // A tap that hits nothing leaves the earlier destination and velocity in force.
    if (!Physics::Raycast(camera->ScreenPointToRay(at), kReach, hit)) return;
    destPoint = hit.point;
    if (!pointEffect.empty())
        if (Object* marker = Instantiate(pointEffect)) {
            marker->transform.setPositionAndRotation(hit.point, glm::quat(1, 0, 0, 0));
            Destroy(marker, kMarkerSeconds);
        }
    glm::vec3 to = destPoint - transform().position();
    // Normalising a zero vector would give NaN.
    glm::vec3 n = glm::length(to) > 1e-6f ? glm::normalize(to) : glm::vec3(0.0f);
    // Height counts in the normalising: a point 3 across and 4 up gives 0.6 across, so 1.8 m/s at
    // a moveSpeed of 3.
    moveDirection_ = {n.x * moveSpeed, kFall, n.z * moveSpeed};
}

void PlayMove::Update() {
    if (glm::vec2 at; DragPointer::tapped(at)) tapped(at);
    float dt = Time::deltaTime();
    if (controller_ && glm::distance(transform().position(), destPoint) > kStopDistance)
        controller_->Move(moveDirection_ * dt);
    glm::vec3 flat(moveDirection_.x, 0.0f, moveDirection_.z);
    // The fall is left out so the walker does not tilt; with no sideways velocity it turns to the
    // identity rotation.
    glm::quat facing = glm::length(flat) > 1e-6f ? lookRotation(flat) : glm::quat(1, 0, 0, 0);
    transform().setRotation(rotateTowards(transform().rotation(), facing, kTurnSpeed * dt));
}
