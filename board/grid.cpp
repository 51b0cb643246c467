// Names of slots, places and numbers for messages, and compile-time checks that the grid tables
// of board/grid.h are laid out as the reading of a layout expects.
#include "board/grid.h"

namespace board {

namespace {

// Places stand left to right without overlapping, and every number has a place.
constexpr bool wellOrdered(const Grid& g) {
    int previousRight = 0;
    bool hasNumber[3] = {};
    for (const Place& p : g.places) {
        const int leftmost = p.kind == PlaceKind::Narrow ? p.centre : p.left;
        const int rightmost = p.kind == PlaceKind::Narrow ? p.centre : p.right;
        if (leftmost <= previousRight) return false;
        if (p.kind == PlaceKind::Digit && !(p.left < p.centre && p.centre < p.right)) return false;
        previousRight = rightmost;
        hasNumber[static_cast<int>(p.number)] = true;
    }
    return hasNumber[0] && hasNumber[1] && hasNumber[2];
}

// The operator stands between the left operand's places and the right operand's, the equals sign
// between the right operand's and the result's.
constexpr bool gapsBetweenNumbers(const Grid& g) {
    for (const Place& p : g.places) {
        const int leftmost = p.kind == PlaceKind::Narrow ? p.centre : p.left;
        const int rightmost = p.kind == PlaceKind::Narrow ? p.centre : p.right;
        switch (p.number) {
            case Number::LeftOperand:
                if (rightmost > g.op.from) return false;
                break;
            case Number::RightOperand:
                if (leftmost < g.op.to || rightmost > g.equals.from) return false;
                break;
            case Number::Result:
                if (leftmost < g.equals.to) return false;
                break;
        }
    }
    return true;
}

constexpr bool rowsTopToBottom(const Rows& r) { return r.top < r.upper && r.upper < r.middle && r.middle < r.lower && r.lower < r.bottom; }

constexpr bool sound(const Grid& g) { return wellOrdered(g) && gapsBetweenNumbers(g) && rowsTopToBottom(g.rows); }

static_assert(sound(grids::kEasy));
static_assert(sound(grids::kMediumOneDigit));
static_assert(sound(grids::kMedium));
static_assert(sound(grids::kHard));

const char* ordinalName(int n) {
    static const char* const names[] = {"first", "second", "third", "fourth", "fifth", "sixth"};
    return n >= 1 && n <= 6 ? names[n - 1] : "?";
}

}  // namespace

const char* slotName(Slot s) {
    switch (s) {
        case Slot::Top: return "top";
        case Slot::UpperLeft: return "upper-left";
        case Slot::UpperRight: return "upper-right";
        case Slot::Middle: return "middle";
        case Slot::LowerLeft: return "lower-left";
        case Slot::LowerRight: return "lower-right";
        case Slot::Bottom: return "bottom";
        case Slot::UpperCentre: return "upper centre";
        case Slot::LowerCentre: return "lower centre";
    }
    return "?";
}

const char* numberName(Number n) {
    switch (n) {
        case Number::LeftOperand: return "left operand";
        case Number::RightOperand: return "right operand";
        case Number::Result: return "result";
    }
    return "?";
}

std::string placeName(const Place& p) {
    std::string name = ordinalName(p.ordinal);
    if (p.kind == PlaceKind::Narrow) name += " narrow";
    return name;
}

std::string slotName(const Grid& g, SlotRef ref) {
    if (ref.place < 0 || static_cast<std::size_t>(ref.place) >= g.places.size()) return "?";
    return placeName(g.places[static_cast<std::size_t>(ref.place)]) + " " + slotName(ref.slot);
}

}  // namespace board
