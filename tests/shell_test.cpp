// The root timeline as built: its frame-script table, its labels, that the root refuses a
// timeline that lacks a label it needs, and that play never runs from one block into the next;
// and what the runtime is told of each symbol, by the shell (hit, press cue) and by the art.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "assets/symbols.h"
#include "levels/catalogue.h"
#include "shell/game.h"
#include "shell/readout.h"
#include "shell/screens.h"
#include "tests/allocations.h"

namespace {

class CountingHost final : public rt::Host {
public:
    void runFrameScript(int, rt::FrameScript s) override { ++shapes[s.shape]; }
    void handleEvent(rt::Atom, rt::Event, rt::InstanceId) override {}
    std::map<rt::ScriptShape, int> shapes;
};

TEST(RootTimeline, FrameScriptTableHas202EntriesOfThreeShapes) {
    rt::Player player(shell::buildTimeline(), shell::symbolPlay);
    shell::Root root(player);
    // Run every frame's script once through a counting host, by entering each frame in turn.
    CountingHost counter;
    player.setHost(&counter);
    player.start();
    for (int f = 2; f <= player.timeline().frameCount; ++f) player.tick();
    EXPECT_EQ(counter.shapes[rt::ScriptShape::Setup], 65);
    EXPECT_EQ(counter.shapes[rt::ScriptShape::LoopBack], 62);
    EXPECT_EQ(counter.shapes[rt::ScriptShape::Hold], 75);
}

TEST(RootTimeline, LabelsSitOnTheirFrames) {
    shell::Game game;
    const rt::Player& p = game.player();
    const auto frameOf = [&](std::string_view label) { return p.frameOf(p.names().find(label)); };
    EXPECT_EQ(frameOf("menu"), 1);
    EXPECT_EQ(frameOf("howtoplay"), 9);
    EXPECT_EQ(frameOf("easy_end"), 459);
    EXPECT_EQ(frameOf("medium_end"), 1023);
    EXPECT_EQ(frameOf(levels::kHardEndLabel), 1543);
    EXPECT_EQ(frameOf("6+3"), 29);
    EXPECT_EQ(frameOf("5+3"), 36);
    for (const board::LevelRecord& level : levels::catalogue()) {
        EXPECT_EQ(frameOf(level.label), level.setupFrame) << level.label;
        for (const auto& seq : level.successSequences)
            if (!seq.label.empty()) {
                EXPECT_NE(frameOf(seq.label), 0) << seq.label;
            }
    }
}

TEST(RootTimeline, TheTimelineCarriesAll137Buttons) {
    const rt::Timeline t = shell::buildTimeline();
    const auto buttons = std::count_if(t.placements.begin(), t.placements.end(),
                                       [](const rt::Placement& p) { return p.kind == rt::InstanceKind::Button; });
    EXPECT_EQ(buttons, 137);
}

TEST(RootTimeline, ARootWithoutALabelItNeedsFailsToBuildNamingIt) {
    for (const char* missing : {"matche_easy7", "medium_end", "menu", "6+3"}) {
        SCOPED_TRACE(missing);
        rt::Timeline t = shell::buildTimeline();
        const rt::Atom label = t.names.find(missing);
        std::replace(t.labels.begin(), t.labels.end(), label, rt::kNoAtom);
        rt::Player player(std::move(t), shell::symbolPlay);
        try {
            shell::Root root(player);
            ADD_FAILURE() << "built without " << missing;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("\"") + missing + "\""), std::string::npos) << e.what();
        }
    }
}

// Entered at its label and left alone, every screen and level stays inside its own block: play
// never reaches a spare frame or the next block.
TEST(RootTimeline, PlayNeverLeavesTheBlockItEntered) {
    shell::Game game;
    rt::Player& p = game.player();
    game.start();
    struct Block {
        std::string label;
        int first, last;
    };
    std::vector<Block> blocks;
    for (const auto& level : levels::catalogue()) blocks.push_back({level.label, level.setupFrame, level.lastFrame()});
    for (const auto& s : shell::screens::kAll)
        if (s.endShape != rt::ScriptShape::None) blocks.push_back({s.label, s.first, s.endFrame});
    for (const Block& b : blocks) {
        SCOPED_TRACE(b.label);
        p.gotoAndPlay(p.names().find(b.label));
        for (int k = 0; k < 200; ++k) {
            ASSERT_GE(p.frame(), b.first);
            ASSERT_LE(p.frame(), b.last);
            p.tick();
        }
    }
}

}  // namespace

