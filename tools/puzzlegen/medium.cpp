// puzzlegen medium: the one-match puzzles of the two medium grids, for authoring the medium tier.
//
// Levels 1 and 2 show a + b = 1c (one-digit operands, the result's tens 1 a narrow place); levels
// 3 to 20 show 1a + 1b = tu or 1a - 1b = d (each operand's tens 1 a narrow place, a sum's units 1
// drawn on the fourth place's centre column). A puzzle is a false equation of that form and one
// match moved so that the layout reads true, within the tier's rules: the moved match comes from a
// segment of a digit place and goes to a segment slot whose rectangle the tier lays out (on levels
// 3 to 20 the first, second and fourth places' columns, a middle slot of another place; on levels 1
// and 2 the second place's right column and middle slots), it never makes or removes a 1, each
// digit changes as one of the tier's listed changes, and the solved numbers lie in the tier's
// ranges. Every other single-match move that reads true (any piece, to any empty segment slot of
// its orientation, as `levelcheck --alternatives` counts them) is listed beside it.
//
//     puzzlegen medium --level 7 --column 1L --move operands --unique
//     puzzlegen medium --shown 19+19=31
//     puzzlegen medium --emit 19+19=31 1:upper-left 2:lower-left 2:upper-left 1:lower-left --name Medium20
//
// Places are the digit places, counted from 1 (narrow places are not counted); columns name a
// place and side as the rectangle tables do: 1L, 2R, 4R; "middle" for a middle slot.
#include <algorithm>
#include <array>
#include <cstddef>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/grid.h"
#include "board/reading.h"
#include "levels/catalogue.h"
#include "levels/outer_bounds.h"
#include "levels/ranges.h"
#include "tools/puzzlegen/cli.h"
#include "tools/puzzlegen/emit.h"
#include "tools/puzzlegen/tiers.h"

namespace {

using board::GridId;
using board::Orientation;
using board::PieceAt;
using board::Slot;

constexpr std::array<Slot, 7> kSegments = {Slot::Top,       Slot::UpperLeft,  Slot::UpperRight, Slot::Middle,
                                           Slot::LowerLeft, Slot::LowerRight, Slot::Bottom};
constexpr int kEmpty = -1;

// A digit change of the tier: a digit that keeps its matches (within), loses one or gains one.
struct Change {
    int from, to;
};
constexpr Change kWithin[] = {{2, 3}, {3, 5}, {5, 3}, {6, 9}, {9, 6}};
constexpr Change kLoses[] = {{6, 5}, {8, 0}, {8, 6}, {8, 9}, {9, 3}, {9, 5}};
constexpr Change kGains[] = {{0, 8}, {3, 9}, {5, 6}, {5, 9}, {6, 8}, {9, 8}};

template <std::size_t N>
bool listed(const Change (&table)[N], int from, int to) {
    for (const Change& c : table)
        if (c.from == from && c.to == to) return true;
    return false;
}

// A shown or solved equation: the digit of each digit place of the grid (kEmpty for the empty
// fourth place of a difference). A 1 stands only in a sum's units, on the centre column.
struct Equation {
    GridId grid = GridId::Medium;
    char op = '+';
    std::vector<int> digits;

