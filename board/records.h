// The records that a level is made of. A level is plain constant data: integer positions and
// bounds per piece and rule. The board plays every level by one set of rules (board/play.h);
// levels differ only in these records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace board {

// A position on the stage in whole pixels: the centre of a match, a snap position.
struct Position {
    int x = 0;
    int y = 0;
    friend constexpr bool operator==(Position, Position) = default;
};

enum class Tier : std::uint8_t { Easy, Medium, Hard };
enum class Orientation : std::uint8_t { Horizontal, Vertical };
enum class Role : std::uint8_t { Fixed, Movable };
// Which fixed pieces a release of a piece sends home.
enum class ReleaseResets : std::uint8_t { All, Self, None };
// The four grids on which levels are laid out (board/grid.h).
enum class GridId : std::uint8_t { Easy, MediumOneDigit, Medium, Hard };

const char* tierName(Tier t);  // "easy", "medium", "hard"
const char* orientationName(Orientation o);
const char* roleName(Role r);
const char* releaseResetsName(ReleaseResets r);

struct PieceRecord {
    std::string instanceName;
    Orientation orientation = Orientation::Horizontal;
    Position home;
    Role role = Role::Fixed;
    ReleaseResets releaseResets = ReleaseResets::All;
};

// An accepted placement: the piece let go strictly inside the open rectangle goes to `snap`;
// the win poll jumps to `successLabel` when it finds the piece exactly there.
struct CaptureRule {
    std::string piece;
    int xLow = 0, xHigh = 0, yLow = 0, yHigh = 0;
    Position snap;
    std::string successLabel;

    constexpr bool holds(double x, double y) const { return xLow < x && x < xHigh && yLow < y && y < yHigh; }
};

struct LevelButton {
    std::string instanceName;
    std::string target;   // label
    std::string handler;  // click handler name
};

struct SuccessSequence {
    std::string label;  // the success label, "6+3"
    int stopFrame = 0;
    std::string solved;  // the whole solved equation, as its ribbon shows it: "6+3=9"
};

struct LevelRecord {
    std::string label;
    Tier tier = Tier::Easy;
    int number = 0;
    std::vector<PieceRecord> pieces;
    std::vector<CaptureRule> captureRules;
    bool pollChained = false;
    std::vector<LevelButton> buttons;
    int setupFrame = 0;
    int loopBackFrame = 0;
    std::vector<SuccessSequence> successSequences;

    // Beyond the board's fields: what the level's art shows and how its script is wired.
    char op = '+';  // the operator drawn between the operands
    // The equation as the level shows when entered, spaced as "5 + 9 = 9" (ASCII '-' for minus).
    // Data like SuccessSequence::solved: levelcheck reads the authored layout and holds it to it.
    std::string shown;
    GridId grid = GridId::Easy;
    struct Handlers {
        std::string pressFixed;    // press handler of the fixed pieces; "#" stands for the piece number
        std::string releaseFixed;  // release handler of the fixed pieces; "#" as above
        std::vector<std::string> pressMovable;    // per movable piece, in piece order; empty: pressFixed
        std::vector<std::string> releaseMovable;  // per movable piece; empty: "<instanceName>_stopdrag"
    } handlers;
    // Medium and hard levels register each movable piece's release handler just before its poll
    // check; easy levels register every handler after the poll.
    bool releaseBeforePoll = false;

    int lastFrame() const { return successSequences.empty() ? loopBackFrame : successSequences.back().stopFrame; }
    // The first frame of success sequence `i`: the one after the loop-back frame for the first
    // sequence, after the sequence before's stop frame for each later one. std::out_of_range for a
    // sequence the level does not have.
    int successFirstFrame(std::size_t i) const;
    const PieceRecord* piece(std::string_view name) const;
};

}  // namespace board