namespace {

rt::Point centreOf(const rt::Player& p, const char* name) { return p.hitArea(p.find(p.names().find(name))).centre(); }

void click(rt::Player& p, const char* name) {
    const rt::Point at = centreOf(p, name);
    p.pointerDown(at);
    p.pointerUp(at);
}

// The desktop draws a frame only when the player's revision changes: a level left alone between
// passes, the main menu and a held screen must not change it; a success sequence must.
TEST(RootTimeline, WhatIsShownChangesOnlyWhenSomethingMoves) {
    shell::Game game(assets::symbolDrawing);
    rt::Player& p = game.player();
    game.start();
    const auto unchangedOver = [&](int ticks) {
        const auto before = p.revision();
        for (int k = 0; k < ticks; ++k) p.tick();
        return p.revision() == before;
    };
    EXPECT_TRUE(unchangedOver(30)) << "main menu";
    click(p, "easy");
    EXPECT_TRUE(unchangedOver(40)) << "easy 1 left alone";
    p.pointerDown(p.position(p.find(p.names().find("matche1_6"))));
    ASSERT_NE(p.dragged(), rt::kNoInstance);
    const auto beforeMove = p.revision();
    p.pointerMove({400, 400});
    EXPECT_NE(p.revision(), beforeMove) << "a dragged piece moved";
    p.pointerMove({100, 400});
    p.pointerUp({100, 400});
    const auto beforeSuccess = p.revision();
    for (int k = 0; k < 12; ++k) p.tick();
    EXPECT_NE(p.revision(), beforeSuccess) << "the success sequence plays";
    for (int k = 0; k < 10; ++k) p.tick();
    ASSERT_FALSE(p.playing());
    EXPECT_TRUE(unchangedOver(30)) << "held on the stop frame";
}

}  // namespace

namespace {

using rt::overlap;

// Level buttons stand clear of every piece, every capture rectangle and the banner slot, on every
// level; the buttons of the other screens clear the banner slot too.
TEST(RootTimeline, ButtonsStandClearOfPiecesRectanglesAndTheBannerSlot) {
    shell::Game game;
    rt::Player& p = game.player();
    game.start();
    std::vector<std::string> screens = {"menu", "howtoplay", "easy_end", "medium_end", std::string(levels::kHardEndLabel)};
    for (const board::LevelRecord& level : levels::catalogue()) screens.push_back(level.label);
    for (const std::string& screen : screens) {
        SCOPED_TRACE(screen);
        p.gotoAndPlay(p.names().find(screen));
        const board::LevelRecord* level = nullptr;
        for (const auto& l : levels::catalogue())
            if (l.label == screen) level = &l;
        std::vector<rt::InstanceId> buttons, pieces;
        p.forEachShown([&](const rt::Shown& s) {
            if (p.kind(s.id) == rt::InstanceKind::Button) buttons.push_back(s.id);
            if (p.kind(s.id) == rt::InstanceKind::Piece) pieces.push_back(s.id);
        });
        ASSERT_FALSE(buttons.empty());
        for (rt::InstanceId b : buttons) {
            const rt::Rect hit = p.hitArea(b);
            const std::string name(p.names().text(p.name(b)));
            EXPECT_FALSE(overlap(hit, shell::layout::kBannerSlot)) << name;
            for (rt::InstanceId piece : pieces) EXPECT_FALSE(overlap(hit, p.hitArea(piece))) << name << " over a piece";
            if (!level) continue;
            for (const board::CaptureRule& r : level->captureRules)
                EXPECT_FALSE(overlap(hit, {double(r.xLow), double(r.yLow), double(r.xHigh), double(r.yHigh)})) << name << " over " << r.piece;
        }
    }
}

}  // namespace

