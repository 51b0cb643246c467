// puzzlegen easy: the one-match puzzles of the easy grid, for authoring the easy tier.
//
// A puzzle is a false equation a op b = c of three one-digit places, drawn in matches by the digit
// shapes of board/grid.h, and one match moved to an empty slot of its orientation so that the
// layout reads as a true equation (board/reading.h). puzzlegen lists every such puzzle that meets
// the filters given, with the other single-match moves that would also read true (a good level
// has none), and prints a chosen one as the PieceDef / RuleDef tables of levels/easy.cpp.
//
//     puzzlegen --level 7 --kind vertical --move between --column 3R --unique
//     puzzlegen --shown 8+2=6
//     puzzlegen --emit 1+1=3 3:lower-right 3:lower-left --movable 8 --outer 950 --name Easy4
//
// It is a design aid: levels/easy.cpp holds its decisions as plain data, and nothing runs it at
// build time.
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
#include "tools/puzzlegen/cli.h"
#include "tools/puzzlegen/emit.h"
#include "tools/puzzlegen/tiers.h"

namespace {

using board::GridId;
using board::Orientation;
using board::PieceAt;
using board::Position;
using board::Slot;

constexpr GridId kGrid = GridId::Easy;
constexpr int kPlaces = 3;
constexpr int kMostPieces = 7 * kPlaces;  // 8 8 8
// The seven segments, in the order in which a place's matches are listed.
constexpr std::array<Slot, 7> kSegments = {Slot::Top,       Slot::UpperLeft,  Slot::UpperRight, Slot::Middle,
                                           Slot::LowerLeft, Slot::LowerRight, Slot::Bottom};

// One slot of one digit place, the place counted from 1.
struct SlotAt {
    int place = 1;
    Slot slot = Slot::Top;
    friend bool operator==(SlotAt, SlotAt) = default;
};

struct Move {
    SlotAt from, to;
};

struct Equation {
    std::array<int, kPlaces> digits{};
    char op = '+';
};

struct Candidate {
    Equation shown;
    Move move;
    Equation solved;
    std::vector<Move> others;  // the other single-match moves that read true
    int legalMoves = 0;        // single-match moves that leave every place a digit, true or not
    int pieces = 0;
    // Fixes through the sign, which no level can accept (the sign is art, with no slot): a match
    // laid across the minus to make a plus, or the plus's upright moved onto a digit.
    std::vector<std::string> signFixes;
};

// ---- names ----------------------------------------------------------------------------------------

using puzzlegen::enumName;
using puzzlegen::numberOption;

std::optional<Slot> parseSlot(std::string_view text) {
    for (Slot s : kSegments)
        if (text == board::slotName(s)) return s;
    return std::nullopt;
}

// "3:upper-left"
std::optional<SlotAt> parseSlotAt(std::string_view text) {
    const auto colon = text.find(':');
    if (colon != 1 || text[0] < '1' || text[0] > '0' + kPlaces) return std::nullopt;
    const std::optional<Slot> s = parseSlot(text.substr(2));
    if (!s) return std::nullopt;
    return SlotAt{text[0] - '0', *s};
}

std::string text(SlotAt s) { return std::to_string(s.place) + ":" + board::slotName(s.slot); }
std::string text(const Move& m) { return text(m.from) + " -> " + text(m.to); }
std::string text(const Equation& e) {
    return std::string() + static_cast<char>('0' + e.digits[0]) + e.op + static_cast<char>('0' + e.digits[1]) + "=" +
           static_cast<char>('0' + e.digits[2]);
}
std::string leftSide(const Equation& e) { return text(e).substr(0, 3); }

// "7+7=0"
std::optional<Equation> parseEquation(std::string_view t) {
    if (t.size() != 5 || t[3] != '=' || (t[1] != '+' && t[1] != '-')) return std::nullopt;
    Equation e;
    e.op = t[1];
    const std::array<char, 3> d = {t[0], t[2], t[4]};
    for (std::size_t i = 0; i < 3; ++i) {
        if (d[i] < '0' || d[i] > '9') return std::nullopt;
        e.digits[i] = d[i] - '0';
    }
    return e;
}

// The column class of a snap slot, as the table of outer bounds names it: "1L" for the first
// place's left column, "3R" for the third place's right column; "top", "middle", "bottom".
std::string columnClass(SlotAt s) {
    switch (s.slot) {
        case Slot::UpperLeft:
        case Slot::LowerLeft: return std::to_string(s.place) + "L";
        case Slot::UpperRight:
        case Slot::LowerRight: return std::to_string(s.place) + "R";
        default: return board::slotName(s.slot);
    }
}

// ---- layouts --------------------------------------------------------------------------------------

struct Layout {
    std::vector<PieceAt> pieces;
    std::vector<SlotAt> slots;  // the slot of each piece
    std::array<board::SlotSet, kPlaces> occupied{};
};

board::SlotSet shapeOf(int digit) { return board::shapes::kDigits[static_cast<std::size_t>(digit)]; }

Layout layoutOf(const Equation& e) {
    Layout l;
    for (int p = 1; p <= kPlaces; ++p) {
        const board::SlotSet shape = shapeOf(e.digits[static_cast<std::size_t>(p - 1)]);
        l.occupied[static_cast<std::size_t>(p - 1)] = shape;
        for (Slot s : kSegments) {
            if (!shape.has(s)) continue;
            l.pieces.push_back({board::orientationOf(s), board::slot(kGrid, p, s)});
            l.slots.push_back({p, s});
        }
    }
    return l;
}

// The layout read as an equation, when every place reads a digit.
std::optional<Equation> readDigits(const board::Reading& r) {
    if (!r.wellFormed) return std::nullopt;
    Equation e;
    e.op = r.op;
    for (int p = 1; p <= kPlaces; ++p) e.digits[static_cast<std::size_t>(p - 1)] = r.place(p).digit;
    return e;
}

struct MoveResult {
    Move move;
    Equation after;
    bool isTrue = false;
};

// Every single-match move of a layout that leaves each place a digit.
std::vector<MoveResult> legalMoves(const Equation& shown) {
    const Layout l = layoutOf(shown);
    std::vector<MoveResult> moves;
    for (std::size_t i = 0; i < l.pieces.size(); ++i) {
        for (int p = 1; p <= kPlaces; ++p) {
            for (Slot s : kSegments) {
                if (board::orientationOf(s) != l.pieces[i].orientation) continue;
                if (l.occupied[static_cast<std::size_t>(p - 1)].has(s)) continue;
                std::vector<PieceAt> moved = l.pieces;
                moved[i].at = board::slot(kGrid, p, s);
                const board::Reading r = board::read(kGrid, shown.op, moved);
                const std::optional<Equation> after = readDigits(r);
                if (!after) continue;
                moves.push_back({{l.slots[i], {p, s}}, *after, r.isTrue});
            }
        }
    }
    return moves;
}

// The true equations that a player could reach through the sign: "-" turned into "+" with a
// vertical match taken from a digit, or "+" turned into "-" with its upright put on a digit.
std::vector<std::string> signFixes(const Equation& shown) {
    std::vector<std::string> out;
    const Layout l = layoutOf(shown);
    const char other = shown.op == '+' ? '-' : '+';
    const auto consider = [&](const std::vector<PieceAt>& layout, const std::string& what) {
        const board::Reading r = board::read(kGrid, other, layout);
        if (r.isTrue) out.push_back(what + ": " + r.text);
    };
    if (shown.op == '-') {
        for (std::size_t i = 0; i < l.pieces.size(); ++i) {
            if (l.pieces[i].orientation != Orientation::Vertical) continue;
            std::vector<PieceAt> taken = l.pieces;
            taken.erase(taken.begin() + static_cast<std::ptrdiff_t>(i));
            consider(taken, text(l.slots[i]) + " -> sign");
        }
        return out;
    }
    for (int p = 1; p <= kPlaces; ++p) {
        for (Slot s : kSegments) {
            if (board::orientationOf(s) != Orientation::Vertical || l.occupied[static_cast<std::size_t>(p - 1)].has(s)) continue;
            std::vector<PieceAt> added = l.pieces;
            added.push_back({Orientation::Vertical, board::slot(kGrid, p, s)});
            consider(added, "sign -> " + text(SlotAt{p, s}));
        }
    }
    return out;
}

int matchCount(const Equation& e) {
    int n = 0;
    for (int d : e.digits)
        for (Slot s : kSegments) n += shapeOf(d).has(s) ? 1 : 0;
    return n;
}

std::vector<Candidate> allCandidates() {
    std::vector<Candidate> out;
    for (char op : {'+', '-'}) {
        for (int a = 0; a < 10; ++a) {
            for (int b = 0; b < 10; ++b) {
                for (int c = 0; c < 10; ++c) {
                    const Equation shown{{a, b, c}, op};
                    if ((op == '+' ? a + b : a - b) == c) continue;  // already true
                    const std::vector<MoveResult> moves = legalMoves(shown);
                    const std::vector<std::string> signs = signFixes(shown);
                    std::vector<Move> trueMoves;
                    for (const MoveResult& m : moves)
                        if (m.isTrue) trueMoves.push_back(m.move);
                    for (const MoveResult& m : moves) {
                        if (!m.isTrue) continue;
                        Candidate cand{shown, m.move, m.after, {}, static_cast<int>(moves.size()), matchCount(shown), signs};
                        for (const Move& o : trueMoves)
                            if (!(o.from == m.move.from && o.to == m.move.to)) cand.others.push_back(o);
                        out.push_back(std::move(cand));
                    }
                }
            }
        }
    }
    return out;
}

// The piece numbers that the match on `from` can carry: the run of its place, numbered place by
// place from the left (the order inside a place is free).
std::pair<int, int> runOf(const Equation& e, int place) {
    int first = 1;
    for (int p = 1; p < place; ++p)
        for (Slot s : kSegments) first += shapeOf(e.digits[static_cast<std::size_t>(p - 1)]).has(s) ? 1 : 0;
    int count = 0;
    for (Slot s : kSegments) count += shapeOf(e.digits[static_cast<std::size_t>(place - 1)]).has(s) ? 1 : 0;
    return {first, first + count - 1};
}

// ---- filters --------------------------------------------------------------------------------------

struct Filters {
    std::optional<int> pieces;
    std::optional<char> op;
    std::optional<Orientation> kind;
    std::optional<bool> within;
    std::optional<SlotAt> snap;
    std::optional<std::string> column;
    std::optional<int> movable;
    std::optional<int> fromPlace;
    std::optional<int> maxOthers;
    std::optional<std::string> left;
    std::vector<std::string> avoidLeft;
    std::optional<std::string> shown;
    bool noSignFix = false;
};

bool accepts(const Filters& f, const Candidate& c) {
    if (f.pieces && c.pieces != *f.pieces) return false;
    if (f.op && c.shown.op != *f.op) return false;
    if (f.kind && board::orientationOf(c.move.from.slot) != *f.kind) return false;
    if (f.within && (c.move.from.place == c.move.to.place) != *f.within) return false;
    if (f.snap && !(c.move.to == *f.snap)) return false;
    if (f.column && columnClass(c.move.to) != *f.column) return false;
    if (f.fromPlace && c.move.from.place != *f.fromPlace) return false;
    if (f.maxOthers && static_cast<int>(c.others.size()) > *f.maxOthers) return false;
    if (f.left && leftSide(c.solved) != *f.left) return false;
    if (f.shown && text(c.shown) != *f.shown) return false;
    if (f.noSignFix && !c.signFixes.empty()) return false;
    for (const std::string& avoid : f.avoidLeft)
        if (leftSide(c.solved) == avoid) return false;
    if (f.movable) {
        const auto [first, last] = runOf(c.shown, c.move.from.place);
        if (*f.movable < first || *f.movable > last) return false;
    }
    return true;
}

void printCandidate(const Candidate& c) {
    std::cout << text(c.shown) << " -> " << text(c.solved) << "  " << text(c.move) << "  ("
              << board::orientationName(board::orientationOf(c.move.from.slot)) << ", "
              << (c.move.from.place == c.move.to.place ? "within" : "between") << ", snap " << columnClass(c.move.to)
              << ")  pieces " << c.pieces << "  moves " << c.legalMoves << "  others " << c.others.size();
    for (const Move& o : c.others) std::cout << " [" << text(o) << "]";
    if (!c.signFixes.empty()) {
        std::cout << "  through the sign " << c.signFixes.size();
        for (const std::string& f : c.signFixes) std::cout << " [" << f << "]";
    }
    std::cout << '\n';
}

// ---- emitting a level's tables --------------------------------------------------------------------

int emit(const Equation& shown, const Move& move, std::optional<int> movable, const std::string& name, std::optional<int> outer,
         std::optional<std::array<int, 4>> around) {
    const std::vector<MoveResult> moves = legalMoves(shown);
    const MoveResult* chosen = nullptr;
    for (const MoveResult& m : moves)
        if (m.move.from == move.from && m.move.to == move.to) chosen = &m;
    if (!chosen || !chosen->isTrue) {
        std::cerr << "puzzlegen: " << text(move) << " does not make " << text(shown) << " true\n";
        return 1;
    }
    const auto [first, last] = runOf(shown, move.from.place);
    // By default the moved match keeps its place in the segment order.
    int natural = first;
    for (Slot s : kSegments) {
        if (s == move.from.slot) break;
        if (shapeOf(shown.digits[static_cast<std::size_t>(move.from.place - 1)]).has(s)) ++natural;
    }
    const int number = movable.value_or(natural);
    if (number < first || number > last) {
        std::cerr << "puzzlegen: the moved match is numbered " << first << " to " << last << ", not " << number << '\n';
        return 1;
    }

    std::cout << "// " << text(shown) << " -> " << text(chosen->after) << ": " << text(move) << '\n';
    std::cout << "constexpr PieceDef k" << name << "Pieces[] = {\n";
    int n = 0;
    for (int p = 1; p <= kPlaces; ++p) {
        const int digit = shown.digits[static_cast<std::size_t>(p - 1)];
        std::vector<Slot> order;
        for (Slot s : kSegments)
            if (shapeOf(digit).has(s) && !(p == move.from.place && s == move.from.slot)) order.push_back(s);
        if (p == move.from.place) order.insert(order.begin() + (number - first), move.from.slot);
        std::cout << "    ";
        for (Slot s : order) {
            ++n;
            std::cout << "piece(G, " << p << ", " << enumName(s) << (n == number ? ", M" : "") << "), ";
        }
        std::cout << "  // " << static_cast<char>('0' + digit) << '\n';
    }
    std::cout << "};\n";
    // A vertical slot's rectangle reaches its column's usual outer bound (levels/outer_bounds.h)
    // unless --outer says otherwise.
    std::string target;
    if (around) {
        target = "aroundSnap(board::slot(G, " + std::to_string(move.to.place) + ", " + enumName(move.to.slot) + ")";
        for (int d : *around) target += ", " + std::to_string(d);
        target += ")";
    } else {
        const bool vertical = board::orientationOf(move.to.slot) == board::Orientation::Vertical;
        try {
            target = puzzlegen::toSlotText(kGrid, "G", move.to.place, move.to.slot,
                                           vertical ? (outer ? outer : levels::usualOuterBound(board::Tier::Easy, kGrid, move.to.place, move.to.slot))
                                                    : std::nullopt);
        } catch (const std::invalid_argument& e) {
            std::cerr << "puzzlegen: " << e.what() << '\n';
            return 1;
        }
    }
    std::cout << "constexpr RuleDef k" << name << "Rules[] = {\n"
              << puzzlegen::ruleLine(number, target, leftSide(chosen->after), text(chosen->after)) << "\n};\n";
    return 0;
}

// ---- command line ---------------------------------------------------------------------------------

// The match count of each easy level, and the piece number that its handler names give the movable
// piece (0: free). Level 3's two movable pieces are its first and fourth.
struct LevelPreset {
    int pieces;
    int movable;
};
constexpr LevelPreset kEasyLevels[20] = {
    {17, 6}, {13, 4}, {12, 1}, {9, 8},  {17, 0}, {12, 0}, {18, 0}, {13, 0}, {17, 0}, {11, 0},
    {15, 0}, {15, 0}, {17, 0}, {18, 0}, {15, 0}, {12, 0}, {18, 0}, {17, 0}, {15, 0}, {17, 0},
};

int usage() {
    std::cerr << "usage: puzzlegen [--level N] [--pieces N] [--op +|-] [--kind vertical|horizontal] [--move within|between]\n"
                 "                 [--snap P:SLOT] [--column 1L|1R|2L|2R|3L|3R|top|middle|bottom] [--from-place P]\n"
                 "                 [--movable N] [--unique | --max-others K] [--left A+B] [--avoid A+B,...] [--shown A+B=C]\n"
                 "                 [--no-sign-fix]\n"
                 "       puzzlegen --emit A+B=C P:SLOT P:SLOT [--movable N] [--name NAME] [--outer X | --around L R A B]\n"
                 "SLOT: top, upper-left, upper-right, middle, lower-left, lower-right, bottom\n";
    return 2;
}

}  // namespace

