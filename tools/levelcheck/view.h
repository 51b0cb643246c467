// A level as the checker sees it: its record, the slot under every home and snap position, and its
// layouts read as equations (as shown, and once per capture rule with the rule's piece at the snap
// and every other piece at home). Built once per level and shared by the checks (checks.h), the
// tier figures (figures.h) and the list of alternative moves (alternatives.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board/grid.h"
#include "board/reading.h"
#include "board/records.h"

namespace levelcheck {

// "easy 1", "medium 20"
std::string levelName(const board::LevelRecord& level);
// A level has content once any of its pieces, capture rules or success labels is authored; the
// checker fails a level without.
bool hasContent(const board::LevelRecord& level);

// For messages: "(515, 405)"; "475 < x < 600, 325 < y < 490".
std::string at(board::Position p);
std::string rectangleText(const board::CaptureRule& rule);
// "25", "25 or 35", "55, 105 or 155"
std::string orList(const std::vector<int>& values);

struct PieceView {
    const board::PieceRecord* record = nullptr;
    std::optional<board::SlotMatch> home;  // the slot its home lies on (or 5 off); none when on no slot
};

struct RuleView {
    const board::CaptureRule* record = nullptr;
    int piece = -1;  // index into the level's pieces; -1 when the rule names no piece of the level
    std::optional<board::SlotMatch> snap;  // the slot its snap lies on (or 5 off)
    std::optional<board::Reading> solved;  // the solved layout; none when the rule names no piece
};

struct LevelView {
    const board::LevelRecord* level = nullptr;  // must outlive the view
    const board::Grid* grid = nullptr;
    std::vector<PieceView> pieces;  // in piece order
    std::vector<RuleView> rules;    // in poll order
    board::Reading shown;

    std::string name() const;                    // "medium 20"
    std::string pieceName(int piece) const;      // "medium 20 medium20_3"
    std::string ruleName(int rule) const;        // "medium 20 medium20_3 rule 1"
    std::string slotName(board::SlotRef) const;  // "second lower-left"
    const board::Place& place(board::SlotRef) const;
    bool movable(int piece) const;
    // The first piece whose home lies on `slot`, or -1.
    int holder(board::SlotRef slot) const;
    // Whether place `place` (index into the grid's places) is the units place of its number: the
    // last digit place of that number, left to right.
    bool isUnits(int place) const;
};

LevelView view(const board::LevelRecord& level);

}  // namespace levelcheck
