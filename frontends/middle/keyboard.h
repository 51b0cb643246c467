// Keyboard play, for every front end: a focus that Tab (Shift+Tab back) and the arrows move among
// the buttons and the pieces of the screen, shown by a ring; Enter or Space presses the focused
// button or picks up the focused piece; while a piece is held the arrows carry it from slot to slot
// of the level's grid (and, down past the bottom row, off the board), Enter or Space lets it go and
// Escape lets it go where it was picked up.
//
// These are the keys' default actions: a front end hands a key to the runtime first
// (rt::Player::keyDown) and calls key() only when no handler cancelled its default (the device
// shell's cancels back, search and menu alone). Every action is the runtime's own press, move and
// release at points on the stage, as a pointer makes them, so every rule of the board holds as it
// does for a pointer: the capture rectangles, `releaseResets`, the win poll, the topmost piece
// receiving a release. Nothing of the timeline changes.
//
// What can take the focus: a live button or piece with handlers and a point of its hit area where
// it is the topmost thing the pointer would reach (a button under the phone menu's panel cannot).
// The order of Tab: the pieces from left to right, then the buttons from top to bottom. The ring
// is a code-added child of the player (shell::Symbol::FocusRing, drawn by assets/focus_ring.h),
// kept above every other child, so that renderers draw it and redraw where it went like any
// instance. It hides when a pointer presses and shows again at the next key; the first key after
// that (or the first of all) only shows where the focus is.
//
// Pointer input passes through here as well, so that the keys and a pointer never fight over the
// runtime's one pointer: a press lets a piece held by the keys go where it was picked up first,
// pointer moves leave a piece the keys hold where they carried it, and once the keys have pressed
// and let go, the runtime's pointer goes back where the real one is (the hand cursor follows it).
//
// Nothing here allocates: a key, a pointer event and update() work in fixed arrays.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "runtime/geometry.h"
#include "runtime/player.h"
#include "shell/game.h"

namespace middle {

// The keys of keyboard play, as each front end maps its platform's keys to them.
enum class Key : std::uint8_t {
    None,      // not a key of keyboard play
    Next,      // Tab
    Previous,  // Shift+Tab
    Left,
    Right,
    Up,
    Down,
    Press,   // Enter, Space
    Escape,
};

enum class Direction : std::uint8_t { Left, Right, Up, Down };

// Of `candidates`, the one nearest to `from` in `direction` (strictly that way, by more than half
// a stage px), the distance across counted three times over so that a point in line wins; the
// index, or -1 when none lies that way.
int nearestToward(rt::Point from, Direction direction, const rt::Point* candidates, std::size_t count);

class Keyboard {
public:
    static constexpr std::size_t kMaxFocusable = 96;  // the most a screen has is about 40
    static constexpr std::size_t kMaxSlots = 64;      // a grid's slots of one orientation, and one off the board

    explicit Keyboard(shell::Game& game) : game_(game) {}
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    // The default action of `key`: true when the key is one of keyboard play's and acted (the
    // front end keeps its platform's own default from it), false for Key::None and for Escape
    // with nothing held.
    bool key(Key key);

    void pointerDown(rt::Point p);
    void pointerMove(rt::Point p);
    void pointerUp(rt::Point p);

    // After every tick and every input: the focus follows the screen (a focused thing gone or
    // covered gives way to one of the same symbol, else to the first of the screen), and the ring
    // stands on it, above every other child.
    void update();

    // ---- what shows, for tests -----------------------------------------------------------------
    rt::InstanceId focused() const { return focus_; }
    rt::InstanceId held() const { return held_; }
    bool ringShown() const { return shown_; }
    rt::InstanceId ring() const { return ring_; }
    // Where the arrow keys would carry the held piece, the level's slots for its orientation and
    // the place off the board; how many (0 when nothing is held).
    std::size_t carryTargets(std::array<rt::Point, kMaxSlots>& out) const;

private:
    struct Focusable {
        rt::InstanceId id = rt::kNoInstance;
        rt::Point pressAt;  // where a press reaches it
        rt::Point centre;   // of its hit area
        rt::SymbolRef symbol;
        bool piece = false;
    };

    rt::Player& player() { return game_.player(); }
    const rt::Player& player() const { return game_.player(); }
    // Whether `id` can take the focus, and where a press reaches it.
    bool focusable(rt::InstanceId id, Focusable& out) const;
    // The screen's focusable things in Tab order; how many.
    std::size_t gather();
    int indexOf(rt::InstanceId id) const;
    void focusOn(const Focusable& f);
    // The focus is on something that can take it, if the screen has anything that can.
    void settleFocus();
    void step(int by);
    void moveFocus(Direction d);
    void press();
    void carry(Direction d);
    void letGo();
    void putBack();
    void restorePointer();
    void placeRing();

    shell::Game& game_;
    std::array<Focusable, kMaxFocusable> items_{};
    std::size_t count_ = 0;

    rt::InstanceId focus_ = rt::kNoInstance;
    rt::SymbolRef focusSymbol_;  // what the focus was on, for its heir when it goes
    rt::Point focusCentre_;
    bool shown_ = false;

    rt::InstanceId held_ = rt::kNoInstance;  // the piece the keys hold
    rt::Point pickedFrom_;                   // where it stood when picked up
    rt::Point grip_;                         // the piece's position minus the pointer's, for the drag
    rt::Point realPointer_{-1, -1};          // where the front end's pointer last was

    rt::InstanceId ring_ = rt::kNoInstance;
    rt::SymbolRef ringSymbol_;
};

}  // namespace middle
