// The display runtime (runtime/) on a timeline of the tests' own: frame entry, instances over
// spans, play, hold, jumps, idempotent registration, event delivery, code-added children, the
// pointer and drag rules, and a steady state that allocates nothing.
//
// The fixture, TestRoot, stands in for the root object: every frame has a script that logs its
// entry and then runs the steps a test programmed for that frame; every handler call is logged
// and runs the steps programmed for that handler name. Tests compare the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/player.h"
#include "runtime/timeline.h"

#include "tests/allocations.h"

namespace rt {
// How gtest prints a point in a failure message.
static void PrintTo(Point p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
}  // namespace rt

namespace {

using rt::Event;
using rt::InstanceId;
using rt::InstanceKind;
using rt::kNoInstance;
using rt::Point;
using Log = std::vector<std::string>;

// ---- the test's own art: one symbol per kind of hit area --------------------------------------
enum Symbol : std::uint16_t { kBackdrop = 1, kButton, kPiece, kSparkle, kPanel };

rt::SymbolPlay symbolPlay(rt::SymbolRef s) {
    switch (s.symbol) {
        case kBackdrop: return {{0, 0, rt::kStageWidth, rt::kStageHeight}};  // the whole stage
        case kButton: return {rt::centredRect(40, 20)};
        case kPiece: return {rt::centredRect(60, 10)};
        case kSparkle: return {rt::centredRect(200, 200)};
        case kPanel: return {rt::centredRect(100, 100)};
        default: return {};
    }
}
// Every symbol's drawing may reach anywhere; the sparkle animates.
rt::SymbolDrawing symbolDrawing(rt::SymbolRef s) { return {{}, s.symbol == kSparkle}; }

// Labels: "intro" on frame 1, "loop" on 4, "done" on 9, "last" on 12. Spans, in stacking order:
//            1  2  3  4  5  6  7  8  9 10 11 12
// backdrop   #  #  #  #  #  #  #  #  #  #  #  #   art, unnamed, at the bottom, hit area the whole stage
// go         #  #  #  .  .  .  .  .  .  .  .  .   button at (100,100)
// p1         .  .  .  #  #  #  #  #  #  #  .  .   piece at (300,300)
// p2         .  .  .  #  #  #  #  #  #  #  .  .   piece at (340,300), above p1 and overlapping it
// late       .  .  .  .  .  #  #  #  .  .  .  .   piece at (500,200)
// next       .  .  .  #  #  #  #  #  #  #  #  #   button at (600,600)
// sparkle    .  .  .  .  .  .  .  .  #  #  .  .   art, unnamed, animated, over p1 and p2
// edge       #  #  #  #  #  #  #  #  #  #  #  #   button at (10,715), hit area past the stage's left and bottom
rt::Timeline makeTimeline() {
    rt::Timeline t;
    t.frameCount = 12;
    t.setLabel(1, "intro");
    t.setLabel(4, "loop");
    t.setLabel(9, "done");
    t.setLabel(12, "last");
    t.place("", InstanceKind::Art, {kBackdrop, 0}, {0, 0}, 1, 12);
    t.place("go", InstanceKind::Button, {kButton, 0}, {100, 100}, 1, 3);
    t.place("p1", InstanceKind::Piece, {kPiece, 0}, {300, 300}, 4, 10);
    t.place("p2", InstanceKind::Piece, {kPiece, 0}, {340, 300}, 4, 10);
    t.place("late", InstanceKind::Piece, {kPiece, 0}, {500, 200}, 6, 8);
    t.place("next", InstanceKind::Button, {kButton, 0}, {600, 600}, 4, 12);
    t.place("", InstanceKind::Art, {kSparkle, 0}, {300, 300}, 9, 10);
    t.place("edge", InstanceKind::Button, {kButton, 0}, {10, 715}, 1, 12);
    return t;
}

std::string num(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// One step of a programmed script or handler.
struct Step {
    enum Op : std::uint8_t { Jump, Hold, Register, Hand, Drag, EndDrag, SetPos, Look, Quit };
    Op op;
    rt::Atom atom = rt::kNoAtom;  // Jump: the label; else the instance (kNoAtom: the event's target)
    Event event = Event::Click;   // Register
    rt::Atom handler = rt::kNoAtom;
    Point at{};  // SetPos
};

// The root object of the tests: owns the player, runs programmed steps, logs what it sees.
class TestRoot final : public rt::Host {
public:
    rt::Player player{makeTimeline(), symbolPlay, symbolDrawing};
    std::set<int> plainFrames;  // frames that get no script

    TestRoot() {
        log_.reserve(8192);  // logging allocates nothing while allocations are counted
        remote_ = player.intern("remote");
        player.addAppHandler(Event::KeyDown, remote_);
        player.setHost(this);
    }

    // ---- programming, before or between frames ------------------------------------------------
    void onFrame(int frame, std::vector<Step> steps) { frameSteps_[frame] = std::move(steps); }
    void onCall(std::string_view handler, std::vector<Step> steps) {
        callSteps_[player.intern(handler)] = std::move(steps);
    }

    // Installs a script on every frame that is not plain and enters frame 1.
    void start() {
        std::vector<rt::FrameScript> table(static_cast<std::size_t>(player.timeline().frameCount));
        for (std::size_t f = 0; f < table.size(); ++f)
            if (plainFrames.count(static_cast<int>(f) + 1) == 0) table[f] = {rt::ScriptShape::Setup, 0};
        player.installScripts(std::move(table));
        player.start();
    }

    // Runs `steps` as a handler (the test's own key handler, which is not logged): the way a test
    // jumps or exits from outside the timeline's scripts.
    void remote(std::vector<Step> steps) {
        callSteps_[remote_] = std::move(steps);
        player.keyDown(99);
    }

    Step jump(std::string_view label) const { return {Step::Jump, known(label)}; }
    Step hold() const { return {Step::Hold}; }
    Step reg(std::string_view instance, Event e, std::string_view handler) {
        return {Step::Register, known(instance), e, player.intern(handler)};
    }
    Step hand(std::string_view instance) const { return {Step::Hand, known(instance)}; }
    Step drag() const { return {Step::Drag}; }  // the event's target
    Step endDrag() const { return {Step::EndDrag}; }
    Step setPos(std::string_view instance, Point p) const {
        return {Step::SetPos, known(instance), Event::Click, rt::kNoAtom, p};
    }
    Step look(std::string_view instance) const { return {Step::Look, known(instance)}; }
    Step quit() const { return {Step::Quit}; }

    // ---- driving ------------------------------------------------------------------------------
    void tick(int n = 1) {
        for (int k = 0; k < n; ++k) player.tick();
    }
    void press(Point p) { player.pointerDown(p); }
    void move(Point p) { player.pointerMove(p); }
    void release(Point p) { player.pointerUp(p); }
    void click(Point p) {
        press(p);
        release(p);
    }
    void clickOn(std::string_view instance) { click(pos(instance)); }

    // ---- looking ------------------------------------------------------------------------------
    InstanceId id(std::string_view name) const { return player.find(player.names().find(name)); }
    Point pos(std::string_view name) const { return player.position(id(name)); }
    bool live(std::string_view name) const { return player.live(id(name)); }
    Point home(InstanceId instance) const { return player.timeline().placements[instance].home; }

    // "press grab", one per registration, in registration order.
    Log handlers(std::string_view name) const {
        Log out;
        for (const rt::Registration& r : player.handlers(id(name)))
            out.push_back(std::string(rt::eventName(r.event)) + " " + std::string(player.names().text(r.handler)));
        return out;
    }

    // "enter 4" for a frame script, "4: press p1 grab" for a handler call (frame, event, target,
    // handler), "4: p1 at 300,300" or "4: go gone" for a look.
    Log log() const {
        Log out;
        for (const Entry& e : log_) {
            const std::string frame = std::to_string(e.frame);
            switch (e.kind) {
                case Entry::Enter: out.push_back("enter " + frame); break;
                case Entry::Call:
                    out.push_back(frame + ": " + rt::eventName(e.event) + " " + text(e.instance) + " " + text(e.handler));
                    break;
                case Entry::Look:
                    out.push_back(frame + ": " + text(e.instance) +
                                  (e.live ? " at " + num(e.at.x) + "," + num(e.at.y) : " gone"));
                    break;
            }
        }
        return out;
    }
    void clearLog() { log_.clear(); }
    long count(std::string_view line) const {
        long n = 0;
        for (const std::string& s : log()) n += s == line;
        return n;
    }

private:
    struct Entry {
        enum Kind : std::uint8_t { Enter, Call, Look } kind;
        int frame = 0;
        Event event = Event::Click;
        rt::Atom instance = rt::kNoAtom;
        rt::Atom handler = rt::kNoAtom;
        bool live = false;
        Point at{};
    };

    void runFrameScript(int frame, rt::FrameScript) override {
        log_.push_back({Entry::Enter, frame});
        if (auto it = frameSteps_.find(frame); it != frameSteps_.end()) run(it->second, kNoInstance);
    }

    void handleEvent(rt::Atom handler, Event event, InstanceId target) override {
        if (handler != remote_) {
            const rt::Atom instance = target == kNoInstance ? rt::kNoAtom : player.name(target);
            log_.push_back({Entry::Call, player.frame(), event, instance, handler});
        }
        if (auto it = callSteps_.find(handler); it != callSteps_.end()) run(it->second, target);
    }

    void run(const std::vector<Step>& steps, InstanceId target) {
        for (const Step& s : steps) {
            const auto who = [&] { return s.atom == rt::kNoAtom ? target : player.find(s.atom); };
            switch (s.op) {
                case Step::Jump: player.gotoAndPlay(s.atom); break;
                case Step::Hold: player.hold(); break;
                case Step::Register: player.addHandler(who(), s.event, s.handler); break;
                case Step::Hand: player.setHandCursor(who(), true); break;
                case Step::Drag: player.startDrag(who()); break;
                case Step::EndDrag: player.stopDrag(); break;
                case Step::SetPos: player.setPosition(who(), s.at); break;
                case Step::Look:
                    log_.push_back({Entry::Look, player.frame(), Event::Click, s.atom, rt::kNoAtom, player.live(who()),
                                    player.position(who())});
                    break;
                case Step::Quit: player.exitApplication(); break;
            }
        }
    }

    rt::Atom known(std::string_view name) const {
        const rt::Atom a = player.names().find(name);
        EXPECT_NE(a, rt::kNoAtom) << "the test timeline has no " << name;
        return a;
    }
    std::string text(rt::Atom a) const { return a == rt::kNoAtom ? "-" : std::string(player.names().text(a)); }

    std::map<int, std::vector<Step>> frameSteps_;
    std::map<rt::Atom, std::vector<Step>> callSteps_;
    std::vector<Entry> log_;
    rt::Atom remote_ = rt::kNoAtom;
};

// The last n entries of a log.
Log tail(const Log& log, std::size_t n) {
    return Log(log.end() - static_cast<std::ptrdiff_t>(std::min(n, log.size())), log.end());
}

// ================================================================================================
// 1. Frame entry: at start-up, on play and on a jump; instances change first, then the script;
//    a held playhead does not enter its frame again.

TEST(RuntimeFrameEntry, StartUpEntersFrameOnePlayingAndRunsItsScript) {
    TestRoot r;
    r.onFrame(1, {r.look("go"), r.look("p1")});
    r.start();
    EXPECT_EQ(r.player.frame(), 1);
    EXPECT_TRUE(r.player.playing());
    EXPECT_EQ(r.log(), (Log{"enter 1", "1: go at 100,100", "1: p1 gone"}));
}

TEST(RuntimeFrameEntry, InstancesChangeBeforeTheScriptRuns) {
    struct Case {
        const char* how;
        void (*reach)(TestRoot&);
    };
    const Case cases[] = {
        {"play from frame 3", [](TestRoot& t) { t.start(); t.tick(3); }},
        {"a jump from frame 1", [](TestRoot& t) { t.onFrame(1, {t.jump("loop")}); t.start(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        TestRoot r;
        r.onFrame(4, {r.look("p1"), r.look("go")});  // p1 begins on frame 4, go ends on frame 3
        c.reach(r);
        EXPECT_EQ(tail(r.log(), 3), (Log{"enter 4", "4: p1 at 300,300", "4: go gone"}));
    }
}

TEST(RuntimeFrameEntry, AHeldPlayheadDoesNotEnterItsFrameAgain) {
    TestRoot r;
    r.onFrame(2, {r.hold()});
    r.start();
    r.tick(6);
    EXPECT_EQ(r.player.frame(), 2);
    EXPECT_FALSE(r.player.playing());
    EXPECT_EQ(r.log(), (Log{"enter 1", "enter 2"}));
}

TEST(RuntimeFrameEntry, AFrameWithoutAScriptRunsNone) {
    TestRoot r;
    r.plainFrames = {3};
    r.start();
    r.tick(3);
    EXPECT_EQ(r.player.frame(), 4);
    EXPECT_EQ(r.log(), (Log{"enter 1", "enter 2", "enter 4"}));
}

// ================================================================================================
// 2. Instances: removed with their handlers when the span does not hold the new frame; created
//    anew, at home and bare, when entering the span from outside; kept with all that code gave
//    them when the span holds both frames.

TEST(RuntimeInstances, LeavingTheSpanRemovesTheInstanceWithItsHandlers) {
    struct Case {
        const char* how;
        const char* instance;
        void (*leave)(TestRoot&);  // from frame 4
    };
    const Case cases[] = {
        {"play past the span's last frame", "p1", [](TestRoot& t) { t.tick(7); }},
        {"a jump to a label before the span", "p1", [](TestRoot& t) { t.remote({t.jump("intro")}); }},
        {"a jump to a label after the span", "p1", [](TestRoot& t) { t.remote({t.jump("last")}); }},
        {"play past the timeline's last frame", "next", [](TestRoot& t) { t.tick(9); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        TestRoot r;
        r.start();
        r.tick(3);
        const InstanceId id = r.id(c.instance);
        const Point home = r.player.position(id);
        r.player.addHandler(id, Event::Press, r.player.intern("down"));
        r.player.addHandler(id, Event::Click, r.player.intern("hit"));
        r.player.setHandCursor(id, true);
        r.player.startDrag(id);
        c.leave(r);
        EXPECT_FALSE(r.player.live(id));
        EXPECT_TRUE(r.player.handlers(id).empty());
        EXPECT_FALSE(r.player.handCursor(id));
        EXPECT_EQ(r.player.dragged(), kNoInstance);
        EXPECT_EQ(r.player.hitTest(home), kNoInstance);
        r.clearLog();
        r.click(home);
        EXPECT_EQ(r.log(), Log{});
    }
}

TEST(RuntimeInstances, EnteringTheSpanFromOutsideCreatesItAnewAtHomeWithoutHandlers) {
    struct Case {
        const char* how;
        const char* instance;
        int ticksBefore;  // from frame 1, to where the instance is live
        void (*leave)(TestRoot&);
        void (*enter)(TestRoot&);
    };
    const auto jumpOut = [](TestRoot& t) { t.remote({t.jump("intro")}); };
    const Case cases[] = {
        {"a jump back to its first frame", "p1", 3, jumpOut, [](TestRoot& t) { t.remote({t.jump("loop")}); }},
        {"play onto its first frame", "p1", 3, jumpOut, [](TestRoot& t) { t.tick(3); }},
        {"a jump into the middle of its span", "p1", 3, jumpOut, [](TestRoot& t) { t.remote({t.jump("done")}); }},
        {"play past the timeline's last frame onto frame 1", "go", 0, [](TestRoot& t) { t.tick(3); },
         [](TestRoot& t) { t.tick(9); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        TestRoot r;
        r.start();
        r.tick(c.ticksBefore);
        const InstanceId id = r.id(c.instance);
        ASSERT_TRUE(r.player.live(id));
        r.player.setPosition(id, {55, 66});
        r.player.addHandler(id, Event::Press, r.player.intern("down"));
        r.player.setHandCursor(id, true);
        r.player.startDrag(id);
        c.leave(r);
        c.enter(r);
        EXPECT_TRUE(r.player.live(id));
        EXPECT_EQ(r.id(c.instance), id);
        EXPECT_EQ(r.player.position(id), r.home(id));
        EXPECT_TRUE(r.player.handlers(id).empty());
        EXPECT_FALSE(r.player.handCursor(id));
        EXPECT_NE(r.player.dragged(), id);
    }
}

TEST(RuntimeInstances, KeptWithEverythingCodeGaveThemWhileTheSpanHoldsBothFrames) {
    struct Case {
        const char* how;
        void (*change)(TestRoot&);  // from frame 5
        int frameAfter;
    };
    const Case cases[] = {
        {"play on to the next frame", [](TestRoot& t) { t.tick(); }, 6},
        {"the loop-back jump to the span's first frame", [](TestRoot& t) { t.tick(3); }, 4},
        {"a jump forwards inside the span", [](TestRoot& t) { t.remote({t.jump("done")}); }, 9},
        {"a jump backwards inside the span", [](TestRoot& t) { t.remote({t.jump("loop")}); }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        TestRoot r;
        r.onFrame(8, {r.jump("loop")});
        r.onCall("grab", {r.drag()});
        r.start();
        r.tick(4);
        const InstanceId p1 = r.id("p1");
        r.player.addHandler(p1, Event::Press, r.player.intern("grab"));
        r.player.addHandler(p1, Event::Release, r.player.intern("drop"));
        r.player.setHandCursor(p1, true);
        r.press({300, 300});
        r.move({123.5, 456});
        c.change(r);
        EXPECT_EQ(r.player.frame(), c.frameAfter);
        EXPECT_TRUE(r.player.live(p1));
        EXPECT_EQ(r.player.position(p1), (Point{123.5, 456}));
        EXPECT_EQ(r.handlers("p1"), (Log{"press grab", "release drop"}));
        EXPECT_TRUE(r.player.handCursor(p1));
        EXPECT_EQ(r.player.dragged(), p1);
        r.move({200, 210});
        EXPECT_EQ(r.player.position(p1), (Point{200, 210}));
    }
}

// An instance over the whole timeline spans both the last frame and frame 1.
TEST(RuntimeInstances, AnInstanceOverTheWholeTimelineIsKeptWhenPlayWraps) {
    TestRoot r;
    r.onFrame(1, {r.look("edge")});
    r.start();
    const InstanceId edge = r.id("edge");
    r.player.addHandler(edge, Event::Click, r.player.intern("hit"));
    r.player.setPosition(edge, {15, 700});
    r.tick(12);
    EXPECT_EQ(r.player.frame(), 1);
    EXPECT_EQ(tail(r.log(), 2), (Log{"enter 1", "1: edge at 15,700"}));
    EXPECT_EQ(r.handlers("edge"), Log{"click hit"});
}

// ================================================================================================
// 3. Play: one frame per tick; after the last frame, frame 1.

TEST(RuntimePlay, AdvancesOneFramePerTick) {
    TestRoot r;
    r.start();
    Log entered{"enter 1"};
    for (int f = 2; f <= 12; ++f) {
        r.tick();
        EXPECT_EQ(r.player.frame(), f);
        entered.push_back("enter " + std::to_string(f));
    }
    EXPECT_EQ(r.log(), entered);
}

TEST(RuntimePlay, AfterTheLastFramePlayContinuesAtFrameOne) {
    TestRoot r;
    r.onFrame(1, {r.look("go"), r.look("next")});
    r.start();
    r.tick(11);
    ASSERT_EQ(r.player.frame(), 12);
    r.clearLog();
    r.tick();
    EXPECT_EQ(r.player.frame(), 1);
    EXPECT_TRUE(r.player.playing());
    EXPECT_EQ(r.log(), (Log{"enter 1", "1: go at 100,100", "1: next gone"}));
    r.tick();
    EXPECT_EQ(r.player.frame(), 2);
}

// ================================================================================================
// 4. Hold: the playhead stays, and what is on its frame stays live.

TEST(RuntimeHold, ButtonsAndPiecesWorkWhileHeld) {
    TestRoot r;
    r.onFrame(5, {r.hold(), r.reg("next", Event::Click, "onNext"), r.reg("p1", Event::Press, "grab"),
                  r.reg("p1", Event::Release, "drop")});
    r.onCall("grab", {r.drag()});
    r.onCall("drop", {r.endDrag()});
    r.start();
    r.tick(4 + 10);
    ASSERT_EQ(r.player.frame(), 5);
    r.clearLog();
    r.clickOn("next");
    r.press({300, 300});
    r.move({400, 350});
    r.release({400, 350});
    EXPECT_EQ(r.log(), (Log{"5: click next onNext", "5: press p1 grab", "5: release p1 drop"}));
    EXPECT_EQ(r.pos("p1"), (Point{400, 350}));
    EXPECT_EQ(r.player.frame(), 5);
    EXPECT_FALSE(r.player.playing());
}

// ================================================================================================
// 5. Jump to a label and play: the requester runs to its end, then the target is entered, before
//    control returns; of two requests the later wins; the landing frame may jump again.

TEST(RuntimeJump, JumpsAndPlaysWhetherPlayingOrHeld) {
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "held" : "playing");
        TestRoot r;
        std::vector<Step> wiring{r.reg("go", Event::Click, "toLoop")};
        if (held) wiring.push_back(r.hold());
        r.onFrame(1, wiring);
        r.onCall("toLoop", {r.jump("loop")});
        r.start();
        r.clearLog();
        r.clickOn("go");
        EXPECT_EQ(r.log(), (Log{"1: click go toLoop", "enter 4"}));
        EXPECT_EQ(r.player.frame(), 4);
        EXPECT_TRUE(r.player.playing());
        r.tick();
        EXPECT_EQ(r.player.frame(), 5);
    }
}

TEST(RuntimeJump, TheRequestingScriptOrHandlerRunsToItsEndOnTheOldInstances) {
    for (const bool fromHandler : {false, true}) {
        SCOPED_TRACE(fromHandler ? "handler" : "frame script");
        TestRoot r;
        const std::vector<Step> steps{r.jump("loop"), r.setPos("go", {10, 20}), r.look("go")};
        if (fromHandler) {
            r.onFrame(1, {r.reg("go", Event::Click, "away")});
            r.onCall("away", steps);
        } else {
            r.onFrame(1, steps);
        }
        r.onFrame(4, {r.look("go")});
        r.start();
        if (fromHandler) r.clickOn("go");
        Log expected{"enter 1", "1: go at 10,20", "enter 4", "4: go gone"};
        if (fromHandler) expected.insert(expected.begin() + 1, "1: click go away");
        EXPECT_EQ(r.log(), expected);
    }
}

TEST(RuntimeJump, TheTargetIsEnteredBeforeControlReturns) {
    struct Case {
        const char* caller;
        void (*program)(TestRoot&);
        void (*act)(TestRoot&);
    };
    const Case cases[] = {
        {"start-up", [](TestRoot& t) { t.onFrame(1, {t.jump("done")}); }, [](TestRoot& t) { t.start(); }},
        {"a tick", [](TestRoot& t) { t.onFrame(2, {t.jump("done")}); }, [](TestRoot& t) { t.start(); t.tick(); }},
        {"a click",
         [](TestRoot& t) {
             t.onFrame(1, {t.reg("go", Event::Click, "away")});
             t.onCall("away", {t.jump("done")});
         },
         [](TestRoot& t) { t.start(); t.clickOn("go"); }},
        {"a press",
         [](TestRoot& t) {
             t.onFrame(1, {t.reg("go", Event::Press, "away")});
             t.onCall("away", {t.jump("done")});
         },
         [](TestRoot& t) { t.start(); t.press({100, 100}); }},
        {"a key", [](TestRoot&) {}, [](TestRoot& t) { t.start(); t.remote({t.jump("done")}); }},
        {"no script or handler (a request from outside)", [](TestRoot&) {},
         [](TestRoot& t) {
             t.start();
             t.player.gotoAndPlay(t.player.names().find("done"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caller);
        TestRoot r;
        c.program(r);
        c.act(r);
        EXPECT_EQ(r.player.frame(), 9);
        EXPECT_EQ(tail(r.log(), 1), Log{"enter 9"});
        r.tick();
        EXPECT_EQ(r.player.frame(), 10);
        EXPECT_EQ(r.count("enter 9"), 1);
    }
}

TEST(RuntimeJump, OfTwoRequestsOnlyTheLaterTargetIsEntered) {
    for (const bool fromHandler : {false, true}) {
        SCOPED_TRACE(fromHandler ? "handler" : "frame script");
        TestRoot r;
        const std::vector<Step> steps{r.jump("done"), r.jump("loop")};
        r.onFrame(1, fromHandler ? std::vector<Step>{r.reg("go", Event::Click, "twice")} : steps);
        r.onCall("twice", steps);
        r.start();
        if (fromHandler) r.clickOn("go");
        EXPECT_EQ(r.player.frame(), 4);
        EXPECT_EQ(r.count("enter 4"), 1);
        EXPECT_EQ(r.count("enter 9"), 0);
    }
}

// A script that asks for a jump and then holds lands on the target and holds there: the calls
// take effect in the order they were made.
TEST(RuntimeJump, AHoldAfterAJumpInTheSameHandlerHoldsOnTheTarget) {
    TestRoot r;
    r.onFrame(1, {r.reg("go", Event::Click, "toLoopAndHold")});
    r.onCall("toLoopAndHold", {r.jump("loop"), r.hold()});
    r.start();
    r.clickOn("go");
    EXPECT_EQ(r.player.frame(), 4);
    EXPECT_FALSE(r.player.playing());
    r.tick();
    EXPECT_EQ(r.player.frame(), 4);
}

TEST(RuntimeJump, TheLandingFramesScriptMayJumpAgainAndHold) {
    TestRoot r;
    r.onFrame(1, {r.jump("loop")});
    r.onFrame(4, {r.jump("done")});
    r.onFrame(9, {r.hold()});
    r.start();
    EXPECT_EQ(r.log(), (Log{"enter 1", "enter 4", "enter 9"}));
    EXPECT_EQ(r.player.frame(), 9);
    EXPECT_FALSE(r.player.playing());
}

TEST(RuntimeJump, AJumpToTheCurrentFrameEntersItAgain) {
    TestRoot r;
    r.onFrame(4, {r.hold(), r.reg("next", Event::Click, "again")});
    r.onCall("again", {r.jump("loop")});
    r.start();
    r.tick(3);
    r.player.setPosition(r.id("p1"), {50, 60});
    r.clearLog();
    r.clickOn("next");
    EXPECT_EQ(r.log(), (Log{"4: click next again", "enter 4"}));
    EXPECT_FALSE(r.player.playing());                  // its script held again
    EXPECT_EQ(r.pos("p1"), (Point{50, 60}));           // the span holds both frames
    EXPECT_EQ(r.handlers("next"), Log{"click again"});  // registered once
}

// ================================================================================================
// 6. Registration is idempotent by (instance, event, handler); handlers run in registration order.

TEST(RuntimeRegistration, PassesOfALoopRegisterNothingNew) {
    TestRoot r;
    r.onFrame(4, {r.reg("next", Event::Click, "onNext"), r.reg("p1", Event::Press, "grab"), r.reg("p1", Event::Release, "drop")});
    r.onFrame(8, {r.jump("loop")});
    r.start();
    r.tick(3 + 4 * 20);  // frames 4 to 8 are a loop of 4 ticks
    ASSERT_EQ(r.player.frame(), 4);
    EXPECT_EQ(r.count("enter 4"), 21);
    EXPECT_EQ(r.handlers("next"), Log{"click onNext"});
    EXPECT_EQ(r.handlers("p1"), (Log{"press grab", "release drop"}));
    r.clearLog();
    r.clickOn("next");
    r.clickOn("p1");
    EXPECT_EQ(r.log(), (Log{"4: click next onNext", "4: press p1 grab", "4: release p1 drop"}));
}

TEST(RuntimeRegistration, IsKeyedByInstanceEventAndHandler) {
    TestRoot r;
    r.onFrame(4, {r.hold(), r.reg("p1", Event::Press, "h"), r.reg("p1", Event::Release, "h"), r.reg("p2", Event::Press, "h"),
                  r.reg("p1", Event::Press, "h"), r.reg("p2", Event::Press, "h")});
    r.start();
    r.tick(3);
    EXPECT_EQ(r.handlers("p1"), (Log{"press h", "release h"}));
    EXPECT_EQ(r.handlers("p2"), Log{"press h"});
    r.clearLog();
    r.click({290, 300});
    EXPECT_EQ(r.log(), (Log{"4: press p1 h", "4: release p1 h"}));
}

TEST(RuntimeRegistration, HandlersOfOneEventRunInRegistrationOrder) {
    TestRoot r;
    r.onFrame(4, {r.hold(), r.reg("next", Event::Click, "c"), r.reg("next", Event::Press, "x"), r.reg("next", Event::Click, "a"),
                  r.reg("next", Event::Click, "b"), r.reg("next", Event::Click, "c"), r.reg("next", Event::Click, "a")});
    r.start();
    r.tick(3);
    r.clearLog();
    r.clickOn("next");
    EXPECT_EQ(r.log(), (Log{"4: press next x", "4: click next c", "4: click next a", "4: click next b"}));
}

// ================================================================================================
// 7. Events come one at a time, between frames. A click is a press and a release on the same
//    instance.

TEST(RuntimeEvents, AHandlersJumpIsEnteredBeforeTheNextEventIsHandled) {
    TestRoot r;
    r.onFrame(4, {r.reg("p1", Event::Press, "grab"), r.reg("p1", Event::Release, "drop")});
    r.onCall("grab", {r.drag(), r.jump("done")});
    r.onCall("drop", {r.endDrag()});
    r.start();
    r.tick(3);
    r.clearLog();
    r.press({290, 300});
    r.release({290, 300});
    EXPECT_EQ(r.log(), (Log{"4: press p1 grab", "enter 9", "9: release p1 drop"}));
}

TEST(RuntimeEvents, AClickIsAPressAndAReleaseOnTheSameInstance) {
    struct Case {
        const char* how;
        Point down, up;
        Log expected;
    };
    const Point go{100, 100}, edge{20, 712}, empty{900, 400}, offStage{-5, 100};
    const Case cases[] = {
        {"press and release on go", go, go, {"1: press go down", "1: release go up", "1: click go hit"}},
        {"press on go, release on edge", go, edge, {"1: press go down", "1: release edge up"}},
        {"press on edge, release on go", edge, go, {"1: press edge down", "1: release go up"}},
        {"press on the empty stage, release on go", empty, go, {"1: release go up"}},
        {"press on go, release off the stage", go, offStage, {"1: press go down"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        TestRoot r;
        std::vector<Step> wiring{r.hold()};
        for (const char* name : {"go", "edge"}) {
            wiring.push_back(r.reg(name, Event::Press, "down"));
            wiring.push_back(r.reg(name, Event::Release, "up"));
            wiring.push_back(r.reg(name, Event::Click, "hit"));
        }
        r.onFrame(1, wiring);
        r.start();
        r.clearLog();
        r.press(c.down);
        r.release(c.up);
        EXPECT_EQ(r.log(), c.expected);
    }
}

TEST(RuntimeEvents, APressCountsTowardsAClickOnlyOnTheInstanceThatReceivedIt) {
    struct Case {
        const char* how;
        void (*between)(TestRoot&);  // between the press and the release on next, from frame 4
        bool clicks;
    };
    const Case cases[] = {
        {"next kept across the loop-back jump", [](TestRoot& t) { t.tick(4); }, true},
        {"next left and created again",
         [](TestRoot& t) {
             t.remote({t.jump("intro")});
             t.remote({t.jump("loop")});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        TestRoot r;
        r.onFrame(4, {r.reg("next", Event::Click, "hit")});
        r.onFrame(8, {r.jump("loop")});
        r.start();
        r.tick(3);
        r.press({600, 600});
        c.between(r);
        ASSERT_EQ(r.player.frame(), 4);
        r.clearLog();
        r.release({600, 600});
        EXPECT_EQ(r.log(), c.clicks ? Log{"4: click next hit"} : Log{});
        r.clearLog();
        r.clickOn("next");
        EXPECT_EQ(r.log(), Log{"4: click next hit"});
    }
}

// ================================================================================================
// 8. Children added by code: no frame change touches them, they lie above every placement, and
//    only removeChild removes them.

TEST(RuntimeChildren, SurviveEveryFrameChangeAndJump) {
    struct Change {
        const char* how;
        void (*run)(TestRoot&);
    };
    const Change changes[] = {
        {"play onto frame 4", [](TestRoot& t) { t.tick(3); }},
        {"a jump forwards", [](TestRoot& t) { t.remote({t.jump("done")}); }},
        {"a jump backwards", [](TestRoot& t) { t.remote({t.jump("loop")}); }},
        {"play past the last frame", [](TestRoot& t) { t.remote({t.jump("last")}); t.tick(); }},
        {"a jump onto the frame it stands on", [](TestRoot& t) { t.remote({t.jump("intro")}); }},
    };
    TestRoot r;
    r.start();
    const InstanceId panel = r.player.addChild(r.player.intern("panel"), InstanceKind::Button, {kPanel, 0}, {700, 400});
    r.player.addHandler(panel, Event::Click, r.player.intern("close"));
    r.player.setPosition(panel, {710, 420});
    for (const Change& c : changes) {
        SCOPED_TRACE(c.how);
        c.run(r);
        EXPECT_TRUE(r.player.live(panel));
        EXPECT_EQ(r.id("panel"), panel);
        EXPECT_EQ(r.player.position(panel), (Point{710, 420}));
        EXPECT_EQ(r.handlers("panel"), Log{"click close"});
        EXPECT_EQ(r.player.hitTest({710, 420}), panel);
    }
}

TEST(RuntimeChildren, LieAbovePlacementsInHitTesting) {
    TestRoot r;
    r.onFrame(4, {r.hold(), r.reg("p1", Event::Press, "down"), r.reg("p2", Event::Press, "down")});
    r.start();
    // Added on frame 1: the placements below them are created later, on frame 4.
    const InstanceId cover = r.player.addChild(r.player.intern("cover"), InstanceKind::Piece, {kPiece, 0}, {300, 300});
    r.player.addChild(r.player.intern("veil"), InstanceKind::Art, {kPanel, 0}, {340, 300});  // art: receives nothing
    r.player.addHandler(cover, Event::Press, r.player.intern("down"));
    r.tick(3);
    EXPECT_EQ(r.player.hitTest({300, 300}), cover);
    EXPECT_EQ(r.player.hitTest({360, 300}), r.id("p2"));
    r.clearLog();
    r.click({300, 300});
    r.click({360, 300});
    EXPECT_EQ(r.log(), (Log{"4: press cover down", "4: press p2 down"}));
}

TEST(RuntimeChildren, OnlyRemoveChildRemovesThem) {
    TestRoot r;
    r.start();
    r.tick(3);
    const InstanceId cover = r.player.addChild(r.player.intern("cover"), InstanceKind::Piece, {kPiece, 0}, {300, 300});
    const InstanceId panel = r.player.addChild(r.player.intern("panel"), InstanceKind::Button, {kPanel, 0}, {700, 400});
    const std::uint64_t before = r.player.revision();
    r.player.removeChild(cover);
    EXPECT_FALSE(r.player.live(cover));
    EXPECT_EQ(r.id("cover"), kNoInstance);
    EXPECT_EQ(r.player.hitTest({300, 300}), r.id("p1"));
    EXPECT_NE(r.player.revision(), before);
    EXPECT_TRUE(r.player.live(panel));
    EXPECT_EQ(r.player.hitTest({700, 400}), panel);
}

// A child inside another (an overlay and its button): above its parent, removed with it, and a
// panel parent takes the pointer from whatever it covers without showing the hand.
TEST(RuntimeChildren, AChildInsideAnotherLiesAboveItAndGoesWithIt) {
    TestRoot r;
    r.onFrame(4, {r.hold()});
    r.start();
    r.tick(3);
    // The panel (100 x 100 around (600,600)) covers `next`; its button sits in its top half.
    const InstanceId panel = r.player.addChild(r.player.intern("panel"), InstanceKind::Panel, {kPanel, 0}, {600, 600});
    const InstanceId inner = r.player.addChild(r.player.intern("inner"), InstanceKind::Button, {kButton, 0}, {600, 570}, panel);
    r.player.addHandler(inner, Event::Release, r.player.intern("bye"));
    EXPECT_EQ(r.player.hitTest({600, 570}), inner);
    EXPECT_EQ(r.player.hitTest({600, 600}), panel);  // not `next` beneath
    r.move({600, 570});
    EXPECT_TRUE(r.player.cursorIsHand());
    r.move({600, 620});
    EXPECT_FALSE(r.player.cursorIsHand());

    const InstanceId top = r.player.addChild(r.player.intern("top"), InstanceKind::Piece, {kPiece, 0}, {600, 570});
    EXPECT_EQ(r.player.hitTest({600, 570}), top);  // a later child lies above both
    r.player.removeChild(panel);
    EXPECT_FALSE(r.player.live(panel));
    EXPECT_FALSE(r.player.live(inner));
    EXPECT_FALSE(r.live("inner"));
    EXPECT_TRUE(r.player.live(top));
    EXPECT_EQ(r.player.hitTest({600, 600}), r.id("next"));
    std::vector<InstanceId> shown;
    r.player.forEachShown([&](const rt::Shown& sh) { shown.push_back(sh.id); });
    EXPECT_EQ(shown.back(), top);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), inner), 0);

    // Removing the inner child alone leaves its parent.
    const InstanceId again = r.player.addChild(r.player.intern("panel"), InstanceKind::Panel, {kPanel, 0}, {600, 600});
    const InstanceId button = r.player.addChild(r.player.intern("inner"), InstanceKind::Button, {kButton, 0}, {600, 570}, again);
    r.player.removeChild(button);
    EXPECT_TRUE(r.player.live(again));
    EXPECT_EQ(r.player.hitTest({600, 570}), again);  // the newest child, above `top`
}

TEST(RuntimeChildren, AParentMustBeALiveChild) {
    TestRoot r;
    r.start();
    const InstanceId panel = r.player.addChild(r.player.intern("panel"), InstanceKind::Panel, {kPanel, 0}, {600, 600});
    r.player.removeChild(panel);
    for (InstanceId parent : {r.id("go"), panel, InstanceId{12345}}) {
        EXPECT_THROW(r.player.addChild(r.player.intern("inner"), InstanceKind::Button, {kButton, 0}, {600, 570}, parent),
                     std::invalid_argument);
    }
}

// A release over a child's button is delivered to it wherever the press was; a click only when
// the press was on it too.
TEST(RuntimeChildren, AReleaseOverAnInnerButtonReachesIt) {
    TestRoot r;
    r.start();
    const InstanceId panel = r.player.addChild(r.player.intern("panel"), InstanceKind::Panel, {kPanel, 0}, {600, 600});
    const InstanceId inner = r.player.addChild(r.player.intern("inner"), InstanceKind::Button, {kButton, 0}, {600, 570}, panel);
    r.player.addHandler(inner, Event::Release, r.player.intern("up"));
    r.player.addHandler(inner, Event::Click, r.player.intern("clicked"));
    r.clearLog();
    r.press({600, 570});
    r.release({600, 620});  // off the button, on the panel
    EXPECT_EQ(r.log(), Log{});
    r.press({600, 620});
    r.release({600, 570});
    EXPECT_EQ(r.log(), Log{"1: release inner up"});
    r.clearLog();
    r.click({600, 570});
    EXPECT_EQ(r.log(), (Log{"1: release inner up", "1: click inner clicked"}));
}

// find(kNoAtom) is what a lookup by a name that was never interned comes to; it must not turn up
// an unnamed child.
TEST(RuntimeChildren, NoNameFindsNoInstanceEvenWithUnnamedChildren) {
    TestRoot r;
    r.start();
    r.player.addChild(rt::kNoAtom, InstanceKind::Art, {kPanel, 0}, {700, 400});
    EXPECT_EQ(r.player.find(rt::kNoAtom), kNoInstance);
    EXPECT_FALSE(r.live("nobody"));
}

// ================================================================================================
// The pointer and drag platform: the topmost instance receives, the hand cursor, drag-follow
// with the grab offset, how a drag ends, the edges of the stage, exit, and the revision.

TEST(RuntimePointer, PressesAndReleasesGoToTheTopmostInstanceUnderThePointer) {
    struct Case {
        const char* where;
        Point at;
        const char* receiver;  // nullptr: none
    };
    const Case cases[] = {
        {"where p2 lies over p1", {320, 300}, "p2"},
        {"on p1 alone, under the art above it", {290, 300}, "p1"},
        {"on p2 alone", {365, 300}, "p2"},
        {"on a button", {600, 600}, "next"},
        {"on the art alone", {250, 250}, nullptr},
        {"on the backdrop alone", {900, 400}, nullptr},
    };
    TestRoot r;
    r.onFrame(1, {r.jump("done")});
    std::vector<Step> wiring{r.hold()};
    for (const char* name : {"p1", "p2", "next"}) {
        wiring.push_back(r.reg(name, Event::Press, "down"));
        wiring.push_back(r.reg(name, Event::Release, "up"));
    }
    r.onFrame(9, wiring);
    r.start();
    ASSERT_EQ(r.player.frame(), 9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        r.clearLog();
        r.click(c.at);
        const std::string who = c.receiver ? c.receiver : "";
        EXPECT_EQ(r.log(), c.receiver ? (Log{"9: press " + who + " down", "9: release " + who + " up"}) : Log{});
        EXPECT_EQ(r.player.hitTest(c.at), c.receiver ? r.id(c.receiver) : kNoInstance);
    }
}

TEST(RuntimePointer, TheHandCursorShowsOverButtonsAndOverFlaggedPieces) {
    struct Case {
        const char* where;
        Point at;
        bool hand;
    };
    const Case cases[] = {
        {"over a button", {600, 600}, true},
        {"over a piece without the flag", {290, 300}, false},
        {"over a piece with the flag", {365, 300}, true},
        {"over art", {250, 250}, false},
        {"over nothing", {900, 400}, false},
        {"off the stage, over a button's hit area", {-5, 712}, false},
        {"on the stage, over the same button", {5, 712}, true},
    };
    TestRoot r;
    r.onFrame(1, {r.jump("done")});
    r.onFrame(9, {r.hold(), r.hand("p2")});
    r.start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        r.move(c.at);
        EXPECT_EQ(r.player.cursorIsHand(), c.hand);
    }
}

// Frame 4, held, with a press handler that starts a drag on p1 and p2.
void holdWithGrab(TestRoot& r, std::vector<Step> more = {}) {
    std::vector<Step> steps{r.hold(), r.reg("p1", Event::Press, "grab"), r.reg("p2", Event::Press, "grab")};
    steps.insert(steps.end(), more.begin(), more.end());
    r.onFrame(4, steps);
    r.onCall("grab", {r.drag()});
    r.onCall("drop", {r.endDrag()});
    r.start();
    r.tick(3);
}

TEST(RuntimePointer, DragFollowKeepsTheGrabOffsetWithoutBounds) {
    struct Move {
        Point pointer, piece;
    };
    const Move moves[] = {
        {{400, 500}, {410, 498}},
        {{1, 1}, {11, -1}},                   // above the stage
        {{1319.5, 719.5}, {1329.5, 717.5}},  // past its right edge
        {{0.25, 360}, {10.25, 358}},
    };
    TestRoot r;
    holdWithGrab(r);
    r.press({290, 302});  // 10 left of p1's centre and 2 below it
    ASSERT_EQ(r.player.dragged(), r.id("p1"));
    EXPECT_EQ(r.pos("p1"), (Point{300, 300}));  // not centred on the pointer
    for (const Move& m : moves) {
        r.move(m.pointer);
        EXPECT_EQ(r.pos("p1"), m.piece);
    }
}

TEST(RuntimePointer, StartingASecondDragEndsTheFirstWhereItIs) {
    TestRoot r;
    holdWithGrab(r);
    r.press({300, 300});
    r.release({300, 300});  // p1 has no release handler: letting go ends nothing
    r.move({365, 300});     // p1 follows, under p2
    ASSERT_EQ(r.pos("p1"), (Point{365, 300}));
    r.press({365, 300});  // received by p2, which lies above
    EXPECT_EQ(r.player.dragged(), r.id("p2"));
    r.move({500, 500});
    EXPECT_EQ(r.pos("p1"), (Point{365, 300}));
    EXPECT_EQ(r.pos("p2"), (Point{475, 500}));
}

TEST(RuntimePointer, StopDragEndsTheDragWhicheverInstanceCallsIt) {
    TestRoot r;
    holdWithGrab(r, {r.reg("p2", Event::Release, "drop")});
    r.press({300, 300});
    r.move({355, 300});
    r.release({355, 300});  // over p2, which lies above p1 and receives the release
    EXPECT_EQ(r.player.dragged(), kNoInstance);
    r.move({500, 500});
    EXPECT_EQ(r.pos("p1"), (Point{355, 300}));
    EXPECT_EQ(r.pos("p2"), (Point{340, 300}));
}

TEST(RuntimePointer, AReleaseThatNoPieceReceivesEndsNothing) {
    struct Case {
        const char* where;
        Point at;
    };
    const Case cases[] = {
        {"left of the stage", {-5, 300}},
        {"below the stage", {300, 800}},
        {"on a button that lies above the piece", {600, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        TestRoot r;
        holdWithGrab(r, {r.reg("p1", Event::Release, "drop"), r.reg("next", Event::Click, "hit")});
        r.press({300, 300});
        r.clearLog();
        r.release(c.at);
        EXPECT_EQ(r.log(), Log{});
        EXPECT_EQ(r.player.dragged(), r.id("p1"));
        r.move({700, 400});
        EXPECT_EQ(r.pos("p1"), (Point{700, 400}));
        r.release({700, 400});  // now on p1, whose release handler ends the drag
        EXPECT_EQ(r.log(), Log{"4: release p1 drop"});
        EXPECT_EQ(r.player.dragged(), kNoInstance);
    }
}

// A drag that code started with the pointer away from the piece: the piece never lies under the
// pointer, so a release on an empty part of the stage reaches nothing, not the dragged piece.
TEST(RuntimePointer, AReleaseOnAnEmptyPartOfTheStageEndsNothing) {
    TestRoot r;
    holdWithGrab(r, {r.reg("p1", Event::Release, "drop")});
    r.move({200, 450});
    r.player.startDrag(r.id("p1"));  // grab offset (100, -150)
    r.clearLog();
    r.release({900, 500});
    EXPECT_EQ(r.log(), Log{});
    EXPECT_EQ(r.player.dragged(), r.id("p1"));
    r.move({500, 500});
    EXPECT_EQ(r.pos("p1"), (Point{600, 350}));
}

TEST(RuntimePointer, PointerEventsOffTheStageReachNoInstance) {
    struct Case {
        const char* where;
        Point at;
        bool reaches;
    };
    // edge's hit area, x -10..30 and y 705..725, reaches past the stage's left and bottom edges.
    const Case cases[] = {
        {"on the stage", {20, 712}, true},
        {"on the stage's left edge", {0, 712}, true},
        {"left of the stage", {-5, 712}, false},
        {"below the stage", {20, 722}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        TestRoot r;
        r.onFrame(1, {r.hold(), r.reg("edge", Event::Press, "down"), r.reg("edge", Event::Click, "hit")});
        r.start();
        r.clearLog();
        EXPECT_EQ(r.player.hitTest(c.at), c.reaches ? r.id("edge") : kNoInstance);
        r.click(c.at);
        EXPECT_EQ(r.log(), c.reaches ? (Log{"1: press edge down", "1: click edge hit"}) : Log{});
    }
}

TEST(RuntimePointer, InputAfterExitDoesNothing) {
    TestRoot r;
    r.onFrame(4, {r.reg("p1", Event::Press, "grab"), r.reg("next", Event::Press, "down"), r.reg("next", Event::Click, "hit")});
    r.onCall("grab", {r.drag()});
    r.player.addAppHandler(Event::KeyDown, r.player.intern("key"));
    r.player.addAppHandler(Event::Deactivate, r.player.intern("away"));
    r.start();
    r.tick(3);
    r.press({300, 300});
    r.remote({r.quit()});
    ASSERT_TRUE(r.player.exited());
    const std::uint64_t revision = r.player.revision();
    r.clearLog();
    r.tick(3);
    r.move({400, 400});
    r.release({400, 400});
    r.click({600, 600});
    r.player.keyDown(rt::keys::kBack);
    r.player.deactivate();
    EXPECT_EQ(r.log(), Log{});
    EXPECT_EQ(r.player.frame(), 4);
    EXPECT_EQ(r.pos("p1"), (Point{300, 300}));
    EXPECT_EQ(r.player.revision(), revision);
}

TEST(RuntimePointer, TheRevisionChangesExactlyWhenSomethingShownChanges) {
    struct Case {
        const char* what;
        void (*before)(TestRoot&);
        void (*act)(TestRoot&);
        bool changes;
    };
    const Case cases[] = {
        {"a tick onto a frame where nothing shown changes", [](TestRoot& t) { t.start(); }, [](TestRoot& t) { t.tick(); }, false},
        {"a tick while held",
         [](TestRoot& t) {
             t.onFrame(2, {t.hold()});
             t.start();
             t.tick();
         },
         [](TestRoot& t) { t.tick(); }, false},
        {"a jump that keeps every instance", [](TestRoot& t) { t.start(); t.tick(4); },
         [](TestRoot& t) { t.remote({t.jump("loop")}); }, false},
        {"a pointer move without a drag", [](TestRoot& t) { t.start(); }, [](TestRoot& t) { t.move({100, 100}); }, false},
        {"a tick onto a frame where an instance appears", [](TestRoot& t) { t.start(); t.tick(4); },
         [](TestRoot& t) { t.tick(); }, true},
        {"a jump on which an instance goes", [](TestRoot& t) { t.start(); t.tick(6); },
         [](TestRoot& t) { t.remote({t.jump("loop")}); }, true},
        {"a tick that steps an animated symbol", [](TestRoot& t) { t.start(); t.remote({t.jump("done")}); },
         [](TestRoot& t) { t.tick(); }, true},
        {"a script that moves an instance", [](TestRoot& t) { t.onFrame(2, {t.setPos("go", {1, 2})}); t.start(); },
         [](TestRoot& t) { t.tick(); }, true},
        {"a pointer move during a drag", [](TestRoot& t) { holdWithGrab(t); t.press({300, 300}); },
         [](TestRoot& t) { t.move({350, 320}); }, true},
        {"a child added", [](TestRoot& t) { t.start(); },
         [](TestRoot& t) { t.player.addChild(t.player.intern("panel"), InstanceKind::Button, {kPanel, 0}, {700, 400}); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestRoot r;
        c.before(r);
        const std::uint64_t revision = r.player.revision();
        c.act(r);
        EXPECT_EQ(r.player.revision() != revision, c.changes);
    }
}

// A renderer that shows the dragged piece on a layer of its own, and the place it left on a patch:
// with the layer on, neither the drag's start nor its moves change anything beneath (the revision
// still moves), and its end notes the place left and the place landed on; with the layer off,
// every move is a change.
TEST(RuntimePointer, ADragOnItsOwnLayerChangesNothingBeneathItUntilItEnds) {
    for (const bool layer : {true, false}) {
        SCOPED_TRACE(layer ? "the layer on" : "the layer off");
        TestRoot r;
        r.player.setDragLayer(layer);
        holdWithGrab(r, {r.reg("p1", Event::Release, "drop")});
        r.player.markDrawn();
        std::uint64_t revision = r.player.revision();
        r.press({300, 300});
        ASSERT_EQ(r.player.dragged(), r.id("p1"));
        EXPECT_EQ(r.player.lifted(), layer ? r.id("p1") : kNoInstance);
        EXPECT_EQ(r.player.liftedFrom().empty(), !layer);
        EXPECT_EQ(r.player.revision() != revision, layer) << "the drag's start";
        EXPECT_TRUE(r.player.changes().empty()) << "the drag's start";
        revision = r.player.revision();
        r.move({350, 320});
        EXPECT_NE(r.player.revision(), revision);
        EXPECT_EQ(r.player.changes().empty(), layer) << "a move";
        r.player.markDrawn();
        r.release({350, 320});
        EXPECT_EQ(r.player.dragged(), kNoInstance);
        EXPECT_EQ(r.player.lifted(), kNoInstance);
        EXPECT_TRUE(r.player.liftedFrom().empty());
        EXPECT_EQ(!r.player.changes().empty(), layer) << "the drag's end";
    }
}

// ================================================================================================
// Nothing allocates once the game is built: not a steady-state tick with a setup script that
// registers its handlers again on every pass, not the pointer events of a drag.

TEST(RuntimeAllocations, TheCounterCountsAnAllocation) {
    EXPECT_EQ(allocationsDuring([] { ::operator delete(::operator new(16)); }), 1);
    EXPECT_EQ(allocationsDuring([] {}), 0);
}

TEST(RuntimeAllocations, SteadyStateTicksAllocateNothing) {
    TestRoot r;
    r.onFrame(4, {r.hand("p1"), r.hand("p2"), r.reg("p1", Event::Press, "grab"), r.reg("p1", Event::Release, "drop"),
                  r.reg("p2", Event::Press, "grab"), r.reg("next", Event::Click, "onNext"), r.look("p1")});
    r.onFrame(8, {r.jump("loop")});
    r.start();
    r.tick(3 + 4);  // one whole pass first
    r.clearLog();
    EXPECT_EQ(allocationsDuring([&] { r.tick(4 * 50); }), 0);
    EXPECT_EQ(r.count("enter 4"), 50);
    EXPECT_EQ(r.handlers("p1"), (Log{"press grab", "release drop"}));
}

TEST(RuntimeAllocations, TheEventsOfADragAllocateNothing) {
    TestRoot r;
    holdWithGrab(r, {r.reg("p1", Event::Release, "drop")});
    const long allocations = allocationsDuring([&] {
        r.press({300, 300});
        for (int k = 0; k < 200; ++k) r.move({300.0 + k, 300.0 + k / 2.0});
        r.release({499, 399.5});
    });
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(r.pos("p1"), (Point{499, 399.5}));
    EXPECT_EQ(r.player.dragged(), kNoInstance);
}

}  // namespace
