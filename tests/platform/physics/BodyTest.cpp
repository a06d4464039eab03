/*
 * Exercises rigid bodies, mesh colliders, raycasts, the character controller and physics content
 * in a small test world. A test builds its objects, runs frames or seconds of simulation, and then
 * compares positions, speeds or ray hits with values worked out by hand. Some state is shared
 * between tests, such as the trigger log and the flag that lets queries hit triggers, so tests
 * that depend on it set it themselves.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/content/ContentLibrary.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTestWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"

namespace {

// Runs each kind of push twice, once left alone and once followed by switching the body to
// kinematic and back before the next step. The run left alone proves that the push does move the
// crate, without which the stillness of the other run would mean nothing.
TEST(Rigidbody, KinematicSwitchClearsPendingMotion) {
    struct Case {
        const char* name;
        void (*push)(Rigidbody&);
    } cases[] = {
        {"force", [](Rigidbody& rb) { rb.AddForce({0, 0, 500}); }},
        {"impulse", [](Rigidbody& rb) { rb.AddForce({0, 0, 10}, ForceMode::Impulse); }},
        {"velocity change", [](Rigidbody& rb) { rb.AddForce({0, 0, 10}, ForceMode::VelocityChange); }},
        {"velocity", [](Rigidbody& rb) { rb.setVelocity({0, 0, 10}); }},
        {"spin", [](Rigidbody& rb) { rb.setAngularVelocity({0, 5, 0}); }},
    };
    for (const Case& k : cases)
        for (bool switched : {false, true}) {
            PhysicsTestWorld w;
            Object& o = w.box("Crate", {0, 0, 0}, {1, 1, 1});
            Rigidbody& rb = w.body(o);
            w.frames(2);
            k.push(rb);
            if (switched) {
                rb.setIsKinematic(true);
                rb.setIsKinematic(false);
            }
            w.frames(5);
            // Linear and angular speed are added so that one limit serves both the pushes and the
            // pure spin.
            float moved = glm::length(rb.velocity()) + glm::length(rb.angularVelocity());
            if (switched) {
                EXPECT_LT(moved, 1e-4f) << k.name;
                EXPECT_LT(glm::length(o.transform.localPosition.get()), 1e-4f) << k.name;
            } else {
                EXPECT_GT(moved, 0.1f) << k.name << " (the push itself must move the crate)";
            }
        }
}

TEST(Rigidbody, SettingTheTransformMovesTheBody) {
    PhysicsTestWorld w;
    w.ground();
    Object& o = w.box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    Rigidbody& rb = w.body(o, true, 10.0f);
    w.seconds(1);
    rb.setVelocity({3, 0, 0});
    // A reset to a checkpoint: position, then rotation, then at rest.
    o.transform.setPositionAndRotation({20, 3, -5}, eulerDegrees({0, 90, 0}));
    // Going through kinematic drops the 3 m/s set above. If it were kept, the crate would drift
    // away from x = 20 during the fall.
    rb.setIsKinematic(true);
    rb.setIsKinematic(false);
    w.frames(1);
    // Height is left out here because the crate is already falling; it is checked after landing,
    // where a 1 m box has its centre at 0.5.
    EXPECT_NEAR(o.transform.position().x, 20.0f, 1e-3f);
    EXPECT_NEAR(o.transform.position().z, -5.0f, 1e-3f);
    w.seconds(2);  // falls from there and lands
    EXPECT_NEAR(o.transform.position().y, 0.5f, 0.05f);
    EXPECT_NEAR(o.transform.position().x, 20.0f, 1e-2f);
    // A turn of 90 degrees about y points the forward axis along +x, so the dot product is 1 if
    // the rotation survived the reset.
    EXPECT_NEAR(glm::dot(o.transform.forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-3f);
}

// A long box spun about its vertical axis: from its colliders' bounds it turns slowly, with the
// inertia it is given it turns as that says; code may change it between steps.
TEST(Rigidbody, TurnsWithTheInertiaItIsGiven) {
    PhysicsTestWorld w;
    Object& o = w.box("Beam", {0, 0, 0}, {1, 1, 6});
    Rigidbody& rb = w.body(o, false, 12.0f);
    // Measures inertia from its effect: from rest, an angular impulse of 10 gives a speed of 10
    // divided by the inertia about y. The speed is zeroed first so that the previous measurement
    // does not add to this one.
    auto spin = [&] {
        rb.setAngularVelocity(glm::vec3(0));
        w.frames(1);
        rb.AddTorque({0, 10, 0}, ForceMode::Impulse);
        w.frames(1);
        return rb.angularVelocity().y;
    };
    // With a mass of 12 and sides of 1 and 6 the inertia is 12 / 12 * 37 = 37, which gives about
    // 0.27 rad/s.
    const float fromBounds = 10.0f / (12.0f / 12.0f * (1 + 36));  // a box's m (x² + z²) / 12
    EXPECT_NEAR(spin(), fromBounds, 0.02f * fromBounds);
    // The y value of 2 makes the same impulse give 10 / 2 = 5 rad/s.
    rb.inertiaTensor = {5, 2, 5};
    EXPECT_NEAR(spin(), 5.0f, 0.1f);
    // A zero tensor means none is given, and the body goes back to the inertia from its bounds.
    rb.inertiaTensor = glm::vec3(0);
    EXPECT_NEAR(spin(), fromBounds, 0.02f * fromBounds);
}

// The crate starts with its underside at 4.5, above the highest surface at 3.5, and must come to
// rest on the mesh. Its centre ends at the mesh object's height of 2, plus the surface, plus half
// the crate: 2 + 0.7 + 0.5 = 3.2 for the road.
TEST(MeshCollider, BodiesComeToRestOnEachShape) {
    struct Case {
        const char* shape;
        void (*set)(geometry::ShapeParams&);
        float surface;  // height of the surface under the crate, above the mesh's object
    } cases[] = {
        {"plane", [](geometry::ShapeParams& p) { p.width = p.length = 20; }, 0.0f},
        {"heightfield", [](geometry::ShapeParams& p) {
             // The 16 heights below are one for each pairing of 4 columns and 4 rows; changing
             // either count means changing the length too.
             p.columns = p.rows = 4;
             p.cellSize = 5;
             p.heights.assign(16, 1.5f);
         }, 1.5f},
        {"road", [](geometry::ShapeParams& p) {
             p.points = {{0, 0.7f, -10}, {0, 0.7f, 0}, {0, 0.7f, 10}};
             p.width = 6;
         }, 0.7f},
    };
    for (const Case& k : cases) {
        PhysicsTestWorld w;
        Object& m = w.engine.CreateObject(k.shape);
        m.transform.localPosition = {0, 2, 0};
        auto* mc = m.AddComponent<MeshCollider>();
        mc->shape.shape = k.shape;
        k.set(mc->shape);
        Object& crate = w.box("Crate", {0, 5, 0}, {1, 1, 1});
        w.body(crate, true, 5.0f);
        w.seconds(3);
        EXPECT_NEAR(crate.transform.position().y, 2.0f + k.surface + 0.5f, 0.06f) << k.shape;
    }
}

TEST(MeshCollider, RampAndLoopStandWhereTheirShapesSay) {
    PhysicsTestWorld w;
    Object* field = w.engine.Instantiate("Test/PhysicsField");
    ASSERT_NE(field, nullptr);
    w.frames(1);
    // Gives the height of the first surface the ray meets, or -1 on a miss, a value none of the
    // expected heights comes near.
    auto heightAt = [](glm::vec3 from, glm::vec3 dir) {
        RaycastHit hit;
        return Physics::Raycast(Ray{from, dir}, 100.0f, hit) ? hit.point.y : -1.0f;
    };
    // The ramp at (-40, 0, 20): 12 m long, rising to 2 m.
    EXPECT_NEAR(heightAt({-40, 10, 26}, {0, -1, 0}), 1.0f, 0.01f);
    // Just inside the upper end: 11.9 of 12 m along, the height is about 1.98, which the tolerance
    // of 0.03 allows for.
    EXPECT_NEAR(heightAt({-40, 10, 31.9f}, {0, -1, 0}), 2.0f, 0.03f);
    // The loop at (40, 0, 80), radius 10: its top is 20 m up, above the middle of the circle.
    float top = heightAt({44.5f, 10, 80}, {0, 1, 0});
    EXPECT_NEAR(top, 20.0f, 0.1f);
    EXPECT_TRUE(w.engine.content().errors().empty());
}

// The ray from a camera at (0, 5, -10) looking at the origin, through the given pixel of 800x600.
Ray screenRay(glm::vec2 pixel) {
    glm::mat4 view = glm::lookAt(glm::vec3(0, 5, -10), glm::vec3(0, 0, 0), glm::vec3(0, 1, 0));
    glm::mat4 projection = glm::perspective(glm::radians(60.0f), 800.0f / 600.0f, 0.3f, 1000.0f);
    glm::vec4 viewport(0, 0, 800, 600);
    // Depth 0 is the near plane and depth 1 the far plane; the ray starts at the first point and
    // runs towards the second. Its origin is therefore slightly in front of the camera, not at it.
    glm::vec3 nearPoint = glm::unProject(glm::vec3(pixel, 0.0f), view, projection, viewport);
    glm::vec3 farPoint = glm::unProject(glm::vec3(pixel, 1.0f), view, projection, viewport);
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

TEST(Raycast, ThroughAScreenPointHitsWhatIsDrawnThere) {
    PhysicsTestWorld w;
    Object& ground = w.ground();
    Object& crate = w.box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    Object& gift = w.box("Gift", {3, 0.5f, 0}, {1, 1, 1}, true);
    Object& sleigh = w.engine.CreateObject("Sleigh");
    sleigh.transform.localPosition = {-3, 0.5f, 0};
    w.body(sleigh);
    // The hull hangs under the sleigh, which carries the body. A hit must still name the object
    // with the collider, not the one with the body.
    Object& hull = w.box("Hull", {0, 0, 0}, {1, 1, 1}, false, "Player", &sleigh);
    w.frames(1);

    // The gift appears twice with the same aim: with triggers counted the ray stops at it, and
    // without them it passes through and reaches the ground behind.
    struct Case {
        glm::vec3 aim;  // a world point to look at through the screen
        Object* expected;
        bool triggers;
    } cases[] = {{{0, 0.5f, 0}, &crate, true},  {{0, 0, 6}, &ground, true}, {{3, 0.5f, 0}, &gift, true},
                 {{3, 0.5f, 0}, &ground, false}, {{-3, 0.5f, 0}, &hull, true}};
    glm::mat4 view = glm::lookAt(glm::vec3(0, 5, -10), glm::vec3(0, 0, 0), glm::vec3(0, 1, 0));
    glm::mat4 projection = glm::perspective(glm::radians(60.0f), 800.0f / 600.0f, 0.3f, 1000.0f);
    for (const Case& k : cases) {
        glm::vec3 pixel = glm::project(k.aim, view, projection, glm::vec4(0, 0, 800, 600));
        Physics::queriesHitTriggers = k.triggers;
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(screenRay(glm::vec2(pixel)), 500.0f, hit)) << k.expected->name;
        EXPECT_EQ(&hit.collider->gameObject(), k.expected) << k.expected->name;
        // The ray starts on the near plane, 0.3 from the camera and a little more away from the
        // centre of the view, so its distance is shorter than the one from the camera by that
        // much. The tolerance of 0.4 covers this.
        EXPECT_NEAR(hit.distance, glm::length(hit.point - glm::vec3(0, 5, -10)), 0.4f);
    }
    // The flag is static, so it is put back for whatever runs next in the same process.
    Physics::queriesHitTriggers = true;

    // The same through the engine's own camera.
    Screen::setSize(800, 600);
    Object& eye = w.engine.CreateObject("Eye");
    eye.transform.localPosition = {0, 5, -10};
    eye.transform.LookAt({0, 0, 0});
    auto* camera = eye.AddComponent<Camera>();
    for (Object* target : {&crate, &gift, &hull}) {
        RaycastHit hit;
        glm::vec3 at = target->transform.position();
        // Projecting the target's centre to a pixel and casting back through that pixel must
        // return to the same object, which ties the two camera methods to each other.
        ASSERT_TRUE(Physics::Raycast(camera->ScreenPointToRay(glm::vec2(camera->WorldToScreenPoint(at))), 500.0f, hit));
        EXPECT_EQ(&hit.collider->gameObject(), target);
    }

    RaycastHit hit;
    // The middle pixel looks at the origin, about 11.2 m from the camera, so nothing lies within 5
    // m.
    EXPECT_FALSE(Physics::Raycast(screenRay({400, 300}), 5.0f, hit)) << "beyond the maximum distance";
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 5, -10}, {0, 0, 0}}, 500.0f, hit)) << "no direction";
}

TEST(CharacterController, WalksOnGroundAndStopsAtWalls) {
    PhysicsTestWorld w;
    w.ground();
    w.box("Wall", {0, 1, 5}, {10, 2, 1});
    Object& zone = w.box("Zone", {0, 1, 3}, {4, 2, 1}, true, "Zone");
    zone.AddComponent<TriggerLog>();
    // The event list is static and may hold entries from other tests.
    TriggerLog::events.clear();
    Object& walker = w.engine.CreateObject("Walker");
    walker.tag = "Santa";
    walker.transform.localPosition = {0, 1, 0};
    auto* cc = walker.AddComponent<CharacterController>();
    w.frames(1);
    for (int i = 0; i < 100; ++i) {
        // One move is 0.2 down and 0.08 forward. A hundred of them would reach z = 8, well past
        // the wall, so the final position shows that the wall stopped the walker. The downward
        // part brings it from y = 1 to the ground and keeps it there.
        cc->Move(glm::vec3(0, -10, 4) * 0.02f);
        w.frames(1);
    }
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(walker.transform.position().y, 0.0f, 0.05f);          // feet on the ground
    // The wall is 1 m thick around z = 5, so its near face is at 4.5; the walker's centre stays
    // half a metre short of it.
    EXPECT_NEAR(walker.transform.position().z, 4.5f - 0.5f, 0.05f);   // against the wall's face
    // The zone covers z from 2.5 to 3.5 and is crossed in many small moves, yet entering it must
    // be told only once.
    EXPECT_EQ(TriggerLog::count("Zone<Santa:Enter"), 1);
}

TEST(PhysicsContent, BadValuesAreReportedAndLeftOut) {
    PhysicsTestWorld w(PHYSICS_FIXTURES);
    Object* field = w.engine.Instantiate("Test/PhysicsBad");
    // Bad values must not keep the objects from being created; the rest of the test needs them.
    ASSERT_NE(field, nullptr);
    // The path and the quoted field name have to occur in the same message, so two unrelated
    // errors cannot add up to a match.
    auto reported = [&](const std::string& path, const std::string& fieldName) {
        for (auto& e : w.engine.content().errors())
            if (e.find(path) != std::string::npos && e.find("\"" + fieldName + "\"") != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(reported("Flat", "size"));
    EXPECT_TRUE(reported("Ball", "radius"));
    EXPECT_TRUE(reported("Heavy", "mass"));
    EXPECT_TRUE(reported("Empty", "shape"));
    EXPECT_TRUE(reported("Short", "shape"));
    EXPECT_TRUE(reported("Odd", "shape"));
    EXPECT_TRUE(reported("Text", "size"));
    EXPECT_TRUE(reported("Flat Spin", "inertiaTensor"));
    // Finding the prefix at position 0 means that the message starts with it. The loop runs before
    // the empty mesh is set below, so it covers only errors found up to that point.
    for (auto& e : w.engine.content().errors())
        EXPECT_EQ(e.rfind("content error: Test/PhysicsBad: PhysicsBad/", 0), 0u) << "its file and path: " << e;

    // Code may hand over worse: not-a-number velocities and positions never reach the world.
    Object& crate = *field->Find("Crate");
    Rigidbody& rb = *crate.GetComponent<Rigidbody>();
    // The crate must ignore both calls: the last checks want its position finite and its centre at
    // 0.5, resting on the ground.
    rb.setVelocity({NAN, 0, 0});
    rb.AddForce({0, INFINITY, 0});
    Object& heavy = *field->Find("Heavy");
    heavy.transform.localPosition = {NAN, 1, 1};
    auto* mesh = field->Find("Ground")->AddComponent<MeshCollider>();
    mesh->setMesh({});
    w.seconds(2);
    for (Object* o : {&crate, &heavy}) {
        glm::vec3 p = o->transform.position();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << o->name;
    }
    EXPECT_NEAR(crate.transform.position().y, 0.5f, 0.05f) << "the good crate lands on the ground";
    EXPECT_TRUE(reported("Ground", "shape")) << "a mesh with no triangles";
}

}  // namespace
