// What the tier files write a level's content with: pieces stated by grid slot, so that each
// level reads as a table a designer can check against the grid.
//
//     piece(kMedium, 1, UpperLeft, M)       // the first digit place's upper-left match, movable
//     narrow(kMedium, 2, LowerCentre)       // the second narrow place's lower match
//     {V, {735, 225}}                       // a raw position, for the few matches off the grid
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

}  // namespace levels::content
