// A tier's variety, level by level (variety.h).
#include "tools/puzzlegen/variety.h"

#include <algorithm>
#include <iomanip>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>

#include "board/reading.h"
#include "levels/catalogue.h"

namespace puzzlegen {

namespace {

using board::Slot;
using board::SlotSet;

const char* numberWord(board::Number n) {
    switch (n) {
        case board::Number::LeftOperand: return "left";
        case board::Number::RightOperand: return "right";
        case board::Number::Result: break;
    }
    return "result";
}

// A place whose state is anything but Digit gives "?", so a change can read "6>?" and never shows
// a stale digit value.
std::string digitText(const board::PlaceReading& p) { return p.state == board::PlaceState::Digit ? std::to_string(p.digit) : "?"; }

// The course and digit changes of `rule`, between the level's shown reading and the rule's.
PlacementVariety placement(const board::LevelRecord& level, const board::Reading& shown, const board::CaptureRule& rule) {
    // The piece or either slot may fail to resolve against the grid. Both optionals are tested
    // before anything dereferences them, and a rule that can't be placed still yields a row, of
    // question marks, so placements stay in step with the capture rules.
    const board::PieceRecord* piece = level.piece(rule.piece);
    const auto home = piece ? board::findSlot(level.grid, piece->home) : std::nullopt;
    const auto snap = board::findSlot(level.grid, rule.snap);
    if (!home || !snap) return {"?", "?", false};
    const board::Reading solved = board::readSolved(level, rule);
    // A slot's place number indexes the grid's places and the places of both readings alike, so
    // all three must list places in the same order.
    const auto& places = board::gridOf(level.grid).places;
    const int from = home->ref.place;
    const int to = snap->ref.place;
    const board::Number fromNumber = places[static_cast<std::size_t>(from)].number;
    const board::Number toNumber = places[static_cast<std::size_t>(to)].number;
    auto change = [&](int place) {
        return digitText(shown.places[static_cast<std::size_t>(place)]) + ">" + digitText(solved.places[static_cast<std::size_t>(place)]);
    };
    PlacementVariety out;
    // Places are compared, not numbers: a match that goes from one digit of the result to another
    // digit of the result has the course "result > result" and is not within.
    out.within = from == to;
    out.course = out.within ? std::string("within ") + numberWord(fromNumber) : std::string(numberWord(fromNumber)) + " > " + numberWord(toNumber);
    // Within one place there is a single change, such as "6>9". Otherwise the place left comes
    // first and the place joined second, as in "6>5 6>8".
    out.changes = out.within ? change(from) : change(from) + " " + change(to);
    return out;
}

// The shapes that the game's digits rule out but many displays draw, and the digit each is taken for.
struct LookAlike {
    // Compared for equality with all the occupied slots of a place, so one extra or missing match
    // is no look-alike.
    SlotSet shape;
    int digit;
    const char* name;
};
const std::vector<LookAlike>& lookAlikeShapes() {
    using enum Slot;
    // Built on the first call and then shared. An entry matters only if the board reads its shape
    // as no digit, since other places are never looked up here.
    static const std::vector<LookAlike> shapes = {
        {SlotSet{Top, UpperLeft, UpperRight, LowerRight}, 7, "a four-match 7"},
        {SlotSet{UpperLeft, Middle, LowerLeft, LowerRight, Bottom}, 6, "a 6 without its top"},
        {SlotSet{Top, UpperLeft, UpperRight, Middle, LowerRight}, 9, "a 9 without its bottom"},
    };
    return shapes;
}

// The equation that a layout reads when its look-alike shapes are taken for digits, if it is true
// only so: every fault a place reading no digit, each of those a look-alike. The look-alikes used
// are named in `used`.
std::optional<std::string> trueThroughLookAlikes(const board::Reading& r, std::string& used) {
    if (r.isTrue || r.faults.empty()) return std::nullopt;
    // One fault of another kind rules the layout out, because taking shapes for digits could not
    // mend it.
    for (const board::Fault& f : r.faults)
        if (f.kind != board::FaultKind::NoDigit) return std::nullopt;
    // Indexed by the Number enumeration, and used below as left, right, result, so the enumerators
    // must have the values 0, 1 and 2 in that order.
    std::string digits[3];
    // Digits are appended in the order of the places, so a number's tens must come before its
    // units. A place in neither of the two states handled here adds nothing to its number.
    for (const board::PlaceReading& p : r.places) {
        std::string& number = digits[static_cast<std::size_t>(p.place.number)];
        if (p.state == board::PlaceState::Digit) {
            number += std::to_string(p.digit);
        } else if (p.state == board::PlaceState::NoDigit) {
            const auto& shapes = lookAlikeShapes();
            const auto it = std::find_if(shapes.begin(), shapes.end(), [&](const LookAlike& l) { return l.shape == p.occupied; });
            if (it == shapes.end()) return std::nullopt;
            number += std::to_string(it->digit);
            used = it->name;
        }
    }
    // A number with no digits at all would make std::stoi throw.
    for (const std::string& d : digits)
        if (d.empty()) return std::nullopt;
    const int a = std::stoi(digits[0]), b = std::stoi(digits[1]), c = std::stoi(digits[2]);
    // For example, "18", "19" and a "37" whose 7 is the four-match shape give 18 + 19 = 37, so
    // "18+19=37" is returned. Any operator other than '+' is worked as a minus.
    if ((r.op == '+' ? a + b : a - b) != c) return std::nullopt;
    return digits[0] + r.op + digits[1] + "=" + digits[2];
}

LevelVariety levelVariety(const board::LevelRecord& level) {
    const board::Reading shown = board::readShown(level);
    const board::Grid& grid = board::gridOf(level.grid);
    LevelVariety out;
    out.level = &level;
    out.shown = shown.text;
    // Keeps the order of the capture rules. The comparisons between levels and the count of minus
    // courses look at the first placement only.
    for (const board::CaptureRule& rule : level.captureRules) out.placements.push_back(placement(level, shown, rule));
    for (const board::SingleMove& m : board::singleMoves(level)) {
        // Moves count whether or not the equation is true. A move that ends in a look-alike leaves
        // a place without a digit, so it is reported below but not counted here.
        if (m.reading.wellFormed) ++out.moves;
        std::string used;
        if (const auto eq = trueThroughLookAlikes(m.reading, used))
            out.lookAlikes.push_back(*eq + " (" + level.pieces[static_cast<std::size_t>(m.piece)].instanceName + " to the " +
                                     board::slotName(grid, m.to) + ": " + used + ")");
    }
    return out;
}

// Needs five levels from `first` on; the caller checks the size. Moves of 8, 3, 5, 12, 5 sort to
// 3, 5, 5, 8, 12, and the middle one is 5.
int medianMoves(const std::vector<LevelVariety>& levels, std::size_t first) {
    std::vector<int> moves;
    for (std::size_t i = first; i < first + 5; ++i) moves.push_back(levels[i].moves);
    std::sort(moves.begin(), moves.end());
    return moves[2];
}

std::string levelWord(const LevelVariety& l) { return "level " + std::to_string(l.level->number); }

void tierFlags(TierVariety& tier) {
    const std::vector<LevelVariety>& levels = tier.levels;
    // The set drops repeated courses and puts them in alphabetical order for the message.
    std::set<std::string> minusCourses;
    for (const LevelVariety& l : levels)
        if (l.level->op == '-' && !l.placements.empty()) minusCourses.insert(l.placements.front().course);
    bool anyMinus = std::any_of(levels.begin(), levels.end(), [](const LevelVariety& l) { return l.level->op == '-'; });
    // Without the first test a tier of plus levels alone would be flagged for having no minus
    // courses.
    if (anyMinus && minusCourses.size() < 3) {
        std::string list;
        for (const std::string& c : minusCourses) list += (list.empty() ? "" : ", ") + c;
        tier.flags.push_back("the minus levels use " + std::to_string(minusCourses.size()) + (minusCourses.size() == 1 ? " course" : " courses") +
                             " (" + list + "); a tier's minus levels use at least 3");
    }
    // Both checks below are skipped for a shorter tier, which has no five levels to take a median
    // of. With five to nine levels the two groups overlap.
    if (levels.size() < 5) return;
    const std::size_t lastFive = levels.size() - 5;
    const int early = medianMoves(levels, 0), late = medianMoves(levels, lastFive);
    // Equal medians are flagged too: the curve has to rise.
    if (late <= early)
        tier.flags.push_back("the median moves of the last five levels (" + std::to_string(late) + ") is not above that of the first five (" +
                             std::to_string(early) + ")");
    const LevelVariety& last = levels.back();
    // Only levels with strictly more moves count, so ties don't push the last level down. With
    // four harder levels it is still fifth; a fifth harder one raises the flag.
    const auto harder = std::count_if(levels.begin(), levels.end(), [&](const LevelVariety& l) { return l.moves > last.moves; });
    if (harder >= 5)
        tier.flags.push_back(levelWord(last) + ", the last, has moves " + std::to_string(last.moves) + ", and " + std::to_string(harder) +
                             " levels have more; the last level is among the five hardest");
}

}  // namespace

int TierVariety::flagCount() const {
    std::size_t n = flags.size();
    for (const LevelVariety& l : levels) n += l.flags.size();
    return static_cast<int>(n);
}

TierVariety variety(std::span<const board::LevelRecord> levels) {
    TierVariety tier;
    for (const board::LevelRecord& level : levels) {
        LevelVariety l = levelVariety(level);
        // The first level has no predecessor, and a level without placements has nothing to
        // compare.
        if (!tier.levels.empty() && !l.placements.empty() && !tier.levels.back().placements.empty()) {
            const LevelVariety& before = tier.levels.back();
            const PlacementVariety& a = before.placements.front();
            const PlacementVariety& b = l.placements.front();
            if (a.course == b.course && a.changes == b.changes)
                l.flags.push_back("the same course and digit changes as " + levelWord(before) + " (" + b.course + ", " + b.changes + ")");
            // Which number is involved doesn't matter: "within left" after "within result" is
            // flagged. If the course and changes match as well, the level gets both flags.
            if (a.within && b.within) l.flags.push_back("moves within one place, as " + levelWord(before) + " does");
        }
        for (const std::string& look : l.lookAlikes) l.flags.push_back("true through a look-alike: " + look);
        // Comes last because `before` refers into this vector, which may reallocate as it grows,
        // and because `l` is emptied by the move.
        tier.levels.push_back(std::move(l));
    }
    tierFlags(tier);
    return tier;
}

void printVariety(const TierVariety& tier, std::ostream& out) {
    for (const LevelVariety& l : tier.levels) {
        // At least one row is printed, so a level without placements still appears, with dashes
        // for its course and changes.
        for (std::size_t p = 0; p < std::max<std::size_t>(1, l.placements.size()); ++p) {
            // Formatting on a stream of its own keeps std::left from sticking to the caller's
            // stream.
            std::ostringstream line;
            if (p == 0)
                line << std::left << std::setw(10) << (std::string(board::tierName(l.level->tier)) + " " + std::to_string(l.level->number))
                     << std::setw(10) << l.shown;
            else
                line << std::string(20, ' ');
            const PlacementVariety none{"-", "-", false};
            const PlacementVariety& pl = p < l.placements.size() ? l.placements[p] : none;
            line << "  " << std::setw(15) << pl.course << std::setw(10) << pl.changes;
            if (p == 0) line << "moves " << l.moves;
            out << line.str() << '\n';
        }
        for (const std::string& f : l.flags) out << "    <- " << f << '\n';
    }
    for (const std::string& f : tier.flags) out << "tier: " << f << '\n';
    out << tier.flagCount() << (tier.flagCount() == 1 ? " flag\n" : " flags\n");
}

int varietyMain(int argc, char** argv) {
    // Here argv[0] is the word "variety", so exactly one argument must follow it.
    const std::string_view tier = argc == 2 ? argv[1] : "";
    int index = tier == "easy" ? 0 : tier == "medium" ? 1 : tier == "hard" ? 2 : -1;
    if (index < 0) {
        std::cerr << "usage: puzzlegen variety easy|medium|hard\n";
        return 2;
    }
    const auto& all = levels::catalogue();
    // The catalogue must hold the tiers in the order easy, medium, hard, each kLevelsPerTier long:
    // medium, index 1, starts at kLevelsPerTier.
    printVariety(variety(std::span(all).subspan(static_cast<std::size_t>(index * levels::kLevelsPerTier), levels::kLevelsPerTier)), std::cout);
    // Flags are only printed; they do not change the exit status.
    return 0;
}

}  // namespace puzzlegen
