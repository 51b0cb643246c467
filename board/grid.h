// The slot grids on which the levels are laid out, and the digit shapes that their matches form.
//
// A grid has five rows (the y values of its matches) and a line of places, left to right. A digit
// place has three columns (the x of its left verticals, of its horizontals, of its right verticals)
// and nine slots. A narrow place (medium grids only) has one column and its two centre slots, and
// holds a 1. Every table here is constexpr, so level tables can state positions by slot:
//
//     slot(GridId::Easy, 1, Slot::Top)                   // first place's top: {250, 140}
//     narrowSlot(GridId::Medium, 2, Slot::LowerCentre)   // second narrow place: {475, 405}
//
// Digit places and narrow places are numbered separately, as the grid tables below name them
// ("first narrow", "first", "second narrow", "second", ...). A place or slot that the grid does
// not have is a compile error in a constant expression (and std::out_of_range at run time).
//
// The board never reads digits; reading a whole layout as an equation, for tools and tests, is
// board/reading.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

#include "board/records.h"

namespace board {

// ---- slots and digit shapes ---------------------------------------------------------------------

// The nine slots of a digit place. The first seven are the segments of a digit; the two centre
// slots serve only to draw a 1 on the place's centre column, and are the two slots of a narrow place.
enum class Slot : std::uint8_t { Top, UpperLeft, UpperRight, Middle, LowerLeft, LowerRight, Bottom, UpperCentre, LowerCentre };
inline constexpr int kSlotCount = 9;

constexpr Orientation orientationOf(Slot s) {
    return s == Slot::Top || s == Slot::Middle || s == Slot::Bottom ? Orientation::Horizontal : Orientation::Vertical;
}
constexpr bool isSegment(Slot s) { return s != Slot::UpperCentre && s != Slot::LowerCentre; }
const char* slotName(Slot s);  // "top", "upper-left", ..., "upper centre", "lower centre"

// A set of slots of one place.
struct SlotSet {
    std::uint16_t bits = 0;

