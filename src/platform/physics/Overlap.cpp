/*
 * Answers whether two collision objects overlap, using the cheapest test their shape types allow.
 * overlapping() looks at both types and tries the exact box and sphere formulas first, then GJK
 * for other convex pairs, and last a full contact query. The tests take their poses from the
 * objects' world transforms, so those must be up to date before the call.
 */
#include "platform/physics/Overlap.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace physics {
namespace {

// The flag is set but never cleared, so each query needs a fresh Touch. Only a negative distance,
// real penetration, counts here.
struct Touch : btCollisionWorld::ContactResultCallback {
    bool touching = false;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (cp.getDistance() < 0.0f) touching = true;
        return 0;
    }
};

bool sphereBoxOverlap(const btVector3& centre, btScalar radius, const btTransform& box, const btVector3& half) {
    // In the box's own frame the nearest point is a plain clamp. With half extent 1, a centre at x
    // = 1.5 and radius 0.5, the gap is 0.5 and the two just touch. A centre inside the box gives a
    // gap of 0.
    btVector3 local = box.invXform(centre);
    btVector3 nearest(btClamped(local.x(), -half.x(), half.x()), btClamped(local.y(), -half.y(), half.y()),
                      btClamped(local.z(), -half.z(), half.z()));
    return (local - nearest).length2() <= radius * radius;
}

// GJK alone tells whether two convex shapes overlap (no penetration depth needed). Shapes keep
// part of their size as a margin, so closer than both margins is overlapping too.
bool convexOverlap(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb) {
    btGjkEpaSolver2::sResults r;
    btVector3 guess = tb.getOrigin() - ta.getOrigin();
    // Shapes with the same centre give no direction to start from, so any axis will do.
    if (guess.length2() < 1e-12f) guess.setValue(1, 0, 0);
    // False means no distance was found: either the shapes penetrate or the solver gave up, and
    // only the first counts as overlap.
    if (!btGjkEpaSolver2::Distance(&a, ta, &b, tb, guess, r)) return r.status == btGjkEpaSolver2::sResults::Penetrating;
    // The distance is between the shapes without their margins: with 0.04 on each, anything closer
    // than 0.08 overlaps.
    return r.distance < a.getMargin() + b.getMargin();
}

}  // namespace

bool boxesOverlap(const btTransform& ta, const btVector3& ea, const btTransform& tb, const btVector3& eb) {
    // The classic 15-axis test, in a's frame: r(i, j) = a's axis i . b's axis j.
    const btMatrix3x3 r = ta.getBasis().transposeTimes(tb.getBasis());
    // Multiplying with the matrix on the right applies its transpose, which turns the offset into
    // a's frame.
    const btVector3 t = (tb.getOrigin() - ta.getOrigin()) * ta.getBasis();
    btScalar ar[3][3];
    // The small addition keeps nearly parallel edges, whose cross product is almost zero, from
    // passing as a separating axis through rounding.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) ar[i][j] = btFabs(r[i][j]) + 1e-6f;
    // The face axes of a. Two aligned boxes with half extents 0.5 and centres 1.2 apart on x are
    // separate, as 1.2 exceeds 1.
    for (int i = 0; i < 3; ++i)
        if (btFabs(t[i]) > ea[i] + eb[0] * ar[i][0] + eb[1] * ar[i][1] + eb[2] * ar[i][2]) return false;
    // The face axes of b, with the offset projected onto each.
    for (int j = 0; j < 3; ++j) {
        btScalar d = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (btFabs(d) > ea[0] * ar[0][j] + ea[1] * ar[1][j] + ea[2] * ar[2][j] + eb[j]) return false;
    }
    // The nine cross products of an edge of a with an edge of b. Each is perpendicular to both
    // edges, so only the other two extents of each box add to its reach.
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            btScalar ra = ea[i1] * ar[i2][j] + ea[i2] * ar[i1][j];
            btScalar rb = eb[j1] * ar[i][j2] + eb[j2] * ar[i][j1];
            if (btFabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

bool overlapping(btCollisionObject& a, btCollisionObject& b, btCollisionWorld& world) {
    const btCollisionShape* sa = a.getCollisionShape();
    const btCollisionShape* sb = b.getCollisionShape();
    const btTransform& ta = a.getWorldTransform();
    const btTransform& tb = b.getWorldTransform();
    const int ka = sa->getShapeType(), kb = sb->getShapeType();
    if (ka == BOX_SHAPE_PROXYTYPE && kb == BOX_SHAPE_PROXYTYPE)
        return boxesOverlap(ta, static_cast<const btBoxShape*>(sa)->getHalfExtentsWithMargin(), tb,
                            static_cast<const btBoxShape*>(sb)->getHalfExtentsWithMargin());
    if (ka == SPHERE_SHAPE_PROXYTYPE && kb == BOX_SHAPE_PROXYTYPE)
        return sphereBoxOverlap(ta.getOrigin(), static_cast<const btSphereShape*>(sa)->getRadius(), tb,
                                static_cast<const btBoxShape*>(sb)->getHalfExtentsWithMargin());
    if (ka == BOX_SHAPE_PROXYTYPE && kb == SPHERE_SHAPE_PROXYTYPE)
        return sphereBoxOverlap(tb.getOrigin(), static_cast<const btSphereShape*>(sb)->getRadius(), ta,
                                static_cast<const btBoxShape*>(sa)->getHalfExtentsWithMargin());
    if (ka == SPHERE_SHAPE_PROXYTYPE && kb == SPHERE_SHAPE_PROXYTYPE) {
        btScalar reach = static_cast<const btSphereShape*>(sa)->getRadius() + static_cast<const btSphereShape*>(sb)->getRadius();
        return (tb.getOrigin() - ta.getOrigin()).length2() <= reach * reach;
    }
    // Boxes and spheres are convex too, so their direct tests have to come before this one.
    if (sa->isConvex() && sb->isConvex())
        return convexOverlap(*static_cast<const btConvexShape*>(sa), ta, *static_cast<const btConvexShape*>(sb), tb);
    Touch touch;
    world.contactPairTest(&a, &b, touch);
    return touch.touching;
}

}  // namespace physics
