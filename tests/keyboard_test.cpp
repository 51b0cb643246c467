// Keyboard play (frontends/middle/keyboard.h), over the real game: every screen reached by keys,
// every level solved by keys alone (each capture rule, its key path worked out from the level's
// data), Escape, what the focus skips, the ring above everything and hidden by a pointer, and no
// allocation on a key.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <stdexcept>
#include <tuple>
#include <string>
#include <vector>

#include "assets/symbols.h"
#include "frontends/middle/keyboard.h"
#include "levels/catalogue.h"
#include "shell/game.h"
#include "shell/symbols.h"
#include "tests/allocations.h"

namespace {

using middle::Key;

struct Play {
    explicit Play(std::string arch = "x86_64") : game(assets::symbolDrawing, std::move(arch)), keys(game) { game.start(); }
    rt::Player& p() { return game.player(); }
    rt::InstanceId named(std::string_view name) { return p().find(p().names().find(name)); }
    std::string screen() { return std::string(p().names().text(game.root().screenAt(p().frame()))); }
    std::string label() {
        const rt::Atom l = p().label();
        return l == rt::kNoAtom ? "-" : std::string(p().names().text(l));
    }
    void go(std::string_view label) {
        p().gotoAndPlay(p().names().find(label));
        keys.update();
    }
    void tick(int n = 1) {
        for (int k = 0; k < n; ++k) {
            p().tick();
            keys.update();
        }
    }
    // A key as a front end delivers it: the runtime's key-down first, the default unless cancelled.
    bool key(Key k) {
        p().keyDown(1000 + static_cast<int>(k));  // a code no device key has
        return !p().keyDefaultCancelled() && keys.key(k);
    }
    // Tab until `id` has the focus; false if a whole round of Tab never reaches it.
    bool focus(rt::InstanceId id) {
        if (!keys.ringShown()) key(Key::Next);
        for (int k = 0; k < 100 && keys.focused() != id; ++k) key(Key::Next);
        return keys.focused() == id;
    }
    // Presses the button `name` by keys.
    void press(std::string_view name) {
        const rt::InstanceId id = named(name);
        ASSERT_TRUE(focus(id)) << name << " never took the focus on " << screen();
        key(Key::Press);
    }