    constexpr SlotSet() = default;
    constexpr SlotSet(std::initializer_list<Slot> slots) {
        for (Slot s : slots) bits = static_cast<std::uint16_t>(bits | bit(s));
    }
    constexpr bool has(Slot s) const { return (bits & bit(s)) != 0; }
    constexpr void add(Slot s) { bits = static_cast<std::uint16_t>(bits | bit(s)); }
    constexpr bool empty() const { return bits == 0; }
    friend constexpr bool operator==(SlotSet, SlotSet) = default;

private:
    static constexpr unsigned bit(Slot s) { return 1u << static_cast<unsigned>(s); }
};

namespace shapes {
using enum Slot;

// The seven-segment digits, the same in every tier. Here a 1 stands on the right column; it may
// also stand on the centre column (kCentredOne). Every other set of slots is no digit: a 6 has its
// top, a 9 its bottom, a 7 has no upper-left.
inline constexpr std::array<SlotSet, 10> kDigits = {{
    /* 0 */ {Top, UpperLeft, UpperRight, LowerLeft, LowerRight, Bottom},
    /* 1 */ {UpperRight, LowerRight},
    /* 2 */ {Top, UpperRight, Middle, LowerLeft, Bottom},
    /* 3 */ {Top, UpperRight, Middle, LowerRight, Bottom},
    /* 4 */ {UpperLeft, UpperRight, Middle, LowerRight},
    /* 5 */ {Top, UpperLeft, Middle, LowerRight, Bottom},
    /* 6 */ {Top, UpperLeft, Middle, LowerLeft, LowerRight, Bottom},
    /* 7 */ {Top, UpperRight, LowerRight},
    /* 8 */ {Top, UpperLeft, UpperRight, Middle, LowerLeft, LowerRight, Bottom},
    /* 9 */ {Top, UpperLeft, UpperRight, Middle, LowerRight, Bottom},
}};
inline constexpr SlotSet kRightOne = kDigits[1];
inline constexpr SlotSet kCentredOne = {UpperCentre, LowerCentre};

}  // namespace shapes

// The digit that a digit place's occupied slots form, if any.
constexpr std::optional<int> digitOf(SlotSet occupied) {
    if (occupied == shapes::kCentredOne) return 1;
    for (int d = 0; d < 10; ++d)
        if (shapes::kDigits[static_cast<std::size_t>(d)] == occupied) return d;
    return std::nullopt;
}

// ---- grids --------------------------------------------------------------------------------------

enum class PlaceKind : std::uint8_t { Digit, Narrow };

// The three numbers of an equation; every place holds a digit of one of them.
enum class Number : std::uint8_t { LeftOperand, RightOperand, Result };
const char* numberName(Number n);  // "left operand", "right operand", "result"

struct Rows {
    int top, upper, middle, lower, bottom;  // upper, lower: the rows of the vertical matches
};

struct Place {
    PlaceKind kind = PlaceKind::Digit;
    int ordinal = 0;  // 1-based among the places of its kind: "second" in "second narrow"
    Number number = Number::LeftOperand;
    int left = 0, centre = 0, right = 0;  // columns; a narrow place has only its centre (left, right 0)
};

constexpr Place digitPlace(int ordinal, Number number, int left, int centre, int right) {
    return {PlaceKind::Digit, ordinal, number, left, centre, right};
}
constexpr Place narrowPlace(int ordinal, Number number, int column) { return {PlaceKind::Narrow, ordinal, number, 0, column, 0}; }

// Whether place p has slot s: a narrow place has its two centre slots only.
constexpr bool hasSlot(const Place& p, Slot s) { return p.kind == PlaceKind::Digit || !isSegment(s); }

// The digit that a place's occupied slots form, if any: a narrow place with both slots reads 1.
constexpr std::optional<int> readPlace(const Place& p, SlotSet occupied) {
    if (p.kind == PlaceKind::Narrow) return occupied == shapes::kCentredOne ? std::optional<int>(1) : std::nullopt;
    return digitOf(occupied);
}

// The x range between two places where the art draws the operator or the equals sign.
struct Gap {
    int from = 0, to = 0;
    constexpr bool holds(int x) const { return from < x && x < to; }
};

struct Grid {
    GridId id = GridId::Easy;
    const char* name = "";
    Rows rows{};
    std::span<const Place> places;  // left to right
    Gap op, equals;
    // The usual length that a match spans, row to row and left column to right column. Slightly
    // shorter spans occur in easy and medium: 165 from the middle to the bottom row, and across the
    // third place of the medium grid.
    int span = 0;
    // How a 1 stands on a digit place: in the authored layout, and when an accepted placement makes
    // one from a 7 (empty: no placement ever makes a 1). A medium number's tens 1 is a narrow place.
    SlotSet authoredOne, placedOne;
};

namespace grids {
using enum Number;
using shapes::kCentredOne;
using shapes::kRightOne;

inline constexpr Place kEasyPlaces[] = {
    //         place  holds          left  centre  right
    digitPlace(1,     LeftOperand,    165,   250,   335),
    digitPlace(2,     RightOperand,   570,   655,   740),
    digitPlace(3,     Result,        1005,  1090,  1175),
};
inline constexpr Grid kEasy = {
    .id = GridId::Easy, .name = "easy",
    .rows = {.top = 140, .upper = 225, .middle = 310, .lower = 390, .bottom = 475},
    .places = kEasyPlaces,
    .op = {335, 570}, .equals = {740, 1005},
    .span = 170,
    .authoredOne = kRightOne, .placedOne = kRightOne,
};

// Medium levels 1 and 2: one-digit operands, a result from 10 to 19.
inline constexpr Place kMediumOneDigitPlaces[] = {
    //          place  holds          left  centre  right
    digitPlace(1,      LeftOperand,    115,   200,   285),
    digitPlace(2,      RightOperand,   520,   605,   690),
    narrowPlace(1,     Result,                975),
    digitPlace(3,      Result,        1015,  1100,  1185),
};
inline constexpr Grid kMediumOneDigit = {
    .id = GridId::MediumOneDigit, .name = "medium (levels 1 and 2)",
    .rows = {.top = 155, .upper = 240, .middle = 325, .lower = 405, .bottom = 490},
    .places = kMediumOneDigitPlaces,
    .op = {285, 520}, .equals = {690, 975},
    .span = 170,
    .authoredOne = kCentredOne, .placedOne = {},
};

// Medium levels 3 to 20: operands from 10 to 19; a two-digit result, or a one-digit result in the
// third place with the fourth empty.
inline constexpr Place kMediumPlaces[] = {
    //          place  holds          left  centre  right
    narrowPlace(1,     LeftOperand,            55),
    digitPlace(1,      LeftOperand,     95,   180,   265),
    narrowPlace(2,     RightOperand,          475),
    digitPlace(2,      RightOperand,   515,   600,   685),
    digitPlace(3,      Result,         875,   960,  1040),  // right column 80 from the centre
    digitPlace(4,      Result,        1080,  1165,  1250),
};
inline constexpr Grid kMedium = {
    .id = GridId::Medium, .name = "medium",
    .rows = {.top = 155, .upper = 240, .middle = 325, .lower = 405, .bottom = 490},
    .places = kMediumPlaces,
    .op = {265, 475}, .equals = {685, 875},
    .span = 170,
    .authoredOne = kCentredOne, .placedOne = {},
};

inline constexpr Place kHardPlaces[] = {
    //         place  holds          left  centre  right
    digitPlace(1,     LeftOperand,     40,   110,   180),
    digitPlace(2,     LeftOperand,    205,   275,   345),
    digitPlace(3,     RightOperand,   500,   570,   640),
    digitPlace(4,     RightOperand,   665,   735,   805),
    digitPlace(5,     Result,         970,  1040,  1110),
    digitPlace(6,     Result,        1135,  1205,  1275),
};
inline constexpr Grid kHard = {
    .id = GridId::Hard, .name = "hard",
    .rows = {.top = 165, .upper = 235, .middle = 305, .lower = 375, .bottom = 445},
    .places = kHardPlaces,
    .op = {345, 500}, .equals = {805, 970},
    .span = 140,
    .authoredOne = kCentredOne, .placedOne = kRightOne,
};

}  // namespace grids

constexpr const Grid& gridOf(GridId id) {
    switch (id) {
        case GridId::Easy: return grids::kEasy;
        case GridId::MediumOneDigit: return grids::kMediumOneDigit;
        case GridId::Medium: return grids::kMedium;
        case GridId::Hard: return grids::kHard;
    }
    throw std::out_of_range("no such grid");
}

// The grid of level `number` (1 to 20) of `tier`.
constexpr GridId gridFor(Tier tier, int number) {
    switch (tier) {
        case Tier::Easy: return GridId::Easy;
        case Tier::Medium: return number <= 2 ? GridId::MediumOneDigit : GridId::Medium;
        case Tier::Hard: return GridId::Hard;
    }
    throw std::out_of_range("no such tier");
}

// ---- slots on a grid ----------------------------------------------------------------------------

// One slot of one place of a grid.
struct SlotRef {
    int place = 0;  // index into Grid::places, left to right
    Slot slot = Slot::Top;
    friend constexpr bool operator==(SlotRef, SlotRef) = default;
};

constexpr int rowOf(const Rows& r, Slot s) {
    switch (s) {
        case Slot::Top: return r.top;
        case Slot::UpperLeft:
        case Slot::UpperRight:
        case Slot::UpperCentre: return r.upper;
        case Slot::Middle: return r.middle;
        case Slot::LowerLeft:
        case Slot::LowerRight:
        case Slot::LowerCentre: return r.lower;
        case Slot::Bottom: return r.bottom;
    }
    throw std::out_of_range("no such slot");
}

constexpr int columnOf(const Place& p, Slot s) {
    if (!hasSlot(p, s)) throw std::out_of_range("a narrow place has only its upper centre and lower centre slots");
    switch (s) {
        case Slot::UpperLeft:
        case Slot::LowerLeft: return p.left;
        case Slot::UpperRight:
        case Slot::LowerRight: return p.right;
        default: return p.centre;
    }
}

constexpr Position position(const Grid& g, SlotRef ref) {
    if (ref.place < 0 || static_cast<std::size_t>(ref.place) >= g.places.size()) throw std::out_of_range("no such place");
    const Place& p = g.places[static_cast<std::size_t>(ref.place)];
    return {columnOf(p, ref.slot), rowOf(g.rows, ref.slot)};
}

// The index into g.places of the digit place (or narrow place) numbered `ordinal`.
constexpr int placeIndex(const Grid& g, PlaceKind kind, int ordinal) {
    for (std::size_t i = 0; i < g.places.size(); ++i)
        if (g.places[i].kind == kind && g.places[i].ordinal == ordinal) return static_cast<int>(i);
    throw std::out_of_range(kind == PlaceKind::Digit ? "the grid has no such digit place" : "the grid has no such narrow place");
}

// Slot `s` of digit place `place` (1-based, counting digit places only).
constexpr Position slot(GridId grid, int place, Slot s) {
    const Grid& g = gridOf(grid);
    return position(g, {placeIndex(g, PlaceKind::Digit, place), s});
}

// Slot `s` (upper or lower centre) of narrow place `narrow` (1-based, counting narrow places only).
constexpr Position narrowSlot(GridId grid, int narrow, Slot s) {
    const Grid& g = gridOf(grid);
    return position(g, {placeIndex(g, PlaceKind::Narrow, narrow), s});
}

// How far a position may lie off its slot and still belong to it: in x or in y, not both.
inline constexpr int kOffGridStep = 5;

struct SlotMatch {
    SlotRef ref;
    Position offset;  // the position minus the slot's: {0, 0}, or 5 off in x or in y
};

// The slot that a match at `at` belongs to, whatever its orientation: the slot exactly there, or
// else the slot kOffGridStep away in x or in y. None when it lies on no slot.
constexpr std::optional<SlotMatch> findSlot(GridId grid, Position at) {
    const Grid& g = gridOf(grid);
    std::optional<SlotMatch> near;
    for (std::size_t i = 0; i < g.places.size(); ++i) {
        for (int k = 0; k < kSlotCount; ++k) {
            const SlotRef ref{static_cast<int>(i), static_cast<Slot>(k)};
            if (!hasSlot(g.places[i], ref.slot)) continue;
            const Position p = position(g, ref);
            const Position d{at.x - p.x, at.y - p.y};
            if (d == Position{0, 0}) return SlotMatch{ref, d};
            const bool offByStep = (d.x == 0 && (d.y == kOffGridStep || d.y == -kOffGridStep)) ||
                                   (d.y == 0 && (d.x == kOffGridStep || d.x == -kOffGridStep));
            if (offByStep && !near) near = SlotMatch{ref, d};
        }
    }
    return near;
}

// ---- capture rectangles on the grid ------------------------------------------------------------

// A capture rectangle's open bounds (CaptureRule holds the same four numbers).
struct CaptureRect {
    int xLow = 0, xHigh = 0, yLow = 0, yHigh = 0;
    friend constexpr bool operator==(CaptureRect, CaptureRect) = default;
};

// A top slot's rectangle begins this far above the top row.
inline constexpr int kAboveTopRow = 50;

// The capture rectangle of a rule that snaps to `snap`, bounded by lines of the grid:
//
//     snap slot                 y bounds                          x bounds
//     upper-left, lower-left    the rows of horizontals around it  outerBound .. the centre column
//     upper-right, lower-right  as for a left slot                 the centre column .. outerBound
//     middle                    the upper and lower vertical rows  the left and right columns
//     top                       kAboveTopRow above the top row ..  the left and right columns
//                               the upper vertical row
//
// A vertical slot needs its outer bound (an x beyond the slot's column, away from the centre); a
// top or middle slot takes none. No rectangle is laid out on the grid for a bottom slot or a narrow
// place: asking for one, or giving an outer bound where none belongs or on the wrong side, is a
// compile error in a constant expression (std::invalid_argument at run time).
constexpr CaptureRect captureRect(const Grid& g, SlotRef snap, std::optional<int> outerBound = std::nullopt) {
    const Position at = position(g, snap);
    const Place& p = g.places[static_cast<std::size_t>(snap.place)];
    const Rows& r = g.rows;
    if (p.kind == PlaceKind::Narrow) throw std::invalid_argument("no capture rectangle is laid out on the grid for a narrow place");
    switch (snap.slot) {
        case Slot::Top:
        case Slot::Middle:
            if (outerBound) throw std::invalid_argument("a top or middle slot's rectangle takes no outer bound");
            return snap.slot == Slot::Top ? CaptureRect{p.left, p.right, r.top - kAboveTopRow, r.upper} : CaptureRect{p.left, p.right, r.upper, r.lower};
        case Slot::UpperLeft:
        case Slot::LowerLeft:
        case Slot::UpperRight:
        case Slot::LowerRight: {
            if (!outerBound) throw std::invalid_argument("a vertical slot's rectangle needs its outer bound");
            const bool upper = snap.slot == Slot::UpperLeft || snap.slot == Slot::UpperRight;
            const bool left = snap.slot == Slot::UpperLeft || snap.slot == Slot::LowerLeft;
            const int yLow = upper ? r.top : r.middle, yHigh = upper ? r.middle : r.bottom;
            if (left ? *outerBound >= at.x : *outerBound <= at.x) throw std::invalid_argument("the outer bound lies on the centre side of its slot");
            return left ? CaptureRect{*outerBound, p.centre, yLow, yHigh} : CaptureRect{p.centre, *outerBound, yLow, yHigh};
        }
        default: throw std::invalid_argument("no capture rectangle is laid out on the grid for a bottom or centre slot");
    }
}

// The same, for slot `s` of digit place `place` (1-based, counting digit places only).
constexpr CaptureRect captureRect(GridId grid, int place, Slot s, std::optional<int> outerBound = std::nullopt) {
    const Grid& g = gridOf(grid);
    return captureRect(g, {placeIndex(g, PlaceKind::Digit, place), s}, outerBound);
}

// Names for messages, in the words of the grid tables: "second narrow", "fourth upper-right".
std::string placeName(const Place& p);
std::string slotName(const Grid& g, SlotRef ref);

}  // namespace board
