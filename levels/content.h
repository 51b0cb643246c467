// What the tier files write a level's content with: pieces stated by grid slot, so that each
// level reads as a table a designer can check against the grid.
//
//     piece(kMedium, 1, UpperLeft, M)       // the first digit place's upper-left match, movable
//     narrow(kMedium, 2, LowerCentre)       // the second narrow place's lower match
//     {V, {735, 225}}                       // a raw position, for the few matches off the grid
//
// and their capture rules by snap slot and outer bound, the rectangle following from the grid
// (board::captureRect):
//
//     {9, toSlot(G, 1, UpperRight, 370), "8-5", "8-5=3"}   // right of the first place: x 250 to 370
//     {7, toSlot(G, 1, Middle), "8+1", "8+1=9"}            // a middle slot takes no outer bound
#pragma once

#include "board/grid.h"
#include "levels/catalogue.h"

namespace levels::content {

using board::GridId;
using board::Orientation;
using board::Role;
using enum board::Slot;

inline constexpr auto H = Orientation::Horizontal;
inline constexpr auto V = Orientation::Vertical;
inline constexpr auto M = Role::Movable;
inline constexpr auto F = Role::Fixed;

// The match on slot `s` of digit place `place` of `grid`.
constexpr PieceDef piece(GridId grid, int place, board::Slot s, Role role = F) {
    return {board::orientationOf(s), board::slot(grid, place, s), role};
}

// The match on slot `s` (UpperCentre or LowerCentre) of narrow place `place`.
constexpr PieceDef narrow(GridId grid, int place, board::Slot s) { return {board::orientationOf(s), board::narrowSlot(grid, place, s)}; }

// A rule's target: slot `s` of digit place `place`, its rectangle bounded by the grid's lines and,
// for a vertical slot, by `outerBound` (an x beyond the slot, away from the place's centre).
constexpr Target toSlot(GridId grid, int place, board::Slot s, std::optional<int> outerBound = std::nullopt) {
    return {board::slot(grid, place, s), board::captureRect(grid, place, s, outerBound)};
}

// Easy 1 to 3 lay their rectangles around the snap position instead: how far each bound lies from it.
constexpr Target aroundSnap(board::Position snap, int left, int right, int above, int below) {
    return {snap, {snap.x - left, snap.x + right, snap.y - above, snap.y + below}};
}

}  // namespace levels::content
