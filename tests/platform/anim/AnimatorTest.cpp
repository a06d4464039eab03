/*
 * Runs state machines written in JSON and checks which state each step leads to, which behaviours
 * hear of it, and how clips pose the object. A test sets parameters, steps frames of 0.02 s and
 * then reads the state, since parameters take effect only in a step. The first step enters the
 * first state and adds nothing to its clip's time, so tests that measure time begin with one extra
 * frame. Recorders write to one shared list, which the fixture clears for each test.
 */
#include "platform/anim/Animator.h"

#include <gtest/gtest.h>

#include "AnimTestWorld.h"
#include "platform/content/Fields.h"

namespace {

// Global because the animator creates the behaviours from their registered names, which leaves a
// test no chance to hand them a list.
std::vector<std::string> hooks;  // "enter Idle", "exit Idle", ... in the order they were told

struct Recorder : StateMachineBehaviour {
    void OnStateEnter(Animator& a, const AnimatorStateInfo& s, int) override { hooks.push_back("enter " + s.name); }
    void OnStateExit(Animator& a, const AnimatorStateInfo& s, int) override { hooks.push_back("exit " + s.name); }
};

// Writes an integer parameter when its state is entered, as the game's random idle does.
struct PickIdle : StateMachineBehaviour {
    int pick = 0;
    // Lets a controller set "pick" next to the behaviour's "type", so one class can serve several
    // states with different numbers.
    void fields(Fields& f) override { f("pick", pick); }
    void OnStateEnter(Animator& a, const AnimatorStateInfo&, int) override { a.SetInteger("idle", pick); }
};

struct AnimatorTest : ::testing::Test {
    AnimatorTest() {
        hooks.clear();
        // Registered before a controller is read, because loading reports a behaviour name it does
        // not know as an error.
        AnimatorBehaviourRegistry::add<Recorder>("Recorder");
        AnimatorBehaviourRegistry::add<PickIdle>("PickIdle");
    }
    AnimTestWorld world;

    // `controller` goes into the JSON as it stands: a whole object, or a path with its own quotes.
    // `extra` adds fields to the component and has to begin with a comma, as in , "speed": 2.
    Animator& animator(const std::string& controller, const std::string& extra = "") {
        Object& o = world.make(R"({"name": "Santa", "children": [{"name": "Arm"}], "components": [
            {"type": "Animator", "controller": )" + controller + extra + "}]}");
        EXPECT_TRUE(world.errors().empty()) << world.errors().front();
        return *o.GetComponent<Animator>();
    }
};

// The standing Santa's poses: three bools, with the fight reachable from anywhere.
const char* kStanding = R"({
    "parameters": [{"name": "run", "type": "Bool"}, {"name": "idle", "type": "Bool"}, {"name": "fight", "type": "Bool"}],
    "states": [
        {"name": "Idle", "behaviours": ["Recorder"], "transitions": [{"to": "Run", "when": ["run"]}]},
        {"name": "Run", "behaviours": ["Recorder"], "transitions": [{"to": "Idle", "when": ["!run", "idle"]}]},
        {"name": "Fight", "behaviours": ["Recorder"], "transitions": [{"to": "Idle", "when": ["!fight"]}]}],
    "anyState": [{"to": "Fight", "when": ["fight"]}]})";

}  // namespace

TEST_F(AnimatorTest, BoolsLeadFromStateToState) {
    Animator& a = animator(kStanding);
    // The first state listed is current as soon as the animator exists, although its enter hook
    // waits for the first step.
    EXPECT_EQ(a.currentStateName(), "Idle");
    struct Step {
        bool run, idle, fight;
        const char* state;
    };
    // Clearing run alone does not leave Run, as the way out needs idle as well. In the last two
    // rows run is set while the fight ends: the machine goes to Idle first and to Run a step
    // later, so one step does not chain these two transitions.
    const Step steps[] = {{true, false, false, "Run"},  {false, false, false, "Run"}, {false, true, false, "Idle"},
                          {false, false, true, "Fight"}, {true, false, true, "Fight"}, {true, false, false, "Idle"},
                          {true, false, false, "Run"}};
    // Enters Idle before the table starts, so each row is one step from a known state.
    world.frames(1);
    for (const Step& s : steps) {
        a.SetBool("run", s.run);
        a.SetBool("idle", s.idle);
        a.SetBool("fight", s.fight);
        world.frames(1);
        EXPECT_EQ(a.currentStateName(), s.state) << s.run << s.idle << s.fight;
    }
    EXPECT_TRUE(a.GetBool("run"));
    EXPECT_FALSE(a.GetBool("fight"));
}

