// Window events to engine input: coordinates, letterbox bars, one pointer at a time,
// keys, text, the wheel, and what a notice or a video covering the game swallows.
#include <gtest/gtest.h>

#include "app/input_mapper.h"

using namespace ie;
using namespace ie::app;

namespace {

SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
    }
    return e;
}

SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.fingerId = id;
    return e;
}

SDL_Event Key(SDL_Keycode k) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    return e;
}

// A 450 x 800 window drawn at twice its points (a high-density screen).
const WindowGeometry kHiDpi{450, 800, 900, 1600};
// A landscape window: the canvas in the middle with bars left and right.
const WindowGeometry kWide{1280, 720, 1280, 720};

struct Mapper : ::testing::Test {
    InputMapper m;
    InputFrame in;
    FrontendRequests req;
    void Feed(const SDL_Event& e, const WindowGeometry& g = kHiDpi, InputMapper::Cover c = {}) { m.Handle(e, g, c, &in, &req); }
};

} // namespace

TEST_F(Mapper, MouseClickMapsPointsThroughPixelsToDesign) {
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 225, 400));
    Feed(Mouse(SDL_MOUSEMOTION, 235, 400));
    Feed(Mouse(SDL_MOUSEBUTTONUP, 235, 420));
    ASSERT_EQ(in.pointer.size(), 3u);
    EXPECT_EQ(in.pointer[0].kind, PointerEvent::Down);
    EXPECT_NEAR(in.pointer[0].pos.x, 360, 1e-3);
    EXPECT_NEAR(in.pointer[0].pos.y, 640, 1e-3);
    EXPECT_EQ(in.pointer[1].kind, PointerEvent::Move);
    EXPECT_NEAR(in.pointer[1].pos.x, 376, 1e-3); // 10 points = 20 pixels = 16 design px
    EXPECT_EQ(in.pointer[2].kind, PointerEvent::Up);
    EXPECT_NEAR(in.pointer[2].pos.y, 672, 1e-3);
    EXPECT_FALSE(m.pressed());
}

TEST_F(Mapper, TapsInTheBarsAreDroppedButAPressEndsThere) {
    // Canvas 405 wide at x = 437.5 in a 1280 x 720 window.
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 300), kWide);
    Feed(Mouse(SDL_MOUSEMOTION, 120, 300), kWide);
    Feed(Mouse(SDL_MOUSEBUTTONUP, 100, 300), kWide);
    EXPECT_TRUE(in.pointer.empty());

    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 640, 360), kWide);
    Feed(Mouse(SDL_MOUSEBUTTONUP, 1200, 360), kWide); // released over the right bar
    ASSERT_EQ(in.pointer.size(), 2u);
    EXPECT_EQ(in.pointer[1].kind, PointerEvent::Up);
    EXPECT_FLOAT_EQ(in.pointer[1].pos.x, kCanvasWidth - 1);
}

TEST_F(Mapper, OneFingerPlaysAndTouchMouseCopiesAreIgnored) {
    Feed(Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 7));
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 225, 400, SDL_TOUCH_MOUSEID)); // SDL's copy of the touch
    Feed(Finger(SDL_FINGERDOWN, 0.2f, 0.2f, 8));                   // a second finger
    Feed(Finger(SDL_FINGERMOTION, 0.2f, 0.2f, 8));
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 225, 400));                    // the mouse while a finger is down
    Feed(Finger(SDL_FINGERMOTION, 0.55f, 0.5f, 7));
    Feed(Finger(SDL_FINGERUP, 0.55f, 0.5f, 7));
    ASSERT_EQ(in.pointer.size(), 3u);
    EXPECT_EQ(in.pointer[0].kind, PointerEvent::Down);
    EXPECT_NEAR(in.pointer[0].pos.x, 360, 1e-3);
    EXPECT_EQ(in.pointer[1].kind, PointerEvent::Move);
    EXPECT_NEAR(in.pointer[1].pos.x, 396, 1e-3);
    EXPECT_EQ(in.pointer[2].kind, PointerEvent::Up);
}

TEST_F(Mapper, KeysTextAndRequests) {
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    SDL_strlcpy(t.text.text, "ğü", sizeof t.text.text);
    Feed(t);
    Feed(Key(SDLK_BACKSPACE));
    Feed(Key(SDLK_RETURN));
    Feed(Key(SDLK_ESCAPE));
    Feed(Key(SDLK_a)); // letters arrive as text, not keys
    EXPECT_EQ(in.text, "ğü");
    ASSERT_EQ(in.keys.size(), 3u);
    EXPECT_EQ(in.keys[0].key, 8);
    EXPECT_EQ(in.keys[1].key, 13);
    EXPECT_EQ(in.keys[2].key, 27);

    Feed(Key(SDLK_F11));
    EXPECT_TRUE(req.toggleFullscreen);
    SDL_Event q{};
    q.type = SDL_QUIT;
    Feed(q);
    EXPECT_TRUE(req.quit);
    SDL_Event w{};
    w.type = SDL_WINDOWEVENT;
    w.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    w.window.data1 = 600;
    w.window.data2 = 800;
    Feed(w);
    EXPECT_FLOAT_EQ(req.aspect, 0.75f);
}

TEST_F(Mapper, ANoticeOrAVideoTakesTheTapAndEscape) {
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 225, 400), kHiDpi, {true, false});
    Feed(Mouse(SDL_MOUSEBUTTONUP, 225, 400), kHiDpi, {true, false});
    EXPECT_TRUE(req.dismissNotice);
    EXPECT_TRUE(in.pointer.empty()); // the tap that dismisses goes no further

    req = {};
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 225, 400), kHiDpi, {false, true});
    Feed(Key(SDLK_ESCAPE), kHiDpi, {false, true});
    EXPECT_TRUE(in.pointer.empty());
    EXPECT_TRUE(in.keys.empty());
    EXPECT_TRUE(req.closeVideo);
}

TEST_F(Mapper, WheelScrollsTheListUnderThePointer) {
    Vec2 asked{-1, -1};
    float dragged = 0;
    struct Probe : ScrollList {
        float* seen;
        void OnDrag(Vec2 d) override { *seen += d.y; }
    } probe;
    probe.seen = &dragged;
    m.listAt = [&](Vec2 p) -> ScrollList* {
        asked = p;
        return &probe;
    };
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = 1.0f;
    e.wheel.mouseX = 225;
    e.wheel.mouseY = 400;
    Feed(e);
    EXPECT_NEAR(asked.x, 360, 1e-3);
    EXPECT_FLOAT_EQ(dragged, InputMapper::kWheelStep); // wheel up: content moves down
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    Feed(e);
    EXPECT_FLOAT_EQ(dragged, 0);
    Feed(e, kHiDpi, {false, true}); // not while a video plays
    EXPECT_FLOAT_EQ(dragged, 0);
}
