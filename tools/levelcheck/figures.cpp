// The tier figures (figures.h): the stated figures as tables, one per tier, and the measures that
// compute each figure from the levels with content. A stated figure is looked up by its name among
// the measures; rows for the off-grid positions and the outer bounds of the rectangles come from
// the rule tables of rules.h, which hold their stated counts.
#include "tools/levelcheck/figures.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string_view>
#include <utility>

#include "tools/levelcheck/rules.h"
#include "tools/levelcheck/view.h"

namespace levelcheck {

namespace {

using board::Number;
using board::Orientation;
using board::Slot;
using board::Tier;

// ---- what the tiers state -----------------------------------------------------------------------

struct Stated {
    // Looked up in measures() letter for letter, quotes and commas included. A name that matches
    // no key is measured as "?", and unmeasuredFigures lists it, so a rename has to be made in
    // both tables.
    const char* name;
    // Held as text in the very form the measure prints, such as "9 to 18" from range or "levels 1,
    // 3" from levelList; another separator or order would be another text.
    const char* value;
};

// Rows print in this order, and several depend on one another: 19 levels with one movable piece
// and 1 with two give 21 pieces, and the 22 placements split into 18 vertical and 4 horizontal, or
// 16 between places and 6 within one. Changing one level can mean changing several rows.
constexpr Stated kEasyStated[] = {
    {"levels with content", "20"},
    {"plus levels", "13"},
    {"minus levels", "7"},
    {"pieces in tier", "298"},
    {"pieces per level", "9 to 18"},
    {"levels with one movable piece", "19"},
    {"levels with two movable pieces", "1"},
    {"movable pieces", "21"},
    {"accepted placements", "22"},
    {"levels with two accepted placements", "2"},
    {"one piece on two slots", "level 1"},
    {"two pieces on one shared slot", "level 3"},
    {"two pieces on different slots", "none"},
    {"levels that chain their win poll", "levels 1, 3"},
    {"vertical moves", "18"},
    {"horizontal moves", "4"},
    {"horizontal moves to a top or middle slot", "4"},
    {"moves between places", "16"},
    {"moves within one place", "6"},
    {"fixed pieces with self", "level 1"},
    {"levels whose movable piece has all", "levels 13, 14, 15"},
    {"labels that carry \"=\" and the result", "2"},
    {"levels whose label carries the result", "levels 8, 13"},
    {"levels with off-grid positions", "levels 2, 3"},
    {"off-grid home positions", "7"},
    {"off-grid snap positions", "1"},
    {"rectangle widths", "110 to 265"},
    {"rectangle heights", "65 to 190"},
    {"horizontal snaps of levels 4 to 20", "2"},
    {"digits shown", "0 1 2 3 4 5 6 7 8 9"},
    {"digits solved", "0 1 2 3 4 5 6 7 8 9"},
    {"menu buttons", "level 1"},
};

// The 27 placements are split three ways: 25 vertical and 2 horizontal; 10 within a digit, 11
// between operands and 6 between an operand and the result; 15, 10 and 2 by the row of the snap.
// Each split has to add up to the same total after an edit.
constexpr Stated kMediumStated[] = {
    {"levels with content", "20"},
    {"plus levels", "15"},
    {"minus levels", "5"},
    {"plus levels among levels 3 to 20", "13"},
    {"minus levels among levels 3 to 20", "5"},
    {"pieces in tier", "466"},
    {"pieces in levels 1 and 2", "18, 20"},
    {"pieces per level, levels 3 to 20", "20 to 27"},
    {"levels with one movable piece", "13"},
    {"levels with two movable pieces", "7"},
    {"movable pieces", "27"},
    {"accepted placements", "27"},
    {"one piece on two slots", "none"},
    {"two pieces on one shared slot", "levels 1, 11, 18"},
    {"two pieces on different slots", "levels 3, 10, 15, 20"},
    {"levels that chain their win poll", "level 1"},
    {"vertical moves", "25"},
    {"horizontal moves", "2"},
    {"horizontal moves to the middle slot of another place", "2"},
    {"moves within one digit", "10"},
    {"moves from one operand to the other", "11"},
    {"moves between an operand and the result", "6"},
    {"digit changes within one digit", "2 to 3, 3 to 5, 5 to 3, 6 to 9, 9 to 6"},
    {"digits that lose the piece", "6 to 5, 8 to 0, 8 to 6, 8 to 9, 9 to 3, 9 to 5"},
    {"digits that gain the piece", "0 to 8, 3 to 9, 5 to 6, 5 to 9, 6 to 8, 9 to 8"},
    {"movable pieces with all", "medium3_13"},
    {"labels that carry \"=\" and the result", "1"},
    {"solved operands, levels 3 to 20", "12 to 19"},
    {"solved sums, levels 3 to 20", "25 to 35"},
    {"solved differences", "2 to 6"},
    {"levels that show a 1 in the units of the result", "2"},
    {"snaps on the upper vertical row", "15"},
    {"snaps on the lower vertical row", "10"},
    {"snaps on a middle slot", "2"},
    {"rectangle heights that occur", "165, 170"},
    {"widths of left-slot rectangles", "125"},
    {"widths of right-slot rectangles", "110 to 170"},
    {"widths of middle-slot rectangles", "170"},
    {"digits that occur", "0 1 2 3 4 5 6 7 8 9"},
    {"menu buttons", "levels 1, 2, 3"},
};

// The 20 moves between places are the sum of the five directed rows, 6 + 5 + 4 + 3 + 2, which
// leaves 0 for the other moves. With the 4 moves within one place they make the 24 placements,
// which are also 16 levels with one and 4 levels with two.
constexpr Stated kHardStated[] = {
    {"levels with content", "20"},
    {"plus levels", "13"},
    {"minus levels", "7"},
    {"pieces in tier", "610"},
    {"pieces per level", "25 to 35"},
    {"levels with one movable piece", "17"},
    {"levels with two movable pieces", "3"},
    {"movable pieces", "23"},
    {"accepted placements", "24"},
    {"levels with one accepted placement", "16"},
    {"levels with two accepted placements", "4"},
    {"one piece on two slots", "level 16"},
    {"two pieces on one shared slot", "levels 11, 20"},
    {"two pieces on different slots", "level 2"},
    {"levels that chain their win poll", "level 16"},
    {"vertical moves", "19"},
    {"horizontal moves", "5"},
    {"horizontal moves ending on a middle slot", "5"},
    {"horizontal moves from a top slot", "2"},
    {"moves between places", "20"},
    {"moves within one place", "4"},
    {"moves within one place of the result", "4"},
    {"moves from the result into the left operand", "6"},
    {"moves from the result into the right operand", "5"},
    {"moves from the right operand into the left operand", "4"},
    {"moves from the right operand into the result", "3"},
    {"moves from the left operand into the result", "2"},
    {"other moves between places", "0"},
    {"movable pieces with all", "none"},
    {"labels that carry \"=\" and the result", "0"},
    {"levels that show a 1", "4"},
    {"shown 1s in the sixth place", "3"},
    {"shown 1s in the fifth place", "1"},
    {"shown 1s in an operand", "0"},
    {"middle-slot rectangles", "5"},
    {"sizes of middle-slot rectangles", "140 by 140"},
    {"widths of vertical-slot rectangles", "90 to 155"},
    {"rectangle heights that occur", "140"},
    {"digits that occur", "0 1 2 3 4 5 6 7 8 9"},
    {"menu buttons", "levels 1, 2, 3"},
};

// Sums over the tiers: the 73 success labels are 22 + 27 + 24 placements, and 47 levels with one
// rule, 4 chained and 9 independent make the 60. Level lists name the tier here, since a number
// alone would fit three levels.
constexpr Stated kCatalogueStated[] = {
    {"levels with content", "60"},
    {"levels with one capture rule", "47"},
    {"levels that chain two rules", "easy 1, easy 3, medium 1, hard 16"},
    {"levels that test two rules independently",
     "medium 3, medium 10, medium 11, medium 15, medium 18, medium 20, hard 2, hard 11, hard 20"},
    {"success labels", "73"},
    {"labels that carry \"=\" and the result", "3"},
    {"level buttons", "127"},
};

// Per level: pieces, movable pieces and accepted placements, as the tables of the levels give them.
struct StatedLevel {
    int pieces;
    int movable;
    // One of the four phrases below; placementsText returns the same constants for a level as
    // read, so stated and measured rows agree in wording.
    const char* placements;
};

// These phrases are the stated text in the level tables, and the lists of levels by shape compare
// placementsText with them. That comparison is by content, since one side is a std::string, so
// rewording a constant changes both uses together.
constexpr const char* kOne = "1";
constexpr const char* kTwoSlots = "2, one piece, two slots";
constexpr const char* kSameSlot = "2, one per piece, same slot";
constexpr const char* kDifferent = "2, one per piece, different slots";

// Indexed by level number less one; the numbers in the comments are for the reader and are not
// checked. The piece counts add up to 298, the tier's stated total.
constexpr StatedLevel kEasyLevels[20] = {
    /*  1 */ {17, 1, kTwoSlots}, /*  2 */ {13, 1, kOne}, /*  3 */ {12, 2, kSameSlot}, /*  4 */ {9, 1, kOne},
    /*  5 */ {17, 1, kOne},      /*  6 */ {12, 1, kOne}, /*  7 */ {18, 1, kOne},      /*  8 */ {13, 1, kOne},
    /*  9 */ {17, 1, kOne},      /* 10 */ {11, 1, kOne}, /* 11 */ {15, 1, kOne},      /* 12 */ {15, 1, kOne},
    /* 13 */ {17, 1, kOne},      /* 14 */ {18, 1, kOne}, /* 15 */ {15, 1, kOne},      /* 16 */ {12, 1, kOne},
    /* 17 */ {18, 1, kOne},      /* 18 */ {17, 1, kOne}, /* 19 */ {15, 1, kOne},      /* 20 */ {17, 1, kOne},
};

constexpr StatedLevel kMediumLevels[20] = {
    /*  1 */ {18, 2, kSameSlot},  /*  2 */ {20, 1, kOne},       /*  3 */ {24, 2, kDifferent}, /*  4 */ {22, 1, kOne},
    /*  5 */ {27, 1, kOne},       /*  6 */ {20, 1, kOne},       /*  7 */ {21, 1, kOne},       /*  8 */ {23, 1, kOne},
    /*  9 */ {22, 1, kOne},       /* 10 */ {26, 2, kDifferent}, /* 11 */ {26, 2, kSameSlot},  /* 12 */ {25, 1, kOne},
    /* 13 */ {21, 1, kOne},       /* 14 */ {27, 1, kOne},       /* 15 */ {26, 2, kDifferent}, /* 16 */ {21, 1, kOne},
    /* 17 */ {22, 1, kOne},       /* 18 */ {26, 2, kSameSlot},  /* 19 */ {26, 1, kOne},       /* 20 */ {23, 2, kDifferent},
};

// The piece counts add up to 610. Level 16 has two placements with a single movable piece, which
// is why the tier has 24 placements for 23 movable pieces.
constexpr StatedLevel kHardLevels[20] = {
    /*  1 */ {29, 1, kOne}, /*  2 */ {30, 2, kDifferent}, /*  3 */ {33, 1, kOne},      /*  4 */ {31, 1, kOne},
    /*  5 */ {28, 1, kOne}, /*  6 */ {32, 1, kOne},       /*  7 */ {28, 1, kOne},      /*  8 */ {30, 1, kOne},
    /*  9 */ {31, 1, kOne}, /* 10 */ {27, 1, kOne},       /* 11 */ {25, 2, kSameSlot}, /* 12 */ {28, 1, kOne},
    /* 13 */ {33, 1, kOne}, /* 14 */ {32, 1, kOne},       /* 15 */ {34, 1, kOne},      /* 16 */ {33, 1, kTwoSlots},
    /* 17 */ {33, 1, kOne}, /* 18 */ {31, 1, kOne},       /* 19 */ {27, 1, kOne},      /* 20 */ {35, 2, kSameSlot},
};

// The tables differ in length, so they are handed out as spans; the arrays have static storage, so
// a span stays valid. A value that is none of the enumerators gets an empty span and so no stated
// rows.
std::span<const Stated> statedOf(Tier tier) {
    switch (tier) {
        case Tier::Easy: return kEasyStated;
        case Tier::Medium: return kMediumStated;
        case Tier::Hard: return kHardStated;
    }
    return {};
}

// number must be 1 to 20: it is not tested here, and 0 would index before the table. summarise
// skips other numbers before it calls.
const StatedLevel& statedLevel(Tier tier, int number) {
    const StatedLevel* table = tier == Tier::Easy ? kEasyLevels : tier == Tier::Medium ? kMediumLevels : kHardLevels;
    return table[number - 1];
}

// ---- facts about the levels with content --------------------------------------------------------

// One accepted placement whose piece and snap lie on slots: where it moves the piece from and to,
// and the digits it changes.
struct Placement {
    // Points into Facts::levels, so a placement is usable as long as that vector keeps its
    // elements where they are.
    const LevelView* level = nullptr;
    int rule = 0;
    Orientation orientation = Orientation::Vertical;
    board::SlotRef from, to;
    const board::Place* fromPlace = nullptr;
    const board::Place* toPlace = nullptr;
    // -1 stands for a place that does not read as a digit, as digitAt returns it. For a move
    // within one place both ends are the same place, so fromShown equals toShown and fromSolved
    // equals toSolved.
    int fromShown = -1, fromSolved = -1;  // the digit of the home place, before and after
    int toShown = -1, toSolved = -1;      // the digit of the snap place, before and after