TEST_F(AnimatorTest, IntegerSpeedPicksTheGait) {
    Animator& a = animator(R"({
        "parameters": [{"name": "Speed", "type": "Int"}],
        "states": [{"name": "Idle"}, {"name": "Walk"}, {"name": "Trot"}, {"name": "Gallop"}],
        "anyState": [{"to": "Idle", "when": ["Speed == 0"]}, {"to": "Walk", "when": ["Speed == 1"]},
                     {"to": "Trot", "when": ["Speed == 2"]}, {"to": "Gallop", "when": ["Speed > 2"]}]})");
    // The transitions start from any state, so a speed can skip gaits: 2 leads from Idle straight
    // to Trot. 3 and 7 both satisfy "Speed > 2" and stay in Gallop.
    const std::pair<int, const char*> cases[] = {{2, "Trot"}, {3, "Gallop"}, {7, "Gallop"}, {1, "Walk"}, {0, "Idle"}};
    for (auto [speed, state] : cases) {
        a.SetInteger("Speed", speed);
        world.frames(1);
        EXPECT_EQ(a.currentStateName(), state) << speed;
        EXPECT_EQ(a.GetInteger("Speed"), speed);
    }
}

TEST_F(AnimatorTest, StatesTellTheirBehavioursWhenEnteredAndLeft) {
    Animator& a = animator(kStanding);
    EXPECT_TRUE(hooks.empty()) << "nothing is entered before the first step";
    world.frames(1);
    EXPECT_EQ(hooks, (std::vector<std::string>{"enter Idle"}));
    world.frames(5);
    EXPECT_EQ(hooks.size(), 1u) << "staying in a state enters it once";
    a.SetBool("run", true);
    world.frames(1);
    // The old state hears that it is left before the new one hears that it is entered.
    EXPECT_EQ(hooks, (std::vector<std::string>{"enter Idle", "exit Idle", "enter Run"}));
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo().name, "Run");
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo().IsName("Run"));
}

TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionItFires) {
    Animator& a = animator(R"({
        "parameters": [{"name": "Pressed", "type": "Trigger"}],
        "states": [
            {"name": "Idle", "behaviours": ["Recorder"]},
            {"name": "Pressed", "behaviours": ["Recorder"], "clip": {"name": "press", "length": 0.2},
             "transitions": [{"to": "Idle", "exitTime": 1}]}],
        "anyState": [{"to": "Pressed", "when": ["Pressed"]}]})");
    world.frames(1);
    a.SetTrigger("Pressed");
    // Until a transition uses it, a trigger reads as a bool that is true.
    EXPECT_TRUE(a.GetBool("Pressed"));
    world.frames(1);
    EXPECT_EQ(a.currentStateName(), "Pressed");
    EXPECT_FALSE(a.GetBool("Pressed")) << "consumed";
    // The step that entered Pressed adds no time to its clip, so 9 more are 0.18 s and the tenth
    // makes 0.2 s. An exit time of 1 means one full length of the clip.
    world.frames(9);
    EXPECT_EQ(a.currentStateName(), "Pressed");
    world.frames(1);
    EXPECT_EQ(a.currentStateName(), "Idle") << "back after the 0.2 s clip ran once";
    // Pressed can be reached from any state, so a trigger left set would fire again within these
    // 20 steps and be counted twice.
    world.frames(20);
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "enter Pressed"), 1);

    // A trigger nothing uses waits; ResetTrigger clears it.
    a.SetTrigger("Pressed");
    // Cleared before a step runs, so the machine never sees the trigger set.
    a.ResetTrigger("Pressed");
    world.frames(2);
    EXPECT_EQ(a.currentStateName(), "Idle");
}

TEST_F(AnimatorTest, ABehaviourMayWriteParametersOnEntering) {
    Animator& a = animator(R"({
        "parameters": [{"name": "idle", "type": "Int", "default": -1}],
        "states": [
            {"name": "Start", "behaviours": [{"type": "PickIdle", "pick": 4}]},
            {"name": "Idle4"}],
        "anyState": [{"to": "Idle4", "when": ["idle == 4"]}]})");
    // No step has run, so Start has not been entered and the default still stands.
    EXPECT_EQ(a.GetInteger("idle"), -1);
    // One step enters Start, lets its behaviour write 4, and only then tests the transitions. If
    // they were tested before entering, Idle4 would come a step later.
    world.frames(1);
    EXPECT_EQ(a.GetInteger("idle"), 4);
    EXPECT_EQ(a.currentStateName(), "Idle4") << "a parameter written on entering counts in the same step";
    // Start is no longer the current state, yet its behaviour can still be found.
    EXPECT_NE(a.GetBehaviour<PickIdle>(), nullptr);
}

