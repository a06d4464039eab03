/*
 * Checks physics::overlapping on boxes and spheres placed directly, without running a simulation.
 * Random box pairs are compared with the same boxes given as convex hulls, which serve as the
 * reference. Spheres are checked at hand-picked distances on either side of contact, with the
 * arguments in both orders where a box is involved.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/physics/Overlap.h"

namespace {

// The direct box test against Bullet's GJK on the same boxes given as hulls of their corners.
TEST(Overlap, BoxTestAgreesWithGjkOnRandomPoses) {
    btDefaultCollisionConfiguration config;
    // The dispatcher uses the configuration, and the world uses all three objects before it. This
    // order of declaration destroys the world first.
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &config);
    // The fixed seed repeats the same poses from run to run of one build, so the pose number in a
    // failure can be found again.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> size(0.2f, 3.0f), place(-4.0f, 4.0f), turn(-3.2f, 3.2f);
    int overlaps = 0, apart = 0;
    for (int i = 0; i < 2000; ++i) {
        btVector3 ha(size(random), size(random), size(random)), hb(size(random), size(random), size(random));
        btTransform ta(btQuaternion(turn(random), turn(random), turn(random)), btVector3(place(random), place(random), 0));
        btTransform tb(btQuaternion(turn(random), turn(random), turn(random)), btVector3(place(random), 0, place(random)));
        btBoxShape boxA(ha), boxB(hb);
        btConvexHullShape hullA, hullB;
        // The three bits of c choose the signs of x, y and z: c = 5 gives +x, -y, +z. Counting to
        // 8 covers all the corners.
        for (int c = 0; c < 8; ++c) {
            hullA.addPoint(btVector3(c & 1 ? ha.x() : -ha.x(), c & 2 ? ha.y() : -ha.y(), c & 4 ? ha.z() : -ha.z()));
            hullB.addPoint(btVector3(c & 1 ? hb.x() : -hb.x(), c & 2 ? hb.y() : -hb.y(), c & 4 ? hb.z() : -hb.z()));
        }
        // Bullet adds a margin around the points of a hull. Without setting it to zero the
        // reference would be slightly larger than the box.
        hullA.setMargin(0.0f);
        hullB.setMargin(0.0f);
        btCollisionObject a, b, ha2, hb2;
        a.setCollisionShape(&boxA);
        b.setCollisionShape(&boxB);
        ha2.setCollisionShape(&hullA);
        hb2.setCollisionShape(&hullB);
        a.setWorldTransform(ta);
        ha2.setWorldTransform(ta);
        b.setWorldTransform(tb);
        hb2.setWorldTransform(tb);
        bool direct = physics::overlapping(a, b, world);
        bool reference = physics::overlapping(ha2, hb2, world);
        // Grazing poses may go either way; shrink and grow b a little to find them.
        btBoxShape smaller(hb * 0.98f), larger(hb * 1.02f);
        b.setCollisionShape(&smaller);
        bool small = physics::overlapping(a, b, world);
        b.setCollisionShape(&larger);
        bool large = physics::overlapping(a, b, world);
        // If b at 98% and at 102% of its size gives different answers, the boxes are within a hair
        // of touching and rounding may decide, so the pose is neither compared nor counted.
        if (small != large) continue;
        EXPECT_EQ(direct, reference) << "pose " << i;
        (direct ? overlaps : apart)++;
    }
    // Both outcomes have to be common; a test that always gave the same answer could otherwise
    // pass on one-sided poses.
    EXPECT_GT(overlaps, 200);
    EXPECT_GT(apart, 200);
}

TEST(Overlap, SpheresAgainstBoxesAndSpheres) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &config);
    btBoxShape box(btVector3(1, 1, 1));
    btSphereShape ball(0.5f);
    btCollisionObject a, b;
    a.setCollisionShape(&box);
    b.setCollisionShape(&ball);
    // The box reaches 1 from its centre and the ball has radius 0.5. On the axis the gaps are 0.4
    // and 0.6. Off an edge the distance is diagonal: 0.3 on two axes makes 0.42, which touches,
    // while 0.4 on two axes makes 0.57, which does not, although either axis alone would suggest
    // contact.
    struct Case {
        btVector3 at;
        bool touching;
    } cases[] = {{{1.4f, 0, 0}, true}, {{1.6f, 0, 0}, false}, {{1.3f, 1.3f, 0}, true}, {{1.4f, 1.4f, 0}, false}};
    for (const Case& k : cases) {
        b.setWorldTransform(btTransform(btQuaternion::getIdentity(), k.at));
        EXPECT_EQ(physics::overlapping(a, b, world), k.touching) << k.at.x() << "," << k.at.y();
        // The answer must not depend on which shape comes first.
        EXPECT_EQ(physics::overlapping(b, a, world), k.touching);
    }
    btCollisionObject c;
    c.setCollisionShape(&ball);
    // Two balls of radius 0.5 touch while their centres are less than 1.0 apart, so 0.9 and 1.1
    // lie on either side of the limit.
    c.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0.9f, 0, 0)));
    b.setWorldTransform(btTransform::getIdentity());
    EXPECT_TRUE(physics::overlapping(b, c, world));
    c.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(1.1f, 0, 0)));
    EXPECT_FALSE(physics::overlapping(b, c, world));
}

}  // namespace
