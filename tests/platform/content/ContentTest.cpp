#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/content/ContentLibrary.h"
#include "platform/content/Methods.h"
#include "support/TestEngine.h"

namespace fs = std::filesystem;

namespace {
struct Target : Component {
    int lastInt = -1;
    std::string lastText;
    Object* lastObject = nullptr;
    int plainCalls = 0;
    void Plain() { ++plainCalls; }
    void Level(int n) { lastInt = n; }
    void Say(std::string s) { lastText = s; }
    void Dialog(Object* o) { lastObject = o; }
    void methods(Methods& m) override {
        m("Plain", &Target::Plain)("Level", &Target::Level)("Say", &Target::Say)("Dialog", &Target::Dialog);
    }
};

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
    void fields(Fields& f) override {
        f("count", count)("speed", speed)("on", on)("label", label)("where", where)("colour", colour)("other", other)(
            "target", target)("numbers", numbers)("onClick", onClick);
    }
};

// A content folder of its own for each test.
struct ContentTest : ::testing::Test {
    fs::path root = fs::temp_directory_path() / ("sleigh-content-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::unique_ptr<Engine> engine;

    void SetUp() override {
        fs::create_directories(root / "scenes");
        Log::setEcho(false);
        Log::clear();
        engine = std::make_unique<Engine>(TestEngine::config());
        addCoreSystems(*engine, root.string(), ":memory:");
        engine->registry().add<Holder>("Holder");
        engine->registry().add<Target>("Target");
    }
    void TearDown() override {
        engine.reset();
        fs::remove_all(root);
    }
    void write(const std::string& path, const std::string& text) {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / (path + ".json")) << text;
    }
    const std::vector<std::string>& errors() { return engine->content().errors(); }
};
}  // namespace

TEST_F(ContentTest, FieldsReferencesAndBindingsLoad) {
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
    EXPECT_TRUE(errors().empty()) << errors().front();
    auto* h = box->GetComponent<Holder>();
    EXPECT_EQ(h->count, 3);
    EXPECT_FLOAT_EQ(h->speed, 2.5f);
    EXPECT_TRUE(h->on);
    EXPECT_EQ(h->label, "hi");
    EXPECT_EQ(h->where, glm::vec3(1, 2, 3));
    EXPECT_NEAR(h->colour.r, 43 / 255.0f, 1e-6);
    EXPECT_NEAR(h->colour.a, 1.0f, 1e-6);
    EXPECT_EQ(h->other.get(), box->Find("Lid"));
    EXPECT_EQ(h->numbers, (std::vector<int>{4, 5}));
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
        engine->content().forget("Props/Bad");
        Object* o = engine->Instantiate("Props/Bad");
        EXPECT_NE(o, nullptr) << c.component;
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
        ASSERT_FALSE(errors().empty()) << c.object;
        EXPECT_NE(errors()[0].find(c.expected), std::string::npos) << errors()[0];
    }

    engine->content().errorsClear();
    write("scenes/1", R"({"name": 5, "objects": [{"name": "Still here"}]})");
    ASSERT_TRUE(engine->LoadScene(1));
    engine->Frame(0.02);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("scenes/1: field \"name\": expected a string, found number"), std::string::npos) << errors()[0];
    EXPECT_EQ(engine->activeSceneName(), "1");
    EXPECT_NE(engine->Find("Still here"), nullptr);
}

TEST_F(ContentTest, MalformedMissingAndEscapingPathsLoadNothing) {
    write("Levels/Broken", R"({"object": {"name": )");
    EXPECT_EQ(engine->Instantiate("Levels/Broken"), nullptr);
    EXPECT_EQ(engine->Instantiate("Levels/Missing"), nullptr);
    std::ofstream(root.parent_path() / "outside.json") << R"({"object": {"name": "Evil"}})";
    for (const char* path : {"../outside", "/etc/passwd", "Levels/../../outside", ""})
        EXPECT_EQ(engine->Instantiate(path), nullptr) << path;
    fs::create_symlink(root.parent_path() / "outside.json", root / "Link.json");
    EXPECT_EQ(engine->Instantiate("Link"), nullptr);
    fs::remove(root.parent_path() / "outside.json");
    ASSERT_GE(errors().size(), 6u);
    EXPECT_NE(errors()[0].find("Levels/Broken: not a JSON object (malformed file)"), std::string::npos);
    EXPECT_NE(errors()[1].find("Levels/Missing: not found"), std::string::npos);
    EXPECT_NE(errors()[2].find("refused: the path leaves the content folder"), std::string::npos);
}

TEST_F(ContentTest, SceneLoadsByNumberWithNestedTemplates) {
    write("Props/Tree", R"({"object": {"name": "Tree", "tag": "Tree", "children": [{"name": "Top"}]}})");
    write("scenes/1", R"({"name": "Menu", "objects": [
        {"name": "Forest", "children": [{"template": "Props/Tree", "name": "Pine", "position": [5, 0, 0]}]},
        {"name": "Ui", "active": false, "components": [{"type": "Holder", "other": "Forest/Pine/Top"}]}]})");
    ASSERT_TRUE(engine->LoadScene(1));
    engine->Frame(0.02);
    EXPECT_TRUE(errors().empty()) << errors().front();
    EXPECT_EQ(engine->activeSceneName(), "Menu");
    Object* pine = engine->Find("Forest/Pine");
    ASSERT_NE(pine, nullptr);
    EXPECT_EQ(pine->tag, "Tree");
    EXPECT_EQ(pine->transform.position(), glm::vec3(5, 0, 0));
    EXPECT_EQ(engine->Find("Ui"), nullptr) << "inactive objects are not found";
}