TEST_F(AnimatorTest, ClipsPoseTheChildrenAndTransitionsCrossFade) {
    Animator& a = animator(R"({
        "parameters": [{"name": "go", "type": "Bool"}],
        "states": [
            {"name": "Swing", "clip": {"name": "swing", "wrapMode": "Loop",
                "curves": [{"path": "Arm", "position": [[0, [0,0,0]], [1, [2,0,0]]]}]},
             "transitions": [{"to": "Raised", "when": ["go"], "duration": 0.2}]},
            {"name": "Raised", "clip": {"name": "raised", "curves": [{"path": "Arm", "position": [[0, [10,0,0]]]}]}}]})");
    Object& arm = *a.gameObject().Find("Arm");
    world.frames(26);  // entered at the first step; 25 steps later is 0.5 s in
    EXPECT_NEAR(arm.transform.localPosition.x, 1.0f, 1e-4f);
    // 50 steps are 1 s, exactly one round of the loop, so the arm is back where it was.
    world.frames(50);
    EXPECT_NEAR(arm.transform.localPosition.x, 1.0f, 1e-4f) << "a loop comes round";
    a.SetBool("go", true);
    // This step starts the fade at 0 while the swing goes on from 0.5 s to 0.52 s.
    world.frames(1);
    EXPECT_TRUE(a.IsInTransition());
    world.frames(5);  // 0.1 s into a 0.2 s fade: the swing (now at x = 1.24) towards 10
    // The state being left keeps playing: five more steps bring the swing to 0.62 s, where x is
    // 1.24. Raised holds 10 throughout, so half way through the fade x is 1.24 + 8.76 * 0.5 =
    // 5.62.
    EXPECT_NEAR(arm.transform.localPosition.x, 1.24f + (10.0f - 1.24f) * 0.5f, 1e-3f);
    // The fade reaches 0.2 s here, and from then on only the new state poses the arm.
    world.frames(5);
    EXPECT_FALSE(a.IsInTransition());
    EXPECT_FLOAT_EQ(arm.transform.localPosition.x, 10.0f);
}

TEST_F(AnimatorTest, SwitchingTheObjectBackOnStartsOver) {
    Animator& a = animator(kStanding);
    world.frames(1);
    a.SetBool("run", true);
    world.frames(1);
    ASSERT_EQ(a.currentStateName(), "Run");
    // By default, switching off drops both the state and the parameters, so run is false again and
    // Idle is entered anew on the next step.
    a.gameObject().SetActive(false);
    a.gameObject().SetActive(true);
    EXPECT_EQ(a.currentStateName(), "Idle");
    EXPECT_FALSE(a.GetBool("run"));
    world.frames(1);
    EXPECT_EQ(hooks.back(), "enter Idle");

    // With this set, state and parameters survive the same switch. Run has to be reached again
    // first, since the earlier restart went back to Idle.
    a.keepAnimatorStateOnDisable = true;
    a.SetBool("run", true);
    world.frames(1);
    a.gameObject().SetActive(false);
    a.gameObject().SetActive(true);
    EXPECT_EQ(a.currentStateName(), "Run");
    EXPECT_TRUE(a.GetBool("run"));
}

TEST_F(AnimatorTest, StepsInScaledTimeUnlessUnscaled) {
    // The clip has a length but no curves and serves only as a clock: an exit time of 0.5 is half
    // of its 1 s.
    const char* timed = R"({"states": [{"name": "A", "clip": {"name": "a", "length": 1}, "transitions": [{"to": "B", "exitTime": 0.5}]},
                                       {"name": "B"}]})";
    Animator& scaled = animator(timed);
    Animator& unscaled = animator(timed, R"(, "updateMode": "UnscaledTime")");
    Animator& fast = animator(timed, R"(, "speed": 2)");
    world.frames(1);
    Time::setTimeScale(0.0f);
    // 25 steps are 0.5 s of real time, just enough for the unscaled animator. The other two stand
    // still at scale 0, whatever their speed.
    world.frames(25);
    EXPECT_EQ(scaled.currentStateName(), "A");
    EXPECT_EQ(unscaled.currentStateName(), "B");
    Time::setTimeScale(1.0f);
    // At speed 2 these 12 steps are 0.48 s of the clip, just short of the exit. The next one makes
    // 0.52 s, while the animator at normal speed is only at 0.26 s.
    world.frames(12);
    EXPECT_EQ(fast.currentStateName(), "A");
    world.frames(1);
    EXPECT_EQ(fast.currentStateName(), "B") << "speed 2 reaches half of a 1 s clip in 0.26 s";
    EXPECT_EQ(scaled.currentStateName(), "A");
}

