#pragma once
#include "platform/object/Component.h"
#include "platform/object/Object.h"

class Collider;

// A camera zone: while the sleigh is inside, a fixed virtual camera looking at it replaces the
// follow camera.
class CameraPosChange : public Component {
public:
    Ref<Object> _VMainCamera;
    Ref<Object> SleighCam;
    Ref<Object> _VirtualCamera;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void fields(Fields& f) override;
};