    shell::Game game;
    middle::Keyboard keys;
};

bool near(rt::Point a, rt::Point b) { return std::fabs(a.x - b.x) < 1e-9 && std::fabs(a.y - b.y) < 1e-9; }

// Solves the level shown by keys alone, through `rule`: Tab to its piece, Enter, the arrows to a
// slot inside the rule's rectangle (the snap's own slot, or the slot 5 from an off-grid snap),
// left and right first, then up and down, and Enter; then the level's next pass notices it.
void solveByKeys(Play& play, const board::CaptureRule& rule) {
    const rt::InstanceId piece = play.named(rule.piece);
    ASSERT_TRUE(play.focus(piece)) << rule.piece << " never took the focus";
    play.key(Key::Press);
    ASSERT_EQ(play.keys.held(), piece) << rule.piece << " was not picked up";

    std::array<rt::Point, middle::Keyboard::kMaxSlots> slots{};
    const std::size_t n = play.keys.carryTargets(slots);
    const rt::Point snap{static_cast<double>(rule.snap.x), static_cast<double>(rule.snap.y)};
    const rt::Point* target = nullptr;
    for (std::size_t k = 0; k < n; ++k)
        if (rule.holds(slots[k].x, slots[k].y) && (!target || std::hypot(slots[k].x - snap.x, slots[k].y - snap.y) <
                                                                  std::hypot(target->x - snap.x, target->y - snap.y)))
            target = &slots[k];
    ASSERT_NE(target, nullptr) << "no slot of " << rule.piece << "'s grid inside the rectangle of " << rule.successLabel;

    for (int steps = 0; steps < 60 && !near(play.p().position(piece), *target); ++steps) {
        const rt::Point at = play.p().position(piece);
        if (at.x != target->x) play.key(at.x < target->x ? Key::Right : Key::Left);
        else play.key(at.y < target->y ? Key::Down : Key::Up);
    }
    ASSERT_TRUE(near(play.p().position(piece), *target)) << "the arrows did not carry " << rule.piece << " to its slot";
    play.key(Key::Press);
    EXPECT_EQ(play.keys.held(), rt::kNoInstance);
    EXPECT_EQ(play.p().dragged(), rt::kNoInstance);
    EXPECT_TRUE(near(play.p().position(piece), snap)) << rule.piece << " was not captured on its snap";
    for (int k = 0; k < 40 && play.label() != rule.successLabel; ++k) play.tick();
    EXPECT_EQ(play.label(), rule.successLabel);
}

// The button of `level` that leads on (Next).
const board::LevelButton& nextButton(const board::LevelRecord& level) {
    for (const board::LevelButton& b : level.buttons)
        if (b.instanceName.rfind("next_", 0) == 0) return b;
    throw std::logic_error("no Next on " + level.label);
}

// Every screen by keys alone: the main menu's four choices, Back, Previous and a level's Menu
// back to it; the three tiers walked with Next, each level solved on the way by its first rule;
// each end screen's buttons.
TEST(Keyboard, EveryScreenAndEveryLevelByKeysAlone) {
    Play play;
    const std::vector<board::LevelRecord>& levels = levels::catalogue();
    const auto expectScreen = [&](std::string_view name) { ASSERT_EQ(play.screen(), name); };
    expectScreen("menu");
    for (const auto& [choice, first, back] : {std::tuple{"howtoplay", "howtoplay", "back"}, {"easy", "matche1", "tomenu_easy"},
                                              {"medium", "matche_medium1", "prev_medium1"}, {"hard", "matche_hard1", "prev_hard1"}}) {
        play.press(choice);
        expectScreen(first);
        play.press(back);
        expectScreen("menu");
    }

    play.press("easy");
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const board::LevelRecord& level = levels[i];
        SCOPED_TRACE(level.label);
        expectScreen(level.label);
        solveByKeys(play, level.captureRules.front());
        play.press(nextButton(level).instanceName);
        if (i == 19) {
            expectScreen("easy_end");
            play.press("medium_easy_end");
        } else if (i == 39) {
            expectScreen("medium_end");
            play.press("hard_medium_end");
        } else if (i == 59) {
            expectScreen(levels::kHardEndLabel);
            play.tick(40);  // the celebration plays on; its button stays
            play.press("tomenu_hard_end");
            expectScreen("menu");
        }
    }

    // The end screens' other buttons: Next walked without solving.
    for (const auto& [tier, end, button, leadsTo] : {std::tuple{"easy", 0, "hard_easy_end", "matche_hard1"},
                                                     {"medium", 20, "menu_medium_end", "menu"}}) {
        play.press(tier);
        for (int k = end; k < end + 20; ++k) play.press(nextButton(levels[static_cast<std::size_t>(k)]).instanceName);
        play.press(button);
        expectScreen(leadsTo);
        if (play.screen() != "menu") play.press("prev_hard1");
    }
}

// Every accepted placement of every level, each from the level as entered.
TEST(Keyboard, EveryCaptureRuleOfEveryLevelSolvedByKeys) {
    for (const board::LevelRecord& level : levels::catalogue()) {
        for (const board::CaptureRule& rule : level.captureRules) {
            SCOPED_TRACE(level.label + " " + rule.successLabel);
            Play play;
            play.go(level.label);
            solveByKeys(play, rule);
        }
    }
}

