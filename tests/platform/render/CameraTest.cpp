/*
 * Places virtual cameras and a target on a test engine, steps frames and checks the position and
 * aim that CameraBrain gives the main camera. The brain applies the winning virtual camera during
 * a frame, so those tests call t.frames(1) after each change and before looking. The last two
 * tests use Camera directly, for its mapping between screen and world and for the choice of the
 * main camera, and need no frame.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/VirtualCamera.h"
#include "support/TestEngine.h"

namespace {
struct CameraTest : ::testing::Test {
    TestEngine t;
    // Members are built in the order declared, so the engine must stay first: the objects below
    // are created by it and held by reference.
    Object& main = t.engine.CreateObject("Main Camera");
    Camera* camera = main.AddComponent<Camera>();
    CameraBrain* brain = main.AddComponent<CameraBrain>();
    Object& sleigh = t.engine.CreateObject("Sleigh");

    // At 1280 by 720 the centre of the screen is (640, 360), which the ray test relies on.
    void SetUp() override { Screen::setSize(1280, 720); }

    VirtualCamera* vcam(const char* name, int priority, glm::vec3 at) {
        Object& o = t.engine.CreateObject(name);
        o.transform.localPosition = at;
        auto* v = o.AddComponent<VirtualCamera>();
        v->priority = priority;
        return v;
    }
    glm::vec3 forward() const { return main.transform.forward(); }
};

void expectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST_F(CameraTest, TheHighestPriorityLiveVirtualCameraDrivesTheBrain) {
    VirtualCamera* low = vcam("Low", 5, {0, 10, 0});
    VirtualCamera* high = vcam("High", 20, {30, 2, 0});
    t.frames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), high);
    expectNear(main.transform.position(), {30, 2, 0});

    high->gameObject().SetActive(false);  // leaving a camera zone
    t.frames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), low);
    expectNear(main.transform.position(), {0, 10, 0});

    VirtualCamera* same = vcam("Same", 5, {0, 0, -5});  // equal priority: the newest wins
    t.frames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), same);
    // Switching off the component is enough, even with its object active. high is still inactive,
    // so no virtual camera is left to drive the brain.
    same->SetEnabled(false);
    low->SetEnabled(false);
    t.frames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), nullptr);
    expectNear(main.transform.position(), {0, 0, -5});  // the camera stays where it was left
}

TEST_F(CameraTest, ALookAtTargetIsFollowedAsItMoves) {
    VirtualCamera* zone = vcam("Zone", 10, {0, 5, 0});
    zone->LookAt = &sleigh;
    // The target is at the camera's own height, so the aim is level: (10, 5, 0) - (0, 5, 0) has
    // the direction (1, 0, 0).
    sleigh.transform.localPosition = {10, 5, 0};
    t.frames(1);
    expectNear(forward(), {1, 0, 0});
    sleigh.transform.localPosition = {0, 5, -10};
    t.frames(1);
    expectNear(forward(), {0, 0, -1});
    EXPECT_EQ(zone->LookAt.get(), &sleigh);

    Destroy(sleigh);  // the sleigh is removed at victory: the camera keeps its last aim
    t.frames(1);
    // LookAt does not keep its target alive or dangle: it tests false once the object is
    // destroyed.
    EXPECT_FALSE(zone->LookAt);
    expectNear(main.transform.position(), {0, 5, 0});
}

TEST_F(CameraTest, AFollowCameraStaysBehindItsTargetsHeading) {
    VirtualCamera* chase = vcam("Chase", 10, {0, 0, 0});
    chase->Follow = &sleigh;
    chase->LookAt = &sleigh;
    // The offset turns with the target. A heading of 90 degrees about Y takes +Z to +X, so 8
    // behind and 3 up becomes (-8, 3, 0).
    chase->followOffset = {0, 3, -8};
    sleigh.transform.localRotation = eulerDegrees({0, 90, 0});  // heading +X
    t.frames(1);
    expectNear(main.transform.position(), {-8, 3, 0});
    // The camera also looks down at its target, so the aim is not exactly +X: 8 / sqrt(64 + 9) is
    // about 0.94.
    EXPECT_GT(glm::dot(forward(), glm::vec3(1, 0, 0)), 0.9f);
}

TEST_F(CameraTest, ScreenPointsAndRaysMeetInTheWorld) {
    main.transform.localPosition = {0, 2, 0};
    main.transform.localRotation = eulerDegrees({0, 90, 0});
    Ray centre = camera->ScreenPointToRay({640, 360});
    expectNear(centre.direction, {1, 0, 0});
    EXPECT_NEAR(centre.origin.y, 2.0f, 1e-3f);

    EXPECT_EQ(Camera::main(), camera);
    glm::vec3 p = camera->WorldToScreenPoint({10, 4, -3});
    Ray back = camera->ScreenPointToRay(glm::vec2(p));
    // The nearest point of the ray to the original one. If the ray passes through the projected
    // point the two coincide; dropping the depth from p loses only the distance along the ray.
    glm::vec3 onRay = back.origin + back.direction * glm::dot(glm::vec3(10, 4, -3) - back.origin, back.direction);
    expectNear(onRay, {10, 4, -3}, 1e-2f);
    // Right on the screen is the camera's right: -Z when facing +X.
    EXPECT_GT(camera->WorldToScreenPoint({10, 2, -3}).x, 640.0f);
}

TEST_F(CameraTest, TheScreenShowsTheDeepestCameraOrTheOneSwitchedOnLast) {
    Object& cine = t.engine.CreateObject("Cinematic");
    auto* second = cine.AddComponent<Camera>();
    // Neither camera has been given a depth here, so the later one wins.
    EXPECT_EQ(Camera::main(), second);
    second->depth = -1;
    EXPECT_EQ(Camera::main(), camera);
    cine.SetActive(false);
    // The greater depth has no effect while the camera is inactive, and counts as soon as its
    // object is switched on again.
    second->depth = 5;
    EXPECT_EQ(Camera::main(), camera);
    cine.SetActive(true);
    EXPECT_EQ(Camera::main(), second);
}