TEST_F(AnimatorTest, ControllersAndClipsLoadFromTheirOwnFiles) {
    // No length is given; it follows from the last key, at 1 s.
    world.write("Clips/Santa/wave", R"({"clip": {"wrapMode": "Loop", "curves": [{"path": "Arm", "rotation": [[0, [0,0,0]], [1, [0,0,90]]]}]}})");
    world.write("Animators/Santa", R"({"controller": {"states": [{"name": "Wave", "clip": "Santa/wave"}]}})");
    // The inner quotes make this a path, looked up under Animators/, while the clip it names is
    // looked up under Clips/.
    Animator& a = animator("\"Santa\"");
    // One step to enter and 25 more, 0.5 s, turn the arm half of its 90 degrees.
    world.frames(26);
    EXPECT_EQ(a.currentStateName(), "Wave");
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo().length, 1.0f);
    glm::quat expected = eulerDegrees({0, 0, 45});
    glm::quat got = a.gameObject().Find("Arm")->transform.localRotation;
    // A quaternion and its negative are the same rotation, so the size of the dot product is
    // compared with 1 and not the components.
    EXPECT_NEAR(std::fabs(glm::dot(expected, got)), 1.0f, 1e-5f);
}

TEST_F(AnimatorTest, BadControllersAreReportedAndLeaveTheAnimatorEmpty) {
    struct Case {
        const char* controller;
        const char* message;
    };
    // A case holds a single fault, so the one error expected for it can be matched to its message.
    const Case cases[] = {
        {R"({"states": [{"name": "A", "transitions": [{"to": "A", "when": ["jump"]}]}]})", "unknown parameter \"jump\""},
        {R"({"parameters": [{"name": "x", "type": "Vector"}], "states": [{"name": "A"}]})", "unknown parameter type \"Vector\""},
        {R"({"states": [{"name": "A", "behaviours": ["NoSuchBehaviour"]}]})", "unknown state behaviour \"NoSuchBehaviour\""},
        {R"({"states": [{"name": "A", "transitions": [{"to": "Nowhere", "exitTime": 1}]}]})", "no state \"Nowhere\""},
        {R"({"states": [{"name": "A", "transitions": [{"to": "A"}]}]})", "a transition needs a condition or an exit time"},
        {R"({"parameters": [{"name": "n", "type": "Int"}], "states": [{"name": "A", "transitions": [{"to": "A", "when": ["n"]}]}]})",
         "\"n\" needs a comparison"},
        {R"({"parameters": [{"name": "n", "type": "Int"}], "states": [{"name": "A", "transitions": [{"to": "A", "when": ["n >= 2"]}]}]})",
         "unknown comparison \">=\""},
        {R"({"states": []})", "a controller needs a list of \"states\""},
        {R"("Missing")", "no controller \"Animators/Missing\""},
        {R"(3)", "expected a controller (an object) or its resource path"},
    };
    for (const Case& c : cases) {
        size_t before = world.errors().size();
        Object& o = world.make(std::string(R"({"name": "Bad", "components": [{"type": "Animator", "controller": )") + c.controller + "}]}");
        ASSERT_EQ(world.errors().size(), before + 1) << c.controller;
        const std::string& e = world.errors().back();
        EXPECT_NE(e.find("field \"controller\""), std::string::npos) << e;
        EXPECT_NE(e.find(c.message), std::string::npos) << e;
        Animator* a = o.GetComponent<Animator>();
        // One fault drops the whole controller. The calls after this must then work without one:
        // the write does nothing and the state name is empty.
        EXPECT_EQ(a->controller, nullptr);
        a->SetBool("anything", true);
        EXPECT_EQ(a->currentStateName(), "");
    }
    // The objects made above are still in the engine, so this steps animators that have no
    // controller.
    world.frames(2);
}

TEST_F(AnimatorTest, AnUnknownParameterIsLoggedOnce) {
    Animator& a = animator(kStanding);
    a.SetBool("jump", true);
    a.SetBool("jump", true);
    // This name is known but its type differs, so the write is ignored and run stays false.
    a.SetInteger("run", 3);
    // Two writes to the unknown name may leave only one line. The count holds because the test
    // world clears the log at its start.
    EXPECT_EQ(std::count_if(Log::lines().begin(), Log::lines().end(),
                            [](const std::string& l) { return l.find("\"jump\"") != std::string::npos; }),
              1);
    EXPECT_FALSE(a.GetBool("run")) << "an Int write leaves a Bool alone";
}