    int value(board::Number n) const {
        const board::Grid& g = board::gridOf(grid);
        std::string text;
        std::size_t d = 0;
        for (const board::Place& p : g.places) {
            if (p.kind == board::PlaceKind::Narrow) {
                if (p.number == n) text += '1';
                continue;
            }
            const int digit = digits[d++];
            if (p.number == n && digit != kEmpty) text += static_cast<char>('0' + digit);
        }
        return std::atoi(text.c_str());
    }
    bool holds() const {
        const int a = value(board::Number::LeftOperand), b = value(board::Number::RightOperand);
        return (op == '+' ? a + b : a - b) == value(board::Number::Result);
    }
};

std::string text(const Equation& e) {
    using enum board::Number;
    return std::to_string(e.value(LeftOperand)) + e.op + std::to_string(e.value(RightOperand)) + "=" + std::to_string(e.value(Result));
}
std::string leftSide(const Equation& e) { return text(e).substr(0, text(e).find('=')); }

// "9+5=12" on the grid of levels 1 and 2, "19+19=31" or "17-14=5" on the other.
std::optional<Equation> parseEquation(std::string_view t) {
    const auto opAt = t.find_first_of("+-");
    const auto eqAt = t.find('=');
    if (opAt == std::string_view::npos || eqAt == std::string_view::npos || eqAt < opAt) return std::nullopt;
    const std::string_view a = t.substr(0, opAt), b = t.substr(opAt + 1, eqAt - opAt - 1), c = t.substr(eqAt + 1);
    for (std::string_view part : {a, b, c})
        if (part.empty() || part.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    const auto digit = [](char ch) { return ch - '0'; };
    Equation e;
    e.op = t[opAt];
    if (a.size() == 1 && b.size() == 1 && c.size() == 2 && c[0] == '1' && e.op == '+') {
        e.grid = GridId::MediumOneDigit;
        e.digits = {digit(a[0]), digit(b[0]), digit(c[1])};
        return e;
    }
    // A sum has two digits, a difference one.
    if (a.size() != 2 || b.size() != 2 || a[0] != '1' || b[0] != '1' || c.size() != (e.op == '+' ? 2u : 1u)) return std::nullopt;
    e.digits = {digit(a[1]), digit(b[1]), digit(c[0]), c.size() == 2 ? digit(c[1]) : kEmpty};
    return e;
}

// ---- slots, moves and layouts ---------------------------------------------------------------------

struct SlotAt {
    int place = 1;  // digit place, from 1
    Slot slot = Slot::Top;
    friend bool operator==(SlotAt, SlotAt) = default;
};

struct Move {
    SlotAt from, to;
};

using puzzlegen::enumName;

std::optional<SlotAt> parseSlotAt(std::string_view t) {
    if (t.size() < 3 || t[1] != ':' || t[0] < '1' || t[0] > '4') return std::nullopt;
    for (Slot s : kSegments)
        if (t.substr(2) == board::slotName(s)) return SlotAt{t[0] - '0', s};
    return std::nullopt;
}

std::string text(SlotAt s) { return std::to_string(s.place) + ":" + board::slotName(s.slot); }
std::string text(const Move& m) { return text(m.from) + " -> " + text(m.to); }

// "1L", "2R", "middle", as the tables of capture rectangles name a snap slot's column.
std::string columnClass(SlotAt s) {
    switch (s.slot) {
        case Slot::UpperLeft:
        case Slot::LowerLeft: return std::to_string(s.place) + "L";
        case Slot::UpperRight:
        case Slot::LowerRight: return std::to_string(s.place) + "R";
        default: return board::slotName(s.slot);
    }
}

// The shape a digit place shows: a 1 on the centre column, every other digit by its segments.
board::SlotSet shapeOf(int digit) {
    if (digit == kEmpty) return {};
    return digit == 1 ? board::shapes::kCentredOne : board::shapes::kDigits[static_cast<std::size_t>(digit)];
}

struct Layout {
    std::vector<PieceAt> pieces;
    std::vector<std::optional<SlotAt>> slots;  // a segment of a digit place; none for narrow places and centred 1s
    std::vector<board::SlotSet> occupied;      // per digit place
};

constexpr std::array<Slot, 9> kAllSlots = {Slot::Top,       Slot::UpperLeft,  Slot::UpperRight, Slot::Middle,      Slot::LowerLeft,
                                           Slot::LowerRight, Slot::Bottom,    Slot::UpperCentre, Slot::LowerCentre};

Layout layoutOf(const Equation& e) {
    const board::Grid& g = board::gridOf(e.grid);
    Layout l;
    std::size_t d = 0;
    for (std::size_t i = 0; i < g.places.size(); ++i) {
        const board::Place& p = g.places[i];
        const board::SlotSet shape = p.kind == board::PlaceKind::Narrow ? board::shapes::kCentredOne : shapeOf(e.digits[d]);
        for (Slot s : kAllSlots) {
            if (!shape.has(s)) continue;
            l.pieces.push_back({board::orientationOf(s), board::position(g, {static_cast<int>(i), s})});
            l.slots.push_back(p.kind == board::PlaceKind::Digit && board::isSegment(s) ? std::optional(SlotAt{p.ordinal, s}) : std::nullopt);
        }
        if (p.kind == board::PlaceKind::Digit) l.occupied.push_back(shape), ++d;
    }
    return l;
}

std::optional<Equation> readEquation(const Equation& shown, const board::Reading& r) {
    if (!r.wellFormed) return std::nullopt;
    Equation e{shown.grid, shown.op, {}};
    for (std::size_t d = 0; d < shown.digits.size(); ++d) {
        const board::PlaceReading& p = r.place(static_cast<int>(d) + 1);
        e.digits.push_back(p.state == board::PlaceState::Digit ? p.digit : kEmpty);
    }
    return e;
}

// Every move of any piece to an empty segment slot of its orientation that reads true; the piece
// index of each, with the slot it leaves (none for a narrow place's or a centred 1's match).
struct TrueMove {
    int piece;
    std::optional<SlotAt> from;
    SlotAt to;
    Equation after;
};

std::vector<TrueMove> trueMoves(const Equation& shown) {
    const Layout l = layoutOf(shown);
    std::vector<TrueMove> out;
    for (std::size_t i = 0; i < l.pieces.size(); ++i) {
        for (std::size_t place = 0; place < shown.digits.size(); ++place) {
            for (Slot s : kSegments) {
                if (board::orientationOf(s) != l.pieces[i].orientation || l.occupied[place].has(s)) continue;
                std::vector<PieceAt> moved = l.pieces;
                const int ordinal = static_cast<int>(place) + 1;
                moved[i].at = board::slot(shown.grid, ordinal, s);
                const board::Reading r = board::read(shown.grid, shown.op, moved);
                if (!r.isTrue) continue;
                out.push_back({static_cast<int>(i), l.slots[i], {ordinal, s}, *readEquation(shown, r)});
            }
        }
    }
    return out;
}

// ---- the tier's rules for a placement ---------------------------------------------------------------

enum class Kind { Within, Operands, Result };
const char* kindName(Kind k) { return k == Kind::Within ? "within" : k == Kind::Operands ? "operands" : "result"; }

board::Number numberOf(GridId grid, int place) {
    const board::Grid& g = board::gridOf(grid);
    return g.places[static_cast<std::size_t>(board::placeIndex(g, board::PlaceKind::Digit, place))].number;
}

Kind kindOf(GridId grid, const Move& m) {
    if (m.from.place == m.to.place) return Kind::Within;
    const bool fromResult = numberOf(grid, m.from.place) == board::Number::Result;
    const bool toResult = numberOf(grid, m.to.place) == board::Number::Result;
    return fromResult || toResult ? Kind::Result : Kind::Operands;
}

// The snaps whose rectangles the tier lays out: a middle slot's, and a vertical slot's on a column
// that has an outer bound on the grid (levels/outer_bounds.h).
bool snapLaidOut(GridId grid, const Move& m) {
    if (m.to.slot == Slot::Middle) return m.from.slot == Slot::Middle && m.from.place != m.to.place && !(grid == GridId::Medium && m.to.place == 3);
    return levels::usualOuterBound(board::Tier::Medium, grid, m.to.place, m.to.slot).has_value();
}

// The digit changes of a move, "9>3, 9>8", in the order home place, snap place.
std::string changesText(const Equation& shown, const Equation& solved, const Move& m) {
    const auto at = [](const Equation& e, int place) { return e.digits[static_cast<std::size_t>(place - 1)]; };
    std::string t = std::to_string(at(shown, m.from.place)) + ">" + std::to_string(at(solved, m.from.place));
    if (m.from.place != m.to.place) t += ", " + std::to_string(at(shown, m.to.place)) + ">" + std::to_string(at(solved, m.to.place));
    return t;
}

bool changesListed(const Equation& shown, const Equation& solved, const Move& m) {
    const auto at = [](const Equation& e, int place) { return e.digits[static_cast<std::size_t>(place - 1)]; };
    for (std::size_t d = 0; d < shown.digits.size(); ++d) {
        const int place = static_cast<int>(d) + 1;
        if (place != m.from.place && place != m.to.place && shown.digits[d] != solved.digits[d]) return false;
    }
    if (m.from.place == m.to.place) return listed(kWithin, at(shown, m.from.place), at(solved, m.from.place));
    return listed(kLoses, at(shown, m.from.place), at(solved, m.from.place)) && listed(kGains, at(shown, m.to.place), at(solved, m.to.place));
}

bool inRanges(const Equation& solved) {
    using enum board::Number;
    if (solved.grid == GridId::MediumOneDigit) return true;  // a + b = 1c: the form is the range
    const int a = solved.value(LeftOperand), b = solved.value(RightOperand), c = solved.value(Result);
    return levels::medium::kOperands.holds(a) && levels::medium::kOperands.holds(b) && levels::medium::results(solved.op).holds(c);
}

struct Candidate {
    Equation shown;
    Move move;
    Equation solved;
    std::vector<TrueMove> others;
    int pieces = 0;
};

// The shown equations of a grid: every false one of the tier's form, a 1 only in a sum's units.
std::vector<Equation> shownEquations(GridId grid) {
    std::vector<Equation> out;
    const auto noOne = [](int d) { return d != 1; };
    if (grid == GridId::MediumOneDigit) {
        for (int a = 0; a < 10; ++a)
            for (int b = 0; b < 10; ++b)
                for (int c = 0; c < 10; ++c)
                    if (noOne(a) && noOne(b) && noOne(c)) out.push_back({grid, '+', {a, b, c}});
    } else {
        for (int a = 0; a < 10; ++a)
            for (int b = 0; b < 10; ++b) {
                if (!noOne(a) || !noOne(b)) continue;
                for (int t = 0; t < 10; ++t) {
                    if (!noOne(t)) continue;
                    out.push_back({grid, '-', {a, b, t, kEmpty}});
                    for (int u = 0; u < 10; ++u) out.push_back({grid, '+', {a, b, t, u}});
                }
            }
    }
    std::vector<Equation> falseOnes;
    for (const Equation& e : out)
        if (!e.holds()) falseOnes.push_back(e);
    return falseOnes;
}

std::vector<Candidate> candidates(GridId grid, const std::optional<std::string>& shownOnly) {
    std::vector<Candidate> out;
    for (const Equation& shown : shownEquations(grid)) {
        if (shownOnly && text(shown) != *shownOnly) continue;
        const std::vector<TrueMove> moves = trueMoves(shown);
        const int pieces = static_cast<int>(layoutOf(shown).pieces.size());
        for (const TrueMove& m : moves) {
            if (!m.from) continue;
            const Move move{*m.from, m.to};
            if (!snapLaidOut(grid, move) || !changesListed(shown, m.after, move) || !inRanges(m.after)) continue;
            Candidate c{shown, move, m.after, {}, pieces};
            for (const TrueMove& o : moves)
                if (o.piece != m.piece || !(o.to == m.to)) c.others.push_back(o);
            out.push_back(std::move(c));
        }
    }
    return out;
}

// ---- filters --------------------------------------------------------------------------------------

struct Filters {
    GridId grid = GridId::Medium;
    std::optional<int> pieces;
    std::optional<char> op;
    std::optional<Orientation> orientation;
    std::optional<Kind> kind;
    std::optional<std::string> column;
    std::optional<std::string> row;  // upper, lower, middle
    std::vector<std::string> changes;  // each must occur among the move's: "9>3"
    std::optional<int> maxOthers;
    std::optional<std::string> left;
    std::vector<std::string> avoidLeft;
    std::optional<std::string> shown;
    bool unitsOne = false;  // the sum's units a 1
};

std::string rowOf(Slot s) {
    if (s == Slot::UpperLeft || s == Slot::UpperRight) return "upper";
    if (s == Slot::LowerLeft || s == Slot::LowerRight) return "lower";
    return board::slotName(s);
}

bool accepts(const Filters& f, const Candidate& c) {
    if (f.pieces && c.pieces != *f.pieces) return false;
    if (f.op && c.shown.op != *f.op) return false;
    if (f.orientation && board::orientationOf(c.move.from.slot) != *f.orientation) return false;
    if (f.kind && kindOf(c.shown.grid, c.move) != *f.kind) return false;
    if (f.column && columnClass(c.move.to) != *f.column) return false;
    if (f.row && rowOf(c.move.to.slot) != *f.row) return false;
    if (f.maxOthers && static_cast<int>(c.others.size()) > *f.maxOthers) return false;
    if (f.left && leftSide(c.solved) != *f.left) return false;
    if (f.unitsOne && !(c.shown.digits.size() == 4 && c.shown.digits[3] == 1)) return false;
    for (const std::string& avoid : f.avoidLeft)
        if (leftSide(c.solved) == avoid) return false;
    const std::string changes = changesText(c.shown, c.solved, c.move);
    for (const std::string& want : f.changes)
        if (changes.find(want) == std::string::npos) return false;
    return true;
}

void printCandidate(const Candidate& c) {
    std::cout << text(c.shown) << " -> " << text(c.solved) << "  " << text(c.move) << "  (" << rowOf(c.move.to.slot) << ' '
              << columnClass(c.move.to) << ", " << kindName(kindOf(c.shown.grid, c.move)) << ", " << changesText(c.shown, c.solved, c.move)
              << ")  pieces " << c.pieces << "  others " << c.others.size();
    for (const TrueMove& o : c.others)
        std::cout << " [" << (o.from ? text(*o.from) : std::string("piece ") + std::to_string(o.piece + 1)) << " -> " << text(o.to) << ": "
                  << text(o.after) << "]";
    std::cout << '\n';
}

// ---- emitting a level's tables --------------------------------------------------------------------

// Prints the PieceDef and RuleDef tables of a level that accepts `moves` (one per movable piece).
int emit(const Equation& shown, const std::vector<Move>& moves, const std::string& name, const std::vector<int>& outers) {
    const std::vector<TrueMove> all = trueMoves(shown);
    std::vector<Equation> solved;
    for (const Move& m : moves) {
        const TrueMove* found = nullptr;
        for (const TrueMove& t : all)
            if (t.from && *t.from == m.from && t.to == m.to) found = &t;
        if (!found) {
            std::cerr << "puzzlegen: " << text(m) << " does not make " << text(shown) << " true\n";
            return 1;
        }
        solved.push_back(found->after);
    }
    const board::Grid& g = board::gridOf(shown.grid);
    const std::string grid = shown.grid == GridId::MediumOneDigit ? "G12" : "G";  // as levels/medium.cpp names them
    std::cout << "constexpr PieceDef k" << name << "Pieces[] = {\n";
    int number = 0;
    std::vector<int> movable(moves.size(), 0);
    std::size_t d = 0;
    for (const board::Place& p : g.places) {
        std::vector<std::string> items;
        std::string comment = "1";
        if (p.kind == board::PlaceKind::Narrow) {
            for (const char* s : {"UpperCentre", "LowerCentre"}) items.push_back("narrow(" + grid + ", " + std::to_string(p.ordinal) + ", " + s + ")");
            number += 2;
        } else {
            const int digit = shown.digits[d++];
            if (digit == kEmpty) continue;
            comment = std::to_string(digit);
            for (Slot s : kAllSlots) {
                if (!shapeOf(digit).has(s)) continue;
                ++number;
                bool isMovable = false;
                for (std::size_t k = 0; k < moves.size(); ++k)
                    if (moves[k].from == SlotAt{p.ordinal, s}) movable[k] = number, isMovable = true;
                items.push_back("piece(" + grid + ", " + std::to_string(p.ordinal) + ", " + enumName(s) + (isMovable ? ", M" : "") + ")");
            }
        }
        // Four matches a line, the place's digit on its first.
        for (std::size_t k = 0; k < items.size(); k += 4) {
            std::string row = "   ";
            for (std::size_t j = k; j < std::min(items.size(), k + 4); ++j) row += " " + items[j] + ",";
            std::cout << row << std::string(row.size() < 104 ? 104 - row.size() : 1, ' ') << (k == 0 ? "// " + comment : "//") << '\n';
        }
    }
    // A vertical slot's rectangle reaches its column's usual outer bound (levels/outer_bounds.h)
    // unless --outer says otherwise.
    std::vector<std::string> rules;
    for (std::size_t k = 0; k < moves.size(); ++k) {
        const SlotAt to = moves[k].to;
        const std::optional<int> given = k < outers.size() ? std::optional(outers[k]) : std::nullopt;
        const bool vertical = board::orientationOf(to.slot) == board::Orientation::Vertical;
        try {
            const std::string target = puzzlegen::toSlotText(shown.grid, grid, to.place, to.slot,
                                                             vertical ? (given ? given : levels::usualOuterBound(board::Tier::Medium, shown.grid, to.place, to.slot))
                                                                      : std::nullopt);
            rules.push_back(puzzlegen::ruleLine(movable[k], target, leftSide(solved[k]), text(solved[k])));
        } catch (const std::invalid_argument& e) {
            std::cerr << "puzzlegen: " << e.what() << '\n';
            return 1;
        }
    }
    std::cout << "};\nconstexpr RuleDef k" << name << "Rules[] = {\n";
    for (const std::string& line : rules) std::cout << line << '\n';
    std::cout << "};\n";
    return 0;
}

// ---- command line ---------------------------------------------------------------------------------

// The match count of each medium level, and the most any medium layout has: four digit places of
// 8 and two narrow 1s.
constexpr int kMostPieces = 4 * 7 + 2 * 2;
constexpr int kPieces[20] = {18, 20, 24, 22, 27, 20, 21, 23, 22, 26, 26, 25, 21, 27, 26, 21, 22, 26, 26, 23};

int usage() {
    std::cerr << "usage: puzzlegen medium [--level N | --grid 12|3-20] [--pieces N] [--op +|-] [--kind vertical|horizontal]\n"
                 "                        [--move within|operands|result] [--column 1L|2R|...|middle] [--row upper|lower|middle]\n"
                 "                        [--change D>E]... [--unique | --max-others K] [--left A+B] [--avoid A+B,...]\n"
                 "                        [--shown EQUATION] [--units-one]\n"
                 "       puzzlegen medium --emit EQUATION P:SLOT P:SLOT [P:SLOT P:SLOT] [--name NAME] [--outer X[,X]]\n"
                 "SLOT: top, upper-left, upper-right, middle, lower-left, lower-right, bottom\n";
    return 2;
}

}  // namespace

namespace puzzlegen {

int mediumMain(int argc, char** argv, Searches searches) {
    Filters f;
    std::optional<Equation> emitShown;
    std::vector<Move> emitMoves;
    std::string name = "Level";
    std::vector<int> outers;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--unique") {
            f.maxOthers = 0;
            continue;
        }
        if (arg == "--units-one") {
            f.unitsOne = true;
            continue;
        }
        if (arg == "--emit") {
            if (i + 3 >= argc || !(emitShown = parseEquation(argv[++i]))) return usage();
            while (i + 2 < argc && argv[i + 1][0] != '-') {
                const auto from = parseSlotAt(argv[i + 1]), to = parseSlotAt(argv[i + 2]);
                if (!from || !to) return usage();
                emitMoves.push_back({*from, *to});
                i += 2;
            }
            if (emitMoves.empty()) return usage();
            continue;
        }
        if (i + 1 >= argc) return usage();
        const std::string_view val = argv[++i];
        if (arg == "--level") {
            const auto n = numberOption(arg, val, 1, levels::kLevelsPerTier);
            if (!n) return usage();
            f.grid = *n <= 2 ? GridId::MediumOneDigit : GridId::Medium;
            f.pieces = kPieces[*n - 1];
        } else if (arg == "--grid" && (val == "12" || val == "3-20")) {
            f.grid = val == "12" ? GridId::MediumOneDigit : GridId::Medium;
        } else if (arg == "--pieces" || arg == "--max-others") {
            const auto n = numberOption(arg, val, arg == "--pieces" ? 1 : 0, arg == "--pieces" ? kMostPieces : kAnyCount);
            if (!n) return usage();
            (arg == "--pieces" ? f.pieces : f.maxOthers) = n;
        } else if (arg == "--op" && (val == "+" || val == "-")) {
            f.op = val[0];
        } else if (arg == "--kind" && (val == "vertical" || val == "horizontal")) {
            f.orientation = val == "vertical" ? Orientation::Vertical : Orientation::Horizontal;
        } else if (arg == "--move" && (val == "within" || val == "operands" || val == "result")) {
            f.kind = val == "within" ? Kind::Within : val == "operands" ? Kind::Operands : Kind::Result;
        } else if (arg == "--column") {
            f.column = std::string(val);
        } else if (arg == "--row") {
            f.row = std::string(val);
        } else if (arg == "--change") {
            f.changes.push_back(std::string(val));
        } else if (arg == "--left") {
            f.left = std::string(val);
        } else if (arg == "--avoid") {
            f.avoidLeft = splitList(val);
        } else if (arg == "--shown") {
            const auto e = parseEquation(val);
            if (!e) return usage();
            f.shown = text(*e);
            f.grid = e->grid;
        } else if (arg == "--name") {
            name = std::string(val);
        } else if (arg == "--outer") {
            for (const std::string& item : splitList(val)) {
                const auto n = numberOption(arg, item, 0, kStageRight);
                if (!n) return usage();
                outers.push_back(*n);
            }
        } else {
            return usage();
        }
    }
    if (emitShown) return emit(*emitShown, emitMoves, name, outers);
    if (searches == Searches::Skip) return 0;

    std::vector<Candidate> found;
    for (Candidate& c : candidates(f.grid, f.shown))
        if (accepts(f, c)) found.push_back(std::move(c));
    std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) { return a.others.size() < b.others.size(); });
    for (const Candidate& c : found) printCandidate(c);
    std::cout << found.size() << " puzzles\n";
    return 0;
}

}  // namespace puzzlegen
