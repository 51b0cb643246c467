// The web front end's parts that need no browser, natively: where the stage lands on canvases
// of several shapes and pixel ratios, that pointer positions map onto the stage and back, where
// the portrait hint may go, the tick clock's rate and catch-up (frontends/web/view.h), and the
// frame list that WebCanvas records (frontends/web/web_canvas.h), with the page's text
// measuring stood in for below; and the page's keys as keyboard play takes them (keys.h).
#include <gtest/gtest.h>

#include <vector>

#include "assets/house_ads.h"
#include "assets/symbols.h"
#include "frontends/web/keys.h"
#include "frontends/web/view.h"
#include "frontends/web/web_canvas.h"
#include "shell/game.h"
#include "tests/allocations.h"

// The page's text measuring (library.js), for the tests: half an em a byte.
extern "C" double mf_text_width(const char*, int length, double size, int) { return length * size / 2; }

namespace {

using web::Layout;
using web::layoutFor;

// KeyboardEvent.key as keyboard play takes it: Shift+Tab goes back; with Ctrl, Alt or Meta a key is
// the browser's (Ctrl+Tab, Alt+ArrowLeft, Meta+Enter); the device keys and letters are not play's.
TEST(WebKeys, KeyboardPlaysKeys) {
    using middle::Key;
    const web::KeyModifiers none{}, shift{true}, ctrl{false, true}, alt{false, false, true}, meta{false, false, false, true};
    const struct {
        const char* key;
        web::KeyModifiers m;
        Key play;
    } cases[] = {
        {"Tab", none, Key::Next},          {"Tab", shift, Key::Previous},       {"Tab", ctrl, Key::None},
        {"ArrowLeft", none, Key::Left},    {"ArrowRight", shift, Key::Right},   {"ArrowUp", none, Key::Up},
        {"ArrowDown", none, Key::Down},    {"Left", none, Key::Left},           {"ArrowLeft", alt, Key::None},
        {"Enter", none, Key::Press},       {" ", none, Key::Press},             {"Spacebar", none, Key::Press},
        {"Enter", meta, Key::None},        {"Escape", none, Key::Escape},       {"Esc", none, Key::Escape},
        {"ContextMenu", none, Key::None},  {"BrowserBack", none, Key::None},    {"a", none, Key::None},
        {"q", ctrl, Key::None},            {"", none, Key::None},               {"tab", none, Key::None},
    };
    for (const auto& c : cases) EXPECT_EQ(web::playKey(c.key, c.m), c.play) << "\"" << c.key << "\"";
}

TEST(WebLayout, FitsTheStageCentredAtThePixelRatio) {
    struct Case {
        double cssW, cssH, ratio;
        int width, height;
        double scale, offsetX, offsetY;
    };
    const Case cases[] = {
        {1320, 720, 1, 1320, 720, 1, 0, 0},          // the stage's own size
        {1400, 800, 1, 1400, 800, 1400 / 1320.0, 0, (800 - 720 * 1400 / 1320.0) / 2},  // bars above and below
        {1600, 720, 1, 1600, 720, 1, 140, 0},        // bars left and right
        {390, 844, 3, 1170, 2532, 1170 / 1320.0, 0, (2532 - 720 * 1170 / 1320.0) / 2},  // a phone held upright
        {844, 390, 3, 2532, 1170, 1170 / 720.0, (2532 - 1320 * 1170 / 720.0) / 2, 0},   // and sideways
        {100.4, 50.6, 1.5, 151, 76, 76 / 720.0, (151 - 1320 * 76 / 720.0) / 2, 0},      // sizes round
    };
    for (const Case& c : cases) {
        const Layout l = layoutFor(c.cssW, c.cssH, c.ratio);
        SCOPED_TRACE(testing::Message() << c.cssW << "x" << c.cssH << " at " << c.ratio);
        EXPECT_EQ(l.width, c.width);
        EXPECT_EQ(l.height, c.height);
        EXPECT_DOUBLE_EQ(l.scale, c.scale);
        EXPECT_NEAR(l.offsetX, c.offsetX, 1e-9);
        EXPECT_NEAR(l.offsetY, c.offsetY, 1e-9);
    }
}

TEST(WebLayout, DegenerateCanvasesAndHugeBackingStores) {
    EXPECT_EQ(layoutFor(0, 720, 1).width, 0);  // nothing to draw on
    EXPECT_EQ(layoutFor(1320, -1, 1).width, 0);
    EXPECT_EQ(layoutFor(1320, 720, 0).width, 1320);  // no ratio reported: 1
    // A backing store larger than browsers allow is capped, keeping the canvas's shape.
    const Layout big = layoutFor(6000, 3000, 3);
    EXPECT_EQ(big.width, web::kMaxBackingSide);
    EXPECT_EQ(big.height, web::kMaxBackingSide / 2);
}

TEST(WebLayout, ClientAndStagePositionsMapBothWays) {
    const Layout layouts[] = {layoutFor(1320, 720, 1), layoutFor(1400, 800, 1), layoutFor(390, 844, 3),
                              layoutFor(844, 390, 2.625), layoutFor(100.4, 50.6, 1.5)};
    const rt::Point points[] = {{0, 0}, {1320, 720}, {165, 390}, {-30, 225}, {2000, -5.5}};
    for (const Layout& l : layouts) {
        for (rt::Point p : points) {
            const rt::Point client = web::stageToClient(l, p);
            const rt::Point back = web::clientToStage(l, client);
            EXPECT_NEAR(back.x, p.x, 1e-9);
            EXPECT_NEAR(back.y, p.y, 1e-9);
        }
    }
    // The stage's corners land on the canvas's letterbox edges, in CSS pixels.
    const Layout phone = layoutFor(390, 844, 3);
    const rt::Point top = web::stageToClient(phone, {0, 0});
    const rt::Point bottom = web::stageToClient(phone, {1320, 720});
    EXPECT_NEAR(top.x, 0, 1e-9);
    EXPECT_NEAR(bottom.x, 390, 1e-9);
    EXPECT_NEAR(top.y + bottom.y, 844, 1e-9);  // centred
}

TEST(WebLayout, TheHintOnlyInAPortraitBarThatHoldsIt) {
    struct Case {
        double cssW, cssH, ratio;
        bool hint;
    };
    const Case cases[] = {
        {390, 844, 3, true},
        {360, 640, 2, true},
        {1400, 800, 1, false},  // landscape, even with bars above and below
        {844, 390, 3, false},
        {400, 401, 1, true},    // barely upright: a bar of 91 pixels
        {150, 160, 1, false},   // upright, but the bar is too thin for a line
    };
    for (const Case& c : cases) {
        const Layout l = layoutFor(c.cssW, c.cssH, c.ratio);
        const rt::Rect hint = web::hintArea(l);
        const rt::Rect stage = web::stageArea(l);
        SCOPED_TRACE(testing::Message() << c.cssW << "x" << c.cssH << " at " << c.ratio);
        EXPECT_EQ(!hint.empty(), c.hint);
        if (hint.empty()) continue;
        EXPECT_GE(hint.y0, stage.y1);  // never over the stage
        EXPECT_LE(hint.y1, l.height);
    }
}

// A steady-state redraw allocates nothing: the second recording of the busiest kind of screen
// (a level, with its pieces) fits in the list the first one left, and is the same list.
TEST(WebCanvas, RecordingAFrameAgainAllocatesNothing) {
    shell::Game game(assets::symbolDrawing);
    game.start();
    rt::Player& p = game.player();
    p.gotoAndPlay(p.names().find("matche1"));
    web::WebCanvas canvas;
    const auto record = [&] {
        canvas.begin();
        assets::drawStage(canvas, p);
        assets::drawBanner(canvas);
    };
    record();
    const std::vector<double> first(canvas.ops(), canvas.ops() + canvas.opCount());
    EXPECT_GT(first.size(), 100u);
    EXPECT_EQ(allocationsDuring(record), 0);
    EXPECT_EQ(std::vector<double>(canvas.ops(), canvas.ops() + canvas.opCount()), first);
}

TEST(WebCanvas, AnUnmatchedRestoreIsDroppedAndColoursPackEightBitsAChannel) {
    web::WebCanvas canvas;
    canvas.begin();
    canvas.restore();  // would undo the page's own transform
    EXPECT_EQ(canvas.opCount(), 0);
    canvas.save();
    canvas.restore();
    canvas.restore();
    EXPECT_EQ(canvas.opCount(), 2);
    EXPECT_EQ(web::packColour(rt::rgb(0x1e1712)), 0x1e1712ffu);
    EXPECT_EQ(web::packColour(rt::rgb(0xf6ead4, 0.75f)), 0xf6ead4bfu);
    EXPECT_EQ(web::packColour({-1, 2, 0.5f, 0}), 0x00ff8000u);  // out of range: clamped
}

}  // namespace
