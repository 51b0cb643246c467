// puzzlegen hard: the one-match puzzles of the hard grid, for authoring the hard tier.
//
// A hard puzzle is a false equation AB op CD = EF of three two-digit numbers on the six places of
// the hard grid: tens digits are never 0, and a shown 1 stands on its place's centre column, where
// no move can use it. One match moves to an empty segment slot of its orientation and the equation
// reads true. The search works digit by digit on the shapes of board/grid.h: a match taken from one
// place and put on another changes two digits, a match moved within a place changes one.
//
// puzzlegen lists every puzzle that meets the filters given, with the other true single-match
// moves (a good level has none), and prints a chosen one as the PieceDef / RuleDef tables of
// levels/hard.cpp. Levels 2, 11, 16 and 20 accept two placements; --level gives their shape.
//
//     puzzlegen hard --level 7 --op - --from result --to left --column 2L --unique
//     puzzlegen hard --level 11 --unique
//     puzzlegen hard --shown 23+26=61
//     puzzlegen hard --emit 23+26=61 5:lower-left 4:upper-right --level 1 --movable 27
//
// A move's filters take a list, "--to left,right", and each accepted move must match one of its
// values. Columns are named as in the table of outer bounds: 1L is the first place's left column,
// 6R the sixth place's right column, 2M the second place's middle slot.
#include <algorithm>
#include <array>
#include <iostream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "board/grid.h"
#include "levels/catalogue.h"
#include "levels/outer_bounds.h"
#include "levels/ranges.h"
#include "tools/puzzlegen/cli.h"
#include "tools/puzzlegen/emit.h"
#include "tools/puzzlegen/tiers.h"

namespace {

using board::Orientation;
using board::Slot;
using board::SlotSet;
using puzzlegen::numberOption;
using puzzlegen::splitList;

constexpr board::GridId kGrid = board::GridId::Hard;
constexpr int kPlaces = 6;
constexpr int kMostPieces = 7 * kPlaces;  // 88+88=88

// Every slot of a digit place, in the order in which a place's pieces are listed.
constexpr std::array<Slot, board::kSlotCount> kSlotOrder = {Slot::Top,       Slot::UpperLeft,  Slot::UpperRight,  Slot::Middle,     Slot::LowerLeft,
                                                            Slot::LowerRight, Slot::Bottom,    Slot::UpperCentre, Slot::LowerCentre};

using puzzlegen::enumName;

// The three numbers of an equation, as the tier's counts of moves name them.
enum NumberIndex { kLeft, kRight, kResult };
constexpr std::array<const char*, 3> kNumberNames = {"left", "right", "result"};
int numberOf(int place) { return (place - 1) / 2; }  // place 1 to 6: kLeft, kRight or kResult

// ---- digits and how one match changes them ------------------------------------------------------

SlotSet with(SlotSet s, Slot add) {
    s.add(add);
    return s;
}

SlotSet without(SlotSet s, Slot drop) {
    SlotSet out;
    for (Slot k : kSlotOrder)
        if (s.has(k) && k != drop) out.add(k);
    return out;
}

// How a digit stands in the authored layout: a 1 on the centre column.
SlotSet shownShape(int digit) {
    return digit == 1 ? board::gridOf(kGrid).authoredOne : board::shapes::kDigits[static_cast<std::size_t>(digit)];
}

int matchCount(int digit) {
    int n = 0;
    for (Slot s : kSlotOrder) n += shownShape(digit).has(s) ? 1 : 0;
    return n;
}

// A match that a shown digit loses or gains, and the digit it becomes.
struct Change {
    Slot slot;
    int digit;
};
struct WithinChange {
    Slot from, to;
    int digit;
};

// The single-match changes of one shown digit that leave a digit.
struct DigitMoves {
    std::vector<Change> lose;           // a match taken away
    std::vector<Change> gain;           // a match put on an empty segment slot
    std::vector<WithinChange> within;   // a match moved to another slot of the same place
};

const std::array<DigitMoves, 10>& digitMoves() {
    static const std::array<DigitMoves, 10> table = [] {
        std::array<DigitMoves, 10> t;
        for (int d = 0; d < 10; ++d) {
            const SlotSet shape = shownShape(d);
            DigitMoves& m = t[static_cast<std::size_t>(d)];
            for (Slot s : kSlotOrder) {
                if (shape.has(s)) {
                    if (const auto after = board::digitOf(without(shape, s))) m.lose.push_back({s, *after});
                    for (Slot to : kSlotOrder) {
                        if (!board::isSegment(to) || shape.has(to) || board::orientationOf(to) != board::orientationOf(s)) continue;
                        if (const auto after = board::digitOf(with(without(shape, s), to))) m.within.push_back({s, to, *after});
                    }
                } else if (board::isSegment(s)) {
                    if (const auto after = board::digitOf(with(shape, s))) m.gain.push_back({s, *after});
                }
            }
        }
        return t;
    }();
    return table;
}

// ---- equations and moves ------------------------------------------------------------------------

struct Equation {
    std::array<int, kPlaces> digits{};
    char op = '+';

