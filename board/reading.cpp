// Reading a layout as an equation (board/reading.h): pieces onto slots, slots into digits, digits
// into numbers, and every fault met on the way.
#include "board/reading.h"

#include <algorithm>
#include <stdexcept>

namespace board {

namespace {

// The name is copied into a std::string, so both branches have one type and the text holds no view
// of the caller's name.
std::string pieceLabel(const PieceAt& p, int index) {
    return p.name.empty() ? "piece " + std::to_string(index + 1) : std::string(p.name);
}

std::string at(Position p) {
    std::string s = "(";  // appended piece by piece: g++ 12 at -O3 misreads "(" + ... as overlapping
    s += std::to_string(p.x);
    s += ", ";
    s += std::to_string(p.y);
    s += ')';
    return s;
}

// "matche1_6 (vertical at (700, 400))"
std::string describePiece(const PieceAt& p, int index) {
    return pieceLabel(p, index) + " (" + orientationName(p.orientation) + " at " + at(p.at) + ")";
}

// Where a piece on no slot lies, when that helps: between the places where the signs stand.
std::string whereOffGrid(const Grid& g, Position p) {
    // Only x is tested, so a match far above or below a sign still counts as in its gap; the
    // operator's gap is asked first.
    if (g.op.holds(p.x)) return " (in the operator's gap)";
    if (g.equals.holds(p.x)) return " (in the equals sign's gap)";
    return "";
}

// Lists the slots in enum order, so the text does not depend on the order in which pieces were
// placed.
std::string slotList(SlotSet s) {
    std::string list;
    for (int k = 0; k < kSlotCount; ++k) {
        if (!s.has(static_cast<Slot>(k))) continue;
        if (!list.empty()) list += ", ";
        list += slotName(static_cast<Slot>(k));
    }
    return list;
}

// Puts each piece on its slot; a piece occupies its slot when the orientations agree and no earlier
// piece holds it.
void placePieces(const Grid& g, std::span<const PieceAt> layout, Reading& r) {
    // For each place and slot, the layout index of the piece that occupies it, or -1.
    // PlaceReading::occupied tells only that a slot is taken; this also tells by whom, which a
    // SharedSlot fault has to name.
    std::vector<std::array<int, kSlotCount>> holder(g.places.size());
    for (auto& h : holder) h.fill(-1);

    for (std::size_t i = 0; i < layout.size(); ++i) {
        const PieceAt& piece = layout[i];
        const int index = static_cast<int>(i);
        // Appended before any of the checks can skip the piece, so r.pieces[i] matches layout[i]
        // even for a faulty piece.
        PieceReading& pr = r.pieces.emplace_back();
        pr.piece = piece;
        const std::optional<SlotMatch> match = findSlot(g.id, piece.at);
        if (!match) {
            r.faults.push_back({.kind = FaultKind::OffEverySlot, .piece = index,
                                .text = describePiece(piece, index) + " lies on no slot" + whereOffGrid(g, piece.at)});
            continue;
        }
        // Set before the checks below, so that a piece of the wrong orientation or on a taken slot
        // still reports where it lies.
        pr.slot = match->ref;
        pr.offset = match->offset;
        const std::string where = "the " + slotName(g, match->ref) + " slot";
        // Tested before the slot is claimed: a piece lying the wrong way does not block the slot
        // for a later one that fits, and a piece gets at most one fault here.
        if (orientationOf(match->ref.slot) != piece.orientation) {
            r.faults.push_back({.kind = FaultKind::WrongOrientation, .piece = index, .place = match->ref.place,
                                .text = describePiece(piece, index) + " lies on " + where + ", which is " +
                                        orientationName(orientationOf(match->ref.slot))});
            continue;
        }
        int& holds = holder[static_cast<std::size_t>(match->ref.place)][static_cast<std::size_t>(match->ref.slot)];
        if (holds >= 0) {
            r.faults.push_back({.kind = FaultKind::SharedSlot, .piece = index, .other = holds, .place = match->ref.place,
                                .text = describePiece(piece, index) + " lies on " + where + ", which " +
                                        pieceLabel(layout[static_cast<std::size_t>(holds)], holds) + " already holds"});
            continue;
        }
        // From here the piece counts. The holder, the piece's flag and the place's two records
        // change together; readPlaces goes by the place's occupied set alone, so skipped pieces
        // have no part in a digit.
        holds = index;
        pr.occupies = true;
        PlaceReading& place = r.places[static_cast<std::size_t>(match->ref.place)];
        place.occupied.add(match->ref.slot);
        place.pieces.push_back(index);
    }
}

void readPlaces(Reading& r) {
    for (std::size_t i = 0; i < r.places.size(); ++i) {
        PlaceReading& p = r.places[i];
        // An empty place is no fault in itself: it stays Empty, and readNumbers passes over it.
        if (p.occupied.empty()) continue;
        const std::optional<int> digit = readPlace(p.place, p.occupied);
        // Tests whether there is a digit, not its value, so a 0 counts.
        if (digit) {
            p.state = PlaceState::Digit;
            p.digit = *digit;
            continue;
        }
        p.state = PlaceState::NoDigit;
        r.faults.push_back({.kind = FaultKind::NoDigit, .place = static_cast<int>(i),
                            .text = "the " + placeName(p.place) + " place reads no digit (" + slotList(p.occupied) + ")"});
    }
}

// Joins the digits of each number's places in grid order. Empty places leave no gap: places
// reading 1, nothing and 2 give "12" and the value 12.
void readNumbers(Reading& r) {
    for (std::size_t n = 0; n < r.numbers.size(); ++n) {
        NumberReading& number = r.numbers[n];
        number.number = static_cast<Number>(n);
        for (const PlaceReading& p : r.places) {
            if (p.place.number != number.number || p.state == PlaceState::Empty) continue;
            // The '?' keeps an unreadable place visible: 1 followed by such a place gives "1?"
            // with the value left at -1, not a plain 1.
            number.digits += p.state == PlaceState::Digit ? static_cast<char>('0' + p.digit) : '?';
        }
        if (number.digits.empty()) {
            r.faults.push_back({.kind = FaultKind::MissingNumber, .number = number.number,
                                .text = std::string("no match stands on the places of the ") + numberName(number.number)});
        } else if (number.digits.find('?') == std::string::npos) {
            // A '?' needs no fault here, as readPlaces has already recorded one for that place.
            number.value = std::stoi(number.digits);
        }
    }
}

}  // namespace

const PlaceReading& Reading::place(int ordinal, PlaceKind kind) const {
    return places.at(static_cast<std::size_t>(placeIndex(gridOf(grid), kind, ordinal)));
}

bool Reading::hasFault(FaultKind k) const {
    for (const Fault& f : faults)
        if (f.kind == k) return true;
    return false;
}

// Each stage works on what the one before left in r: slots, then digits, then numbers. Faults do
// not stop it, so a bad layout still gets a text and its full list of faults.
Reading read(GridId grid, char op, std::span<const PieceAt> layout) {
    const Grid& g = gridOf(grid);
    Reading r;
    r.grid = grid;
    r.op = op;
    r.pieces.reserve(layout.size());
    // All places must exist before placePieces, which indexes r.places by the place number that
    // findSlot gives.
    for (const Place& p : g.places) r.places.emplace_back().place = p;

    placePieces(g, layout, r);
    readPlaces(r);
    readNumbers(r);
    if (op != '+' && op != '-')
        r.faults.push_back({.kind = FaultKind::BadOperator, .text = std::string("the operator '") + op + "' is neither + nor -"});

    const NumberReading& left = r.number(Number::LeftOperand);
    const NumberReading& right = r.number(Number::RightOperand);
    const NumberReading& result = r.number(Number::Result);
    // A missing number leaves its side blank, as in "+3=9".
    r.text = left.digits + op + right.digits + "=" + result.digits;
    // Has to follow every check that can add a fault.
    r.wellFormed = r.faults.empty();
    // Numbers that could not be read keep the value -1, so without this guard "5+?=4" would pass
    // as true (5 + -1 = 4). Being well formed also means that an operator other than + is -.
    if (r.wellFormed) r.isTrue = (op == '+' ? left.value + right.value : left.value - right.value) == result.value;
    return r;
}

// The names are views into the level's own strings, so the level must outlive the layout and any
// Reading made from it.
std::vector<PieceAt> shownLayout(const LevelRecord& level) {
    std::vector<PieceAt> layout;
    layout.reserve(level.pieces.size());
    for (const PieceRecord& p : level.pieces) layout.push_back({p.orientation, p.home, p.instanceName});
    return layout;
}

std::vector<PieceAt> solvedLayout(const LevelRecord& level, const CaptureRule& rule) {
    std::vector<PieceAt> layout = shownLayout(level);
    for (PieceAt& p : layout) {
        // Only the first piece of that name is moved; the others stay at home.
        if (p.name != rule.piece) continue;
        p.at = rule.snap;
        return layout;
    }
    throw std::invalid_argument("capture rule for " + rule.piece + ", which is not a piece of " + level.label);
}

Reading readShown(const LevelRecord& level) { return read(level.grid, level.op, shownLayout(level)); }

// Works on one layout: each piece in turn is put on every free slot that suits it, read there, and
// put back.
std::vector<SingleMove> singleMoves(const LevelRecord& level) {
    const Grid& g = gridOf(level.grid);
    std::vector<SlotRef> homes;  // the slot under each home, where there is one
    for (const PieceRecord& p : level.pieces)
        if (const auto m = findSlot(level.grid, p.home)) homes.push_back(m->ref);
    std::vector<PieceAt> layout = shownLayout(level);
    std::vector<SingleMove> found;
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const Position home = layout[i].at;
        for (std::size_t place = 0; place < g.places.size(); ++place) {
            if (g.places[place].kind != PlaceKind::Digit) continue;
            for (int k = 0; k < kSlotCount; ++k) {
                const SlotRef ref{static_cast<int>(place), static_cast<Slot>(k)};
                if (!isSegment(ref.slot) || orientationOf(ref.slot) != layout[i].orientation) continue;
                // The homes include the moving piece's own, so putting it back where it stands is
                // not listed as a move.
                if (std::find(homes.begin(), homes.end(), ref) != homes.end()) continue;
                layout[i].at = position(g, ref);
                found.push_back({static_cast<int>(i), ref, layout[i].at, read(level.grid, level.op, layout)});
            }
        }
        // Without this the next piece's readings would have two matches moved.
        layout[i].at = home;
    }
    return found;
}

Reading readSolved(const LevelRecord& level, const CaptureRule& rule) { return read(level.grid, level.op, solvedLayout(level, rule)); }

}  // namespace board
