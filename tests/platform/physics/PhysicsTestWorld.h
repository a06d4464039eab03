#pragma once
#include <string>
#include <vector>

#include "platform/object/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestEngine.h"

// Content that is broken on purpose, kept out of the game's own folder.
#define PHYSICS_FIXTURES SLEIGH_CONTENT_DIR "/../tests/platform/physics/fixtures"

// A headless engine with the physics world, and small builders for test scenes.
struct PhysicsTestWorld : TestEngine {
    explicit PhysicsTestWorld(const std::string& content = SLEIGH_CONTENT_DIR) : TestEngine(":memory:", content) {
        addPhysicsSystems(engine);
    }

    PhysicsWorld& physics() { return *engine.system<PhysicsWorld>(); }

    Object& box(const std::string& name, glm::vec3 position, glm::vec3 size, bool trigger = false,
                const std::string& tag = "Untagged", Object* parent = nullptr) {
        Object& o = engine.CreateObject(name, parent);
        o.tag = tag;
        o.transform.localPosition = position;
        auto* c = o.AddComponent<BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return o;
    }

    // A body with a box of its own; no gravity unless asked.
    Rigidbody& body(Object& o, bool gravity = false, float mass = 1.0f) {
        auto* rb = o.AddComponent<Rigidbody>();
        rb->useGravity = gravity;
        rb->mass = mass;
        return *rb;
    }

    Object& ground() { return box("Ground", {0, -1, 0}, {400, 2, 400}); }
};

// Writes every trigger event its object hears into a shared list: "Gift<Player:Enter".
struct TriggerLog : Component {
    static inline std::vector<std::string> events;
    void OnTriggerEnter(Collider& other) override { note(other, "Enter"); }
    void OnTriggerStay(Collider& other) override { note(other, "Stay"); }
    void OnTriggerExit(Collider& other) override { note(other, "Exit"); }
    void note(Collider& other, const char* what) {
        events.push_back(gameObject().name + "<" + other.gameObject().tag + ":" + what);
    }
    static int count(const std::string& event) {
        int n = 0;
        for (auto& e : events) n += e == event;
        return n;
    }
};
