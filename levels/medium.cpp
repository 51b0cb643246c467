// The medium tier: operands up to 19 and results up to 35, on the two medium grids.
#include "levels/content.h"

namespace levels {

namespace {

using namespace content;
constexpr auto G = GridId::Medium;

// Medium 20: 19 + 19 = 31. Either 9's upper-left match moves to the other 9's lower-left slot:
// 13 + 18 = 31 or 18 + 13 = 31.
constexpr PieceDef kMedium20Pieces[] = {
    narrow(G, 1, UpperCentre), narrow(G, 1, LowerCentre),                                        // 1
    piece(G, 1, UpperLeft, M), piece(G, 1, Top), piece(G, 1, UpperRight), piece(G, 1, Middle),   // 9
    piece(G, 1, LowerRight), piece(G, 1, Bottom),                                                //
    narrow(G, 2, UpperCentre), narrow(G, 2, LowerCentre),                                        // 1
    piece(G, 2, UpperLeft, M), piece(G, 2, Top), piece(G, 2, UpperRight), piece(G, 2, Middle),   // 9
    piece(G, 2, LowerRight), piece(G, 2, Bottom),                                                //
    piece(G, 3, Top), piece(G, 3, UpperRight), piece(G, 3, Middle), piece(G, 3, LowerRight),     // 3
    piece(G, 3, Bottom),                                                                         //
    piece(G, 4, UpperCentre), piece(G, 4, LowerCentre),                                          // 1
};
constexpr RuleDef kMedium20Rules[] = {
    {3, 475, 600, 325, 490, board::slot(G, 2, LowerLeft), "13+18"},
    {11, 55, 180, 325, 490, board::slot(G, 1, LowerLeft), "18+13"},
};

}  // namespace

void authorMedium(std::span<board::LevelRecord> medium) {
    author(medium[19], {.prefix = "medium20", .op = '+', .pieces = kMedium20Pieces, .rules = kMedium20Rules});
}

}  // namespace levels