// Escape lets a carried piece go where it was picked up, by the release there: a movable piece
// back home and the level unsolved; so does a pointer's press while the keys hold a piece.
TEST(Keyboard, EscapeAndAPointerPressPutAHeldPieceBack) {
    Play play;
    play.go("matche1");
    const rt::InstanceId piece = play.named("matche1_6");
    const rt::Point home = play.p().position(piece);
    EXPECT_FALSE(play.key(Key::Escape));  // nothing held: not keyboard play's key
    ASSERT_TRUE(play.focus(piece));
    play.key(Key::Press);
    ASSERT_EQ(play.keys.held(), piece);
    EXPECT_TRUE(play.key(Key::Next));  // Tab while held: taken, and nothing moves
    EXPECT_EQ(play.keys.focused(), piece);
    for (Key k : {Key::Left, Key::Left, Key::Down}) play.key(k);
    EXPECT_FALSE(near(play.p().position(piece), home));
    play.p().pointerMove({1000, 50});  // the pointer underneath moves; the runtime's drag is the keys'
    EXPECT_TRUE(play.key(Key::Escape));
    EXPECT_TRUE(near(play.p().position(piece), home));
    EXPECT_EQ(play.p().dragged(), rt::kNoInstance);
    EXPECT_EQ(play.keys.held(), rt::kNoInstance);

    // Picked up again and carried onto the first snap's slot; a pointer press elsewhere puts it
    // back first, and the ring hides.
    play.key(Key::Press);
    ASSERT_EQ(play.keys.held(), piece);
    for (Key k : {Key::Left, Key::Left, Key::Left, Key::Left, Key::Down, Key::Down}) play.key(k);
    play.keys.pointerMove({900, 600});
    EXPECT_FALSE(near(play.p().position(piece), home)) << "a pointer move took the piece from the keys";
    play.keys.pointerDown({900, 650});
    EXPECT_TRUE(near(play.p().position(piece), home));
    EXPECT_FALSE(play.keys.ringShown());
    EXPECT_EQ(play.keys.ring(), rt::kNoInstance);
    play.keys.pointerUp({900, 650});
    play.tick(20);
    EXPECT_EQ(play.screen(), "matche1");
    EXPECT_EQ(play.label(), "-") << "solved though the piece went back";
}

// Off the board: down past the bottom row, and only up from there; a movable piece let go there
// goes home, as when a pointer lets it go there.
TEST(Keyboard, DownPastTheBottomRowIsOffTheBoard) {
    Play play;
    play.go("matche1");
    const rt::InstanceId piece = play.named("matche1_6");
    ASSERT_TRUE(play.focus(piece));
    play.key(Key::Press);
    for (int k = 0; k < 4; ++k) play.key(Key::Down);
    const rt::Point below = play.p().position(piece);
    EXPECT_EQ(below.x, 570);
    EXPECT_GT(below.y, 475);  // past easy's bottom row
    for (Key k : {Key::Down, Key::Left, Key::Right}) {
        play.key(k);
        EXPECT_TRUE(near(play.p().position(piece), below));
    }
    play.key(Key::Up);
    EXPECT_EQ(play.p().position(piece).y, 390);  // the lower vertical row
    play.key(Key::Down);
    play.key(Key::Press);
    EXPECT_TRUE(near(play.p().position(piece), {570, 225}));
}

// The focus goes only to what a press would reach: under the phone menu's panel the main menu's
// Easy and Medium cannot take it, while Exit, Hard and How to play can; and a focused button
// covered by the panel gives the focus to the nearest of its kind. The ring stays above the
// overlay, and Enter on Exit ends the game as its release does.
TEST(Keyboard, TheFocusSkipsWhatCannotTakeAPressAndTheRingStaysOnTop) {
    Play play("ARM");
    ASSERT_TRUE(play.focus(play.named("easy")));
    play.p().keyDown(rt::keys::kMenu);  // cancelled: the overlay shows, keyboard play does nothing
    ASSERT_TRUE(play.p().keyDefaultCancelled());
    play.keys.update();
    ASSERT_NE(play.game.root().phoneMenu(), rt::kNoInstance);
    EXPECT_EQ(play.keys.focused(), play.named("hard"));
    rt::InstanceId top = rt::kNoInstance;
    play.p().forEachShown([&](const rt::Shown& s) { top = s.id; });
    EXPECT_EQ(top, play.keys.ring());

    std::vector<std::string> round;
    for (int k = 0; k < 6; ++k) {
        play.key(Key::Next);
        round.push_back(std::string(play.p().names().text(play.p().name(play.keys.focused()))));
    }
    EXPECT_EQ(round, (std::vector<std::string>{"howtoplay", "btnExit", "hard", "howtoplay", "btnExit", "hard"}));
    ASSERT_TRUE(play.focus(play.named("btnExit")));
    play.key(Key::Press);
    EXPECT_TRUE(play.p().exited());
}

