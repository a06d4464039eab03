/*
 * Steps the sky and shield dressing components through game time in a TestEngine, 0.02 s a frame,
 * and checks the numbers that come out. A test builds its objects in code, sets the component's
 * fields before the frame that first uses them, runs frames, then reads back transforms, colours,
 * log lines or panel calls. Two tests replay the engine's seeded random source by hand, so an
 * extra or reordered draw in the component shifts the values they compare. The Belt and Exposure
 * helpers hold the setup that several tests share.
 */
#include <gtest/gtest.h>

#include <random>

#include "dressing/AsteroidBelt.h"
#include "dressing/AsteroidBeltOrbit.h"
#include "dressing/DressingTestSupport.h"
#include "dressing/IntensityControl.h"
#include "dressing/Orbit2D.h"
#include "dressing/ParralaxItem.h"
#include "dressing/ShieldPulse.h"
#include "dressing/flasher.h"
#include "platform/content/ContentLibrary.h"
#include "platform/input/Input.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSetup.h"
#include "platform/image/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ImmediatePanel.h"
#include "support/TestEngine.h"

namespace {
constexpr float kEps = 1e-4f;

// A belt in the middle of a scene object ("Sky"), its start point 10 m to the right.
struct Belt {
    // The engine must stay the first member: the references and the component below are
    // initialised from it, in declaration order.
    TestEngine t;
    Object& sky = t.engine.CreateObject("Sky");
    Object& centre = t.engine.CreateObject("Belt", &sky);
    Object& start = t.engine.CreateObject("Start", &sky);
    AsteroidBelt* belt = centre.AddComponent<AsteroidBelt>();

    // Fills in the fields before any frame has run. Tests may still change them after
    // construction, because the belt reads them only in its first frame.
    explicit Belt(int count) {
        start.transform.localPosition = {10, 0, 0};
        belt->asteroidCount = count;
        belt->asteroids = {Sprite::find("Star"), Sprite::find("Snowflake")};
        belt->asteroidTemplate = "Dressing/Snow Crystal";
        belt->startPoint = &start;
        // With minimum equal to maximum, a draw gives the same value whatever the random source
        // returns, so tests can expect exact angles and speeds.
        belt->minDensity = belt->maxDensity = 2.0f;
        belt->minSpeed = belt->maxSpeed = 90.0f;
    }
    std::vector<AsteroidBeltOrbit*> asteroids() const { return sky.GetComponentsInChildren<AsteroidBeltOrbit>(); }
};
}  // namespace

TEST(AsteroidBelt, FourAsteroidsAtDensityTwoStartAtZeroToFiveHundredAndFortyDegrees) {
    Belt b(4);
    b.t.frames(1);  // the belt's first frame creates them; theirs measure and set the angles
    auto all = b.asteroids();
    ASSERT_EQ(all.size(), 4u);
    // Each index adds 360 / count * density degrees: 360 / 4 * 2 = 180. The offsets are not
    // wrapped at 360, so asteroid 3 keeps 540.
    const float expected[] = {0, 180, 360, 540};
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_FLOAT_EQ(all[i]->offset, expected[i]) << i;
        EXPECT_FLOAT_EQ(all[i]->distance, 10.0f) << i;
        EXPECT_EQ(&all[i]->gameObject().parent()->transform, &b.sky.transform) << "on the belt's parent, not the belt";
        EXPECT_EQ(all[i]->pivotObject.get(), &b.centre);
        EXPECT_EQ(all[i]->direction1.get(), &b.centre);
    }
    // Asteroids 0 and 2 share their angle, so their place, as long as their spreads do.
    b.t.frames(1);
    EXPECT_NEAR(glm::distance(all[0]->transform().position(), all[2]->transform().position()), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(all[0]->transform().position(), all[1]->transform().position()), 20.0f, 1e-3f)
        << "180 degrees apart: across the circle";
}

TEST(AsteroidBelt, SpritesAreReusedInOrderWhenTheListIsShorter) {
    Belt b(5);
    b.t.frames(1);
    auto all = b.asteroids();
    ASSERT_EQ(all.size(), 5u);
    // The sprite is picked by index modulo the list length: with two sprites, asteroid 4 takes 4 %
    // 2 = 0, the star again.
    const char* expected[] = {"Star", "Snowflake", "Star", "Snowflake", "Star"};
    for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i]->spriteRenderer->sprite->name, expected[i]) << i;
}

