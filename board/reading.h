// Reading a layout of matches as an equation, for tools (levelcheck) and tests; nothing at run
// time uses it. Each match goes onto the slot of its grid at its position (or 5 off it, see
// findSlot in board/grid.h); each place's occupied slots give a digit by the digit shapes; each
// number is the digits of its places from left to right.
//
//     const Reading r = readSolved(level, level.captureRules[0]);
//     if (!r.isTrue) { for (const Fault& f : r.faults) print(f.text); print(r.text); }
//
// A Reading is plain data: every piece's slot, every place's digit, the three numbers, and the
// faults that keep the layout from being a well-formed equation, each with the piece or place it
// concerns and a one-line text.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/grid.h"
#include "board/records.h"

namespace board {

// A match of a layout: how it is drawn and where it stands. The name, when given, names the piece
// in fault texts (else "piece N", N counting from 1 in layout order); it must outlive the Reading.
struct PieceAt {
    Orientation orientation = Orientation::Horizontal;
    Position at;
    std::string_view name = {};
};

enum class FaultKind : std::uint8_t {
    OffEverySlot,      // a piece on no slot, not even 5 off one
    WrongOrientation,  // a piece on a slot of the other orientation
    SharedSlot,        // a piece on a slot that an earlier piece already holds
    NoDigit,           // an occupied place whose slots form no digit (a 6 without its top, ...)
    MissingNumber,     // a number none of whose places holds a match
    BadOperator,       // an operator other than '+' and '-'
};

struct Fault {
    FaultKind kind = FaultKind::OffEverySlot;
    int piece = -1;   // index into the layout: the piece concerned (slot faults)
    int other = -1;   // SharedSlot: the earlier piece on that slot
    int place = -1;   // NoDigit: index into the grid's places; slot faults: the slot's place, if any
    Number number = Number::LeftOperand;  // MissingNumber
    std::string text;  // one line, e.g. "matche1_6 (vertical at (700, 400)) lies on no slot"
};

struct PieceReading {
    PieceAt piece;
    std::optional<SlotRef> slot;  // the slot it lies on, even of the other orientation; none when off every slot
    Position offset;              // from that slot: {0, 0}, or 5 in x or y for an off-grid position
    bool occupies = false;        // it counts in its place: on a slot of its orientation, first there

    bool offGrid() const { return slot && offset != Position{0, 0}; }
};

enum class PlaceState : std::uint8_t { Empty, Digit, NoDigit };

struct PlaceReading {
    Place place;
    SlotSet occupied;         // by the pieces that occupy a slot of this place
    std::vector<int> pieces;  // those pieces, in layout order
    PlaceState state = PlaceState::Empty;
    int digit = -1;           // when state is Digit
};

struct NumberReading {
    Number number = Number::LeftOperand;
    std::string digits;  // the digits of its occupied places, left to right, "?" for a place reading no digit
    int value = -1;      // when digits is not empty and has no "?"
};

struct Reading {
    GridId grid = GridId::Easy;
    char op = '+';
    std::vector<PieceReading> pieces;      // in layout order
    std::vector<PlaceReading> places;      // in the grid's order, left to right
    std::array<NumberReading, 3> numbers;  // left operand, right operand, result
    std::vector<Fault> faults;             // pieces in layout order, then places, numbers, operator
    bool wellFormed = false;               // no faults
    bool isTrue = false;                   // well formed, and the equation holds
    std::string text;                      // the equation as read: "5+9=9"; "?+3=9" for a place reading no digit

    const NumberReading& number(Number n) const { return numbers[static_cast<std::size_t>(n)]; }
    // The reading of digit place `ordinal` (or narrow place, with kind Narrow), numbered as in slot().
    const PlaceReading& place(int ordinal, PlaceKind kind = PlaceKind::Digit) const;
    bool hasFault(FaultKind k) const;
};

Reading read(GridId grid, char op, std::span<const PieceAt> layout);

// A level's layouts, its pieces named by their instance names and in piece order (so a fault's
// piece index is an index into level.pieces): every piece at home, or with the rule's piece at the
// rule's snap position. solvedLayout throws std::invalid_argument when the rule's piece is not a
// piece of the level.
std::vector<PieceAt> shownLayout(const LevelRecord& level);
std::vector<PieceAt> solvedLayout(const LevelRecord& level, const CaptureRule& rule);
Reading readShown(const LevelRecord& level);
Reading readSolved(const LevelRecord& level, const CaptureRule& rule);

// One single-match move of a level: one piece, fixed or movable, from its home to an empty segment
// slot of its orientation on a digit place of the level's grid (a slot that no home lies on), and
// the layout then as read.
struct SingleMove {
    int piece = 0;  // index into the level's pieces
    SlotRef to;     // the empty slot it moves to
    Position at;    // that slot's position
    Reading reading;
};

// Every single-match move of `level`, true or not, by piece, then by slot from left to right.
std::vector<SingleMove> singleMoves(const LevelRecord& level);

}  // namespace board
