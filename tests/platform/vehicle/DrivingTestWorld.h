#pragma once
#include "platform/input/Input.h"
#include "platform/physics/PhysicsTestWorld.h"
#include "platform/vehicle/VehicleController.h"

// The physics test field with the test sleigh on it, driven headless; or, given its size, a plain
// ground box (its top at y = 0) under the start.
struct DrivingTestWorld : PhysicsTestWorld {
    explicit DrivingTestWorld(glm::vec3 start = {0, 0.3f, -150}, glm::vec3 groundSize = glm::vec3(0)) {
        if (groundSize == glm::vec3(0))
            field = engine.Instantiate("Test/PhysicsField");
        else
            box("Ground", {start.x, -groundSize.y / 2, start.z}, groundSize);
        sleigh = engine.Instantiate("Test/PhysicsSleigh");
        sleigh->transform.localPosition = start;
        car = sleigh->GetComponent<VehicleController>();
        rb = sleigh->GetComponent<Rigidbody>();
        frames(25);  // settles on its springs
    }

    void tune(float maxspeed, float torque, float minRpm, float maxRpm) {
        car->maxspeed = maxspeed;
        car->engineTorque = torque;
        car->minEngineRPM = minRpm;
        car->maxEngineRPM = maxRpm;
    }
    void normal() { tune(45, 1000, 1500, 5000); }
    void boost() { tune(200, 3000, 5000, 12000); }
    // An autopilot's hands on the controls.
    void drive(float fuel, float steer = 0.0f, float brake = 0.0f) {
        car->externalInput = true;
        car->fuelInput = fuel;
        car->steerInput = steer;
        car->brakeInput = brake;
    }
    glm::vec3 position() const { return sleigh->transform.position(); }

    Object* field = nullptr;
    Object* sleigh = nullptr;
    VehicleController* car = nullptr;
    Rigidbody* rb = nullptr;
};