    bool withinPlace() const { return from.place == to.place; }
};

// What the measures read, gathered by factsOf once per tier or catalogue. placements holds
// pointers into levels, so nothing may be added to levels once placements exist, and a copy would
// still point at the source's levels. Returning it by value works, since a moved vector keeps its
// elements in place.
struct Facts {
    bool catalogue = false;         // the levels of all tiers: lists name the tier
    std::vector<LevelView> levels;  // with content
    int levelButtons = 0;           // on every level kept, with content or not: buttons are catalogue data
    std::vector<Placement> placements;
};

int digitAt(const board::Reading& r, int place) {
    const board::PlaceReading& p = r.places[static_cast<std::size_t>(place)];
    return p.state == board::PlaceState::Digit ? p.digit : -1;
}

// Works in two passes: first it views the kept levels that have content, then it turns their rules
// into placements. keep is a plain function, ofTier or anyTier, and tier is passed on to it.
Facts factsOf(std::span<const board::LevelRecord> records, bool (*keep)(const board::LevelRecord&, Tier), Tier tier, bool catalogue) {
    Facts f;
    f.catalogue = catalogue;
    for (const board::LevelRecord& l : records) {
        if (!keep(l, tier)) continue;
        f.levelButtons += static_cast<int>(l.buttons.size());
        if (hasContent(l)) f.levels.push_back(view(l));
    }
    // Starts after the first loop has finished: push_back may move the views to new storage, and a
    // Placement::level taken earlier would then dangle.
    for (const LevelView& v : f.levels) {
        for (int r = 0; r < static_cast<int>(v.rules.size()); ++r) {
            const RuleView& rule = v.rules[static_cast<std::size_t>(r)];
            // A rule without a known piece, a slot under its snap or a solved reading makes no
            // placement. It still counts in allRules, so "accepted placements" can be higher than
            // the vertical and horizontal moves together.
            if (rule.piece < 0 || !rule.snap || !rule.solved) continue;
            const PieceView& piece = v.pieces[static_cast<std::size_t>(rule.piece)];
            if (!piece.home) continue;
            Placement p;
            p.level = &v;
            p.rule = r;
            p.orientation = piece.record->orientation;
            p.from = piece.home->ref;
            p.to = rule.snap->ref;
            p.fromPlace = &v.place(p.from);
            p.toPlace = &v.place(p.to);
            // Each end is read twice, as shown and as solved by this rule. A move between places
            // might turn 8 into 6 at the home place and 5 into 9 at the snap place; the first pair
            // goes to "digits that lose the piece", the second to "digits that gain the piece".
            p.fromShown = digitAt(v.shown, p.from.place);
            p.fromSolved = digitAt(*rule.solved, p.from.place);
            p.toShown = digitAt(v.shown, p.to.place);
            p.toSolved = digitAt(*rule.solved, p.to.place);
            f.placements.push_back(p);
        }
    }
    return f;
}

// ---- how figures are written --------------------------------------------------------------------

std::string str(int n) { return std::to_string(n); }

// "9 to 18"; "125" when all are one value; "none" when there are none.
std::string range(const std::vector<int>& values) {
    // For an empty vector minmax_element returns the end iterator twice, which must not be
    // dereferenced.
    if (values.empty()) return "none";
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return *low == *high ? str(*low) : str(*low) + " to " + str(*high);
}

// "165, 170": the values that occur, ascending.
std::string valueSet(const std::vector<int>& values) {
    // The set sorts the values and drops repeats: 170, 165, 170 becomes 165, 170. How often a
    // value occurs is lost.
    const std::set<int> set(values.begin(), values.end());
    if (set.empty()) return "none";
    std::string text;
    for (int v : set) text += (text.empty() ? "" : ", ") + str(v);
    return text;
}

// Items come out in the order of their text, not of the numbers in them: medium3_13 would stand
// before medium3_4. The set has already merged repeats.
std::string joined(const std::set<std::string>& items, const char* none = "none") {
    if (items.empty()) return none;
    std::string text;
    for (const std::string& s : items) text += (text.empty() ? "" : ", ") + s;
    return text;
}

// "2 to 3, 3 to 5": digit changes, ascending.
std::string changes(const std::set<std::pair<int, int>>& pairs) {
    // Pairs are ordered by the first digit and then by the second, so 3 to 9 comes before 5 to 6,
    // and 5 to 6 before 5 to 9. A change made in several levels is listed once. A place that does
    // not read as a digit would show up as -1.
    if (pairs.empty()) return "none";
    std::string text;
    for (const auto& [from, to] : pairs) text += (text.empty() ? "" : ", ") + str(from) + " to " + str(to);
    return text;
}

// "0 1 2 ... 9": the digits that occur.
std::string digitList(const std::set<int>& digits) {
    if (digits.empty()) return "none";
    std::string text;
    for (int d : digits) text += (text.empty() ? "" : " ") + str(d);
    return text;
}

using LevelPredicate = std::function<bool(const LevelView&)>;
using PlacementPredicate = std::function<bool(const Placement&)>;

int countLevels(const Facts& f, const LevelPredicate& pred) {
    int n = 0;
    for (const LevelView& v : f.levels) n += pred(v) ? 1 : 0;
    return n;
}

// "level 1", "levels 1, 3", "none"; over the catalogue "easy 1, easy 3".
std::string levelList(const Facts& f, const LevelPredicate& pred) {
    // Names stay in the order of the records, unlike the lists made from sets, so the stated text
    // has to follow catalogue order.
    std::vector<std::string> names;
    for (const LevelView& v : f.levels)
        if (pred(v)) names.push_back(f.catalogue ? v.name() : str(v.level->number));
    if (names.empty()) return "none";
    // A catalogue list has no leading word, because the names already carry their tier; within a
    // tier the word is singular for one level: "level 16", but "levels 11, 20".
    std::string text = f.catalogue ? "" : names.size() == 1 ? "level " : "levels ";
    for (std::size_t i = 0; i < names.size(); ++i) text += (i == 0 ? "" : ", ") + names[i];
    return text;
}

int countPlacements(const Facts& f, const PlacementPredicate& pred) {
    int n = 0;
    for (const Placement& p : f.placements) n += pred(p) ? 1 : 0;
    return n;
}

int movableCount(const LevelView& v) {
    int n = 0;
    for (int i = 0; i < static_cast<int>(v.pieces.size()); ++i) n += v.movable(i) ? 1 : 0;
    return n;
}

// The shape of a level's accepted placements, in the words of the tiers' tables.
std::string placementsText(const LevelView& v) {
    // Counts rules, whether or not factsOf could make placements of them. Numbers other than one
    // and two come out as plain digits, so no rules gives "0" and three give "3", which match none
    // of the phrases for two.
    if (v.rules.size() == 1) return kOne;
    if (v.rules.size() != 2) return str(static_cast<int>(v.rules.size()));
    const board::CaptureRule& a = *v.rules[0].record;
    const board::CaptureRule& b = *v.rules[1].record;
    // The piece is compared first, so one piece with two rules is "two slots" without a look at
    // the snaps. With different pieces the snap coordinates decide, not the slots they were
    // matched to.
    if (a.piece == b.piece) return kTwoSlots;
    return a.snap == b.snap ? kSameSlot : kDifferent;
}

// The rules as the records give them, including those that make no placement. Counts of labels,
// rectangle heights and overall widths use this list; the widths by slot go through placements,
// since they need to know the slot.
std::vector<const board::CaptureRule*> allRules(const Facts& f) {
    std::vector<const board::CaptureRule*> rules;
    for (const LevelView& v : f.levels)
        for (const RuleView& r : v.rules) rules.push_back(r.record);
    return rules;
}

std::vector<int> widths(const Facts& f, const PlacementPredicate& pred) {
    std::vector<int> w;
    for (const Placement& p : f.placements)
        if (pred(p)) w.push_back(p.level->rules[static_cast<std::size_t>(p.rule)].record->xHigh - p.level->rules[static_cast<std::size_t>(p.rule)].record->xLow);
    return w;
}

std::vector<int> heights(const Facts& f) {
    std::vector<int> h;
    for (const board::CaptureRule* r : allRules(f)) h.push_back(r->yHigh - r->yLow);
    return h;
}

bool isVertical(const Placement& p) { return p.orientation == Orientation::Vertical; }
bool isHorizontal(const Placement& p) { return p.orientation == Orientation::Horizontal; }
// The vertical slots are grouped in two ways, by row and by side. A snap on Top or Middle belongs
// to neither row and neither side, so horizontal moves to those slots stay out of these counts.
bool toUpperRow(const Placement& p) { return p.to.slot == Slot::UpperLeft || p.to.slot == Slot::UpperRight; }
bool toLowerRow(const Placement& p) { return p.to.slot == Slot::LowerLeft || p.to.slot == Slot::LowerRight; }
bool toLeftSlot(const Placement& p) { return p.to.slot == Slot::UpperLeft || p.to.slot == Slot::LowerLeft; }
bool toRightSlot(const Placement& p) { return p.to.slot == Slot::UpperRight || p.to.slot == Slot::LowerRight; }
bool isOperand(Number n) { return n != Number::Result; }

// Captures by value, because the returned predicate outlives the parameters. Direction matters:
// Result to LeftOperand does not match a move the other way.
PlacementPredicate between(Number from, Number to) {
    return [=](const Placement& p) { return !p.withinPlace() && p.fromPlace->number == from && p.toPlace->number == to; };
}

bool anyPiece(const LevelView& v, const std::function<bool(const board::PieceRecord&)>& pred) {
    for (const PieceView& p : v.pieces)
        if (pred(*p.record)) return true;
    return false;
}

// Tells whether a level has such a label, whereas labelsWithResult counts the labels: a level with
// two of them is listed once and adds 2 to the count. The "=" sign alone decides; what follows it
// is not read.
bool anyLabelWithResult(const LevelView& v) {
    for (const RuleView& r : v.rules)
        if (r.record->successLabel.find('=') != std::string::npos) return true;
    return false;
}

int labelsWithResult(const Facts& f) {
    int n = 0;
    for (const board::CaptureRule* r : allRules(f)) n += r->successLabel.find('=') != std::string::npos ? 1 : 0;
    return n;
}

// No match at all is not off the grid here: a position that fits no slot is left out of these
// counts. A match with offset (0, 0) is on the grid, and one with (3, 0) is off it.
bool offGrid(const std::optional<board::SlotMatch>& m) { return m && m->offset != board::Position{0, 0}; }

// The digit places of a reading that read 1, as shown.
std::vector<const board::PlaceReading*> shownOnes(const LevelView& v) {
    // The pointers lead into v, so v has to outlive the result. Places of a kind other than Digit
    // are passed over.
    std::vector<const board::PlaceReading*> ones;
    for (const board::PlaceReading& p : v.shown.places)
        if (p.place.kind == board::PlaceKind::Digit && p.state == board::PlaceState::Digit && p.digit == 1) ones.push_back(&p);
    return ones;
}

// Counts places, not levels, so two 1s in one level add 2. The hard tier states 3 in the sixth
// place and 1 in the fifth, 4 together, which agrees with its 4 levels that show a 1.
int countShownOnes(const Facts& f, const std::function<bool(const board::Place&)>& pred) {
    int n = 0;
    for (const LevelView& v : f.levels)
        for (const board::PlaceReading* p : shownOnes(v)) n += pred(p->place) ? 1 : 0;
    return n;
}

// The two flags choose the layout as shown, the solved readings, or both. A level with two rules
// adds the digits of both solutions; a rule without a solved reading adds none.
std::set<int> digits(const Facts& f, bool shown, bool solved) {
    std::set<int> d;
    auto add = [&](const board::Reading& r) {
        for (const board::PlaceReading& p : r.places)
            if (p.place.kind == board::PlaceKind::Digit && p.state == board::PlaceState::Digit) d.insert(p.digit);
    };
    for (const LevelView& v : f.levels) {
        if (shown) add(v.shown);
        if (solved)
            for (const RuleView& r : v.rules)
                if (r.solved) add(*r.solved);
    }
    return d;
}

// Yields up to one value per rule, so a level with two rules can give two. Readings that are not
// well formed are skipped before pick sees them, since pick takes the value of a number; pick
// returns nullopt to leave a level out.
std::vector<int> solvedValues(const Facts& f, const std::function<std::optional<int>(const LevelView&, const board::Reading&)>& pick) {
    std::vector<int> values;
    for (const LevelView& v : f.levels)
        for (const RuleView& r : v.rules) {
            if (!r.solved || !r.solved->wellFormed) continue;
            if (const std::optional<int> value = pick(v, *r.solved)) values.push_back(*value);
        }
    return values;
}

bool hasMenuButton(const LevelView& v) {
    // rfind with position 0 can match at the start alone, so it is a prefix test that does not
    // search the rest of the name. The target and the name both have to fit.
    for (const board::LevelButton& b : v.level->buttons)
        if (b.target == "menu" && b.instanceName.rfind("tomenu_", 0) == 0) return true;
    return false;
}

// ---- the measures, by the names of the stated figures -------------------------------------------

using Measure = std::function<std::string(const Facts&)>;

// Built on the first call and kept; the measures hold no state and take what they need from Facts.
// std::less<> lets find and contains take a string_view or a C string without making a
// std::string. If two entries had the same key, the first would be kept and the second dropped
// silently.
const std::map<std::string, Measure, std::less<>>& measures() {
    static const std::map<std::string, Measure, std::less<>> table = {
        // levels, operators, pieces
        {"levels with content", [](const Facts& f) { return str(static_cast<int>(f.levels.size())); }},
        {"plus levels", [](const Facts& f) { return str(countLevels(f, [](const LevelView& v) { return v.level->op == '+'; })); }},
        {"minus levels", [](const Facts& f) { return str(countLevels(f, [](const LevelView& v) { return v.level->op == '-'; })); }},
        {"plus levels among levels 3 to 20",
         [](const Facts& f) { return str(countLevels(f, [](const LevelView& v) { return v.level->number >= 3 && v.level->op == '+'; })); }},
        {"minus levels among levels 3 to 20",
         [](const Facts& f) { return str(countLevels(f, [](const LevelView& v) { return v.level->number >= 3 && v.level->op == '-'; })); }},
        {"pieces in tier",
         [](const Facts& f) {
             int n = 0;
             for (const LevelView& v : f.levels) n += static_cast<int>(v.pieces.size());
             return str(n);
         }},
        {"pieces per level",
         [](const Facts& f) {
             std::vector<int> n;
             for (const LevelView& v : f.levels) n.push_back(static_cast<int>(v.pieces.size()));
             return range(n);
         }},
        {"pieces in levels 1 and 2",
         [](const Facts& f) {
             // The result is a sorted set of counts, not a count by level: 18 and 20 would read
             // the same if the two levels swapped them, and two equal counts would appear as one.
             std::vector<int> n;
             for (const LevelView& v : f.levels)
                 if (v.level->number <= 2) n.push_back(static_cast<int>(v.pieces.size()));
             return valueSet(n);
         }},
        {"pieces per level, levels 3 to 20",
         [](const Facts& f) {
             std::vector<int> n;
             for (const LevelView& v : f.levels)
                 if (v.level->number >= 3) n.push_back(static_cast<int>(v.pieces.size()));
             return range(n);
         }},

        // movable pieces and accepted placements
        {"levels with one movable piece", [](const Facts& f) { return str(countLevels(f, [](const LevelView& v) { return movableCount(v) == 1; })); }},
        {"levels with two movable pieces", [](const Facts& f) { return str(countLevels(f, [](const LevelView& v) { return movableCount(v) == 2; })); }},
        {"movable pieces",
         [](const Facts& f) {
             int n = 0;
             for (const LevelView& v : f.levels) n += movableCount(v);
             return str(n);
         }},
        {"accepted placements", [](const Facts& f) { return str(static_cast<int>(allRules(f).size())); }},
        {"levels with one accepted placement", [](const Facts& f) { return str(countLevels(f, [](const LevelView& v) { return v.rules.size() == 1; })); }},
        {"levels with two accepted placements", [](const Facts& f) { return str(countLevels(f, [](const LevelView& v) { return v.rules.size() == 2; })); }},
        {"one piece on two slots", [](const Facts& f) { return levelList(f, [](const LevelView& v) { return placementsText(v) == kTwoSlots; }); }},
        {"two pieces on one shared slot", [](const Facts& f) { return levelList(f, [](const LevelView& v) { return placementsText(v) == kSameSlot; }); }},
        {"two pieces on different slots", [](const Facts& f) { return levelList(f, [](const LevelView& v) { return placementsText(v) == kDifferent; }); }},
        {"levels that chain their win poll", [](const Facts& f) { return levelList(f, [](const LevelView& v) { return v.level->pollChained; }); }},

        // moves
        {"vertical moves", [](const Facts& f) { return str(countPlacements(f, isVertical)); }},
        {"horizontal moves", [](const Facts& f) { return str(countPlacements(f, isHorizontal)); }},
        {"horizontal moves to a top or middle slot",
         [](const Facts& f) {
             return str(countPlacements(f, [](const Placement& p) { return isHorizontal(p) && (p.to.slot == Slot::Top || p.to.slot == Slot::Middle); }));
         }},
        {"horizontal moves to the middle slot of another place",
         [](const Facts& f) {
             // Stricter than "horizontal moves ending on a middle slot": the piece has to start on
             // a middle slot as well, and to change place.
             return str(countPlacements(f, [](const Placement& p) {
                 return isHorizontal(p) && p.from.slot == Slot::Middle && p.to.slot == Slot::Middle && !p.withinPlace();
             }));
         }},
        {"horizontal moves ending on a middle slot",
         [](const Facts& f) { return str(countPlacements(f, [](const Placement& p) { return isHorizontal(p) && p.to.slot == Slot::Middle; })); }},
        {"horizontal moves from a top slot",
         [](const Facts& f) { return str(countPlacements(f, [](const Placement& p) { return isHorizontal(p) && p.from.slot == Slot::Top; })); }},
        {"moves between places", [](const Facts& f) { return str(countPlacements(f, [](const Placement& p) { return !p.withinPlace(); })); }},
        {"moves within one place", [](const Facts& f) { return str(countPlacements(f, [](const Placement& p) { return p.withinPlace(); })); }},
        {"moves within one digit", [](const Facts& f) { return str(countPlacements(f, [](const Placement& p) { return p.withinPlace(); })); }},
        {"moves within one place of the result",
         [](const Facts& f) { return str(countPlacements(f, [](const Placement& p) { return p.withinPlace() && p.toPlace->number == Number::Result; })); }},
        {"moves from one operand to the other",
         [](const Facts& f) {
             return str(countPlacements(f, [](const Placement& p) {
                 return isOperand(p.fromPlace->number) && isOperand(p.toPlace->number) && p.fromPlace->number != p.toPlace->number;
             }));
         }},
        {"moves between an operand and the result",
         [](const Facts& f) {
             // Comparing the two booleans for inequality is an exclusive or: it holds when exactly
             // one end is the result, whichever way the piece goes.
             return str(countPlacements(f, [](const Placement& p) { return isOperand(p.fromPlace->number) != isOperand(p.toPlace->number); }));
         }},
        {"moves from the result into the left operand", [](const Facts& f) { return str(countPlacements(f, between(Number::Result, Number::LeftOperand))); }},
        {"moves from the result into the right operand", [](const Facts& f) { return str(countPlacements(f, between(Number::Result, Number::RightOperand))); }},
        {"moves from the right operand into the left operand",
         [](const Facts& f) { return str(countPlacements(f, between(Number::RightOperand, Number::LeftOperand))); }},
        {"moves from the right operand into the result", [](const Facts& f) { return str(countPlacements(f, between(Number::RightOperand, Number::Result))); }},
        {"moves from the left operand into the result", [](const Facts& f) { return str(countPlacements(f, between(Number::LeftOperand, Number::Result))); }},
        {"other moves between places",
         [](const Facts& f) {
             // The five directions that have rows of their own. What is left for this measure
             // includes a move from the left operand into the right one, and a move between two
             // places of the same number.
             const PlacementPredicate listed[] = {between(Number::Result, Number::LeftOperand), between(Number::Result, Number::RightOperand),
                                                  between(Number::RightOperand, Number::LeftOperand), between(Number::RightOperand, Number::Result),
                                                  between(Number::LeftOperand, Number::Result)};
             return str(countPlacements(f, [&](const Placement& p) {
                 if (p.withinPlace()) return false;
                 for (const PlacementPredicate& l : listed)
                     if (l(p)) return false;
                 return true;
             }));
         }},

        // digit changes
        {"digit changes within one digit",
         [](const Facts& f) {
             // Home and snap are one place here, so the shown digit at the one and the solved
             // digit at the other are before and after: 6 to 9.
             std::set<std::pair<int, int>> c;
             for (const Placement& p : f.placements)
                 if (p.withinPlace()) c.insert({p.fromShown, p.toSolved});
             return changes(c);
         }},
        {"digits that lose the piece",
         [](const Facts& f) {
             // The home place, before and after the piece has left it: taking one match from an 8
             // can leave a 0, a 6 or a 9.
             std::set<std::pair<int, int>> c;
             for (const Placement& p : f.placements)
                 if (!p.withinPlace()) c.insert({p.fromShown, p.fromSolved});
             return changes(c);
         }},
        {"digits that gain the piece",
         [](const Facts& f) {
             std::set<std::pair<int, int>> c;
             for (const Placement& p : f.placements)
                 if (!p.withinPlace()) c.insert({p.toShown, p.toSolved});
             return changes(c);
         }},

        // releaseResets
        {"fixed pieces with self",
         [](const Facts& f) {
             return levelList(f, [](const LevelView& v) {
                 return anyPiece(v, [](const board::PieceRecord& p) { return p.role == board::Role::Fixed && p.releaseResets == board::ReleaseResets::Self; });
             });
         }},
        {"levels whose movable piece has all",
         [](const Facts& f) {
             return levelList(f, [](const LevelView& v) {
                 return anyPiece(v, [](const board::PieceRecord& p) { return p.role == board::Role::Movable && p.releaseResets == board::ReleaseResets::All; });
             });
         }},
        {"movable pieces with all",
         [](const Facts& f) {
             std::set<std::string> names;
             for (const LevelView& v : f.levels)
                 for (const PieceView& p : v.pieces)
                     if (p.record->role == board::Role::Movable && p.record->releaseResets == board::ReleaseResets::All) names.insert(p.record->instanceName);
             return joined(names);
         }},

        // success labels
        {"labels that carry \"=\" and the result", [](const Facts& f) { return str(labelsWithResult(f)); }},
        {"levels whose label carries the result", [](const Facts& f) { return levelList(f, anyLabelWithResult); }},
        {"success labels", [](const Facts& f) { return str(static_cast<int>(allRules(f).size())); }},

        // off-grid positions
        {"levels with off-grid positions",
         [](const Facts& f) {
             // Homes are looked at first and then snaps; one hit among either is enough to list
             // the level.
             return levelList(f, [](const LevelView& v) {
                 for (const PieceView& p : v.pieces)
                     if (offGrid(p.home)) return true;
                 for (const RuleView& r : v.rules)
                     if (offGrid(r.snap)) return true;
                 return false;
             });
         }},
        {"off-grid home positions",
         [](const Facts& f) {
             int n = 0;
             for (const LevelView& v : f.levels)
                 for (const PieceView& p : v.pieces) n += offGrid(p.home) ? 1 : 0;
             return str(n);
         }},
        {"off-grid snap positions",
         [](const Facts& f) {
             int n = 0;
             for (const LevelView& v : f.levels) {
                 // A snap that two rules share is one position and counts once; the set is made
                 // anew for each level, so equal coordinates in another level count again. Homes
                 // are counted per piece, without such merging.
                 std::set<std::pair<int, int>> snaps;
                 for (const RuleView& r : v.rules)
                     if (offGrid(r.snap)) snaps.insert({r.record->snap.x, r.record->snap.y});
                 n += static_cast<int>(snaps.size());
             }
             return str(n);
         }},

        // capture rectangles
        {"rectangle widths",
         [](const Facts& f) {
             std::vector<int> w;
             for (const board::CaptureRule* r : allRules(f)) w.push_back(r->xHigh - r->xLow);
             return range(w);
         }},
        {"rectangle heights", [](const Facts& f) { return range(heights(f)); }},
        {"rectangle heights that occur", [](const Facts& f) { return valueSet(heights(f)); }},
        {"widths of left-slot rectangles", [](const Facts& f) { return valueSet(widths(f, toLeftSlot)); }},
        {"widths of right-slot rectangles", [](const Facts& f) { return range(widths(f, toRightSlot)); }},
        {"widths of middle-slot rectangles", [](const Facts& f) { return valueSet(widths(f, [](const Placement& p) { return p.to.slot == Slot::Middle; })); }},
        {"widths of vertical-slot rectangles", [](const Facts& f) { return range(widths(f, [](const Placement& p) { return toLeftSlot(p) || toRightSlot(p); })); }},
        {"middle-slot rectangles", [](const Facts& f) { return str(countPlacements(f, [](const Placement& p) { return p.to.slot == Slot::Middle; })); }},
        {"sizes of middle-slot rectangles",
         [](const Facts& f) {
             std::set<std::string> sizes;
             for (const Placement& p : f.placements) {
                 if (p.to.slot != Slot::Middle) continue;
                 const board::CaptureRule& r = *p.level->rules[static_cast<std::size_t>(p.rule)].record;
                 sizes.insert(str(r.xHigh - r.xLow) + " by " + str(r.yHigh - r.yLow));
             }
             return joined(sizes);
         }},
        {"snaps on the upper vertical row", [](const Facts& f) { return str(countPlacements(f, toUpperRow)); }},
        {"snaps on the lower vertical row", [](const Facts& f) { return str(countPlacements(f, toLowerRow)); }},
        {"snaps on a middle slot", [](const Facts& f) { return str(countPlacements(f, [](const Placement& p) { return p.to.slot == Slot::Middle; })); }},
        {"horizontal snaps of levels 4 to 20",
         [](const Facts& f) { return str(countPlacements(f, [](const Placement& p) { return isHorizontal(p) && p.level->level->number >= 4; })); }},

        // solved numbers
        {"solved operands, levels 3 to 20",
         [](const Facts& f) {
             // Written out here because a rule gives two values, one per operand, while
             // solvedValues takes one.
             std::vector<int> v;
             for (const LevelView& l : f.levels) {
                 if (l.level->number < 3) continue;
                 for (const RuleView& r : l.rules) {
                     if (!r.solved || !r.solved->wellFormed) continue;
                     v.push_back(r.solved->number(Number::LeftOperand).value);
                     v.push_back(r.solved->number(Number::RightOperand).value);
                 }
             }
             return range(v);
         }},
        {"solved sums, levels 3 to 20",
         [](const Facts& f) {
             return range(solvedValues(f, [](const LevelView& v, const board::Reading& r) -> std::optional<int> {
                 if (v.level->number < 3 || v.level->op != '+') return std::nullopt;
                 return r.number(Number::Result).value;
             }));
         }},
        {"solved differences",
         [](const Facts& f) {
             // Minus levels 1 and 2 count here as well, unlike in the sums above, which start at
             // level 3.
             return range(solvedValues(f, [](const LevelView& v, const board::Reading& r) -> std::optional<int> {
                 if (v.level->op != '-') return std::nullopt;
                 return r.number(Number::Result).value;
             }));
         }},

        // digits and 1s
        {"digits shown", [](const Facts& f) { return digitList(digits(f, true, false)); }},
        {"digits solved", [](const Facts& f) { return digitList(digits(f, false, true)); }},
        {"digits that occur", [](const Facts& f) { return digitList(digits(f, true, true)); }},
        {"levels that show a 1 in the units of the result",
         [](const Facts& f) {
             return str(countLevels(f, [](const LevelView& v) {
                 // Loops by index because isUnits takes the index of a place. Returning at the
                 // first hit counts the level once.
                 for (std::size_t i = 0; i < v.shown.places.size(); ++i) {
                     const board::PlaceReading& p = v.shown.places[i];
                     if (p.place.kind == board::PlaceKind::Digit && p.place.number == Number::Result && v.isUnits(static_cast<int>(i)) &&
                         p.state == board::PlaceState::Digit && p.digit == 1)
                         return true;
                 }
                 return false;
             }));
         }},
        {"levels that show a 1", [](const Facts& f) { return str(countLevels(f, [](const LevelView& v) { return !shownOnes(v).empty(); })); }},
        {"shown 1s in the sixth place", [](const Facts& f) { return str(countShownOnes(f, [](const board::Place& p) { return p.ordinal == 6; })); }},
        {"shown 1s in the fifth place", [](const Facts& f) { return str(countShownOnes(f, [](const board::Place& p) { return p.ordinal == 5; })); }},
        {"shown 1s in an operand", [](const Facts& f) { return str(countShownOnes(f, [](const board::Place& p) { return isOperand(p.number); })); }},

        // buttons and the catalogue
        {"menu buttons", [](const Facts& f) { return levelList(f, hasMenuButton); }},
        {"levels with one capture rule", [](const Facts& f) { return str(countLevels(f, [](const LevelView& v) { return v.rules.size() == 1; })); }},
        {"levels that chain two rules", [](const Facts& f) { return levelList(f, [](const LevelView& v) { return v.rules.size() == 2 && v.level->pollChained; }); }},
        {"levels that test two rules independently",
         [](const Facts& f) { return levelList(f, [](const LevelView& v) { return v.rules.size() == 2 && !v.level->pollChained; }); }},
        {"level buttons", [](const Facts& f) { return str(f.levelButtons); }},
    };
    return table;
}

// An unknown name gives "?" instead of stopping the run, so the row is still printed beside its
// stated value.
std::string measure(std::string_view name, const Facts& f) {
    const auto& table = measures();
    const auto it = table.find(name);
    return it == table.end() ? "?" : it->second(f);
}

// ---- rows from the rule tables ------------------------------------------------------------------

// Easy 2 and 3: the off-grid homes of each kind.
void addOffGridRows(const Facts& f, std::vector<Figure>& out) {
    // Bound by reference, because a kind is recognised by its address: offGridHomeKind returns a
    // pointer that is compared with &kind, and a copy would match none. offGrid is tested first,
    // since it makes sure that p.home holds a value before it is read. A kind without homes still
    // gets its row, with 0.
    for (const rules::OffGrid& kind : rules::kOffGridHomes) {
        int n = 0;
        for (const LevelView& v : f.levels)
            for (const PieceView& p : v.pieces)
                if (offGrid(p.home) && rules::offGridHomeKind(*v.level, p.home->ref, p.home->offset) == &kind) ++n;
        out.push_back({std::string("off-grid homes at ") + kind.name, str(n), str(kind.stated)});
    }
}

// The rules whose snap lies on each column of the tier's table of outer bounds.
void addOuterBoundRows(Tier tier, const Facts& f, std::vector<Figure>& out) {
    for (const rules::OuterBound& bound : rules::outerBounds()) {
        if (bound.tier != tier) continue;
        const int n = countPlacements(f, [&](const Placement& p) {
            // Leaves out the levels that rectanglesAroundSnap picks, and snaps on horizontal
            // slots. The test has to come before sideOf below, which is then asked about left and
            // right slots only.
            if (rules::rectanglesAroundSnap(*p.level->level) || !(toLeftSlot(p) || toRightSlot(p))) return false;
            // The key joins the level's grid, the ordinal of the snap's place and the side of the
            // slot, so the same place on another grid is looked up separately.
            const rules::Column col{p.level->level->grid, p.toPlace->ordinal, rules::sideOf(p.to.slot)};
            return std::find(bound.columns.begin(), bound.columns.end(), col) != bound.columns.end();
        });
        out.push_back({std::string("snaps on ") + bound.where + " (outer bound " + orList(bound.extents) + " out, facing " + bound.faces + ")", str(n),
                       str(bound.statedRules)});
    }
}

// Both filters have the signature that factsOf takes. anyTier ignores its arguments, so the tier
// that catalogueFigures passes along with it has no effect.
bool ofTier(const board::LevelRecord& l, Tier tier) { return l.tier == tier; }
bool anyTier(const board::LevelRecord&, Tier) { return true; }

}  // namespace

// A row reads "plus levels: 12 (stated 13) DIFFERS". The mark comes from the same differs() that
// checkAndSummarise counts, so printed rows and exit status follow one test.
std::string Figure::line() const { return name + ": " + actual + " (stated " + stated + ")" + (differs() ? " DIFFERS" : ""); }

// Gathers the facts once, then adds the rows in printing order: the stated figures, the off-grid
// homes for the easy tier, the outer bounds, and separately one row per level. Empty levels get no
// level row, since f.levels leaves them out.
TierSummary summarise(Tier tier, std::span<const board::LevelRecord> levels) {
    const Facts f = factsOf(levels, ofTier, tier, false);
    TierSummary s;
    s.tier = tier;
    s.levelsWithContent = static_cast<int>(f.levels.size());
    for (const Stated& stated : statedOf(tier)) s.figures.push_back({stated.name, measure(stated.name, f), stated.value});
    if (tier == Tier::Easy) addOffGridRows(f, s.figures);
    addOuterBoundRows(tier, f, s.figures);

    for (const LevelView& v : f.levels) {
        // Keeps statedLevel within its tables of 20 entries. A level with another number is left
        // out of the level rows but still counts in the figures above.
        if (v.level->number < 1 || v.level->number > 20) continue;
        const StatedLevel& want = statedLevel(tier, v.level->number);
        // One formatter for both sides, so a difference between the texts is a difference in the
        // data. Easy 1 as stated reads "17 pieces, 1 movable, placements 2, one piece, two slots".
        auto row = [](int pieces, int movable, const std::string& placements) {
            return str(pieces) + " pieces, " + str(movable) + " movable, placements " + placements;
        };
        s.levels.push_back({"level " + str(v.level->number), row(static_cast<int>(v.pieces.size()), movableCount(v), placementsText(v)),
                            row(want.pieces, want.movable, want.placements)});
    }
    return s;
}

std::vector<Figure> catalogueFigures(std::span<const board::LevelRecord> levels) {
    const Facts f = factsOf(levels, anyTier, Tier::Easy, true);
    std::vector<Figure> figures;
    for (const Stated& stated : kCatalogueStated) figures.push_back({stated.name, measure(stated.name, f), stated.value});
    return figures;
}

void printSummary(const TierSummary& s, std::ostream& out) {
    out << board::tierName(s.tier) << " tier: " << s.levelsWithContent << " of 20 levels with content\n";
    for (const Figure& f : s.figures) out << "  " << f.line() << '\n';
    for (const Figure& f : s.levels) out << "  " << f.line() << '\n';
}

// Compares names alone and needs no levels. An empty result means that no row of the stated tables
// can come out as "?"; a name without a measure that stands in several tables is listed once for
// each.
std::vector<std::string> unmeasuredFigures() {
    std::vector<std::string> missing;
    for (Tier tier : {Tier::Easy, Tier::Medium, Tier::Hard})
        for (const Stated& s : statedOf(tier))
            if (!measures().contains(s.name)) missing.push_back(s.name);
    for (const Stated& s : kCatalogueStated)
        if (!measures().contains(s.name)) missing.push_back(s.name);
    return missing;
}

}  // namespace levelcheck