// The first key only shows the ring (on the first of the screen); a pointer's press hides it and
// the next key shows it again where it was. The ring follows a carried piece and its drawn
// reach holds the piece's hit area.
TEST(Keyboard, TheRingShowsOnAKeyAndHidesOnAPointer) {
    Play play;
    play.go("matche1");
    EXPECT_FALSE(play.keys.ringShown());
    EXPECT_EQ(play.keys.ring(), rt::kNoInstance);
    const std::uint64_t before = play.p().revision();
    EXPECT_TRUE(play.key(Key::Right));
    EXPECT_TRUE(play.keys.ringShown());
    EXPECT_NE(play.p().revision(), before);
    const rt::InstanceId first = play.keys.focused();
    EXPECT_EQ(play.p().position(first).x, 165) << "not the first piece from the left";
    play.key(Key::Right);
    const rt::InstanceId second = play.keys.focused();
    EXPECT_NE(second, first);
    play.keys.pointerDown({5, 5});
    play.keys.pointerUp({5, 5});
    EXPECT_FALSE(play.keys.ringShown());
    play.key(Key::Right);
    EXPECT_EQ(play.keys.focused(), second);

    ASSERT_TRUE(play.focus(play.named("matche1_6")));
    play.key(Key::Press);
    play.key(Key::Left);
    const rt::Rect hit = play.p().hitArea(play.named("matche1_6"));
    rt::Shown ring{};
    play.p().forEachShown([&](const rt::Shown& s) {
        if (s.id == play.keys.ring()) ring = s;
    });
    ASSERT_EQ(ring.id, play.keys.ring());
    EXPECT_TRUE(near(ring.position, {(hit.x0 + hit.x1) / 2, (hit.y0 + hit.y1) / 2}));
    EXPECT_TRUE(ring.bounds.covers(hit));
    EXPECT_TRUE(shell::focusRingHeld(ring.symbol.param));
}

// After a button's press and a piece let go by the keys, the runtime's pointer stands again where
// the real pointer is, so the cursor shows what lies under it rather than under the keys' press.
TEST(Keyboard, TheRuntimesPointerGoesBackWhereTheRealOneIs) {
    Play play;
    const rt::Point real{100, 650};  // over nothing
    play.keys.pointerMove(real);
    play.press("easy");
    ASSERT_EQ(play.screen(), "matche1");
    EXPECT_TRUE(near(play.p().pointer(), real));
    EXPECT_FALSE(play.p().cursorIsHand());
    ASSERT_TRUE(play.focus(play.named("matche1_6")));
    play.key(Key::Press);
    play.key(Key::Down);
    play.key(Key::Press);
    EXPECT_TRUE(near(play.p().pointer(), real));
    play.key(Key::Press);
    play.key(Key::Escape);
    EXPECT_TRUE(near(play.p().pointer(), real));
}

// A key's default action and the update after a tick allocate nothing: moving the focus, picking
// up, carrying, letting go, and the ring coming and going.
TEST(Keyboard, KeysAndUpdatesAllocateNothing) {
    Play play;
    play.go("matche_hard1");
    play.key(Key::Next);
    const long during = allocationsDuring([&] {
        for (Key k : {Key::Next, Key::Next, Key::Previous, Key::Down, Key::Right, Key::Up, Key::Left, Key::Press, Key::Left,
                      Key::Down, Key::Down, Key::Down, Key::Up, Key::Press, Key::Press, Key::Right, Key::Escape})
            play.key(k);
        play.tick(30);
        play.keys.pointerDown({5, 5});
        play.keys.pointerUp({5, 5});
        play.key(Key::Next);
    });
    EXPECT_EQ(during, 0);
}


}  // namespace
