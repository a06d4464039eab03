#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/render/SdlInput.h"
#include "support/TestEngine.h"

namespace {
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
}  // namespace

// A touch screen's fingers become pointers of their own, in drawable pixels from the bottom left;
// the mouse events SDL makes up from them are dropped, so that a tap is not taken twice.
TEST(SdlInput, FingersArePointersOfTheirOwnAndTheirMadeUpMouseIsDropped) {
    TestEngine t;
    SdlInput input;
    const int width = 1280, height = 720;
    input.handle(finger(SDL_FINGERDOWN, 4, 0.25f, 0.75f), 1.0f, width, height, false);
    input.handle(finger(SDL_FINGERDOWN, 9, 0.9f, 0.5f), 1.0f, width, height, false);
    ASSERT_EQ(Input::touches().size(), 2u);
    EXPECT_EQ(Input::touches()[0].position, glm::vec2(320, 180));
    EXPECT_TRUE(Input::touches()[0].began);
    EXPECT_NE(Input::touches()[0].id, Input::touches()[1].id);

    input.handle(finger(SDL_FINGERMOTION, 4, 0.5f, 0.5f), 1.0f, width, height, false);
    input.handle(finger(SDL_FINGERUP, 9, 0.9f, 0.5f), 1.0f, width, height, false);
    EXPECT_EQ(Input::touches()[0].position, glm::vec2(640, 360));
    EXPECT_TRUE(Input::touches()[1].ended);

    SDL_Event made{};
    made.type = SDL_MOUSEBUTTONDOWN;
    made.button.which = SDL_TOUCH_MOUSEID;
    made.button.button = SDL_BUTTON_LEFT;
    made.button.x = 320;
    made.button.y = 540;
    input.handle(made, 1.0f, width, height, false);
    EXPECT_FALSE(Input::GetMouseButton(0));
    made.button.which = 0;  // the real mouse
    input.handle(made, 1.0f, width, height, false);
    EXPECT_TRUE(Input::GetMouseButton(0));

    t.frames(1);  // the lifted finger is gone, the other stays down
    ASSERT_EQ(Input::touches().size(), 1u);
    EXPECT_FALSE(Input::touches()[0].began);
}
