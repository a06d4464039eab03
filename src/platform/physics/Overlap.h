#pragma once
#include <btBulletCollisionCommon.h>

namespace physics {

// Whether two collision objects overlap (touching counts). Boxes and spheres are answered
// directly; other convex shapes by GJK; anything concave by Bullet's contact test in `world`.
bool overlapping(btCollisionObject& a, btCollisionObject& b, btCollisionWorld& world);

// Separating-axis test of two boxes given by their poses and half extents.
bool boxesOverlap(const btTransform& a, const btVector3& halfA, const btTransform& b, const btVector3& halfB);

}  // namespace physics
