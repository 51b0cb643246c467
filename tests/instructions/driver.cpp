// Runs the operations whose instruction counts tests/instructions/check.sh guards, each alone
// between callgrind's start and stop of instrumentation, each followed by a dump named after it:
//   tick_busiest_pass   one pass of the busiest level's playing loop (its loop-back jump and setup
//                       pass included), in ticks: the steady state of the level with most pieces
//   enter_busiest       entering that level from the main menu (its instances made, its setup pass)
//   drag_move_x100      100 pointer moves of a dragged match on that level
// The game is made and brought to each operation's starting point uninstrumented. Outside
// valgrind the client requests do nothing, and the program only runs the operations.
#include <valgrind/callgrind.h>

#include <algorithm>
#include <cstdio>

#include "assets/symbols.h"
#include "levels/catalogue.h"
#include "shell/game.h"

namespace {

// The first of the levels with most pieces.
const board::LevelRecord& busiestLevel() {
    const auto& all = levels::catalogue();
    return *std::max_element(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.pieces.size() < b.pieces.size(); });
}

template <class F>
void measure(const char* name, F&& operation) {
    CALLGRIND_START_INSTRUMENTATION;
    operation();
    CALLGRIND_STOP_INSTRUMENTATION;
    CALLGRIND_DUMP_STATS_AT(name);
}

}  // namespace

int main() {
    const board::LevelRecord& level = busiestLevel();
    shell::Game game(assets::symbolDrawing);
    rt::Player& p = game.player();
    game.start();
    const rt::Atom label = p.names().find(level.label);

    measure("enter_busiest", [&] { p.gotoAndPlay(label); });

    // Two passes first, so that whatever a first pass sets up is in place.
    const int pass = level.loopBackFrame - level.setupFrame + 1;
    for (int k = 0; k < 2 * pass; ++k) p.tick();
    measure("tick_busiest_pass", [&] {
        for (int k = 0; k < pass; ++k) p.tick();
    });

    const board::PieceRecord* movable = nullptr;
    for (const auto& piece : level.pieces)
        if (piece.role == board::Role::Movable && !movable) movable = &piece;
    if (!movable) {
        std::fprintf(stderr, "driver: %s has no movable piece\n", level.label.c_str());
        return 1;
    }
    p.pointerDown(p.position(p.find(p.names().find(movable->instanceName))));
    if (p.dragged() == rt::kNoInstance) {
        std::fprintf(stderr, "driver: pressing %s started no drag\n", movable->instanceName.c_str());
        return 1;
    }
    p.pointerMove({300, 300});
    measure("drag_move_x100", [&] {
        for (int k = 0; k < 100; ++k) p.pointerMove({300.0 + k, 300.0 + k / 2});
    });

    std::printf("%s: %zu pieces, a pass of %d ticks\n", level.label.c_str(), level.pieces.size(), pass);
    return 0;
}
