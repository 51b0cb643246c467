// The easy tier: one-digit equations on the easy grid, first place + second place = third place.
#include "levels/content.h"

namespace levels {

namespace {

using namespace content;
constexpr auto G = GridId::Easy;

// Easy 1: 5 + 9 = 9. The upper-left match of the 9 in the second place goes to the lower-left of
// the 5 (6 + 3 = 9) or of the result's 9 (5 + 3 = 8).
constexpr PieceSpec kEasy1Pieces[] = {
    piece(G, 1, Top), piece(G, 1, UpperLeft), piece(G, 1, Middle), piece(G, 1, LowerRight), piece(G, 1, Bottom),  // 5
    piece(G, 2, UpperLeft, M), piece(G, 2, Top), piece(G, 2, UpperRight), piece(G, 2, Middle),                    // 9
    piece(G, 2, LowerRight), piece(G, 2, Bottom),                                                                  //
    piece(G, 3, UpperLeft), piece(G, 3, Top), piece(G, 3, UpperRight), piece(G, 3, Middle),                       // 9
    piece(G, 3, LowerRight), piece(G, 3, Bottom),                                                                  //
};
// The first two places' rectangles are laid around their snap positions, not on grid lines.
constexpr RuleSpec kEasy1Rules[] = {
    {6, 65, 300, 300, 490, board::slot(G, 1, LowerLeft), "6+3"},
    {6, 950, 1080, 315, 465, board::slot(G, 3, LowerLeft), "5+3"},
};

}  // namespace

void authorEasy(std::span<board::LevelRecord> easy) {
    author(easy[0], {.prefix = "matche1", .op = '+', .pieces = kEasy1Pieces, .rules = kEasy1Rules, .pollChained = true,
                     .fixedResets = board::ReleaseResets::Self});
}

}  // namespace levels
