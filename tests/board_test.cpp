// The board's rules on a small level of the test's own: win poll (chained or not), the release
// steps for each releaseResets, the order of a setup pass, and registrations that survive a jump.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "board/play.h"

namespace rt {
void PrintTo(Point p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
}  // namespace rt

namespace {

using board::ReleaseResets;
using board::Role;

// Frame 1 "level" (setup), 2 plain, 3 loop-back to "level"; frames 4 "first" and 5 "second"
// are the two success sequences. Pieces: 1 and 2 fixed, 3 and 4 movable; one button.
class BoardTest : public ::testing::Test, public rt::Host {
protected:
    void build(bool pollChained, bool releaseBeforePoll, ReleaseResets movableResets = ReleaseResets::None,
               board::Position p3Home = {300, 100}) {
        record_.label = "level";
        record_.pollChained = pollChained;
        record_.releaseBeforePoll = releaseBeforePoll;
        record_.pieces = {
            {"p_1", board::Orientation::Horizontal, {100, 100}, Role::Fixed, ReleaseResets::All},
            {"p_2", board::Orientation::Vertical, {200, 100}, Role::Fixed, ReleaseResets::All},
            {"p_3", board::Orientation::Vertical, p3Home, Role::Movable, movableResets},
            {"p_4", board::Orientation::Vertical, {400, 100}, Role::Movable, ReleaseResets::None},
        };
        // p_3 and p_4 share one rectangle and one snap position.
        record_.captureRules = {
            {"p_3", 500, 600, 50, 150, {550, 100}, "first"},
            {"p_4", 500, 600, 50, 150, {550, 100}, "second"},
        };

        rt::Timeline t;
        t.frameCount = 5;
        t.setLabel(1, "level");
        t.setLabel(4, "first");
        t.setLabel(5, "second");
        for (const auto& p : record_.pieces)
            t.place(p.instanceName, rt::InstanceKind::Piece, {1, 0}, {double(p.home.x), double(p.home.y)}, 1, 5);
        t.place("button", rt::InstanceKind::Button, {1, 0}, {600, 600}, 1, 5);
        player_ = std::make_unique<rt::Player>(std::move(t), [](rt::SymbolRef) { return rt::SymbolPlay{rt::centredRect(40, 40)}; });

        const rt::Names& names = player_->names();
        level_.record = &record_;
        press_ = player_->intern("press");
        releaseFixed_ = player_->intern("release_fixed");
        level_.releaseFixed = releaseFixed_;
        for (const auto& p : record_.pieces) {
            board::BoundPiece b;
            b.id = player_->find(names.find(p.instanceName));
            b.home = {double(p.home.x), double(p.home.y)};
            b.role = p.role;
            b.releaseResets = p.releaseResets;
            b.press = press_;
            b.release = p.role == Role::Fixed ? releaseFixed_ : player_->intern(p.instanceName + "_stopdrag");
            level_.pieces.push_back(b);
        }
        for (std::size_t r = 0; r < record_.captureRules.size(); ++r) {
            const auto& rule = record_.captureRules[r];
            level_.rules.push_back({static_cast<int>(record_.piece(rule.piece) - record_.pieces.data()), &rule,
                                    {double(rule.snap.x), double(rule.snap.y)}, names.find(rule.successLabel)});
        }
        level_.buttons.push_back({player_->find(names.find("button")), player_->intern("button_1")});
        level_.indexInstances();

        std::vector<rt::FrameScript> scripts(5);
        scripts[0] = {rt::ScriptShape::Setup, 0};
        scripts[2] = {rt::ScriptShape::LoopBack, names.find("level")};
        scripts[3] = {rt::ScriptShape::Hold, 0};
        scripts[4] = {rt::ScriptShape::Hold, 0};
        player_->installScripts(scripts);
        player_->setHost(this);
        player_->start();
    }

    void runFrameScript(int, rt::FrameScript s) override {
        if (s.shape == rt::ScriptShape::Setup) board::runSetupScript(*player_, level_);
        if (s.shape == rt::ScriptShape::LoopBack) player_->gotoAndPlay(s.arg);
        if (s.shape == rt::ScriptShape::Hold) player_->hold();
    }
    void handleEvent(rt::Atom h, rt::Event, rt::InstanceId target) override {
        const int piece = level_.pieceIndex(target);
        if (h == press_) board::press(*player_, target);
        else if (h == releaseFixed_) board::release(*player_, level_, piece, board::ReleaseStep::Resets);
        else board::release(*player_, level_, piece, board::ReleaseStep::Capture);
    }

    rt::InstanceId id(int number) const { return level_.pieces[static_cast<std::size_t>(number - 1)].id; }
    rt::Point pos(int number) const { return player_->position(id(number)); }
    void drag(int number, rt::Point to) {
        player_->pointerDown(pos(number));
        player_->pointerMove(to);
        player_->pointerUp(to);
    }
    void onePass() {
        player_->tick();
        player_->tick();
    }
    std::string handlerNames(int number) const {
        std::string out;
        for (const auto& r : player_->handlers(id(number)))
            out += std::string(rt::eventName(r.event)) + ":" + std::string(player_->names().text(r.handler)) + " ";
        return out;
    }