    int number(int n) const { return 10 * digits[static_cast<std::size_t>(2 * n)] + digits[static_cast<std::size_t>(2 * n + 1)]; }
    bool holds() const { return (op == '+' ? number(0) + number(1) : number(0) - number(1)) == number(2); }
    int digit(int place) const { return digits[static_cast<std::size_t>(place - 1)]; }
    void setDigit(int place, int d) { digits[static_cast<std::size_t>(place - 1)] = d; }
    bool tensZero() const { return digit(1) == 0 || digit(3) == 0 || digit(5) == 0; }
    int pieces() const {
        int n = 0;
        for (int d : digits) n += matchCount(d);
        return n;
    }
    std::string text() const { return std::to_string(number(0)) + op + std::to_string(number(1)) + "=" + std::to_string(number(2)); }
    std::string leftSide() const { return text().substr(0, text().find('=')); }
};

std::optional<Equation> parseEquation(std::string_view t) {
    if (t.size() != 8 || (t[2] != '+' && t[2] != '-') || t[5] != '=') return std::nullopt;
    Equation e;
    e.op = t[2];
    constexpr std::array<std::size_t, kPlaces> at = {0, 1, 3, 4, 6, 7};
    for (std::size_t i = 0; i < at.size(); ++i) {
        if (t[at[i]] < '0' || t[at[i]] > '9') return std::nullopt;
        e.digits[i] = t[at[i]] - '0';
    }
    return e;
}

// One slot of one digit place, the place counted from 1.
struct SlotAt {
    int place = 1;
    Slot slot = Slot::Top;
    friend bool operator==(SlotAt, SlotAt) = default;
};

std::optional<SlotAt> parseSlotAt(std::string_view text) {
    if (text.size() < 3 || text[1] != ':' || text[0] < '1' || text[0] > '0' + kPlaces) return std::nullopt;
    for (Slot s : kSlotOrder)
        if (board::isSegment(s) && text.substr(2) == board::slotName(s)) return SlotAt{text[0] - '0', s};
    return std::nullopt;
}

std::string text(SlotAt s) { return std::to_string(s.place) + ":" + board::slotName(s.slot); }

// The column class of a snap slot: "1L", "6R", or the slot's row letter for a horizontal slot
// ("2M" for the second place's middle).
std::string columnClass(SlotAt s) {
    const std::string place = std::to_string(s.place);
    switch (s.slot) {
        case Slot::UpperLeft:
        case Slot::LowerLeft: return place + "L";
        case Slot::Top: return place + "T";
        case Slot::Middle: return place + "M";
        case Slot::Bottom: return place + "B";
        default: return place + "R";
    }
}

struct Move {
    SlotAt from, to;
    Equation after;
    bool isTrue = false;
    // The level rules allow it as an accepted placement: true, the match leaves a digit at home, no
    // tens digit becomes 0, and it takes an allowed course (allowedCourse).
    bool acceptable = false;

