// The checks of level data: every level read as equations (as shown, and once per capture rule),
// and every rule that level data obeys tested by a list of small named checks (checks.cpp), each
// reporting its failures with the level, the piece or rule, and what was expected:
//
//     medium 20 medium20_3 rule 1: snap (515, 405) is not empty in the authored layout (medium20_16 holds it)
//
// A level without content yet (no pieces, rules or success labels) passes and says so.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/records.h"
#include "tools/levelcheck/view.h"

namespace levelcheck {

struct Failure {
    std::string check;    // the name of the check that found it: "snap slots"
    std::string subject;  // the level, and the piece or rule: "medium 20 medium20_3 rule 1"
    std::string text;     // what is wrong, and what was expected

    std::string line() const;  // "subject: text"
};

struct LevelResult {
    LevelView view;
    bool hasContent = false;
    std::vector<Failure> failures;  // one, "content", when the level is empty

    bool ok() const { return failures.empty(); }
};

// The labels on the timeline that are not a level's own: the screens'.
const std::vector<std::string>& screenLabels();

// The names of the checks, in the order they run.
std::vector<std::string_view> checkNames();

// Checks level `index` of `levels`, a whole catalogue in timeline order: the naming rule and the
// uniqueness of success labels look at the other levels. `levels` must outlive the result.
LevelResult checkLevel(std::span<const board::LevelRecord> levels, std::size_t index);
std::vector<LevelResult> checkAll(std::span<const board::LevelRecord> levels);

// One line per level:
//     easy 1 matche1: 5+9=9 false; 6+3 -> 6+3=9 true; 5+3 -> 5+3=8 true: ok
//     easy 2 matche2: no content: 1 failure
std::string levelLine(const LevelResult& result);

}  // namespace levelcheck
