// The easy tier: one-digit equations on the easy grid, first place + second place = third place.
#include "levels/catalogue.h"

namespace levels {

namespace {

using board::Orientation;
using board::Role;
constexpr auto H = Orientation::Horizontal;
constexpr auto V = Orientation::Vertical;
constexpr auto M = Role::Movable;

// Easy 1: 5 + 9 = 9. The upper-left match of the 9 in the second place goes to the lower-left of
// the 5 (6 + 3 = 9) or of the result's 9 (5 + 3 = 8).
constexpr PieceSpec kEasy1Pieces[] = {
    {H, {250, 140}}, {V, {165, 225}}, {H, {250, 310}}, {V, {335, 390}}, {H, {250, 475}},                   // 5
    {V, {570, 225}, M}, {H, {655, 140}}, {V, {740, 225}}, {H, {655, 310}}, {V, {740, 390}}, {H, {655, 475}},  // 9
    {V, {1005, 225}}, {H, {1090, 140}}, {V, {1175, 225}}, {H, {1090, 310}}, {V, {1175, 390}}, {H, {1090, 475}},  // 9
};
constexpr RuleSpec kEasy1Rules[] = {
    {6, 65, 300, 300, 490, {165, 390}, "6+3"},
    {6, 950, 1080, 315, 465, {1005, 390}, "5+3"},
};

}  // namespace

void authorEasy(std::span<board::LevelRecord> easy) {
    author(easy[0], {.prefix = "matche1", .op = '+', .pieces = kEasy1Pieces, .rules = kEasy1Rules, .pollChained = true,
                     .fixedResets = board::ReleaseResets::Self});
}

}  // namespace levels
