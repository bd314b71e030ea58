// Command-line options and the letterbox mapping of window pixels to the design canvas.
#include <gtest/gtest.h>

#include "app/app_options.h"
#include "app/letterbox.h"

using namespace ie;
using namespace ie::app;

TEST(AppOptions, AllFlagsInBothForms) {
    std::string err;
    auto o = ParseArgs({"--headless", "--save", "a.db", "--script=-", "--set", "seed=5", "--set=leaderboard.host=h:1",
                        "--config", "c.json", "--screenshot-on-exit", "x.png"},
                       &err);
    ASSERT_TRUE(o) << err;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->savePath, "a.db");
    EXPECT_EQ(o->scriptPath, "-");
    EXPECT_EQ(o->configPath, "c.json");
    EXPECT_EQ(o->screenshotOnExit, "x.png");
    ASSERT_EQ(o->overrides.size(), 2u);
    EXPECT_EQ(o->overrides[0], (std::pair<std::string, std::string>{"seed", "5"}));
    // Only the first "=" splits: values may hold more.
    EXPECT_EQ(o->overrides[1], (std::pair<std::string, std::string>{"leaderboard.host", "h:1"}));

    auto none = ParseArgs({}, &err);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->headless);
    EXPECT_TRUE(none->savePath.empty());
    EXPECT_TRUE(ParseArgs({"--help"}, &err)->help);
}

TEST(AppOptions, BadArgumentsAreRefusedWithAReason) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    } cases[] = {
        {{"--save"}, "--save needs a value"},
        {{"--save="}, "--save needs a non-empty value"},
        {{"--set", "novalue"}, "key=value"},
        {{"--set", "=5"}, "key=value"},
        {{"--fly"}, "unknown argument \"--fly\""},
        {{"--savefile", "x"}, "unknown argument"},
        {{"--script"}, "--script needs a value"},
    };
    for (const Case& c : cases) {
        std::string err;
        EXPECT_FALSE(ParseArgs(c.args, &err)) << c.args[0];
        EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
    }
}

TEST(Letterbox, FitsTheCanvasAndCentresIt) {
    struct Case {
        int w, h;
        float scale, ox, oy;
    } cases[] = {
        {720, 1280, 1.0f, 0, 0},     // the design size
        {360, 640, 0.5f, 0, 0},      // same shape, smaller
        {1920, 1080, 0.84375f, 656.25f, 0}, // landscape desktop: bars left and right
        {720, 1600, 1.0f, 0, 160},   // a tall phone: bars above and below
        {1440, 2560, 2.0f, 0, 0},    // high density
    };
    for (const Case& c : cases) {
        Letterbox l = Letterbox::Fit(c.w, c.h);
        EXPECT_FLOAT_EQ(l.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(l.offsetX, c.ox) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(l.offsetY, c.oy) << c.w << "x" << c.h;
    }
}

TEST(Letterbox, MapsPixelsToDesignAndRejectsTheBars) {
    Letterbox l = Letterbox::Fit(1920, 1080); // canvas 607.5 wide from x = 656.25
    auto d = l.ToDesign(960, 540);            // the window's centre is the canvas's centre
    ASSERT_TRUE(d);
    EXPECT_NEAR(d->x, 360, 1e-3);
    EXPECT_NEAR(d->y, 640, 1e-3);
    auto corner = l.ToDesign(656.25f, 0);
    ASSERT_TRUE(corner);
    EXPECT_NEAR(corner->x, 0, 1e-3);
    EXPECT_FALSE(l.ToDesign(656.0f, 500)); // just inside the left bar
    EXPECT_FALSE(l.ToDesign(1264.0f, 500)); // right bar
    EXPECT_FALSE(l.ToDesign(960, -1));
    EXPECT_FALSE(l.ToDesign(960, 1080));    // one past the bottom edge

    // Out and back again.
    Vec2 p = l.ToOutput(Vec2{100, 1200});
    auto back = l.ToDesign(p.x, p.y);
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->x, 100, 1e-3);
    EXPECT_NEAR(back->y, 1200, 1e-3);

    Letterbox tall = Letterbox::Fit(720, 1600);
    EXPECT_FALSE(tall.ToDesign(360, 100)); // top bar
    EXPECT_NEAR(tall.ToDesign(360, 160)->y, 0, 1e-4);

    Letterbox minimised = Letterbox::Fit(0, 0);
    EXPECT_FALSE(minimised.ToDesign(0, 0));
}
