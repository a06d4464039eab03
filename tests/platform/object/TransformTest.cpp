/*
 * Checks how changes spread through a tree of transforms and how world poses follow from local
 * ones. Assigning a local value raises the change count of that transform and its descendants and
 * notifies a watch set on them. World positions and matrices are then worked out from the whole
 * chain of parents. The last test moves objects between parents and tries moves that would make a
 * loop.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "support/TestEngine.h"

namespace {

// Notes the name of the object whose transform reports a move. The test owns it and hands the
// transform only a pointer.
struct Moves : TransformWatch {
    std::vector<std::string> seen;
    void transformMoved(Transform& t) override { seen.push_back(t.object().name); }
};

void expectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_LT(glm::length(a - b), 1e-4f) << a.x << " " << a.y << " " << a.z << " vs " << b.x << " " << b.y << " " << b.z;
}

}  // namespace

TEST(Transform, AChangeReachesEveryDescendantAndNothingElse) {
    TestEngine t;
    Object& root = t.engine.CreateObject("Root");
    Object& child = t.engine.CreateObject("Child", &root);
    Object& grandchild = t.engine.CreateObject("Grandchild", &child);
    Object& other = t.engine.CreateObject("Other");
    Moves watch;
    grandchild.transform.setWatch(&watch);
    // Counts are compared with these starting values because creating and parenting the objects
    // may already have changed them.
    uint64_t before[] = {root.transform.changeCount(), child.transform.changeCount(),
                         grandchild.transform.changeCount(), other.transform.changeCount()};

    root.transform.localPosition = {1, 2, 3};
    EXPECT_EQ(root.transform.changeCount(), before[0] + 1);
    EXPECT_EQ(child.transform.changeCount(), before[1] + 1);
    EXPECT_EQ(grandchild.transform.changeCount(), before[2] + 1);
    EXPECT_EQ(other.transform.changeCount(), before[3]);
    // The watch is set on the grandchild alone, so a move of the root gives one call that names
    // the grandchild and none for the objects above it.
    EXPECT_EQ(watch.seen, std::vector<std::string>{"Grandchild"});

    root.transform.localPosition = {1, 2, 3};  // the same value: nothing moved
    child.transform.localRotation = child.transform.localRotation;
    EXPECT_EQ(grandchild.transform.changeCount(), before[2] + 1);
    EXPECT_EQ(watch.seen.size(), 1u);
    // watch is declared after the engine and so is destroyed before it; detaching it leaves no
    // transform pointing at a dead object.
    grandchild.transform.setWatch(nullptr);
}

TEST(Transform, TheWorldMatrixIsKeptUntilTheObjectOrAParentMoves) {
    TestEngine t;
    Object& root = t.engine.CreateObject("Root");
    Object& child = t.engine.CreateObject("Child", &root);
    child.transform.localPosition = {0, 0, 2};
    root.transform.localScale = glm::vec3(2.0f);
    // The parent's scale applies to the child's offset: 2 along z times 2 gives 4.
    expectNear(child.transform.position(), {0, 0, 4});

    // The reference is held across the moves below to show that the matrix is updated in the same
    // storage.
    const glm::mat4& world = child.transform.worldMatrix();
    root.transform.localRotation = eulerDegrees({0, 90, 0});
    root.transform.localPosition = {10, 0, 0};
    // A quarter turn about y carries the scaled offset (0, 0, 4) to (4, 0, 0), and the root's move
    // adds 10 to x.
    expectNear(child.transform.position(), {14, 0, 0});
    EXPECT_EQ(&world, &child.transform.worldMatrix()) << "kept in place, worked out again";
    // Read from right to left: the child's own offset, then the root's scale, rotation and
    // translation. Another order would give another matrix.
    glm::mat4 expected = glm::translate(glm::mat4(1), glm::vec3(10, 0, 0)) * glm::mat4_cast(eulerDegrees({0, 90, 0})) *
                         glm::scale(glm::mat4(1), glm::vec3(2)) * glm::translate(glm::mat4(1), glm::vec3(0, 0, 2));
    // glm stores matrices by column, so the first index is the column and the second the row.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(world[c][r], expected[c][r], 1e-4f);
    expectNear(child.transform.lossyScale(), {2, 2, 2});
}

TEST(Transform, ReparentingKeepsTheWorldPoseAndRefusesCycles) {
    TestEngine t;
    Object& a = t.engine.CreateObject("A");
    a.transform.setPositionAndRotation({5, 0, 0}, eulerDegrees({0, 90, 0}));
    Object& b = t.engine.CreateObject("B");
    b.transform.setPositionAndRotation({0, 1, 0}, eulerDegrees({0, -30, 0}));
    Object& c = t.engine.CreateObject("C", &b);
    c.transform.localPosition = {0, 0, 3};
    // B's turn of -30 degrees takes (0, 0, 3) to about (-1.5, 0, 2.6), and B's height adds 1 to y.
    glm::vec3 where = c.transform.position();
    glm::quat facing = c.transform.rotation();

    c.SetParent(&a);
    EXPECT_EQ(c.parent(), &a);
    expectNear(c.transform.position(), where);
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // ignored.
    EXPECT_GT(std::fabs(glm::dot(c.transform.rotation(), facing)), 0.9999f);

    c.SetParent(&b, false);  // the local values stay: the world pose follows the new parent
    expectNear(c.transform.position(), b.transform.TransformPoint(c.transform.localPosition));

    // Cleared so that the line counts below cover just the two refused calls.
    Log::clear();
    b.SetParent(&c);  // C is inside B
    EXPECT_EQ(b.parent(), nullptr);
    EXPECT_EQ(c.parent(), &b);
    ASSERT_EQ(Log::lines().size(), 1u);
    EXPECT_EQ(Log::lines()[0], "SetParent: \"B\" cannot go under \"B/C\", which is inside it");
    // An object counts as inside itself: this call too is refused, leaves A without a parent and
    // adds a second log line.
    a.SetParent(&a);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(Log::lines().size(), 2u);
}
