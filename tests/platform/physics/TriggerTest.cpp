#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics/PhysicsTestWorld.h"

namespace {

// A body carrying a child collider tagged "Player", gliding along +Z without gravity.
struct Glider {
    Object* root;
    Object* hull;
    Rigidbody* rb;
};

Glider glider(PhysicsTestWorld& w, glm::vec3 at, float speed) {
    Object& root = w.engine.CreateObject("Sleigh");
    root.tag = "Player";
    root.transform.localPosition = at;
    Rigidbody& rb = w.body(root);
    Object& hull = w.box("Hull", {0, 0, 0}, {1, 1, 1}, false, "Player", &root);
    root.AddComponent<TriggerLog>();
    hull.AddComponent<TriggerLog>();
    rb.setVelocity({0, 0, speed});
    return {&root, &hull, &rb};
}

int firstIndex(const std::string& event) {
    auto& e = TriggerLog::events;
    auto it = std::find(e.begin(), e.end(), event);
    return it == e.end() ? -1 : int(it - e.begin());
}

class TriggerTest : public ::testing::Test {
protected:
    void SetUp() override { TriggerLog::events.clear(); }
    PhysicsTestWorld w;
};

TEST_F(TriggerTest, EnterStayLeaveReachBothSidesWithTheirTags) {
    Object& gift = w.box("Gift", {0, 0, 5}, {2, 2, 2}, true, "Gift");
    gift.AddComponent<TriggerLog>();
    glider(w, {0, 0, 0}, 5.0f);
    w.frames(100);  // 2 s: through the gift and out again

    for (const char* side : {"Gift<Player", "Hull<Gift", "Sleigh<Gift"}) {
        std::string s = side;
        EXPECT_EQ(TriggerLog::count(s + ":Enter"), 1) << s;
        EXPECT_EQ(TriggerLog::count(s + ":Exit"), 1) << s;
        // 3 m of overlap at 0.1 m per step.
        EXPECT_GE(TriggerLog::count(s + ":Stay"), 25) << s;
        EXPECT_LE(TriggerLog::count(s + ":Stay"), 31) << s;
        EXPECT_LT(firstIndex(s + ":Enter"), firstIndex(s + ":Stay")) << s;
        EXPECT_LT(firstIndex(s + ":Stay"), firstIndex(s + ":Exit")) << s;
    }
    // The volume hears of the visitor before the visitor of the volume.
    EXPECT_LT(firstIndex("Gift<Player:Enter"), firstIndex("Hull<Gift:Enter"));
}

// Switches B off and destroys C as soon as the sleigh enters A: both are skipped in that very step.
struct Saboteur : Component {
    Object* off = nullptr;
    Object* gone = nullptr;
    void OnTriggerEnter(Collider& other) override {
        if (other.gameObject().tag != "Player") return;
        if (off) off->SetActive(false);
        if (gone) Destroy(*gone);
        off = gone = nullptr;
    }
};

TEST_F(TriggerTest, NothingReachesObjectsSwitchedOffOrDestroyedEarlierInTheStep) {
    Object& a = w.box("A", {0, 0, 3}, {2, 2, 2}, true, "A");
    Object& b = w.box("B", {0, 0, 3}, {2, 2, 2}, true, "B");
    Object& c = w.box("C", {0, 0, 3}, {2, 2, 2}, true, "C");
    for (Object* o : {&a, &b, &c}) o->AddComponent<TriggerLog>();
    auto* s = a.AddComponent<Saboteur>();
    s->off = &b;
    s->gone = &c;
    Glider g = glider(w, {0, 0, 0}, 5.0f);
    w.frames(25);  // 0.5 s: well inside

    EXPECT_EQ(TriggerLog::count("A<Player:Enter"), 1);
    EXPECT_EQ(TriggerLog::count("Hull<A:Enter"), 1);
    for (const char* event : {"B<Player:Enter", "C<Player:Enter", "Hull<B:Enter", "Hull<C:Enter", "Hull<B:Exit",
                              "Hull<C:Exit", "B<Player:Exit"})
        EXPECT_EQ(TriggerLog::count(event), 0) << event;

    // Back on while the sleigh is still inside: a fresh enter.
    b.SetActive(true);
    w.frames(2);
    EXPECT_EQ(TriggerLog::count("B<Player:Enter"), 1);
    EXPECT_EQ(TriggerLog::count("Hull<B:Enter"), 1);
    (void)g;
}

TEST_F(TriggerTest, TriggersCarriedByABodyMeetStillAndMovingColliders) {
    // A kinematic carrier sweeping a trigger along +Z past a gift (a still trigger), a crate (a
    // still solid) and a sleigh at rest (a body).
    Object& carrier = w.engine.CreateObject("Carrier");
    Rigidbody& rb = w.body(carrier);
    rb.setIsKinematic(true);
    Object& sweep = w.box("Sweep", {0, 0, 0}, {1, 1, 1}, true, "Sweep", &carrier);
    sweep.AddComponent<TriggerLog>();
    w.box("Gift", {0, 0, 5}, {1, 1, 1}, true, "Gift").AddComponent<TriggerLog>();
    w.box("Crate", {0, 0, 10}, {1, 1, 1}, false, "Crate").AddComponent<TriggerLog>();
    glider(w, {0, 0, 15}, 0.0f);
    for (int i = 0; i < 100; ++i) {
        carrier.transform.localPosition = {0, 0, 0.2f * float(i)};
        w.frames(1);
    }
    for (const char* event : {"Sweep<Gift:Enter", "Gift<Sweep:Enter", "Sweep<Crate:Enter", "Crate<Sweep:Enter",
                              "Sweep<Player:Enter", "Hull<Sweep:Enter", "Sweep<Gift:Exit", "Sweep<Crate:Exit",
                              "Sweep<Player:Exit"})
        EXPECT_EQ(TriggerLog::count(event), 1) << event;
    EXPECT_EQ(TriggerLog::count("Carrier<Gift:Enter"), 0) << "the carrier has no log of its own";
}

TEST(TriggerLeave, SwitchingOffOrDestroyingInsideSendsNoLeave) {
    struct Case {
        const char* name;
        bool destroy;
        bool sleighSide;
    } cases[] = {{"trigger off", false, false}, {"trigger destroyed", true, false},
                 {"sleigh off", false, true}, {"sleigh destroyed", true, true}};
    for (const Case& k : cases) {
        PhysicsTestWorld local;
        TriggerLog::events.clear();
        Object& zone = local.box("Zone", {0, 0, 0}, {4, 4, 4}, true, "Zone");
        zone.AddComponent<TriggerLog>();
        Glider g = glider(local, {0, 0, 0}, 0.0f);
        local.frames(5);
        ASSERT_EQ(TriggerLog::count("Zone<Player:Enter"), 1) << k.name;
        Object& victim = k.sleighSide ? *g.root : zone;
        if (k.destroy)
            Destroy(victim);
        else
            victim.SetActive(false);
        local.frames(5);
        EXPECT_EQ(TriggerLog::count("Zone<Player:Exit"), 0) << k.name;
        EXPECT_EQ(TriggerLog::count("Hull<Zone:Exit"), 0) << k.name;
        EXPECT_EQ(TriggerLog::count("Sleigh<Zone:Exit"), 0) << k.name;
        EXPECT_EQ(local.physics().stats().overlaps, 0u) << k.name;
    }
}

TEST_F(TriggerTest, StaticTriggersFollowTheirTransformAndTheirParentsInTheNextStep) {
    Glider g = glider(w, {0, 0, 0}, 0.0f);
    Object& zone = w.box("Zone", {0, 0, 50}, {2, 2, 2}, true, "Zone");
    zone.AddComponent<TriggerLog>();
    // A trigger three levels below the object that moves, among many still colliders.
    Object& holder = w.engine.CreateObject("Holder");
    holder.transform.localPosition = {0, 0, 80};
    Object& arm = w.engine.CreateObject("Arm", &holder);
    Object& hand = w.engine.CreateObject("Hand", &arm);
    Object& carried = w.box("Carried", {0, 0, 0}, {2, 2, 2}, true, "Carried", &hand);
    carried.AddComponent<TriggerLog>();
    for (int i = 0; i < 300; ++i) w.box("Post " + std::to_string(i), {200, 0, float(i) * 3}, {1, 1, 1}, i % 2 == 0);
    w.frames(3);
    EXPECT_TRUE(TriggerLog::events.empty());

    zone.transform.localPosition = {0, 0, 0};  // a script moving its own object
    w.frames(1);
    EXPECT_EQ(TriggerLog::count("Zone<Player:Enter"), 1);

    holder.transform.localPosition = {0, 0, 0};  // an ancestor moving
    w.frames(1);
    EXPECT_EQ(TriggerLog::count("Carried<Player:Enter"), 1);
    EXPECT_EQ(TriggerLog::count("Hull<Carried:Enter"), 1);

    arm.transform.localRotation = eulerDegrees({0, 0, 0}) * glm::angleAxis(3.14159f, glm::vec3(0, 1, 0));
    hand.transform.localPosition = {0, 0, 40};  // swung away again, by a part in between
    w.frames(1);
    EXPECT_EQ(TriggerLog::count("Carried<Player:Exit"), 1);
    (void)g;
}

}  // namespace