    bool within() const { return from.place == to.place; }
    Orientation kind() const { return board::orientationOf(from.slot); }

    // The features that the move filters test, by filter name.
    std::string feature(std::string_view name) const {
        if (name == "kind") return board::orientationName(kind());
        if (name == "move") return within() ? "within" : "between";
        if (name == "from") return kNumberNames[static_cast<std::size_t>(numberOf(from.place))];
        if (name == "to") return kNumberNames[static_cast<std::size_t>(numberOf(to.place))];
        if (name == "column") return columnClass(to);
        if (name == "from-slot") return board::slotName(from.slot);
        return "";
    }
    std::string describe() const {
        return text(from) + " -> " + text(to) + " (" + feature("kind") + ", " + feature("from") + " to " + feature("to") + ", " + feature("column") + ")";
    }
};

// Where the tier's accepted placements may carry a match: within one place of the result, or from
// one number to another, never from the left operand into the right; and never onto the third
// place's right column, for which the tier states no outer bound.
bool allowedCourse(SlotAt from, SlotAt to) {
    if (columnClass(to) == "3R") return false;
    if (from.place == to.place) return numberOf(from.place) == kResult;
    return numberOf(from.place) != numberOf(to.place) && !(numberOf(from.place) == kLeft && numberOf(to.place) == kRight);
}

// Every single-match move of a shown equation that leaves each place a digit, true or not.
void legalMoves(const Equation& shown, std::vector<Move>& out) {
    out.clear();
    const auto& table = digitMoves();
    auto add = [&](SlotAt from, SlotAt to, Equation after, bool leavesDigit) {
        const bool isTrue = after.holds();
        out.push_back({from, to, after, isTrue, isTrue && leavesDigit && !after.tensZero() && allowedCourse(from, to)});
    };
    for (int p = 1; p <= kPlaces; ++p) {
        const DigitMoves& here = table[static_cast<std::size_t>(shown.digit(p))];
        for (const WithinChange& w : here.within) {
            Equation after = shown;
            after.setDigit(p, w.digit);
            const bool leavesDigit = std::any_of(here.lose.begin(), here.lose.end(), [&](const Change& c) { return c.slot == w.from; });
            add({p, w.from}, {p, w.to}, after, leavesDigit);
        }
        for (const Change& lose : here.lose) {
            for (int q = 1; q <= kPlaces; ++q) {
                if (q == p) continue;
                for (const Change& gain : table[static_cast<std::size_t>(shown.digit(q))].gain) {
                    if (board::orientationOf(gain.slot) != board::orientationOf(lose.slot)) continue;
                    Equation after = shown;
                    after.setDigit(p, lose.digit);
                    after.setDigit(q, gain.digit);
                    add({p, lose.slot}, {q, gain.slot}, after, true);
                }
            }
        }
    }
}

// The true equations a player could reach through the sign, which no level accepts: a vertical
// match laid across the minus to make a plus, or the plus's upright put on a digit.
std::vector<std::string> signFixes(const Equation& shown) {
    std::vector<std::string> out;
    const auto& table = digitMoves();
    for (int p = 1; p <= kPlaces; ++p) {
        const DigitMoves& here = table[static_cast<std::size_t>(shown.digit(p))];
        for (const Change& c : shown.op == '-' ? here.lose : here.gain) {
            if (board::orientationOf(c.slot) != Orientation::Vertical) continue;
            Equation after = shown;
            after.op = shown.op == '-' ? '+' : '-';
            after.setDigit(p, c.digit);
            if (!after.holds()) continue;
            const std::string where = text({p, c.slot});
            out.push_back((shown.op == '-' ? where + " -> sign: " : "sign -> " + where + ": ") + after.text());
        }
    }
    return out;
}

// ---- puzzles ------------------------------------------------------------------------------------

// How a level's accepted placements are laid out.
enum class Shape { One, OnePieceTwoSlots, SharedSlot, DifferentSlots };
constexpr std::array<const char*, 4> kShapeNames = {"one", "piece", "shared", "different"};

std::optional<Shape> shapeOf(const Move& a, const Move& b) {
    if (a.from == b.from) return a.to == b.to ? std::nullopt : std::optional(Shape::OnePieceTwoSlots);
    if (a.kind() != b.kind()) return std::nullopt;
    return a.to == b.to ? Shape::SharedSlot : Shape::DifferentSlots;
}

struct Puzzle {
    Equation shown;
    std::vector<Move> accepted;  // one, or two
    std::vector<Move> others;    // the other true single-match moves
    int legalMoves = 0;
    std::vector<std::string> signFixes;
};

// The first piece number of each place's run: pieces are numbered place by place.
std::array<int, kPlaces + 1> runStarts(const Equation& e) {
    std::array<int, kPlaces + 1> first{};
    first[0] = 1;
    for (int p = 1; p <= kPlaces; ++p) first[static_cast<std::size_t>(p)] = first[static_cast<std::size_t>(p - 1)] + matchCount(e.digit(p));
    return first;  // place p's pieces are first[p-1] to first[p]-1
}

struct Filters {
    std::optional<int> pieces;
    std::optional<char> op;
    Shape shape = Shape::One;
    std::optional<int> maxOthers;
    std::optional<std::string> shown;
    std::optional<int> movable;
    std::optional<std::string> one;  // where the shown equation has a 1: "none", "5", "6"
    bool noSignFix = false;
    std::vector<std::string> avoidLeft;
    std::map<std::string, std::vector<std::string>, std::less<>> move;  // filter name -> allowed values
};

// Where the shown equation has a 1: "none", or the places, "5", "56".
std::string onesOf(const Equation& e) {
    std::string places;
    for (int p = 1; p <= kPlaces; ++p)
        if (e.digit(p) == 1) places += static_cast<char>('0' + p);
    return places.empty() ? "none" : places;
}

// Medium success labels have both operands in the medium range (or one digit); a hard label whose
// operands both lie there could meet one, so none is offered.
bool mediumLike(const Equation& e) { return levels::medium::kOperands.holds(e.number(0)) && levels::medium::kOperands.holds(e.number(1)); }

bool acceptsEquation(const Filters& f, const Equation& e) {
    if (f.op && e.op != *f.op) return false;
    if (f.pieces && e.pieces() != *f.pieces) return false;
    if (f.shown && e.text() != *f.shown) return false;
    const std::string ones = onesOf(e);
    if (ones.find_first_of("1234") != std::string::npos) return false;  // a shown 1 stands only in the result
    return !f.one || ones == *f.one;
}

bool acceptsMove(const Filters& f, const Move& m) {
    if (!m.acceptable || mediumLike(m.after)) return false;
    if (std::find(f.avoidLeft.begin(), f.avoidLeft.end(), m.after.leftSide()) != f.avoidLeft.end()) return false;
    for (const auto& [name, values] : f.move)
        if (std::find(values.begin(), values.end(), m.feature(name)) == values.end()) return false;
    return true;
}

bool acceptsPuzzle(const Filters& f, const Puzzle& p) {
    if (f.maxOthers && static_cast<int>(p.others.size()) > *f.maxOthers) return false;
    if (f.noSignFix && !p.signFixes.empty()) return false;
    if (p.accepted.size() == 2 && p.accepted[0].after.leftSide() == p.accepted[1].after.leftSide()) return false;
    if (f.movable) {
        const auto first = runStarts(p.shown);
        const int place = p.accepted[0].from.place;
        if (*f.movable < first[static_cast<std::size_t>(place - 1)] || *f.movable >= first[static_cast<std::size_t>(place)]) return false;
    }
    return true;
}

// The sets of true moves that a level of `shape` could accept: each one alone, or each pair in
// that shape; as indices into `moves`.
std::vector<std::vector<std::size_t>> acceptedSets(const std::vector<Move>& moves, const std::vector<std::size_t>& trueMoves, Shape shape) {
    std::vector<std::vector<std::size_t>> sets;
    for (std::size_t i = 0; i < trueMoves.size(); ++i) {
        if (shape == Shape::One) sets.push_back({trueMoves[i]});
        for (std::size_t j = i + 1; shape != Shape::One && j < trueMoves.size(); ++j)
            if (shapeOf(moves[trueMoves[i]], moves[trueMoves[j]]) == shape) sets.push_back({trueMoves[i], trueMoves[j]});
    }
    return sets;
}

// Every puzzle of the shape asked for that passes the filters.
std::vector<Puzzle> search(const Filters& f) {
    std::vector<Puzzle> found;
    std::vector<Move> moves;
    for (char op : {'+', '-'}) {
        for (int a = 10; a < 100; ++a) {
            for (int b = 10; b < 100; ++b) {
                for (int c = 10; c < 100; ++c) {
                    const Equation shown{{a / 10, a % 10, b / 10, b % 10, c / 10, c % 10}, op};
                    if (shown.holds() || !acceptsEquation(f, shown)) continue;
                    legalMoves(shown, moves);
                    std::vector<std::size_t> trueMoves;
                    for (std::size_t i = 0; i < moves.size(); ++i)
                        if (moves[i].isTrue) trueMoves.push_back(i);
                    for (const std::vector<std::size_t>& set : acceptedSets(moves, trueMoves, f.shape)) {
                        Puzzle p{shown, {}, {}, static_cast<int>(moves.size()), signFixes(shown)};
                        for (std::size_t k : set) p.accepted.push_back(moves[k]);
                        for (std::size_t k : trueMoves)
                            if (std::find(set.begin(), set.end(), k) == set.end()) p.others.push_back(moves[k]);
                        const bool movesPass = std::all_of(p.accepted.begin(), p.accepted.end(), [&](const Move& m) { return acceptsMove(f, m); });
                        if (movesPass && acceptsPuzzle(f, p)) found.push_back(std::move(p));
                    }
                }
            }
        }
    }
    // Fewest other fixes first, then the smaller search for the player.
    std::stable_sort(found.begin(), found.end(), [](const Puzzle& x, const Puzzle& y) {
        if (x.others.size() != y.others.size()) return x.others.size() < y.others.size();
        return x.legalMoves < y.legalMoves;
    });
    return found;
}

void printPuzzle(const Puzzle& p) {
    std::cout << p.shown.text() << " ->";
    for (std::size_t i = 0; i < p.accepted.size(); ++i)
        std::cout << (i == 0 ? " " : " | ") << p.accepted[i].after.text() << "  " << p.accepted[i].describe();
    std::cout << "  pieces " << p.shown.pieces() << "  ones " << onesOf(p.shown) << "  moves " << p.legalMoves << "  others " << p.others.size();
    for (const Move& o : p.others) std::cout << " [" << text(o.from) << " -> " << text(o.to) << ": " << o.after.text() << "]";
    if (!p.signFixes.empty()) {
        std::cout << "  through the sign " << p.signFixes.size();
        for (const std::string& s : p.signFixes) std::cout << " [" << s << "]";
    }
    std::cout << '\n';
}

// ---- emitting a level's tables ------------------------------------------------------------------

// Whether the tier lays out a rectangle for a snap there: a middle slot, or a vertical slot on a
// column with an outer bound (levels/outer_bounds.h; no hard snap stands on a top or bottom slot).
bool rectangleLaidOut(SlotAt snap) {
    return snap.slot == Slot::Middle || levels::usualOuterBound(board::Tier::Hard, kGrid, snap.place, snap.slot).has_value();
}

// The outer bound of a vertical snap's rectangle: its column's usual one, or `extent` from the
// slot when --extent gives it; none for a middle slot.
std::optional<int> outerBound(SlotAt snap, std::optional<int> extent) {
    if (snap.slot == Slot::Middle) return std::nullopt;
    if (!extent) return levels::usualOuterBound(board::Tier::Hard, kGrid, snap.place, snap.slot);
    const int x = board::slot(kGrid, snap.place, snap.slot).x;
    return columnClass(snap).back() == 'L' ? x - *extent : x + *extent;
}

// A place's pieces in listing order; `moved` at piece number `number` when it stands here.
std::vector<Slot> placeOrder(const Equation& shown, int place, std::optional<SlotAt> moved, std::optional<int> number, int runStart) {
    std::vector<Slot> order;
    for (Slot s : kSlotOrder)
        if (shownShape(shown.digit(place)).has(s)) order.push_back(s);
    if (moved && number && moved->place == place) {
        order.erase(std::find(order.begin(), order.end(), moved->slot));
        order.insert(order.begin() + (*number - runStart), moved->slot);
    }
    return order;
}

std::string spaced(const Equation& e) {
    return std::to_string(e.number(0)) + " " + e.op + " " + std::to_string(e.number(1)) + " = " + std::to_string(e.number(2));
}

// The PieceDef lines of a level: one line per place, five pieces at the most (the rest on a line
// of its own), the place's digit in a comment; and the piece number of each moved match.
struct Listing {
    std::vector<std::string> lines;
    std::vector<std::pair<SlotAt, int>> numbers;
};

Listing listPieces(const Equation& shown, const std::vector<Move>& chosen, std::optional<int> movable) {
    const auto first = runStarts(shown);
    std::vector<std::pair<std::string, std::string>> rows;  // code, comment
    Listing listing;
    int n = 0;
    for (int p = 1; p <= kPlaces; ++p) {
        std::string code = "   ";
        int onLine = 0;
        std::string comment = "// " + std::to_string(shown.digit(p));
        for (Slot s : placeOrder(shown, p, chosen[0].from, movable, first[static_cast<std::size_t>(p - 1)])) {
            ++n;
            const bool isMoved = std::any_of(chosen.begin(), chosen.end(), [&](const Move& m) { return m.from == SlotAt{p, s}; });
            if (isMoved) listing.numbers.push_back({{p, s}, n});
            if (onLine == 5) {
                rows.push_back({code, comment});
                code = "   ";
                onLine = 0;
                comment = "//";
            }
            code += " piece(G, " + std::to_string(p) + ", " + enumName(s) + (isMoved ? ", M" : "") + "),";
            ++onLine;
        }
        rows.push_back({code, comment});
    }
    std::size_t width = 0;
    for (const auto& row : rows) width = std::max(width, row.first.size());
    for (const auto& [code, comment] : rows) listing.lines.push_back(code + std::string(width - code.size() + 2, ' ') + comment);
    return listing;
}

using SlotPair = std::pair<SlotAt, SlotAt>;

// Prints the level's PieceDef and RuleDef tables and its author() line. `movable` numbers the
// first move's match; `extent` sets the outer bound of every vertical snap's rectangle.
int emit(const Equation& shown, const std::vector<SlotPair>& wanted, int level, std::optional<int> movable, std::optional<int> extent) {
    std::vector<Move> moves;
    legalMoves(shown, moves);
    std::vector<Move> chosen;
    for (const SlotPair& w : wanted) {
        const auto m = std::find_if(moves.begin(), moves.end(), [&](const Move& x) { return x.from == w.first && x.to == w.second; });
        if (m == moves.end() || !m->acceptable) {
            std::cerr << "puzzlegen: " << text(w.first) << " -> " << text(w.second) << " is no accepted placement of " << shown.text() << '\n';
            return 1;
        }
        chosen.push_back(*m);
    }
    const auto first = runStarts(shown);
    const int home = chosen[0].from.place;
    if (movable && (*movable < first[static_cast<std::size_t>(home - 1)] || *movable >= first[static_cast<std::size_t>(home)])) {
        std::cerr << "puzzlegen: the matches of place " << home << " are numbered " << first[static_cast<std::size_t>(home - 1)] << " to "
                  << first[static_cast<std::size_t>(home)] - 1 << '\n';
        return 1;
    }

    const Listing listing = listPieces(shown, chosen, movable);
    const std::string name = "kHard" + std::to_string(level);
    std::cout << "// Hard " << level << ": " << spaced(shown) << ".";
    for (const Move& m : chosen) std::cout << " " << text(m.from) << " -> " << text(m.to) << ": " << spaced(m.after) << ".";
    std::cout << "\nconstexpr PieceDef " << name << "Pieces[] = {\n";
    for (const std::string& line : listing.lines) std::cout << line << '\n';
    std::cout << "};\nconstexpr RuleDef " << name << "Rules[] = {\n";
    std::vector<std::pair<int, std::string>> rules;  // piece number, line
    for (const Move& m : chosen) {
        if (!rectangleLaidOut(m.to)) {
            std::cerr << "puzzlegen: no hard rectangle is laid out for a snap on " << columnClass(m.to) << '\n';
            return 1;
        }
        const int piece = std::find_if(listing.numbers.begin(), listing.numbers.end(), [&](const auto& x) { return x.first == m.from; })->second;
        try {
            const std::string target = puzzlegen::toSlotText(kGrid, "G", m.to.place, m.to.slot, outerBound(m.to, extent));
            rules.push_back({piece, puzzlegen::ruleLine(piece, target, m.after.leftSide(), m.after.text()) + "\n"});
        } catch (const std::invalid_argument& e) {
            std::cerr << "puzzlegen: " << e.what() << '\n';
            return 1;
        }
    }
    // By ascending piece number; the two rules of one piece in the order given.
    std::stable_sort(rules.begin(), rules.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& r : rules) std::cout << r.second;
    std::cout << "};\n\n    author(hard[" << level - 1 << "], {.prefix = \"hard" << level << "\", .op = '" << shown.op << "', .pieces = " << name
              << "Pieces, .rules = " << name << "Rules" << (chosen.size() == 2 && chosen[0].from == chosen[1].from ? ", .pollChained = true" : "")
              << "});\n";
    return 0;
}

// ---- command line -------------------------------------------------------------------------------

// Each hard level's piece count, the shape of its accepted placements, and the piece number that
// its handler names give the movable piece (0: free).
struct LevelPreset {
    int pieces;
    Shape shape;
    int movable;
};
constexpr LevelPreset kHardLevels[20] = {
    /*  1 */ {29, Shape::One, 27}, /*  2 */ {30, Shape::DifferentSlots, 0}, /*  3 */ {33, Shape::One, 0},   /*  4 */ {31, Shape::One, 0},
    /*  5 */ {28, Shape::One, 0},  /*  6 */ {32, Shape::One, 0},            /*  7 */ {28, Shape::One, 0},   /*  8 */ {30, Shape::One, 0},
    /*  9 */ {31, Shape::One, 0},  /* 10 */ {27, Shape::One, 0},            /* 11 */ {25, Shape::SharedSlot, 0}, /* 12 */ {28, Shape::One, 0},
    /* 13 */ {33, Shape::One, 0},  /* 14 */ {32, Shape::One, 0},            /* 15 */ {34, Shape::One, 0},   /* 16 */ {33, Shape::OnePieceTwoSlots, 28},
    /* 17 */ {33, Shape::One, 0},  /* 18 */ {31, Shape::One, 0},            /* 19 */ {27, Shape::One, 0},   /* 20 */ {35, Shape::SharedSlot, 0},
};

int usage() {
    std::cerr << "usage: puzzlegen hard [--level N] [--pieces N] [--op +|-] [--shape one|piece|shared|different]\n"
                 "                      [--kind vertical|horizontal] [--move within|between] [--from left|right|result]\n"
                 "                      [--to left|right|result] [--column 1L|..|6R|2M|..] [--from-slot SLOT]\n"
                 "                      [--movable N] [--one none|5|6] [--unique | --max-others K] [--avoid A+B,...]\n"
                 "                      [--shown AB+CD=EF] [--no-sign-fix]\n"
                 "       puzzlegen hard --emit AB+CD=EF P:SLOT P:SLOT [P:SLOT P:SLOT] --level N [--movable N] [--extent N]\n"
                 "A move filter takes a list (--to left,right). SLOT: top, upper-left, upper-right, middle, lower-left,\n"
                 "lower-right, bottom\n";
    return 2;
}

// What the command line asks for: a search, or the tables of one level.
struct Request {
    Filters filters;
    std::optional<int> level, extent;
    std::optional<Equation> emitShown;
    std::vector<SlotPair> emitMoves;
};

// --emit AB+CD=EF P:SLOT P:SLOT [P:SLOT P:SLOT], from argv[i]; leaves i on its last argument.
bool parseEmit(int argc, char** argv, int& i, Request& r) {
    if (i + 3 >= argc || !(r.emitShown = parseEquation(argv[++i]))) return false;
    while (i + 2 < argc && std::string_view(argv[i + 1]).rfind("--", 0) != 0) {
        const auto from = parseSlotAt(argv[i + 1]);
        const auto to = parseSlotAt(argv[i + 2]);
        if (!from || !to) return false;
        r.emitMoves.push_back({*from, *to});
        i += 2;
    }
    return !r.emitMoves.empty() && r.emitMoves.size() <= 2;
}

// One option that takes a value.
bool parseOption(std::string_view arg, std::string_view val, Request& r) {
    Filters& f = r.filters;
    // The options that take a number, and its range.
    const struct {
        std::string_view name;
        std::optional<int>* target;
        int low, high;
    } numbers[] = {{"--pieces", &f.pieces, 1, kMostPieces},
                   {"--movable", &f.movable, 1, kMostPieces},
                   {"--max-others", &f.maxOthers, 0, puzzlegen::kAnyCount},
                   {"--extent", &r.extent, 1, puzzlegen::kStageRight},
                   {"--level", &r.level, 1, levels::kLevelsPerTier}};
    for (const auto& number : numbers) {
        if (arg != number.name) continue;
        *number.target = numberOption(arg, val, number.low, number.high);
        if (!*number.target) return false;
        if (arg == "--level") {
            const LevelPreset& preset = kHardLevels[*r.level - 1];
            f.pieces = preset.pieces;
            f.shape = preset.shape;
            if (preset.movable != 0) f.movable = preset.movable;
        }
        return true;
    }
    if (arg == "--op" && (val == "+" || val == "-")) {
        f.op = val[0];
    } else if (arg == "--shape") {
        const auto s = std::find(kShapeNames.begin(), kShapeNames.end(), val);
        if (s == kShapeNames.end()) return false;
        f.shape = static_cast<Shape>(s - kShapeNames.begin());
    } else if (arg == "--kind" || arg == "--move" || arg == "--from" || arg == "--to" || arg == "--column" || arg == "--from-slot") {
        f.move[std::string(arg.substr(2))] = splitList(val);
    } else if (arg == "--one" && (val == "none" || val == "5" || val == "6")) {
        f.one = std::string(val);
    } else if (arg == "--avoid") {
        f.avoidLeft = splitList(val);
    } else if (arg == "--shown") {
        f.shown = std::string(val);
    } else {
        return false;
    }
    return true;
}

}  // namespace

namespace puzzlegen {

int hardMain(int argc, char** argv, Searches searches) {
    Request r;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--unique") {
            r.filters.maxOthers = 0;
        } else if (arg == "--no-sign-fix") {
            r.filters.noSignFix = true;
        } else if (arg == "--emit") {
            if (!parseEmit(argc, argv, i, r)) return usage();
        } else if (i + 1 >= argc || !parseOption(arg, argv[++i], r)) {
            return usage();
        }
    }
    if (r.emitShown) return r.level ? emit(*r.emitShown, r.emitMoves, *r.level, r.filters.movable, r.extent) : usage();
    if (searches == Searches::Skip) return 0;

    const std::vector<Puzzle> found = search(r.filters);
    for (const Puzzle& p : found) printPuzzle(p);
    std::cout << found.size() << " puzzles\n";
    return 0;
}

}  // namespace puzzlegen
