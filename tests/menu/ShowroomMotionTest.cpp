/*
 * Tests two small showroom parts in isolation: turning a model by dragging, and shifting a panel
 * from a button event. The drag tests feed mouse positions frame by frame and read the model's
 * yaw, while the panel test parses an event from JSON and invokes it as a control in the content
 * would.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "menu/MoveContent.h"
#include "menu/UIObjRotation.h"
#include "platform/content/Methods.h"
#include "platform/input/Input.h"
#include "support/TestEngine.h"

namespace {
// Turns the forward axis by the object's rotation and measures its angle in the ground plane: 0
// looks along +z, and positive angles lean toward +x.
float yawDegrees(const Object& o) {
    glm::vec3 f = o.transform.localRotation * glm::vec3(0, 0, 1);
    return glm::degrees(std::atan2(f.x, f.z));
}

struct Drag {
    TestEngine t;
    Object* model = nullptr;
    UIObjRotation* r = nullptr;
    Drag(int rotType, bool canRotate = false) {
        model = &t.engine.CreateObject("model");
        r = t.engine.CreateObject("turner").AddComponent<UIObjRotation>();
        r->RotationX = model;
        r->rotType = rotType;
        // This is the switch as a scene would have set it; rotType may override it, as the tests
        // below show.
        r->CanRotationSoldier = canRotate;
    }
    // The first frame sets the point from which the drag is measured, and the second brings the
    // movement. One unit turns the model by one degree the other way, so +10 gives -10.
    void drag(float dx) {
        Input::setMousePosition({200, 300});
        Input::setMouseButton(0, true);
        t.frames(1);
        Input::setMousePosition({200 + dx, 300});
        t.frames(1);
        Input::setMouseButton(0, false);
        t.frames(1);
    }
};
}  // namespace

TEST(UIObjRotation, DragTurnsAboutTheVerticalAxis) {
    Drag d(1);
    d.drag(10);
    EXPECT_NEAR(yawDegrees(*d.model), -10.0f, 1e-3);
}

TEST(UIObjRotation, TypeZeroTurnsNothing) {
    // The switch is passed as true, so the stillness must come from type 0 overruling it.
    Drag off(0, true);
    off.drag(10);
    EXPECT_NEAR(yawDegrees(*off.model), 0.0f, 1e-4);
}

TEST(UIObjRotation, OtherTypesKeepTheScenesChoice) {
    // Type 7 has no meaning of its own, so the true passed here stays in force and the drag turns
    // the model.
    Drag keep(7, true);
    keep.drag(-20);
    EXPECT_NEAR(yawDegrees(*keep.model), 20.0f, 1e-3);
}

TEST(UIObjRotation, PointerMovingWithoutTheButtonTurnsNothing) {
    Drag d(1);
    Input::setMousePosition({0, 0});
    d.t.frames(1);
    Input::setMousePosition({50, 0});
    d.t.frames(1);
    EXPECT_NEAR(yawDegrees(*d.model), 0.0f, 1e-4);
}

namespace {
// Stands in for the scene while an event is read: every target name resolves to the same object.
struct OneObject : FieldContext {
    Object* target;
    ContentLibrary* lib;
    Object* resolve(const std::string&) override { return target; }
    ContentLibrary& library() override { return *lib; }
};
}  // namespace

TEST(MoveContent, ShiftsTheWorldXByTheBoundStep) {
    TestEngine t;
    auto& parent = t.engine.CreateObject("strip");
    // The doubled scale makes world and local steps differ: two calls of -1.5 move the panel -3 in
    // the world, which is -1.5 inside the parent.
    parent.transform.localScale = glm::vec3(2.0f);
    auto& panel = t.engine.CreateObject("panel", &parent);
    panel.AddComponent<MoveContent>();

    // A control in content passes a fractional step.
    OneObject ctx;
    ctx.target = &panel;
    ctx.lib = &t.engine.content();
    Event onClick;
    std::string error;
    auto binding = ContentDocument::parse(R"([{"target": "panel", "call": "MoveContentPane", "arg": -1.5}])");
    ASSERT_TRUE(FieldCodec<Event>::read(binding->root(), onClick, ctx, error)) << error;
    onClick.Invoke();
    onClick.Invoke();
    EXPECT_NEAR(panel.transform.position().x, -3.0f, 1e-5);
    EXPECT_NEAR(panel.transform.localPosition.x, -1.5f, 1e-5) << "world units, not the parent's";

    auto whole = ContentDocument::parse(R"([{"target": "panel", "call": "MoveContentPane", "arg": 4}])");
    // Reading into the same event replaces its earlier call. From -3 the step of 4 gives 1; had
    // the old call stayed, the result would be -0.5.
    ASSERT_TRUE(FieldCodec<Event>::read(whole->root(), onClick, ctx, error)) << error;
    onClick.Invoke();
    EXPECT_NEAR(panel.transform.position().x, 1.0f, 1e-5);
}
