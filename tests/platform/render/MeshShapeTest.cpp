#include <gtest/gtest.h>

#include "platform/render/FlatMesh.h"
#include "platform/render/MeshShape.h"
#include "platform/render/Primitives.h"

#include <cmath>

namespace {
// Every face of a closed solid centred on the origin points away from the centre.
void expectOutward(const geometry::MeshData& m, const char* what) {
    ASSERT_FALSE(m.indices.empty()) << what;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
        glm::vec3 n = glm::cross(b - a, c - a);
        glm::vec3 centre = (a + b + c) / 3.0f;
        EXPECT_GT(glm::dot(n, centre), 0.0f) << what << " triangle " << t / 3;
        EXPECT_GT(glm::dot(m.normals[m.indices[t]], n), 0.0f) << what << " normal of triangle " << t / 3;
    }
}
}  // namespace

TEST(Primitives, AreClosedFacingOutAndFillTheirSize) {
    glm::vec3 size(2, 4, 1);
    expectOutward(primitives::box(size), "box");
    expectOutward(primitives::sphere(size, 10), "sphere");
    expectOutward(primitives::cylinder(size, 7), "cylinder");
    expectOutward(primitives::cone(size, 5), "cone");
    for (const auto& m : {primitives::box(size), primitives::sphere(size, 12), primitives::cylinder(size, 12)}) {
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (auto& p : m.positions) lo = glm::min(lo, p), hi = glm::max(hi, p);
        EXPECT_NEAR(hi.y - lo.y, 4.0f, 1e-4f);
        EXPECT_NEAR(hi.x - lo.x, 2.0f, 1e-4f);
    }
}

TEST(Primitives, UncappedCylindersAndConesKeepOnlyTheirSides) {
    glm::vec3 size(2, 4, 1);
    struct Case {
        const char* what;
        geometry::MeshData capped, open;
        size_t sideTriangles;
    } cases[] = {{"cylinder", primitives::cylinder(size, 7), primitives::cylinder(size, 7, false), 14},
                 {"cone", primitives::cone(size, 5), primitives::cone(size, 5, false), 5}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.open.triangleCount(), c.sideTriangles) << c.what;
        EXPECT_GT(c.capped.triangleCount(), c.sideTriangles) << c.what;
        // What is left faces out, and none of it is a flat end.
        expectOutward(c.open, c.what);
        for (const glm::vec3& n : c.open.normals) EXPECT_LT(std::abs(n.y), 0.99f) << c.what;
    }
}

// A dome is a sphere sunk to its middle: the sphere's own faces, less the rings wholly below it.
TEST(Primitives, ADomeIsTheSphereAboveItsMiddle) {
    glm::vec3 size(4, 2, 3);
    for (int sides : {4, 6, 12}) {
        geometry::MeshData sphere = primitives::sphere(size, sides), dome = primitives::dome(size, sides);
        expectOutward(dome, "dome");
        EXPECT_LT(dome.triangleCount(), sphere.triangleCount()) << sides;
        EXPECT_GE(2 * dome.triangleCount(), sphere.triangleCount()) << sides;
        float top = -1e9f;
        for (size_t t = 0; t < dome.indices.size(); t += 3) {
            float highest = -1e9f;
            for (int k = 0; k < 3; ++k) highest = std::max(highest, dome.positions[dome.indices[t + k]].y);
            EXPECT_GT(highest, 1e-4f) << sides << ": triangle " << t / 3 << " lies wholly below the middle";
            top = std::max(top, highest);
        }
        EXPECT_NEAR(top, 1.0f, 1e-4f);
        // Every face is one of the sphere's.
        for (size_t t = 0; t < dome.indices.size(); t += 3) {
            bool found = false;
            for (size_t u = 0; u < sphere.indices.size() && !found; u += 3) {
                bool same = true;
                for (int k = 0; k < 3; ++k)
                    same = same && glm::length(dome.positions[dome.indices[t + k]] - sphere.positions[sphere.indices[u + k]]) < 1e-5f;
                found = same;
            }
            EXPECT_TRUE(found) << sides << ": triangle " << t / 3;
        }
    }
}