TEST(AsteroidBelt, RandomDrawsComeInTheOrderDensitySpeedXY) {
    Belt b(3);
    // Real ranges replace the fixed values here, so each asteroid's numbers reveal which draw they
    // came from.
    b.belt->minDensity = 2.0f, b.belt->maxDensity = 2.5f;
    b.belt->minSpeed = 10.0f, b.belt->maxSpeed = 20.0f;
    b.belt->minSpread = {-1, -2}, b.belt->maxSpread = {1, 2};
    b.t.frames(1);
    // The same seeded source, drawn by hand in the promised order.
    std::mt19937 replay(TestEngine::config().seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    auto range = [&](float a, float c) { return a + (c - a) * unit(replay); };
    auto all = b.asteroids();
    ASSERT_EQ(all.size(), 3u);
    for (size_t i = 0; i < all.size(); ++i) {
        // The declarators of one declaration are evaluated from left to right, so these four draws
        // keep their order. As arguments of a single call they would have no fixed order.
        float d = range(2.0f, 2.5f), speed = range(10, 20), x = range(-1, 1), y = range(-2, 2);
        // 120 is 360 / 3 asteroids. The density is drawn anew for each asteroid and multiplied by
        // its own index, so asteroid 0 stays at 0 whatever it draws.
        EXPECT_FLOAT_EQ(all[i]->offset, 120.0f * d * float(i)) << i;
        EXPECT_FLOAT_EQ(all[i]->speed, speed) << i;
        // The start point lies 10 to the right of the centre and the spread shifts it by (x, y),
        // so the radius is the length of (10 + x, y).
        EXPECT_NEAR(all[i]->distance, glm::length(glm::vec2(10 + x, y)), 1e-4f) << i;
    }
}

TEST(AsteroidBelt, CirclesInTheBeltsPlaneAndLeavesTheBeltAtTheLastAsteroidsAngle) {
    Belt b(2);
    b.t.frames(1);
    b.t.seconds(1.0);  // 90 degrees a second
    auto all = b.asteroids();
    ASSERT_EQ(all.size(), 2u);
    // Asteroid 1 started at 360 degrees: both sit a quarter turn on, where the belt's right
    // axis turned about its forward (+Z) points.
    for (auto* a : all) {
        // The frame that created the asteroids has already turned them once, so 51 steps of 0.02 s
        // have passed: 51 * 1.8 = 91.8 degrees beyond the offset.
        EXPECT_NEAR(a->totalRotation(), a->offset + 90.0f + 90.0f * 0.02f, 1e-2f);
        glm::vec3 p = a->transform().position();
        EXPECT_NEAR(p.z, 0.0f, kEps);
        EXPECT_NEAR(glm::length(glm::vec2(p.x, p.y)), 10.0f, 1e-3f);
    }
    glm::vec3 right = b.centre.transform.right();
    float angle = glm::degrees(std::atan2(right.y, right.x));
    // atan2 gives angles from -180 to 180, while the total here is 360 + 91.8. The remainder of
    // 91.8 falls inside that range, so the two compare directly; with a longer run past 180
    // degrees they would differ by a full turn.
    float last = std::fmod(all.back()->totalRotation(), 360.0f);
    EXPECT_NEAR(angle, last, 1e-2f);
}

TEST(AsteroidBelt, BadCountsAndMissingContentCreateNothingOrAreCapped) {
    struct Case {
        const char* name;
        int count;
        const char* templ;
        bool sprites;
        size_t made;
        const char* line;  // logged once; nullptr: nothing logged
    } cases[] = {
        {"no asteroids", 0, "Dressing/Snow Crystal", true, 0, nullptr},
        {"a negative count", -3, "Dressing/Snow Crystal", true, 0, nullptr},
        {"a hundred thousand", 100000, "Dressing/Snow Crystal", true, AsteroidBelt::kMaxAsteroids, "is too many"},
        {"a missing template", 10, "Dressing/Nothing Here", true, 0, "no asteroid template"},
        {"no sprites", 10, "Dressing/Snow Crystal", false, 0, "no asteroid sprites"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Belt b(c.count);
        // Overrides the helper's values before the first frame, which is when the belt looks at
        // its template and sprites.
        b.belt->asteroidTemplate = c.templ;
        if (!c.sprites) b.belt->asteroids.clear();
        // Three frames rather than one, so that a message repeated every frame would be counted
        // more than once.
        b.t.frames(3);
        EXPECT_EQ(b.asteroids().size(), c.made);
        if (c.line) {
            EXPECT_EQ(logged(c.line), 1u);
        } else {
            EXPECT_EQ(Log::total(), 0u);
        }
        // A missing template is reported by the belt's own log line and does not enter the content
        // library's error list.
        EXPECT_TRUE(b.t.engine.content().errors().empty());
    }
}

TEST(Orbit2D, TurnsItsHelperAndCirclesAtTheDistanceItWasCreatedAt) {
    TestEngine t;
    Object& pivot = t.engine.CreateObject("Pivot");
    pivot.transform.localPosition = {0, 2, 0};
    Object& axis = t.engine.CreateObject("Axis");
    axis.transform.localRotation = eulerDegrees({-90, 0, 0});  // forward up: a level circle
    Object& moon = t.engine.CreateObject("Moon");
    moon.transform.localPosition = {3, 2, 0};
    // The pivot and the axis are assigned inside the batch, so they are in place when endBatch()
    // lets the component start.
    t.engine.beginBatch();
    auto* orbit = moon.AddComponent<Orbit2D>();
    orbit->pivotObject = &pivot;
    orbit->direction1 = &axis;
    orbit->speed = 90;
    t.engine.endBatch();
    // No frame has run yet: the radius is already measured when the batch ends, from the moon at x
    // = 3 and the pivot at x = 0 on the same height.
    EXPECT_FLOAT_EQ(orbit->distance, 3.0f);
    t.seconds(1.0);
    glm::vec3 p = moon.transform.position();
    EXPECT_NEAR(p.y, 2.0f, kEps);
    EXPECT_NEAR(glm::length(glm::vec2(p.x, p.z)), 3.0f, 1e-4f);
    // Rounding can push the ratio just past 1, where acos returns NaN, hence the clamp. acos gives
    // an unsigned angle, so this checks how far the moon went and not which way round.
    EXPECT_NEAR(glm::degrees(std::acos(glm::clamp(p.x / 3.0f, -1.0f, 1.0f))), 90.0f, 0.01f) << "a quarter turn in 1 s";
}

TEST(ParralaxItem, DrawsItsDriftOnceThenDriftsAndSpinsInItsOwnSpace) {
    TestEngine t;
    Object& cloud = t.engine.CreateObject("Cloud");
    // A quarter turn about Y points the item's forward along world +X, which lets the checks below
    // tell its own axes from the world's.
    cloud.transform.localRotation = eulerDegrees({0, 90, 0});
    auto* p = cloud.AddComponent<ParralaxItem>();
    p->minDirection = {1, -2, 0};
    p->maxDirection = {2, -1, 0};
    p->rotationAxis = {0, 0, 1};
    p->rotationSpeed = 45;
    p->scale = 2;
    t.frames(1);
    std::mt19937 replay(TestEngine::config().seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Each component is min + (max - min) * draw, taken in the order x, y, z. Here x lies between
    // 1 and 2 and y between -2 and -1, while z is 0 whatever is drawn.
    float x = 1 + unit(replay), y = -2 + unit(replay), z = 0 + 0 * unit(replay);
    EXPECT_FLOAT_EQ(p->direction().x, x);
    EXPECT_FLOAT_EQ(p->direction().y, y);
    EXPECT_FLOAT_EQ(p->direction().z, z);
    // Taken after the first frame, so the distance below covers exactly one second, while the spin
    // angle also includes that first frame.
    glm::vec3 before = cloud.transform.position();
    t.seconds(1.0);
    glm::vec3 moved = cloud.transform.position() - before;
    // The drift is direction * scale per second along the axes of the item's position. Were it to
    // follow the turned axes, the x part would show up in z.
    EXPECT_NEAR(moved.x, x * 2, 1e-3f);
    EXPECT_NEAR(moved.y, y * 2, 1e-3f);
    // Turned about its own forward, which points along world +X here: the forward stays.
    EXPECT_NEAR(glm::dot(cloud.transform.forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-4f);
    // The y of the up axis is the cosine of the spin angle. 51 frames at 45 degrees a second make
    // 45 + 0.9 = 45.9 degrees.
    EXPECT_NEAR(glm::degrees(std::acos(glm::clamp(cloud.transform.up().y, -1.0f, 1.0f))), 45.0f + 45.0f * 0.02f, 0.05f);
}

TEST(flasher, RampsFromTheStartColourToYellowInTwoSecondsAndBackAtHalfSpeed) {
    TestEngine t;
    Object& sprite = t.engine.CreateObject("Sprite");
    auto* sr = sprite.AddComponent<SpriteRenderer>();
    sprite.AddComponent<flasher>()->speed = 0.5f;
    // The lamp carries a mesh, a light and a canvas group under one flasher, so a single ramp must
    // drive all three. It starts from red, where the sprite starts from grey.
    Object& lamp = t.engine.CreateObject("Lamp");
    auto* mesh = lamp.AddComponent<MeshRenderer>();
    auto* light = lamp.AddComponent<Light>();
    auto* group = lamp.AddComponent<CanvasGroup>();
    lamp.AddComponent<flasher>()->speed = 0.5f;
    Object& neighbour = t.engine.CreateObject("Neighbour");
    auto* other = neighbour.AddComponent<MeshRenderer>();
    other->material().color = {0, 0, 1, 1};

    struct Row {
        int frame;  // frames of 0.02 s since start: game time
        // How far the blend has gone, from 0 at the start colour to 1 at yellow. At speed 0.5 it
        // climbs for 2 s and falls for 2 s: frame 150 is 3 s, halfway down, so 0.5.
        float p;
    } rows[] = {{50, 0.5f}, {100, 1.0f}, {150, 0.5f}, {200, 0.0f}, {250, 0.5f}};
    int at = 0;
    for (const Row& r : rows) {
        // Rows hold absolute frame numbers, so only the difference from the previous row is run.
        t.frames(r.frame - at);
        at = r.frame;
        SCOPED_TRACE("t = " + std::to_string(r.frame * 0.02));
        glm::vec4 spriteWant = flasher::grey + (flasher::yellow - flasher::grey) * r.p;
        glm::vec4 redWant = flasher::red + (flasher::yellow - flasher::red) * r.p;
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(sr->material().color[k], spriteWant[k], 1e-4f);
            EXPECT_NEAR(mesh->material().color[k], redWant[k], 1e-4f);
            EXPECT_NEAR(light->color[k], redWant[k], 1e-4f);
        }
        // The group's alpha runs from 0.6 to 1 with the same blend: 0.8 at the halfway rows.
        EXPECT_NEAR(group->alpha, 0.6f + 0.4f * r.p, 1e-4f);
    }
    EXPECT_EQ(other->material().color, glm::vec4(0, 0, 1, 1)) << "the flash stays on its own object's material";
}

TEST(flasher, SpeedZeroHoldsTheStartColour) {
    TestEngine t;
    Object& lamp = t.engine.CreateObject("Lamp");
    auto* mesh = lamp.AddComponent<MeshRenderer>();
    // The speed is left at its default, which this test takes to be 0.
    lamp.AddComponent<flasher>();
    t.seconds(1.3);
    EXPECT_EQ(mesh->material().color, flasher::red);
}

TEST(ShieldPulse, LerpDoesNotClamp) {
    EXPECT_FLOAT_EQ(ShieldPulse::Lerp(0.2f, 1.0f, 0.5f), 0.6f);
    // 0.2 + 0.8 * 1.5 = 1.4. The overshoot has to pass through, since the pulse goes slightly
    // beyond both ends before it turns.
    EXPECT_FLOAT_EQ(ShieldPulse::Lerp(0.2f, 1.0f, 1.5f), 1.4f);
    EXPECT_FLOAT_EQ(ShieldPulse::Lerp(0.2f, 1.0f, -0.25f), 0.0f);
}

TEST(ShieldPulse, SwingsBetweenMinAlphaAndOneAndDrawsANewCycleOnlyAtTheBottom) {
    TestEngine t;
    Object& shield = t.engine.CreateObject("Shield");
    auto* mesh = shield.AddComponent<MeshRenderer>();
    auto* pulse = shield.AddComponent<ShieldPulse>();
    pulse->minAlpha = 0.2f;
    pulse->minPulseTime = 0.5f;
    pulse->maxPulseTime = 1.5f;
    pulse->mainRenderer = mesh;

    t.frames(1);
    EXPECT_LT(mesh->material().color.a, 0.2f) << "the first frame overshoots below minAlpha...";
    EXPECT_FLOAT_EQ(pulse->pulseDirection(), 1.0f) << "...and turns upward";
    int draws = 0, tops = 0, bottoms = 0;
    float cycle = pulse->cycleDuration();
    for (int i = 0; i < 1000; ++i) {
        // Read before the frame: a change afterwards then means a turn at the top if the pulse was
        // rising, and at the bottom if it was falling.
        float direction = pulse->pulseDirection();
        t.frames(1);
        EXPECT_EQ(mesh->material().color.r, 1.0f);
        float a = mesh->material().color.a;
        // One frame can overshoot by at most its share of the shortest cycle: 0.02 / 0.5 = 0.04 of
        // the 0.8 range, or 0.032. Alpha thus stays between 0.168 and 1.032, give or take the
        // tolerance.
        EXPECT_GT(a, 0.2f - 0.8f * 0.02f / 0.5f - kEps);
        EXPECT_LT(a, 1.0f + 0.8f * 0.02f / 0.5f + kEps);
        bool turned = pulse->pulseDirection() != direction;
        if (turned && direction > 0) ++tops;
        if (turned && direction < 0) ++bottoms;
        // A new cycle is recognised by its changed length, so the final count relies on two
        // successive draws not being equal.
        if (pulse->cycleDuration() != cycle) {
            ++draws;
            EXPECT_TRUE(turned && direction < 0) << "a new cycle only at the bottom";
            EXPECT_GE(pulse->cycleDuration(), 0.5f);
            EXPECT_LE(pulse->cycleDuration(), 1.5f);
            cycle = pulse->cycleDuration();
        }
    }
    EXPECT_GT(tops, 3);
    // The loop starts with the pulse rising, so a top comes first and the bottoms can trail by one
    // when the loop ends.
    EXPECT_GE(bottoms, tops - 1);
    EXPECT_EQ(draws, bottoms);
}

TEST(ShieldPulse, ACycleOfNoLengthHoldsStillWithOneLogLine) {
    TestEngine t;
    Object& shield = t.engine.CreateObject("Shield");
    auto* mesh = shield.AddComponent<MeshRenderer>();
    // An unusual colour, set before the pulse is added, so that any write to the material would
    // show in the exact comparison below.
    mesh->material().color = {0.3f, 0.3f, 0.3f, 0.3f};
    auto* pulse = shield.AddComponent<ShieldPulse>();
    pulse->mainRenderer = mesh;  // minPulseTime = maxPulseTime = 0
    t.frames(20);
    EXPECT_EQ(mesh->material().color, glm::vec4(0.3f));
    EXPECT_EQ(logged("cannot swing"), 1u);
}

namespace {
// A scene with the render systems and one IntensityControl. The sky material is left to the test,
// since one of them needs it unset.
struct Exposure {
    TestEngine t;
    IntensityControl* control = nullptr;
    Exposure() {
        addRenderSystems(t.engine, true);
        control = t.engine.CreateObject("Sky Exposure").AddComponent<IntensityControl>();
    }
    const ImmediatePanel::Call* slider() const {
        for (auto& c : ImmediatePanel::calls())
            if (c.kind == "Slider") return &c;
        return nullptr;
    }
};
}  // namespace

TEST(IntensityControl, DrawsTheIntensitySliderAndTheSkyFollowsWithinItsBounds) {
    Exposure e;
    RenderSettings::get().skybox = SkyMaterial::find("Sky/Night");
    // The panel is drawn once in a frame, so the recorded calls are those of a single pass.
    e.t.frames(1);
    const auto& calls = ImmediatePanel::calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].kind, "BeginVertical");
    EXPECT_EQ(calls[0].value, 150.0f);
    EXPECT_EQ(calls[1].kind, "Label");
    EXPECT_EQ(calls[1].text, "Intensity");
    EXPECT_EQ(calls[2].kind, "Slider");
    EXPECT_EQ(calls[2].min, 0.25f);
    EXPECT_EQ(calls[2].max, 4.0f);
    EXPECT_EQ(calls[2].value, 1.0f) << "it shows 1 at start";
    EXPECT_EQ(calls[3].kind, "EndVertical");

    struct Row {
        // The value put on the slider and the one that remains after limiting to 0.25 and 4: 0.1
        // becomes 0.25, 9 becomes 4, and the limits themselves pass unchanged.
        float dragged, kept;
    } rows[] = {{2.0f, 2.0f}, {0.1f, 0.25f}, {9.0f, 4.0f}, {0.25f, 0.25f}, {4.0f, 4.0f}};
    for (const Row& r : rows) {
        ImmediatePanel::queueSlider(0, r.dragged);
        e.t.frames(1);  // the slider moves in this frame's panel
        e.t.frames(1);  // and the sky takes it in the next frame's step
        EXPECT_FLOAT_EQ(e.control->exposure(), r.kept) << r.dragged;
        EXPECT_FLOAT_EQ(SkyMaterial::find("Sky/Night")->GetFloat("_Exposure"), r.kept) << r.dragged;
    }
}

TEST(IntensityControl, WithoutASkyNothingHappens) {
    Exposure e;
    ImmediatePanel::queueSlider(0, 3.0f);
    // Two frames, because the slider moves in the first one's panel and the sky would take the
    // value in the second one's step. The control keeps 3 although there is no sky to pass it to.
    e.t.frames(2);
    EXPECT_FLOAT_EQ(e.control->exposure(), 3.0f);
    EXPECT_FLOAT_EQ(SkyMaterial::find("Sky/Day")->GetFloat("_Exposure"), 1.0f);
    EXPECT_FLOAT_EQ(SkyMaterial::find("Sky/Night")->GetFloat("_Exposure"), 1.0f);
}
