#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/object/Time.h"
#include "platform/ui/Image.h"

namespace {
struct FadeTest : UiFixture {
    Image* image = nullptr;
    void SetUp() override {
        UiFixture::SetUp();
        image = make("Overlay", R"({"object": {"name": "Overlay", "components": [{"type": "Image"}]}})")
                    ->GetComponent<Image>();
        frames(1);
    }
};

struct FadeCase {
    bool ignoreTimeScale;
    float timeScale;
    int framesAfter;  // 0.02 s of real time each, after the frame that starts the fade
    float expected;
};
}  // namespace

// From 1 to 0 over one second. The fade takes its first step in the frame that starts it.
TEST_F(FadeTest, RunsInRealOrScaledTime) {
    const FadeCase cases[] = {
        {true, 0.0f, 24, 0.5f},   // real time runs while the game is paused...
        {true, 0.0f, 49, 0.0f},   // ...and the fade finishes
        {false, 0.0f, 100, 1.0f}, // scaled time holds still at a time scale of 0
        {false, 0.5f, 49, 0.5f},  // half speed
        {false, 0.5f, 99, 0.0f},
        {false, 1.0f, 24, 0.5f},
        {true, 2.0f, 24, 0.5f},   // real time ignores a fast game too
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "ignoreTimeScale " << c.ignoreTimeScale << ", scale " << c.timeScale
                                        << ", " << c.framesAfter << " frames");
        image->SetAlpha(1.0f);
        Time::setTimeScale(c.timeScale);
        frames(1);  // this frame's delta is the one the first step takes
        image->CrossFadeAlpha(0.0f, 1.0f, c.ignoreTimeScale);
        frames(c.framesAfter);
        EXPECT_NEAR(image->alpha(), c.expected, 1e-4f);
        EXPECT_EQ(image->fading(), (c.expected > 0.0f && c.expected < 1.0f) || (!c.ignoreTimeScale && c.timeScale == 0));
    }
    Time::setTimeScale(1.0f);
}

TEST_F(FadeTest, FinishesExactlyOnTimeAndStaysThere) {
    image->CrossFadeAlpha(0.25f, 0.2f, true);  // the brightness overlay's fade
    EXPECT_NEAR(image->alpha(), 1.0f - 0.75f * 0.1f, 1e-5f);
    frames(8);
    EXPECT_TRUE(image->fading());
    frames(1);
    EXPECT_FALSE(image->fading());
    EXPECT_FLOAT_EQ(image->alpha(), 0.25f);
    frames(10);
    EXPECT_FLOAT_EQ(image->alpha(), 0.25f);
}

TEST_F(FadeTest, AnInactiveImageTakesTheTargetAtOnceAndSwitchingOffStopsAFade) {
    image->gameObject().SetActive(false);
    image->CrossFadeAlpha(0.3f, 5.0f, false);
    EXPECT_FLOAT_EQ(image->alpha(), 0.3f);

    image->gameObject().SetActive(true);
    image->CrossFadeAlpha(0.8f, 1.0f, false);
    frames(10);
    float midway = image->alpha();
    EXPECT_GT(midway, 0.3f);
    EXPECT_LT(midway, 0.8f);
    image->gameObject().SetActive(false);
    frames(100);
    image->gameObject().SetActive(true);
    frames(10);
    EXPECT_FLOAT_EQ(image->alpha(), midway);
}

TEST_F(FadeTest, ALaterFadeReplacesTheRunningOneFromWhereItStands) {
    image->CrossFadeAlpha(0.0f, 1.0f, true);
    frames(24);
    ASSERT_NEAR(image->alpha(), 0.5f, 1e-4f);
    image->CrossFadeAlpha(1.0f, 0.5f, true);
    frames(24);
    EXPECT_FLOAT_EQ(image->alpha(), 1.0f);
    EXPECT_FALSE(image->fading());
}
