// The middle end that both front ends stand on (frontends/middle): the timeline's clock, the stage
// fitted to a target and points mapped between them, and what to redraw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/middle/clock.h"
#include "frontends/middle/fit.h"
#include "frontends/middle/redraw.h"

namespace {

using middle::TickClock;

// 24 ticks a second counted from the first time asked, whatever the rate it is asked at; after a
// stall only kMaxCatchUp ticks, then on at the normal rate from there; a clock that goes backwards
// gives nothing rather than a burst.
TEST(MiddleClock, TwentyFourASecondFromTheFirstAskWithASmallCatchUp) {
    TickClock clock;
    EXPECT_EQ(clock.nextMs(), 0);
    const double t0 = 100000;  // any steady clock's milliseconds
    EXPECT_EQ(clock.due(t0), 0);  // the origin
    EXPECT_DOUBLE_EQ(clock.nextMs(), t0 + 1000.0 / 24);
    EXPECT_EQ(clock.due(t0 + 41), 0);
    EXPECT_EQ(clock.due(t0 + 42), 1);
    EXPECT_EQ(clock.due(t0 + 42), 0);   // handed out once
    EXPECT_EQ(clock.due(t0 + 125), 2);  // ticks 2 and 3 (3 falls due at exactly 125 ms)

    // One second asked for every millisecond, and one at 60 frames a second: exactly 24 each.
    int total = 0;
    for (int ms = 126; ms <= 1125; ++ms) total += clock.due(t0 + ms);
    EXPECT_EQ(total, 24);
    total = 0;
    for (int frame = 1; frame <= 60; ++frame) total += clock.due(t0 + 1125 + frame * 1000.0 / 60);
    EXPECT_EQ(total, 24);

    // A ten-second stall (a hidden page, a debugger): three ticks, and the next within a period.
    const double late = t0 + 12000;
    EXPECT_EQ(clock.due(late), TickClock::kMaxCatchUp);
    EXPECT_GT(clock.nextMs(), late);
    EXPECT_LE(clock.nextMs(), late + 1000.0 / 24);
    EXPECT_EQ(clock.due(late + 1.5 * 1000 / 24), 1);

    EXPECT_EQ(clock.due(t0), 0);  // backwards
}

// The stage scaled to fit whole and centred, the bars on two sides; points map both ways.
TEST(MiddleFit, TheStageLetterboxedAndPointsMappedBothWays) {
    struct Case {
        double w, h;
        double scale, x, y;
    };
    const Case cases[] = {
        {1320, 720, 1, 0, 0},     {2640, 1440, 2, 0, 0},   {1320, 1000, 1, 0, 140}, {2000, 720, 1, 340, 0},
        {660, 720, 0.5, 0, 180},  {0, 0, 1, 0, 0},         {-5, 720, 1, 0, 0},      {2532, 1170, 1.625, 193.5, 0},
        // 16:9 is wider than the stage's 11:6: bars above and below
        {1920, 1080, 1920.0 / 1320, 0, (1080 - 720 * (1920.0 / 1320)) / 2},
        {3840, 2160, 3840.0 / 1320, 0, (2160 - 720 * (3840.0 / 1320)) / 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.w) + "x" + std::to_string(k.h));
        const rt::StageFit f = middle::fitStage(k.w, k.h);
        EXPECT_DOUBLE_EQ(f.scale, k.scale);
        EXPECT_DOUBLE_EQ(f.offsetX, k.x);
        EXPECT_DOUBLE_EQ(f.offsetY, k.y);
        for (const rt::Point p : {rt::Point{0, 0}, rt::Point{660, 300}, rt::Point{-40, 900.25}}) {
            const rt::Point back = middle::toStage(f, middle::toDevice(f, p));
            EXPECT_NEAR(back.x, p.x, 1e-9);
            EXPECT_NEAR(back.y, p.y, 1e-9);
        }
    }
    const rt::StageFit wide = middle::fitStage(2000, 720);
    EXPECT_EQ(middle::toStage(wide, {340 + 660, 300}), (rt::Point{660, 300}));
    const rt::Rect on = middle::stageOnTarget(wide);
    EXPECT_EQ(on.x0, 340);
    EXPECT_EQ(on.x1, 1660);
}

// A timeline of four frames with one piece on all of them.
rt::Timeline onePiece() {
    rt::Timeline t;
    t.frameCount = 4;
    t.labels.assign(4, rt::kNoAtom);
    t.place("piece", rt::InstanceKind::Piece, {1, 0}, {100, 100}, 1, 4);
    return t;
}

rt::SymbolPlay piecePlay(rt::SymbolRef) { return {rt::centredRect(40, 10), rt::kNoCue}; }
rt::SymbolDrawing pieceDrawing(rt::SymbolRef) { return {rt::centredRect(60, 20)}; }

// A draw is needed at first, after anything shown changes or the banner appears, and whenever a
// whole one is asked for; the changed regions are the moved piece's old and new places, in device
// pixels of the target.
TEST(MiddleRedraw, WhenToDrawAndWhatChanged) {
    rt::Player player(onePiece(), piecePlay, pieceDrawing);
    player.installScripts(std::vector<rt::FrameScript>(4));
    player.start();
    middle::Redraw redraw;
    EXPECT_TRUE(redraw.needed(player, false));  // nothing drawn yet
    EXPECT_TRUE(redraw.whole(false));
    redraw.drawn(player, false);
    player.markDrawn();
    EXPECT_FALSE(redraw.needed(player, false));

    EXPECT_TRUE(redraw.needed(player, true)) << "the banner appears";
    EXPECT_TRUE(redraw.whole(true));
    redraw.drawn(player, true);
    EXPECT_FALSE(redraw.needed(player, true));

    const rt::InstanceId piece = player.find(player.names().find("piece"));
    player.setPosition(piece, {500, 300});
    EXPECT_TRUE(redraw.needed(player, true));
    EXPECT_FALSE(redraw.whole(true));
    middle::Regions regions;
    const rt::StageFit fit = middle::fitStage(2640, 1440);
    ASSERT_EQ(middle::changedRegions(player, fit, 2640, 1440, regions), 2u);
    EXPECT_EQ(regions[0], (rt::PixelRect{139, 179, 122, 42}));  // (70..130, 90..110) at 2x, a pixel more a side
    EXPECT_EQ(regions[1], (rt::PixelRect{939, 579, 122, 42}));
    // Off the target (a 100 x 50 window onto the stage's corner): nothing to redraw there.
    EXPECT_EQ(middle::changedRegions(player, rt::StageFit{}, 100, 50, regions), 0u);
    redraw.drawn(player, true);
    player.markDrawn();
    EXPECT_FALSE(redraw.needed(player, true));

    redraw.wholeNext();
    EXPECT_TRUE(redraw.needed(player, true));
    EXPECT_TRUE(redraw.whole(true));
}

}  // namespace