namespace {

// The game itself allocates nothing once built: ticks on the main menu and on a level (loop-back
// jumps and setup passes included), entering a level and leaving it, and a drag.
TEST(RootTimeline, SteadyPlayAllocatesNothing) {
    shell::Game game;
    rt::Player& p = game.player();
    game.start();
    EXPECT_EQ(allocationsDuring([&] { for (int k = 0; k < 100; ++k) p.tick(); }), 0) << "main menu";
    EXPECT_EQ(allocationsDuring([&] { click(p, "easy"); }), 0) << "entering easy 1";
    EXPECT_EQ(allocationsDuring([&] { for (int k = 0; k < 100; ++k) p.tick(); }), 0) << "easy 1";
    const rt::Point piece = p.position(p.find(p.names().find("matche1_6")));
    const long drag = allocationsDuring([&] {
        p.pointerDown(piece);
        for (int k = 0; k < 100; ++k) p.pointerMove({piece.x - k, piece.y + k});
        p.pointerUp({piece.x - 99, piece.y + 99});
    });
    EXPECT_EQ(drag, 0) << "a drag";
    EXPECT_EQ(allocationsDuring([&] { for (int k = 0; k < 30; ++k) p.tick(); }), 0) << "a success sequence";
    EXPECT_EQ(allocationsDuring([&] { click(p, "tomenu_easy"); }), 0) << "back to the menu";
}

}  // namespace

namespace {

// The screens and the level blocks follow each other on the timeline without overlapping, from
// the main menu on frame 1 to the hard end screen on the last frame.
TEST(RootTimeline, ScreensAndLevelBlocksDoNotOverlap) {
    struct Span {
        std::string label;
        int first, last;
    };
    std::vector<Span> spans;
    for (const auto& s : shell::screens::kAll) spans.push_back({s.label, s.first, s.last});
    for (const auto& level : levels::catalogue()) spans.push_back({level.label, level.setupFrame, level.lastFrame()});
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.first < b.first; });
    EXPECT_EQ(spans.front().label, "menu");
    EXPECT_EQ(spans.front().first, 1);
    EXPECT_EQ(spans.back().label, levels::kHardEndLabel);
    EXPECT_EQ(spans.back().last, levels::kLastFrame);
    for (std::size_t k = 1; k < spans.size(); ++k)
        EXPECT_LT(spans[k - 1].last, spans[k].first) << spans[k - 1].label << " runs into " << spans[k].label;
}

}  // namespace

// What a screen reader is told on entering each labelled frame: the screen's name, a level's tier,
// number and equation as the level states it, a solve's "Solved" and its equation spaced out;
// nothing on the frames between labels.
TEST(RootReadout, EveryLabelledFrameIsAnnouncedFromTheData) {
    shell::Game game;
    rt::Player& p = game.player();
    game.start();
    const auto enter = [&](std::string_view label) {
        p.gotoAndPlay(p.names().find(label));
        return shell::announcement(game);
    };
    const std::pair<std::string_view, std::string_view> screens[] = {
        {"menu", "Main menu"},
        {"howtoplay", "How to play"},
        {"easy_end", "The end of the easy tier"},
        {"medium_end", "The end of the medium tier"},
        {levels::kHardEndLabel, "The end of the hard tier: all sixty puzzles"},
        {"matche1", "Easy 1: 5 + 9 = 9"},
        {"6+3", "Solved: 6 + 3 = 9"},
    };
    for (const auto& [label, said] : screens) EXPECT_EQ(enter(label), said) << label;
    for (const board::LevelRecord& level : levels::catalogue()) {
        const std::string tier = level.tier == board::Tier::Easy ? "Easy" : level.tier == board::Tier::Medium ? "Medium" : "Hard";
        EXPECT_EQ(enter(level.label), tier + " " + std::to_string(level.number) + ": " + level.shown);
        p.tick();
        EXPECT_EQ(shell::announcement(game), "") << "the frame after " << level.label;
        for (const board::SuccessSequence& seq : level.successSequences) {
            const std::string said = enter(seq.label);
            EXPECT_EQ(said.rfind("Solved: ", 0), 0u) << seq.label;
            std::string bare;
            for (const char c : said.substr(8))
                if (c != ' ') bare += c;
            EXPECT_EQ(bare, seq.solved) << seq.label;
        }
    }
}

