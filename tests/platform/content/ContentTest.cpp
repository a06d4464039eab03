/*
 * Writes small JSON files into a temporary content folder, has the engine build them, and checks
 * both the objects that result and the errors that ContentLibrary collects. Three components
 * defined here give the loader something to work on: fields to fill, methods for events to call,
 * and an object that creates another while it wakes. A wrong value mostly costs just that value
 * and leaves one error, while a file that cannot be read or parsed gives a null object. Errors
 * pile up in order, so tests clear the list between cases and read it by position.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/content/ContentLibrary.h"
#include "platform/content/Methods.h"
#include "support/TestEngine.h"

namespace fs = std::filesystem;

namespace {
// Each method leaves its mark in a field of its own, so one test can fire several bindings and
// still tell which arrived and with what argument.
struct Target : Component {
    int lastInt = -1;
    std::string lastText;
    Object* lastObject = nullptr;
    int plainCalls = 0;
    void Plain() { ++plainCalls; }
    void Level(int n) { lastInt = n; }
    void Say(std::string s) { lastText = s; }
    void Dialog(Object* o) { lastObject = o; }
    // The names given here are the ones a binding's "call" can use. They cover a call without an
    // argument and calls with a number, a text and an object.
    void methods(Methods& m) override {
        m("Plain", &Target::Plain)("Level", &Target::Level)("Say", &Target::Say)("Dialog", &Target::Dialog);
    }
};

// Has a field for each kind of value the first test loads, from plain numbers to references and
// events. The starting values differ from those in that test's file, so a field that was skipped
// cannot pass for a loaded one.
struct Holder : Component {
    int count = 0;
    float speed = 1;
    bool on = false;
    std::string label;
    glm::vec3 where{0};
    glm::vec4 colour{0};
    Ref<Object> other;
    Ref<Target> target;
    std::vector<int> numbers;
    Event onClick;
    // The names listed here are the keys the loader accepts for this component. A key outside the
    // list, such as the misspelt "cuont" below, is reported as unknown.
    void fields(Fields& f) override {
        f("count", count)("speed", speed)("on", on)("label", label)("where", where)("colour", colour)("other", other)(
            "target", target)("numbers", numbers)("onClick", onClick);
    }
};

// Creates the template its content names when it wakes, as a spawner does.
struct Spawner : Component {
    std::string what;
    // Awake runs while the object's own template is still being built, so this call is nested
    // inside the outer Instantiate.
    void Awake() override { gameObject().engine().Instantiate(what); }
    void fields(Fields& f) override { f("what", what); }
};

// A content folder of its own for each test.
struct ContentTest : ::testing::Test {
    fs::path root = fs::temp_directory_path() / ("sleigh-content-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::unique_ptr<Engine> engine;

    void SetUp() override {
        fs::create_directories(root / "scenes");
        // Bad content is loaded on purpose here, so the log is kept off the console. It is shared
        // between tests, and clearing it lets a test count the lines it caused itself.
        Log::setEcho(false);
        Log::clear();
        engine = std::make_unique<Engine>(TestEngine::config());
        addCoreSystems(*engine, root.string(), ":memory:");
        // Content names its components by these strings, so they must be registered before a
        // template is built.
        engine->registry().add<Holder>("Holder");
        engine->registry().add<Target>("Target");
        engine->registry().add<Spawner>("Spawner");
    }
    void TearDown() override {
        // The engine goes before the folder it reads from.
        engine.reset();
        fs::remove_all(root);
    }
    // Takes the path as content writes it, without the .json ending, and creates the folders on
    // the way. The stream is a temporary, so the text is on disk when this returns.
    void write(const std::string& path, const std::string& text) {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / (path + ".json")) << text;
    }
    // Refers to the library's own list, so it shows later errors and is emptied by errorsClear.
    const std::vector<std::string>& errors() { return engine->content().errors(); }
};
}  // namespace

TEST_F(ContentTest, FieldsReferencesAndBindingsLoad) {
    // Paths begin with the name of the root object. "Box/Lid" is used in the components before the
    // child appears in the file, so references can be resolved only once the tree stands.
    write("Props/Box", R"({"object": {"name": "Box", "tag": "Gift",
        "components": [{"type": "Holder", "count": 3, "speed": 2.5, "on": true, "label": "hi",
                        "where": [1, 2, 3], "colour": "#2B8192FF", "other": "Box/Lid", "target": "Box/Lid",
                        "numbers": [4, 5],
                        "onClick": [{"target": "Box/Lid", "call": "Level", "arg": 2},
                                    {"target": "Box/Lid", "call": "Say", "arg": "Night"},
                                    {"target": "Box/Lid", "call": "Dialog", "arg": {"object": "Box"}},
                                    {"target": "Box/Lid", "call": "Plain"}]}],
        "children": [{"name": "Lid", "position": [0, 1, 0], "components": [{"type": "Target"}]}]}})");
    Object* box = engine->Instantiate("Props/Box");
    ASSERT_NE(box, nullptr);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors().empty()) << errors().front();
    auto* h = box->GetComponent<Holder>();
    EXPECT_EQ(h->count, 3);
    EXPECT_FLOAT_EQ(h->speed, 2.5f);
    EXPECT_TRUE(h->on);
    EXPECT_EQ(h->label, "hi");
    EXPECT_EQ(h->where, glm::vec3(1, 2, 3));
    // Hex 2B is 43, and each pair of digits is divided by 255. The last pair, FF, is the alpha of
    // 1.
    EXPECT_NEAR(h->colour.r, 43 / 255.0f, 1e-6);
    EXPECT_NEAR(h->colour.a, 1.0f, 1e-6);
    EXPECT_EQ(h->other.get(), box->Find("Lid"));
    EXPECT_EQ(h->numbers, (std::vector<int>{4, 5}));
    // A single Invoke must run all four bindings. The checks below find one trace of each in the
    // Target on the lid.
    h->onClick.Invoke();
    auto* target = box->Find("Lid")->GetComponent<Target>();
    EXPECT_EQ(h->target.get(), target);
    EXPECT_EQ(target->lastInt, 2);
    EXPECT_EQ(target->lastText, "Night");
    EXPECT_EQ(target->lastObject, box);
    EXPECT_EQ(target->plainCalls, 1);
}

TEST_F(ContentTest, BadValuesAreReportedWithFileObjectAndFieldAndNeverCrash) {
    struct Case {
        const char* component;
        const char* expected;
    };
    // A value that does not fit is refused, not bent to fit: 3.9 is not cut to 3, true is not
    // taken as 1, and 1e20 is too large for an int. The first case spells out the whole prefix of
    // a report, which is file, object, then field.
    Case cases[] = {
        {R"({"type": "Holder", "count": 3.9})", "Props/Bad: Bad: field \"count\": expected a whole number"},
        {R"({"type": "Holder", "count": true})", "field \"count\": expected a number, found boolean"},
        {R"({"type": "Holder", "count": 1e20})", "field \"count\": number out of range"},
        {R"({"type": "Holder", "speed": "fast"})", "field \"speed\": expected a number, found string"},
        {R"({"type": "Holder", "where": [1, 2]})", "field \"where\": expected a list of 3 numbers"},
        {R"({"type": "Holder", "other": "Bad/Nowhere"})", "field \"other\": no object at path \"Bad/Nowhere\""},
        {R"({"type": "Holder", "target": "Bad"})", "field \"target\": object \"Bad\" has no component"},
        {R"({"type": "Holder", "onClick": [{"target": "Bad", "call": "Fly"}]})", "no operation \"Fly\""},
        {R"({"type": "Holder", "cuont": 2})", "field \"cuont\": unknown field of Holder"},
        {R"({"type": "Spaceship"})", "unknown component type \"Spaceship\""},
    };
    for (const auto& c : cases) {
        engine->content().errorsClear();
        write("Props/Bad", std::string(R"({"object": {"name": "Bad", "components": [)") + c.component + "]}}");
        // The same path is rewritten for each case, so the library must let go of what it holds
        // for it, or the previous case would be built again.
        engine->content().forget("Props/Bad");
        Object* o = engine->Instantiate("Props/Bad");
        // The object is built even though one of its components or fields is bad.
        EXPECT_NE(o, nullptr) << c.component;
        // One mistake must give one error. The assert also guards the index below.
        ASSERT_EQ(errors().size(), 1u) << c.component;
        EXPECT_NE(errors()[0].find(c.expected), std::string::npos) << errors()[0];
    }
}

// Values of the wrong kind where the loader itself reads (names, tags, flags, bindings) are
// content errors like any field's, and the rest of the file still loads.
TEST_F(ContentTest, BadlyTypedNamesFlagsAndBindingsAreReportedNotThrown) {
    struct Case {
        const char* object;
        const char* expected;
        bool created;
    };
    // The last value tells whether an object is still built, which fails only when the template to
    // build from has no usable name. An object whose own name is missing or unreadable appears in
    // the report without one, or as "Object".
    Case cases[] = {
        {R"({"name": 5})", "Props/Odd: field \"name\": expected a string, found number", true},
        {R"({"name": "Odd", "children": [{"name": ["x"]}]})", "Props/Odd: Odd: field \"name\": expected a string, found array", true},
        {R"({"name": "Odd", "tag": 7})", "Odd: field \"tag\": expected a string, found number", true},
        {R"({"name": "Odd", "active": 1})", "Odd: field \"active\": expected true or false", true},
        {R"({"name": "Odd", "components": [{"type": "Holder", "enabled": "yes"}]})",
         "Odd: field \"enabled\": expected true or false", true},
        {R"({"name": "Odd", "components": [{"type": "Target"}, {"type": "Holder",
             "onClick": [{"target": "Odd", "call": "Plain", "component": 3}]}]})",
         "field \"onClick\": binding 0: \"component\": expected a string, found number", true},
        {R"({"name": "Odd", "components": [{"type": "Holder", "onClick": [{"target": 3, "call": "Plain"}]}]})",
         "field \"onClick\": binding 0: expected {\"target\": path, \"call\": name}", true},
        {R"({"name": "Odd", "position": "here", "scale": [1, "x", 1]})", "Odd: field \"position\": expected a list of 3 numbers", true},
        {R"({"template": 4})", "Props/Odd: Object: field \"template\": expected a string, found number", false},
    };
    for (const auto& c : cases) {
        engine->content().errorsClear();
        write("Props/Odd", std::string(R"({"object": )") + c.object + "}");
        engine->content().forget("Props/Odd");
        Object* o = engine->Instantiate("Props/Odd");
        EXPECT_EQ(o != nullptr, c.created) << c.object;
        // Asks for at least one error, not exactly one, because the case with a bad position has a
        // bad scale too. The first error is the one compared.
        ASSERT_FALSE(errors().empty()) << c.object;
        EXPECT_NE(errors()[0].find(c.expected), std::string::npos) << errors()[0];
    }

    engine->content().errorsClear();
    write("scenes/1", R"({"name": 5, "objects": [{"name": "Still here"}]})");
    ASSERT_TRUE(engine->LoadScene(1));
    engine->Frame(0.02);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("scenes/1: field \"name\": expected a string, found number"), std::string::npos) << errors()[0];
    // With its name unusable, the scene goes by its number, and its objects are loaded all the
    // same.
    EXPECT_EQ(engine->activeSceneName(), "1");
    EXPECT_NE(engine->Find("Still here"), nullptr);
}

TEST_F(ContentTest, MalformedMissingAndEscapingPathsLoadNothing) {
    write("Levels/Broken", R"({"object": {"name": )");
    EXPECT_EQ(engine->Instantiate("Levels/Broken"), nullptr);
    EXPECT_EQ(engine->Instantiate("Levels/Missing"), nullptr);
    // The file outside exists and holds a valid object, so a null result shows that the path was
    // refused and not merely that nothing was found.
    std::ofstream(root.parent_path() / "outside.json") << R"({"object": {"name": "Evil"}})";
    for (const char* path : {"../outside", "/etc/passwd", "Levels/../../outside", ""})
        EXPECT_EQ(engine->Instantiate(path), nullptr) << path;
    // The name of the link is harmless and the link lies inside the folder. Its target is what
    // leads out, so looking at the text of the path is not enough.
    fs::create_symlink(root.parent_path() / "outside.json", root / "Link.json");
    EXPECT_EQ(engine->Instantiate("Link"), nullptr);
    // Removed before the assert, which can end the test early. The file lies outside root, so
    // TearDown would leave it behind.
    fs::remove(root.parent_path() / "outside.json");
    ASSERT_GE(errors().size(), 6u);
    // The text has 20 characters, and the error is placed at column 21, where the missing value
    // should have begun.
    EXPECT_NE(errors()[0].find("Levels/Broken: malformed file: line 1, column 21: syntax error"), std::string::npos)
        << errors()[0];
    EXPECT_NE(errors()[1].find("Levels/Missing: not found"), std::string::npos);
    EXPECT_NE(errors()[2].find("refused: the path leaves the content folder"), std::string::npos);
}

TEST_F(ContentTest, SceneLoadsByNumberWithNestedTemplates) {
    write("Props/Tree", R"({"object": {"name": "Tree", "tag": "Tree", "children": [{"name": "Top"}]}})");
    // The reference in "Ui" leads into another root object and down to a child that comes from a
    // template, so references have to wait until the whole scene is built.
    write("scenes/1", R"({"name": "Menu", "objects": [
        {"name": "Forest", "children": [{"template": "Props/Tree", "name": "Pine", "position": [5, 0, 0]}]},
        {"name": "Ui", "active": false, "components": [{"type": "Holder", "other": "Forest/Pine/Top"}]}]})");
    ASSERT_TRUE(engine->LoadScene(1));
    engine->Frame(0.02);
    EXPECT_TRUE(errors().empty()) << errors().front();
    EXPECT_EQ(engine->activeSceneName(), "Menu");
    // The object that uses a template may override it: the name Tree gives way to Pine and the
    // position is its own, while the tag, not given here, comes from the template.
    Object* pine = engine->Find("Forest/Pine");
    ASSERT_NE(pine, nullptr);
    EXPECT_EQ(pine->tag, "Tree");
    EXPECT_EQ(pine->transform.position(), glm::vec3(5, 0, 0));
    EXPECT_EQ(engine->Find("Ui"), nullptr) << "inactive objects are not found";
}

TEST_F(ContentTest, MalformedFilesSayWhereWithLineAndColumn) {
    // On the third line "Gift" fills columns 9 to 14, and the report points at the end of that
    // token, where a colon was expected.
    write("Props/Typo", "{\"object\": {\n  \"name\": \"Box\",\n  \"tag\" \"Gift\"}}");
    EXPECT_EQ(engine->Instantiate("Props/Typo"), nullptr);
    // A hundred lists inside one object go well past the limit of 64 levels. They are all closed
    // properly, so depth is the only thing wrong.
    write("Props/Deep", "{\"object\": " + std::string(100, '[') + std::string(100, ']') + "}");
    EXPECT_EQ(engine->Instantiate("Props/Deep"), nullptr);
    write("Props/List", "[1, 2]");
    EXPECT_EQ(engine->Instantiate("Props/List"), nullptr);
    // 1e400 is beyond the range of a double. It is refused while parsing, so the whole file is
    // lost and not just the position.
    write("Props/Huge", R"({"object": {"name": "Big", "position": [1e400, 0, 0]}})");
    EXPECT_EQ(engine->Instantiate("Props/Huge"), nullptr);
    ASSERT_EQ(errors().size(), 4u);
    EXPECT_NE(errors()[0].find("Props/Typo: malformed file: line 3, column 14: syntax error while parsing object "
                               "separator - unexpected string literal; expected ':'"),
              std::string::npos)
        << errors()[0];
    EXPECT_NE(errors()[1].find("Props/Deep: malformed file: arrays and objects nested more than 64 deep"),
              std::string::npos)
        << errors()[1];
    EXPECT_NE(errors()[2].find("Props/List: not a JSON object"), std::string::npos) << errors()[2];
    EXPECT_NE(errors()[3].find("Props/Huge: malformed file: number overflow parsing '1e400'"), std::string::npos)
        << errors()[3];
}

TEST_F(ContentTest, TemplatesThatIncludeThemselvesStopWithTheChainOfFiles) {
    // Gift includes itself directly, while Ping and Pong do so by way of each other. A check that
    // compared a template with its immediate parent alone would miss the second pair.
    write("Props/Gift", R"({"object": {"name": "Gift", "children": [{"name": "Again", "template": "Props/Gift"}]}})");
    write("Props/Ping", R"({"object": {"name": "Ping", "children": [{"template": "Props/Pong"}]}})");
    write("Props/Pong", R"({"object": {"name": "Pong", "children": [{"template": "Props/Ping"}]}})");
    write("scenes/3", R"({"name": "Loop", "objects": [{"name": "Shelf", "children": [{"template": "Props/Ping"}]}]})");

    Object* gift = engine->Instantiate("Props/Gift");
    ASSERT_NE(gift, nullptr) << "the template itself is built; only the inclusion is refused";
    // The refused child is removed altogether and does not stay behind as an empty object.
    EXPECT_EQ(gift->children().size(), 0u);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("Props/Gift: Gift/Again: field \"template\": a template that includes itself: "
                               "Props/Gift -> Props/Gift"),
              std::string::npos)
        << errors()[0];

    engine->content().errorsClear();
    ASSERT_TRUE(engine->LoadScene(3));
    engine->Frame(0.02);
    ASSERT_EQ(errors().size(), 1u);
    // The chain begins with the scene, the file that was loaded first. The place is given as
    // "Pong/Object" because the refused child has no name of its own.
    EXPECT_NE(errors()[0].find("Props/Pong: Pong/Object: field \"template\": a template that includes itself: "
                               "scenes/3 -> Props/Ping -> Props/Pong -> Props/Ping"),
              std::string::npos)
        << errors()[0];
    // One round is built before the chain closes: Ping, then Pong, and the second Ping is refused.
    EXPECT_NE(engine->Find("Shelf/Ping/Pong"), nullptr);
}

// A broken template used by many objects is one line in the log, however often it is built;
// the list of errors still has each time.
TEST_F(ContentTest, AnErrorRepeatedByEveryCopyIsLoggedOnce) {
    write("Props/Gift", R"({"object": {"name": "Gift", "children": [{"name": "Again", "template": "Props/Gift"}]}})");
    for (int i = 0; i < 3; ++i) engine->Instantiate("Props/Gift");
    EXPECT_EQ(errors().size(), 3u);
    auto logged = std::count_if(Log::lines().begin(), Log::lines().end(),
                                [](const std::string& l) { return l.find("includes itself") != std::string::npos; });
    // Three builds give three errors but a single line in the log. The count relies on SetUp
    // having cleared the log.
    EXPECT_EQ(logged, 1);
}

TEST_F(ContentTest, AComponentCreatingTheTemplateItWakesInIsStopped) {
    // The file holds no "template" key, so the loop cannot be seen in the content. It arises when
    // the spawner wakes and asks for the template that is being built.
    write("Props/Egg", R"({"object": {"name": "Egg", "components": [{"type": "Spawner", "what": "Props/Egg"}]}})");
    EXPECT_NE(engine->Instantiate("Props/Egg"), nullptr);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("Props/Egg: created again while it is being built: Props/Egg -> Props/Egg"),
              std::string::npos)
        << errors()[0];
}

TEST_F(ContentTest, NestingAndSizeLimitsStopABuildWithOneError) {
    // 40 templates each holding the next: deeper than the limit, without any cycle.
    for (int i = 0; i < 40; ++i)
        write("Chain/" + std::to_string(i), R"({"object": {"name": "L", "children": [{"template": "Chain/)" +
                                                std::to_string(i + 1) + R"("}]}})");
    write("Chain/40", R"({"object": {"name": "End"}})");
    // The root is still returned when a limit stops the build further down.
    EXPECT_NE(engine->Instantiate("Chain/0"), nullptr);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("objects nested more than 32 deep (Chain/0 -> Chain/1 -> "), std::string::npos)
        << errors()[0];

    // Ten copies of ten copies of ... : a hundred thousand objects from a few small files.
    for (int level = 0; level < 5; ++level) {
        std::string children;
        for (int i = 0; i < 10; ++i)
            children += std::string(i ? "," : "") + R"({"template": "Fan/)" + std::to_string(level + 1) + "\"}";
        write("Fan/" + std::to_string(level), R"({"object": {"name": "F", "children": [)" + children + "]}}");
    }
    write("Fan/5", R"({"object": {"name": "Leaf"}})");
    engine->content().errorsClear();
    EXPECT_NE(engine->Instantiate("Fan/0"), nullptr);
    // Reaching the limit ends the build with one report, not one for each object left out.
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("more than 10000 objects (Fan/0 -> Fan/1 -> "), std::string::npos) << errors()[0];

    std::string components;
    // Six more than the limit of 64. The first 64 are kept and the rest are dropped under one
    // error.
    for (int i = 0; i < 70; ++i) components += std::string(i ? "," : "") + R"({"type": "Target"})";
    write("Props/Crowded", R"({"object": {"name": "Crowded", "components": [)" + components + "]}}");
    engine->content().errorsClear();
    Object* crowded = engine->Instantiate("Props/Crowded");
    ASSERT_NE(crowded, nullptr);
    EXPECT_EQ(crowded->components().size(), ContentLibrary::kMaxComponents);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("Props/Crowded: Crowded: field \"components\": more than 64 components"),
              std::string::npos)
        << errors()[0];
}

TEST_F(ContentTest, AFifoOrAFolderInPlaceOfATemplateIsRefusedWithoutBlocking) {
    fs::create_directories(root / "Props");
    // Opening a FIFO for reading normally waits until someone opens it for writing, so a loader
    // that opened it plainly would hang here.
    ASSERT_EQ(mkfifo((root / "Props/Pipe.json").c_str(), 0600), 0);
    fs::create_directories(root / "Props/Folder.json");
    // Should the open block, a writer comes along after a while, so the test fails rather than hangs.
    std::atomic<bool> done{false}, unblocked{false};
    std::thread watchdog([&] {
        // Waits up to 100 times 50 ms, about five seconds, and leaves early once the loads are
        // done.
        for (int i = 0; i < 100 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (done) return;
        // Noted before the open, which itself waits for a reader. Opening the writing end lets a
        // blocked reader go on, so the test can finish and report the failure.
        unblocked = true;
        int fd = ::open((root / "Props/Pipe.json").c_str(), O_WRONLY);
        if (fd >= 0) ::close(fd);
    });
    // Plain EXPECT is used until the join: an ASSERT that failed here would leave the test with
    // the thread still running, and destroying a joinable thread ends the program.
    EXPECT_EQ(engine->Instantiate("Props/Pipe"), nullptr);
    EXPECT_EQ(engine->Instantiate("Props/Folder"), nullptr);
    // Set before the join, or the join would wait out the full five seconds.
    done = true;
    watchdog.join();
    EXPECT_FALSE(unblocked) << "opening the FIFO blocked";
    // exists gives the same answer as the load, and adds no error to the two counted below.
    EXPECT_FALSE(engine->content().exists("Props/Pipe"));
    ASSERT_EQ(errors().size(), 2u);
    EXPECT_NE(errors()[0].find("Props/Pipe: not a regular file"), std::string::npos) << errors()[0];
    EXPECT_NE(errors()[1].find("Props/Folder: not a regular file"), std::string::npos) << errors()[1];
}