    board::LevelRecord record_;
    board::BoundLevel level_;
    std::unique_ptr<rt::Player> player_;
    rt::Atom press_ = 0, releaseFixed_ = 0;
};

TEST_F(BoardTest, TwoRulesHoldingInOnePassChainedPlaysTheFirstUnchainedTheSecond) {
    for (bool chained : {true, false}) {
        SCOPED_TRACE(chained ? "chained" : "not chained");
        level_ = {};
        build(chained, false);
        drag(3, {550, 100});
        // p_4 let go over p_3 on the shared snap: p_4 lies above and receives the release
        drag(4, {560, 110});
        EXPECT_EQ(pos(4), (rt::Point{550, 100}));
        EXPECT_EQ(pos(3), (rt::Point{550, 100}));
        onePass();
        EXPECT_EQ(player_->frame(), chained ? 4 : 5);
        EXPECT_FALSE(player_->playing());
    }
}

TEST_F(BoardTest, FixedReleaseSendsEveryFixedPieceHomeAndLeavesMovablesAlone) {
    build(false, true);
    // p_1 let go over p_2, which lies above: p_2's release sends both fixed pieces home
    drag(1, {210, 100});
    EXPECT_EQ(pos(1), (rt::Point{100, 100}));
    // p_1 let go over p_3 (movable, above): p_3's own capture keeps it home, p_1 stays put
    drag(1, {305, 90});
    EXPECT_EQ(pos(1), (rt::Point{305, 90}));
    EXPECT_EQ(pos(3), (rt::Point{300, 100}));
    drag(4, {550, 100});
    // a release of p_2 anywhere: p_1 home again, the captured p_4 untouched
    drag(2, {700, 300});
    EXPECT_EQ(pos(1), (rt::Point{100, 100}));
    EXPECT_EQ(pos(2), (rt::Point{200, 100}));
    EXPECT_EQ(pos(4), (rt::Point{550, 100}));
    EXPECT_EQ(player_->dragged(), rt::kNoInstance);
}

TEST_F(BoardTest, MovablePieceWithResetsAllCapturesThenSendsTheFixedPiecesHome) {
    build(false, true, ReleaseResets::All);
    EXPECT_EQ(handlerNames(3), "release:p_3_stopdrag release:release_fixed press:press ");
    // p_1 let go over p_3 (above it): p_3's release runs both steps, so p_1 goes home too
    drag(1, {305, 90});
    EXPECT_EQ(pos(1), (rt::Point{100, 100}));
    // p_1 let go over p_4 (resets none) stays off its slot ...
    drag(1, {405, 90});
    EXPECT_EQ(pos(1), (rt::Point{405, 90}));
    // ... until p_3's capture into its rectangle sends every fixed piece home
    drag(3, {540, 100});
    EXPECT_EQ(pos(3), (rt::Point{550, 100}));
    EXPECT_EQ(pos(1), (rt::Point{100, 100}));
}

TEST_F(BoardTest, CaptureRectangleIsOpenOnEveryBound) {
    build(false, false);
    struct Case {
        rt::Point at;
        bool captured;
    };
    const Case cases[] = {
        {{500, 100}, false}, {{600, 100}, false}, {{550, 50}, false}, {{550, 150}, false},
        {{500.01, 100}, true}, {{599.99, 149.99}, true}, {{550, 100}, true}, {{450, 100}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        drag(4, c.at);
        EXPECT_EQ(pos(4), c.captured ? (rt::Point{550, 100}) : (rt::Point{400, 100}));
        drag(4, {400, 100});
    }
}

TEST_F(BoardTest, SetupPassOrderAndRegistrationsAfterAJump) {
    // Easy order: poll, then movable pieces (press, release), then fixed pieces.
    build(false, false);
    EXPECT_EQ(handlerNames(3), "press:press release:p_3_stopdrag ");
    EXPECT_EQ(handlerNames(1), "press:press release:release_fixed ");
    level_ = {};
    // Medium and hard order: each movable piece's release before its poll checks, press after.
    build(false, true);
    EXPECT_EQ(handlerNames(3), "release:p_3_stopdrag press:press ");
    EXPECT_EQ(handlerNames(1), "press:press release:release_fixed ");
}

TEST_F(BoardTest, APassWhosePollJumpsStillRegistersEverythingAfterThePoll) {
    // p_3 authored on its snap: the very first pass jumps, and wires the pieces it has not reached.
    build(false, true, ReleaseResets::None, {550, 100});
    EXPECT_EQ(player_->frame(), 4);
    EXPECT_EQ(handlerNames(4), "release:p_4_stopdrag press:press ");
    EXPECT_EQ(handlerNames(2), "press:press release:release_fixed ");
    EXPECT_EQ(player_->handlers(level_.buttons[0].id).size(), 1u);
}

TEST_F(BoardTest, NothingIsPolledOnceHeld) {
    build(false, false);
    drag(3, {550, 100});
    onePass();
    ASSERT_EQ(player_->frame(), 4);
    drag(3, {300, 100});
    drag(4, {550, 100});
    for (int k = 0; k < 10; ++k) player_->tick();
    EXPECT_EQ(player_->frame(), 4);
    EXPECT_EQ(pos(4), (rt::Point{550, 100}));
}

// Each success sequence begins on the frame after the one before it ends; the first after the
// loop-back frame. The timeline builder and the catalogue's sequence lengths both stand on this.
TEST(LevelRecordFrames, EachSuccessSequenceBeginsAfterTheOneBefore) {
    board::LevelRecord level;
    level.label = "matche1";
    level.loopBackFrame = 28;
    level.successSequences = {{"6+3", 35, "6+3=9"}, {"5+3", 41, "5+3=8"}};
    EXPECT_EQ(level.successFirstFrame(0), 29);
    EXPECT_EQ(level.successFirstFrame(1), 36);
    EXPECT_THROW(level.successFirstFrame(2), std::out_of_range);
}

}  // namespace