namespace {

// What play takes of a symbol (shell::symbolPlay) and what the art says of its drawing
// (assets::symbolDrawing), for every kind of symbol.
TEST(Symbols, HitBoundsPressCuesAndAnimation) {
    using shell::Symbol;
    using shell::symbol;
    enum class Press { None, Tick, Tap };
    struct Case {
        const char* name;
        rt::SymbolRef ref;
        bool hit;
        Press press;
        bool animated;
    };
    const Case cases[] = {
        {"MatchH easy", symbol(Symbol::MatchH, shell::GridId::Easy), true, Press::Tick, false},
        {"MatchV hard", symbol(Symbol::MatchV, shell::GridId::Hard), true, Press::Tick, false},
        {"MenuButton", symbol(Symbol::MenuButton, shell::MenuChoice::HowToPlay), true, Press::Tap, false},
        {"BackButton", symbol(Symbol::BackButton), true, Press::Tap, false},
        {"NextButton", symbol(Symbol::NextButton), true, Press::Tap, false},
        {"PrevButton", symbol(Symbol::PrevButton), true, Press::Tap, false},
        {"PrevButton to the menu", symbol(Symbol::PrevButton, shell::PrevTo::Menu), true, Press::Tap, false},
        {"LevelMenuButton", symbol(Symbol::LevelMenuButton), true, Press::Tap, false},
        {"EndButton", symbol(Symbol::EndButton, shell::EndChoice::ToMenu), true, Press::Tap, false},
        {"PhoneMenuExit", symbol(Symbol::PhoneMenuExit), true, Press::Tap, false},
        {"PhoneMenu (its panel)", symbol(Symbol::PhoneMenu), true, Press::None, false},
        {"Success", symbol(Symbol::Success, 0), false, Press::None, true},
        {"EndScreen easy", symbol(Symbol::EndScreen, board::Tier::Easy), false, Press::None, true},
        {"EndScreen medium", symbol(Symbol::EndScreen, board::Tier::Medium), false, Press::None, true},
        {"SolvedGlow", symbol(Symbol::SolvedGlow, 0), false, Press::None, true},
        {"EndScreen hard", symbol(Symbol::EndScreen, board::Tier::Hard), false, Press::None, true},
        {"Backdrop", symbol(Symbol::Backdrop, shell::Backdrop::Hard), false, Press::None, false},
        {"GridGuides", symbol(Symbol::GridGuides, shell::GridId::Medium), false, Press::None, false},
        {"Operator", symbol(Symbol::Operator, '-' | (3 << 8)), false, Press::None, false},
        {"LevelTitle", symbol(Symbol::LevelTitle, 59), false, Press::None, false},
        {"FocusRing", symbol(Symbol::FocusRing, shell::focusRingParam(200, 64, false)), false, Press::None, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const rt::SymbolPlay play = shell::symbolPlay(k.ref);
        EXPECT_EQ(!play.hit.empty(), k.hit);
        const rt::Cue press = k.press == Press::Tick  ? shell::cue(shell::Cue::Tick)
                              : k.press == Press::Tap ? shell::cue(shell::Cue::Tap)
                                                      : rt::kNoCue;
        EXPECT_EQ(play.pressCue, press);
        EXPECT_EQ(assets::symbolDrawing(k.ref).animated, k.animated);
        if (k.hit) {  // a finger's width at least, centred on the instance
            EXPECT_GE(std::min(play.hit.width(), play.hit.height()), 40);
            EXPECT_EQ(play.hit.centre(), (rt::Point{0, 0}));
        }
    }
    // A match is as long as its grid's spans allow: shorter in hard, where places are narrower.
    const rt::Rect easy = shell::symbolPlay(symbol(Symbol::MatchH, shell::GridId::Easy)).hit;
    const rt::Rect hard = shell::symbolPlay(symbol(Symbol::MatchH, shell::GridId::Hard)).hit;
    EXPECT_LT(easy.width(), 170);
    EXPECT_LT(hard.width(), 140);
    EXPECT_LT(hard.width(), easy.width());
}

}  // namespace