TEST(MeshShapes, EqualDescriptionsShareOneMesh) {
    MeshShape a, b;
    a.params.shape = b.params.shape = "cone";
    a.size = b.size = {1, 2, 1};
    std::string error;
    EXPECT_EQ(a.key(), b.key());
    EXPECT_EQ(a.build(error), b.build(error));
    b.sides = 5;
    EXPECT_NE(a.key(), b.key());
    MeshShape open = a;
    open.capped = false;
    EXPECT_NE(open.key(), a.key());
    ASSERT_NE(open.build(error), nullptr);
    EXPECT_LT(open.build(error)->triangleCount(), a.build(error)->triangleCount());
    MeshShape box;  // only round sides can be left open
    MeshShape openBox = box;
    openBox.capped = false;
    EXPECT_EQ(openBox.key(), box.key());

    MeshShape road;
    road.params.shape = "road";
    road.params.points = {{0, 0, 0}, {0, 0, 10}};
    EXPECT_NE(road.build(error), nullptr) << error;
    road.params.points.push_back({5, 0, 20});
    EXPECT_NE(road.key(), MeshShape(road).key() + "x");

    MeshShape bad;
    bad.size = {1, 0, 1};
    EXPECT_EQ(bad.build(error), nullptr);
    EXPECT_EQ(error, "a size must be positive");
}

TEST(FlatMeshes, WeldFlatCornersAndFaceTheWayTheNormalsSay) {
    geometry::MeshData quad = geometry::plane(100, 40);
    FlatMesh flat = makeFlatMesh(quad);
    EXPECT_EQ(flat.indices.size(), 6u);
    EXPECT_EQ(flat.vertexCount(), 4u);  // the two halves of the quad share their corners
    EXPECT_NEAR(flat.longestEdge, std::sqrt(100.0f * 100 + 40 * 40), 1e-3f);

    // The same quad wound the other way still faces up, as its normals say.
    std::swap(quad.indices[1], quad.indices[2]);
    std::swap(quad.indices[4], quad.indices[5]);
    FlatMesh flipped = makeFlatMesh(quad);
    ASSERT_EQ(flipped.indices.size(), 6u);
    auto at = [&](uint32_t i) { return glm::vec3(flipped.vertices[i * 6], flipped.vertices[i * 6 + 1], flipped.vertices[i * 6 + 2]); };
    glm::vec3 n = glm::cross(at(flipped.indices[1]) - at(flipped.indices[0]), at(flipped.indices[2]) - at(flipped.indices[0]));
    EXPECT_GT(n.y, 0.0f);
    EXPECT_FLOAT_EQ(flipped.vertices[4], 1.0f);

    // A box keeps its hard edges: no corner is shared between faces of different facing.
    EXPECT_EQ(makeFlatMesh(primitives::box({1, 1, 1})).vertexCount(), 24u);
}

// The renderer draws primitives of one kind together as the unit shape stretched to each size:
// that only holds while every primitive is its unit shape scaled.
TEST(MeshShapes, APrimitiveIsItsUnitShapeScaledToItsSize) {
    for (const char* kind : {"box", "sphere", "dome", "cylinder", "cone"}) {
        for (bool capped : {true, false}) {
            MeshShape sized, unit;
            sized.params.shape = unit.params.shape = kind;
            sized.sides = unit.sides = 7;
            sized.capped = unit.capped = capped;
            sized.size = {0.3f, 2.5f, 1.7f};
            std::string error;
            auto a = sized.build(error), b = unit.build(error);
            ASSERT_TRUE(a && b) << kind << ": " << error;
            ASSERT_EQ(a->positions.size(), b->positions.size()) << kind;
            EXPECT_EQ(a->indices, b->indices) << kind;
            for (size_t i = 0; i < a->positions.size(); ++i)
                ASSERT_LT(glm::length(a->positions[i] - b->positions[i] * sized.size), 1e-5f) << kind << " corner " << i;
        }
    }
}