namespace puzzlegen {

int easyMain(int argc, char** argv, Searches searches) {
    Filters f;
    std::optional<Equation> emitShown;
    std::optional<Move> emitMove;
    std::string name = "Level";
    std::optional<int> outer;
    std::optional<std::array<int, 4>> around;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--unique") {
            f.maxOthers = 0;
            continue;
        }
        if (arg == "--no-sign-fix") {
            f.noSignFix = true;
            continue;
        }
        if (arg == "--emit") {
            if (i + 3 >= argc) return usage();
            emitShown = parseEquation(argv[i + 1]);
            const auto from = parseSlotAt(argv[i + 2]);
            const auto to = parseSlotAt(argv[i + 3]);
            if (!emitShown || !from || !to) return usage();
            emitMove = Move{*from, *to};
            i += 3;
            continue;
        }
        if (arg == "--around") {
            if (i + 4 >= argc) return usage();
            // How far the rectangle reaches from the snap each way: left, right, above, below.
            constexpr std::array<const char*, 4> kReach = {"--around's left", "--around's right", "--around's above", "--around's below"};
            std::array<int, 4> a{};
            for (std::size_t k = 0; k < 4; ++k) {
                const auto v = numberOption(kReach[k], argv[i + 1 + static_cast<int>(k)], 0, k < 2 ? kStageRight : kStageBottom);
                if (!v) return usage();
                a[k] = *v;
            }
            around = a;
            i += 4;
            continue;
        }
        const char* v = value();
        if (!v) return usage();
        const std::string_view val = v;
        if (arg == "--level") {
            const auto n = numberOption(arg, v, 1, levels::kLevelsPerTier);
            if (!n) return usage();
            const LevelPreset& preset = kEasyLevels[*n - 1];
            f.pieces = preset.pieces;
            if (preset.movable != 0) f.movable = preset.movable;
        } else if (arg == "--pieces" || arg == "--movable" || arg == "--from-place" || arg == "--max-others" || arg == "--outer") {
            const auto n = arg == "--pieces" || arg == "--movable" ? numberOption(arg, v, 1, kMostPieces)
                           : arg == "--from-place"                ? numberOption(arg, v, 1, kPlaces)
                           : arg == "--max-others"                ? numberOption(arg, v, 0, kAnyCount)
                                                                  : numberOption(arg, v, 0, kStageRight);
            if (!n) return usage();
            if (arg == "--pieces") f.pieces = n;
            if (arg == "--movable") f.movable = n;
            if (arg == "--from-place") f.fromPlace = n;
            if (arg == "--max-others") f.maxOthers = n;
            if (arg == "--outer") outer = n;
        } else if (arg == "--op" && (val == "+" || val == "-")) {
            f.op = val[0];
        } else if (arg == "--kind" && (val == "vertical" || val == "horizontal")) {
            f.kind = val == "vertical" ? Orientation::Vertical : Orientation::Horizontal;
        } else if (arg == "--move" && (val == "within" || val == "between")) {
            f.within = val == "within";
        } else if (arg == "--snap") {
            f.snap = parseSlotAt(val);
            if (!f.snap) return usage();
        } else if (arg == "--column") {
            f.column = std::string(val);
        } else if (arg == "--left") {
            f.left = std::string(val);
        } else if (arg == "--shown") {
            f.shown = std::string(val);
        } else if (arg == "--avoid") {
            for (std::string& item : splitList(val)) f.avoidLeft.push_back(std::move(item));
        } else if (arg == "--name") {
            name = std::string(val);
        } else {
            return usage();
        }
    }
    if (emitShown) return emit(*emitShown, *emitMove, f.movable, name, outer, around);
    if (searches == Searches::Skip) return 0;

    std::vector<Candidate> found;
    for (Candidate& c : allCandidates())
        if (accepts(f, c)) found.push_back(std::move(c));
    // Fewest other fixes first, then the smaller search for the player.
    std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        if (a.others.size() != b.others.size()) return a.others.size() < b.others.size();
        return a.legalMoves < b.legalMoves;
    });
    for (const Candidate& c : found) printCandidate(c);
    std::cout << found.size() << " puzzles\n";
    return 0;
}

}  // namespace puzzlegen
