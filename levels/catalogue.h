// The level catalogue: the 60 levels in timeline order (easy 1..20, medium 1..20, hard 1..20),
// each a board::LevelRecord with its label, frames, buttons and content; and the screens that are
// not levels, with the frames they occupy. Built once, on first use, from the tables of
// levels/catalogue.cpp (frames, labels, buttons) and the tier files (easy.cpp, ...: content).
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/grid.h"
#include "board/records.h"

namespace levels {

inline constexpr int kLevelsPerTier = 20;
inline constexpr int kLevelCount = 60;

// The hard end screen's label and the timeline's last frame: 216 frames, nine seconds at 24 fps,
// of fireworks that rise, burst and fade and then a calm end before play runs on to frame 1.
inline constexpr std::string_view kHardEndLabel = "hard_end";
inline constexpr int kHardEndFirstFrame = 1543;
inline constexpr int kLastFrame = 1758;

const std::vector<board::LevelRecord>& catalogue();
// Index into catalogue() of level `number` (1..20) of `tier`.
constexpr int indexOf(board::Tier tier, int number) { return static_cast<int>(tier) * kLevelsPerTier + number - 1; }
const board::LevelRecord& level(board::Tier tier, int number);

// The success sequences of all levels, numbered 0.. in catalogue order (73 in all).
struct SuccessInfo {
    std::string_view label;  // the success label, "6+3"
    std::string_view solved; // the whole solved equation
    int frames;              // its length, stop frame included (2 to 11)
    int levelIndex;          // into catalogue()
};
int successCount();
SuccessInfo successInfo(int index);

// ---- authoring: how the tier files state a level's content ------------------------------------

struct PieceDef {
    board::Orientation orientation;
    board::Position home;
    board::Role role = board::Role::Fixed;
};

// Where a capture rule sends its piece, and the rectangle it must be let go in.
struct Target {
    board::Position snap;
    board::CaptureRect rect;
};

struct RuleDef {
    int piece;  // piece number
    Target target;  // content::toSlot(...) or, for easy 1 to 3, content::aroundSnap(...)
    std::string_view successLabel;
    std::string_view solved;  // the whole solved equation, "6+3=9" (levelcheck reads it back)
};

struct ContentDef {
    std::string_view prefix;  // piece names are prefix_1 .. prefix_N
    char op = '+';
    std::string_view shown;  // the equation as shown, "5 + 9 = 9" (levelcheck reads it back)
    std::span<const PieceDef> pieces;
    std::span<const RuleDef> rules;
    bool pollChained = false;
    // Fixed pieces send every fixed piece home, movable pieces none, unless set here.
    board::ReleaseResets fixedResets = board::ReleaseResets::All;
    std::initializer_list<int> movableResetAll = {};  // movable piece numbers with releaseResets all
};

// Fills `level`'s pieces, rules and success labels from `content`.
void author(board::LevelRecord& level, const ContentDef& content);

// The tier files: each fills in the content of its tier's levels.
void authorEasy(std::span<board::LevelRecord> easy);
void authorMedium(std::span<board::LevelRecord> medium);
void authorHard(std::span<board::LevelRecord> hard);

}  // namespace levels
