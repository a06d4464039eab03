/*
 * Ties colliders to the physics world and turns box, sphere and capsule settings into Bullet
 * shapes. Enabling registers a collider and disabling removes it, while fields() reads the
 * settings and reports bad extents early. makeShape() tests the extents again after scaling, since
 * a scale or a value set by code can spoil them too.
 */
#include "platform/physics/Collider.h"

#include "platform/base/Log.h"
#include "platform/content/Fields.h"
#include "platform/object/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

PhysicsWorld* worldOf(Component& c) {
    auto* world = c.gameObject().engine().system<PhysicsWorld>();
    // Shared by every collider and body that asks, so a missing world is logged once and not per
    // component.
    static bool warned = false;
    if (!world && !warned) {
        warned = true;
        Log::line("physics: no physics world in this engine; colliders and bodies do nothing");
    }
    return world;
}

bool positive(float v) { return std::isfinite(v) && v > 0.0f; }
bool positive(const glm::vec3& v) { return positive(v.x) && positive(v.y) && positive(v.z); }

}  // namespace

// ---- Collider -------------------------------------------------------------------------------

Rigidbody* Collider::attachedRigidbody() const {
    // Starts at the collider's own object. A body that is switched off is passed over and the
    // search goes on upwards, so a farther active body can take the collider.
    for (Object* o = &gameObject(); o; o = o->parent())
        if (auto* rb = o->GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

void Collider::OnEnable() {
    if (auto* world = worldOf(*this)) world->add(*this);
}

void Collider::OnDisable() {
    if (auto* world = gameObject().engine().system<PhysicsWorld>()) world->remove(*this);
}

void Collider::fields(Fields& f) { f("isTrigger", isTrigger); }

void Collider::checkExtent(Fields& f, const char* key, float value) {
    // Only a key present in the content is checked, and only while reading; defaults and writing
    // raise no report.
    if (f.reading() && f.has(key) && !positive(value)) {
        f.fail(key, "must be more than 0; the collider is left out");
        valuesReported_ = true;
    }
}

void Collider::checkExtent(Fields& f, const char* key, const glm::vec3& value) {
    if (f.reading() && f.has(key) && !positive(value)) {
        f.fail(key, "every side must be more than 0; the collider is left out");
        valuesReported_ = true;
    }
}

// ---- the simple shapes ----------------------------------------------------------------------

namespace {
// Bullet keeps a margin inside convex shapes; small shapes get a smaller one.
void fitMargin(btCollisionShape& shape, float smallestHalf) {
    // A smallest half extent of 0.5 gets the full 0.04, one of 0.1 gets 0.02.
    shape.setMargin(std::min(0.04f, smallestHalf * 0.2f));
}
}  // namespace

void BoxCollider::fields(Fields& f) {
    Collider::fields(f);
    f("center", center)("size", size);
    checkExtent(f, "size", size);
}

bool BoxCollider::makeShape(const glm::vec3& scale, physics::OwnedShape& out, std::string& field, std::string& error) {
    glm::vec3 half = size * scale * 0.5f;
    // Testing the scaled value also rejects a zero or negative scale. The comma chain fills in
    // field and error before it returns false.
    if (!positive(half)) return field = "size", error = "a box needs a size above 0 on every side", false;
    auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    // Bullet takes the margin out of the box's inside, so the outer size stays as given.
    fitMargin(*box, std::min({half.x, half.y, half.z}));
    out.shape = std::move(box);
    return true;
}

void SphereCollider::fields(Fields& f) {
    Collider::fields(f);
    f("center", center)("radius", radius);
    checkExtent(f, "radius", radius);
}

bool SphereCollider::makeShape(const glm::vec3& scale, physics::OwnedShape& out, std::string& field,
                               std::string& error) {
    // A sphere cannot stretch, so the largest scale wins: radius 0.5 at scale (1, 2, 1) becomes 1.
    float r = radius * std::max({scale.x, scale.y, scale.z});
    if (!positive(r)) return field = "radius", error = "a sphere needs a radius above 0", false;
    out.shape = std::make_unique<btSphereShape>(r);
    return true;
}

void CapsuleCollider::fields(Fields& f) {
    Collider::fields(f);
    f("center", center)("radius", radius)("height", height);
    checkExtent(f, "radius", radius);
    checkExtent(f, "height", height);
}

bool CapsuleCollider::makeShape(const glm::vec3& scale, physics::OwnedShape& out, std::string& field,
                                std::string& error) {
    // The cross-section must stay round, so the wider of the two sideways scales sets the radius
    // and Y affects only the height.
    float r = radius * std::max(scale.x, scale.z);
    float h = height * scale.y;
    if (!positive(r)) return field = "radius", error = "a capsule needs a radius above 0", false;
    if (!positive(h)) return field = "height", error = "a capsule needs a height above 0", false;
    // The height includes both caps; a capsule shorter than its width is a sphere.
    out.shape = std::make_unique<btCapsuleShape>(r, std::max(0.0f, h - 2.0f * r));
    return true;
}
