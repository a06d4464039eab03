#pragma once
#include <string>

#include "scenario/ScenarioFixture.h"
#include "platform/physics/BoxCollider.h"

// The real mission scene on level 1 (as the menu leaves the store), with helpers to put route
// markers into it and to hand trigger events to them the way the physics world does.
struct Route : Scenario {
    void SetUp() override { playLevel(1); }

    Object& sleigh() { return *gm().Sleigh; }
    Collider& sleighPart(const std::string& name) { return *sleigh().Find(name)->GetComponent<Collider>(); }

    // A trigger volume standing at `at` with the given tag.
    Object& volume(const std::string& name, glm::vec3 at, const std::string& tag = "") {
        Object& o = t.engine.CreateObject(name);
        o.tag = tag;
        o.transform.setPosition(at);
        auto& box = *o.AddComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = glm::vec3(4);
        return o;
    }
};
