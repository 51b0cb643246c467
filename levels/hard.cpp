// The hard tier: three two-digit numbers on the six places of the hard grid.
#include "levels/content.h"

namespace levels {

namespace {

using namespace content;
constexpr auto G = GridId::Hard;

// Hard 1: 23 + 26 = 61. The lower-left match of the result's 6 moves to the upper-right slot of
// the right operand's 6: 23 + 28 = 51.
constexpr PieceDef kHard1Pieces[] = {
    piece(G, 1, Top), piece(G, 1, UpperRight), piece(G, 1, Middle), piece(G, 1, LowerLeft), piece(G, 1, Bottom),  // 2
    piece(G, 2, Top), piece(G, 2, UpperRight), piece(G, 2, Middle), piece(G, 2, LowerRight), piece(G, 2, Bottom),  // 3
    piece(G, 3, Top), piece(G, 3, UpperRight), piece(G, 3, Middle), piece(G, 3, LowerLeft), piece(G, 3, Bottom),  // 2
    piece(G, 4, Top), piece(G, 4, UpperLeft), piece(G, 4, Middle), piece(G, 4, LowerRight), piece(G, 4, Bottom),  // 6
    piece(G, 4, LowerLeft),                                                                                         //
    piece(G, 5, Top), piece(G, 5, UpperLeft), piece(G, 5, Middle), piece(G, 5, LowerRight), piece(G, 5, Bottom),  // 6
    piece(G, 5, LowerLeft, M),                                                                                      //
    piece(G, 6, UpperCentre), piece(G, 6, LowerCentre),                                                            // 1
};
constexpr RuleDef kHard1Rules[] = {
    {27, 735, 870, 165, 305, board::slot(G, 4, UpperRight), "23+28"},
};

}  // namespace

void authorHard(std::span<board::LevelRecord> hard) {
    author(hard[0], {.prefix = "hard1", .op = '+', .pieces = kHard1Pieces, .rules = kHard1Rules});
}

}  // namespace levels
