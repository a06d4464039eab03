/*
 * Pins down the order in which the engine calls component handlers, and when objects and
 * components really go away. Recorder components append their label and step to the shared
 * journal, and the tests compare it with an exact list after running a number of frames. The
 * fixture empties the journal and registers the recorder types before a test body runs. Later
 * tests use small components of their own for scene loads and for the late steps of a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/Fields.h"
#include "support/TestEngine.h"

namespace {
std::vector<std::string> journal;

// Writes every lifecycle step it receives, prefixed with its label.
struct Recorder : Component {
    std::string label;
    void Awake() override { journal.push_back(label + ".Awake"); }
    void OnEnable() override { journal.push_back(label + ".OnEnable"); }
    void Start() override { journal.push_back(label + ".Start"); }
    void Update() override { journal.push_back(label + ".Update"); }
    void OnDisable() override { journal.push_back(label + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
    void fields(Fields& f) override { f("label", label); }
};
// These add nothing to Recorder; being separate types lets the registry give them different
// execution orders.
struct Early : Recorder {};
struct Late : Recorder {};

struct LifecycleTest : ::testing::Test {
    void SetUp() override {
        journal.clear();
        t.engine.registry().add<Recorder>("Recorder");
        // The lower number runs first: -10 comes before the plain Recorder, and 10 after it.
        t.engine.registry().add<Early>("Early", -10);
        t.engine.registry().add<Late>("Late", 10);
    }
    TestEngine t;
};

// Adds the component inside a batch so that its label is set before endBatch() lets it wake. Awake
// already writes the label, so without the batch the first journal entries would lack it.
template <class T>
T* make(Engine& e, const std::string& label, Object* parent = nullptr) {
    auto& o = e.CreateObject(label, parent);
    e.beginBatch();
    T* c = o.AddComponent<T>();
    c->label = label;
    e.endBatch();
    return c;
}
}  // namespace

// Awake and OnEnable run as a pair for one component before the next one wakes. The Starts follow
// only when all three are awake, and the Updates only when all three have started.
TEST_F(LifecycleTest, EveryCreationStepRunsBeforeAnyStartAndOrderDecidesTies) {
    // Created in the "wrong" order: the execution order must still put Early first.
    auto& e = t.engine;
    e.beginBatch();
    for (auto [label, kind] : {std::pair{"late", 2}, {"plain", 1}, {"early", 0}}) {
        auto& o = e.CreateObject(label);
        // The branches of the conditional need one common type, so the Early and Late pointers are
        // cast to their base.
        Recorder* r = kind == 0 ? static_cast<Recorder*>(o.AddComponent<Early>())
                      : kind == 1 ? o.AddComponent<Recorder>()
                                  : static_cast<Recorder*>(o.AddComponent<Late>());
        r->label = label;
    }
    EXPECT_TRUE(journal.empty()) << "nothing wakes inside a batch";
    e.endBatch();
    t.frames(1);
    std::vector<std::string> expected = {
        "early.Awake", "early.OnEnable", "plain.Awake", "plain.OnEnable", "late.Awake", "late.OnEnable",
        "early.Start", "plain.Start", "late.Start", "early.Update", "plain.Update", "late.Update"};
    EXPECT_EQ(journal, expected);
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenFirstActivated) {
    auto& e = t.engine;
    auto& o = e.CreateObject("sleeper");
    // The object is inactive before the component is added, so the label can be set without a
    // batch: nothing wakes until SetActive(true).
    o.SetActive(false);
    o.AddComponent<Recorder>()->label = "r";
    t.frames(2);
    EXPECT_TRUE(journal.empty());
    o.SetActive(true);
    // Both steps are in the journal before another frame runs, so SetActive wakes the component
    // within the call. The OnDisable below is written within its call in the same way.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    t.frames(1);
    EXPECT_EQ(journal.back(), "r.Update");
    o.SetActive(false);
    EXPECT_EQ(journal.back(), "r.OnDisable");
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesDescendantsAndFindSkipsThem) {
    auto& e = t.engine;
    auto* parent = make<Recorder>(e, "parent");
    auto* child = make<Recorder>(e, "child", &parent->gameObject());
    child->gameObject().tag = "Gift";
    t.frames(1);
    // The tag lookup must succeed while the child is active; otherwise the nullptr expected after
    // the parent is switched off would prove nothing.
    EXPECT_EQ(e.FindWithTag("Gift"), &child->gameObject());
    journal.clear();
    parent->gameObject().SetActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"parent.OnDisable", "child.OnDisable"}));
    EXPECT_EQ(e.FindWithTag("Gift"), nullptr);
    EXPECT_EQ(e.Find("child"), nullptr);
    // The child's own flag stays true; only its state in the hierarchy follows the parent.
    EXPECT_TRUE(child->gameObject().activeSelf());
    EXPECT_FALSE(child->gameObject().activeInHierarchy());
}

TEST_F(LifecycleTest, RefsTestFalseFromDestroyAndObjectLeavesAtFrameEnd) {
    auto& e = t.engine;
    auto* r = make<Recorder>(e, "doomed");
    Ref<Object> obj(r->gameObject());
    Ref<Recorder> comp(r);
    t.frames(1);
    Destroy(r->gameObject());
    EXPECT_FALSE(obj);
    EXPECT_FALSE(comp);
    EXPECT_EQ(e.roots().size(), 1u) << "still held until the end of the frame";
    journal.clear();
    t.frames(1);
    // There is no doomed.Update here: an object marked for destruction gets no more updates, only
    // its two closing steps at the end of the frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"doomed.OnDisable", "doomed.OnDestroy"}));
    EXPECT_TRUE(e.roots().empty());
}

TEST_F(LifecycleTest, DelayedDestroyWaitsScaledTime) {
    auto& e = t.engine;
    auto* r = make<Recorder>(e, "later");
    Ref<Object> obj(r->gameObject());
    Destroy(r->gameObject(), 1.0f);
    // The counts fit steps of 0.02 s: 49 frames make 0.98 s, still short of the 1 s delay, and the
    // 50th reaches it.
    t.frames(49);
    EXPECT_TRUE(obj);
    t.frames(1);
    EXPECT_FALSE(obj);
}

namespace {
// Keeps at most one live copy across scene loads. The first to wake stores itself in the static
// reference and marks its object to be kept; a later one finds that reference set to another
// component and destroys its own object. Since a Ref tests false once its target is destroyed, a
// new copy can take the place of a destroyed one.
struct Survivor : Component {
    static inline Ref<Survivor> instance;
    void Awake() override {
        if (instance && instance.get() != this) {
            Destroy(gameObject());
            // Returning here keeps the surplus copy from replacing instance or marking its own
            // object to be kept.
            return;
        }
        instance = this;
        DontDestroyOnLoad(gameObject());
    }
};

struct SceneSwitcher : Component {
    bool requested = false;
    void Update() override {
        // Update runs again in later frames if the component is still there; the flag limits it to
        // one load request.
        if (requested) return;
        requested = true;
        gameObject().engine().LoadScene(1);
        updatedAfterRequest = true;  // the handler finishes before anything is unloaded
    }
    static inline bool updatedAfterRequest = false;
};
}  // namespace

TEST_F(LifecycleTest, SurvivorOutlivesSceneLoadsAndLaterCopyRemovesItself) {
    auto& e = t.engine;
    e.registry().add<Survivor>("Survivor");
    // The reference is static and outlives the fixture's engine, so it is cleared both before use
    // and at the end of the test.
    Survivor::instance.reset();
    auto& first = e.CreateObject("wallet");
    first.AddComponent<Survivor>();
    auto& plain = e.CreateObject("plain");
    Ref<Object> plainRef(plain);
    auto& switcher = e.CreateObject("switcher");
    switcher.AddComponent<SceneSwitcher>();
    t.frames(1);
    EXPECT_TRUE(SceneSwitcher::updatedAfterRequest);
    EXPECT_TRUE(plainRef) << "a load requested in a handler waits for the next frame";
    // The load asked for in the first frame is carried out in this one: plain is gone, scene 1 is
    // active, and the first Survivor still sits on the same object.
    t.frames(1);
    EXPECT_FALSE(plainRef);
    EXPECT_EQ(e.activeScene(), 1);
    ASSERT_TRUE(Survivor::instance);
    EXPECT_EQ(&Survivor::instance->gameObject(), &first);

    auto& copy = e.CreateObject("wallet copy");
    copy.AddComponent<Survivor>();
    Ref<Object> copyRef(copy);
    t.frames(1);
    EXPECT_FALSE(copyRef);
    EXPECT_EQ(&Survivor::instance->gameObject(), &first);
    Survivor::instance.reset();
}

// A refused load returns false at once and writes one log line, and the next frame must not unload
// the current objects.
TEST_F(LifecycleTest, UnknownSceneNumberLoadsNothing) {
    auto& e = t.engine;
    auto& o = e.CreateObject("stays");
    Ref<Object> ref(o);
    EXPECT_FALSE(e.LoadScene(7));
    t.frames(1);
    EXPECT_TRUE(ref);
    // Calling back() on an empty list is undefined, so the test stops here if nothing was logged.
    ASSERT_FALSE(Log::lines().empty());
    EXPECT_EQ(Log::lines().back(), "SceneLoader: no scene numbered 7");
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesItsObjectAndItsNeighbours) {
    auto& e = t.engine;
    auto& o = e.CreateObject("holder");
    e.beginBatch();
    auto* gone = o.AddComponent<Recorder>();
    gone->label = "gone";
    auto* stays = o.AddComponent<Recorder>();
    stays->label = "stays";
    e.endBatch();
    t.frames(1);
    journal.clear();
    Ref<Recorder> goneRef(gone);
    e.Destroy(*gone);
    EXPECT_FALSE(goneRef) << "tests false at once";
    // Both components have the same type, so the lookup has to pass over the destroyed one, which
    // was added first, and return its neighbour.
    EXPECT_EQ(o.GetComponent<Recorder>(), stays) << "no longer found";
    t.frames(1);
    // The neighbour is updated as usual before the destroyed component gets its closing steps.
    // After this frame gone must not be dereferenced, as the object no longer holds it.
    EXPECT_EQ(journal, (std::vector<std::string>{"stays.Update", "gone.OnDisable", "gone.OnDestroy"}));
    ASSERT_EQ(o.components().size(), 1u);
    EXPECT_EQ(o.components()[0].get(), stays);
    journal.clear();
    t.frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"stays.Update"}));
}

TEST_F(LifecycleTest, AComponentAndThenItsObjectDestroyedInOneFrameEndOnce) {
    auto& e = t.engine;
    auto* r = make<Recorder>(e, "twice");
    auto* child = make<Recorder>(e, "child", &r->gameObject());
    t.frames(1);
    journal.clear();
    // This ends only the child's component; the child's object goes with its parent below. Each
    // closing step must still appear once, with the parent's steps first although the child's
    // component was destroyed first.
    e.Destroy(*child);
    Destroy(r->gameObject());
    t.frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"twice.OnDisable", "twice.OnDestroy", "child.OnDisable",
                                                  "child.OnDestroy"}));
    EXPECT_TRUE(e.roots().empty());
}

namespace {
// Writes each late step of the frame as it happens.
struct LateSteps : Component {
    void Start() override { StartCoroutine(Steps()); }
    void Update() override { journal.push_back("Update"); }
    void LateUpdate() override { journal.push_back("LateUpdate"); }
    void OnGUI() override { journal.push_back("OnGUI"); }
    void Call() { journal.push_back("delayed call"); }
    Sequence Steps() {
        for (;;) {
            // The wait hands control back to the engine on each pass; without it this endless loop
            // would never let the frame go on.
            co_await NextFrame();
            journal.push_back("sequence");
            Invoke(&LateSteps::Call, 0.0f);
        }
    }
};
}  // namespace

TEST_F(LifecycleTest, TheLatePartOfTheFrameRunsInItsOrder) {
    t.engine.CreateObject("steps").AddComponent<LateSteps>();
    // Two frames get the start-up over, so that the journal, cleared after them, holds one steady
    // frame.
    t.frames(2);
    journal.clear();
    t.frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"Update", "sequence", "delayed call", "LateUpdate", "OnGUI"}));
}
