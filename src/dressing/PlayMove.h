#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/object/Component.h"

class CharacterController;

// Tap to walk: a tap on something solid (up to 500 m from the main camera) sends the walker
// there, with a marker where the tap landed for half a second. It stops within 1.2 m of the
// spot and turns to face its way at up to 360 degrees a second.
class PlayMove : public Component {
public:
    static constexpr float kReach = 500.0f, kStopDistance = 1.2f, kTurnSpeed = 360.0f, kMarkerSeconds = 0.5f;
    static constexpr float kFall = -10.0f;  // the walker's downward speed: it keeps to the ground

    float moveSpeed = 3.0f;
    std::string pointEffect;  // template of the tap marker
    glm::vec3 destPoint{0.0f};

    glm::vec3 moveDirection() const { return moveDirection_; }

    void Awake() override;
    void Update() override;
    void fields(Fields& f) override;

private:
    void tapped(glm::vec2 at);

    glm::vec3 moveDirection_{0.0f};
    Ref<CharacterController> controller_;
};
