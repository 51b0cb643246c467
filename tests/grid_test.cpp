// Tests of the slot grids (board/grid.h) and of reading layouts as equations (board/reading.h):
// the worked example of each tier as shown and solved, malformed layouts and the fault each one
// reports, and the corners of the grid tables (off-grid positions, the medium grids' columns,
// the two ways a 1 stands).
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/grid.h"
#include "board/reading.h"

namespace board {
namespace {

// These two shorten the literal layouts below, where a piece is written as its orientation and its
// position.
constexpr auto H = Orientation::Horizontal;
constexpr auto V = Orientation::Vertical;

// ---- slots resolve at compile time --------------------------------------------------------------

template <Position P>
struct Constant {};
// A template argument has to be a constant expression, so naming Constant<slot(...)> forces the
// lookup to run in the compiler. When slot() throws there, the expression is no constant and the
// requires clause yields false instead of stopping the build. That needs the grid, place and slot
// to be template parameters: with fixed values written in, the failure would be a hard error.
template <GridId G, int Place, Slot S>
constexpr bool digitSlotResolves = requires { typename Constant<slot(G, Place, S)>; };
// The same probe for narrow places. Narrow places are numbered apart from digit places, so 1 here
// and 1 in slot() name different places of the same grid.
template <GridId G, int Narrow, Slot S>
constexpr bool narrowSlotResolves = requires { typename Constant<narrowSlot(G, Narrow, S)>; };

// Places count from 1, so 0 fails just as one past the last does. The pairs below pin the size of
// the grids: easy has three digit places, medium four and no fifth.
static_assert(slot(GridId::Easy, 1, Slot::Top) == Position{250, 140});
static_assert(digitSlotResolves<GridId::Easy, 3, Slot::LowerCentre>);
static_assert(!digitSlotResolves<GridId::Easy, 4, Slot::Top>);
static_assert(!digitSlotResolves<GridId::Easy, 0, Slot::Top>);
static_assert(!digitSlotResolves<GridId::Medium, 5, Slot::Top>);
static_assert(narrowSlotResolves<GridId::Medium, 2, Slot::LowerCentre>);
static_assert(!narrowSlotResolves<GridId::Medium, 2, Slot::Top>);  // a narrow place has no segments
static_assert(!narrowSlotResolves<GridId::Medium, 3, Slot::UpperCentre>);
// The medium 1-2 grid has a single narrow place, which holds the tens of its result. The other
// medium grid has two, one for each operand's tens.
static_assert(!narrowSlotResolves<GridId::MediumOneDigit, 2, Slot::UpperCentre>);
static_assert(!narrowSlotResolves<GridId::Easy, 1, Slot::UpperCentre>);
static_assert(!narrowSlotResolves<GridId::Hard, 1, Slot::LowerCentre>);

// The refusals that fail to compile above surface as std::out_of_range when the call runs at run
// time.
TEST(GridSlot, MissingPlaceOrSlotThrowsAtRunTime) {
    const int fourth = 4;
    EXPECT_THROW(slot(GridId::Easy, fourth, Slot::Top), std::out_of_range);
    EXPECT_THROW(narrowSlot(GridId::Medium, 1, Slot::UpperLeft), std::out_of_range);
    // This call takes an index into the grid's places, counted from 0, unlike the place numbers of
    // slot(). The hard grid's six places are 0 to 5, so 6 is the first index past the end.
    EXPECT_THROW(position(gridOf(GridId::Hard), {6, Slot::Top}), std::out_of_range);
}

TEST(GridSlot, ResolvesTheCornersOfTheTables) {
    struct Case {
        const char* what;
        Position got, want;
    };
    // The values follow from a place's centre column and the distance to its side columns: 85 on
    // easy and medium, 70 on hard. Easy's second place is centred on 655, so its right column is
    // 740; hard's first is centred on 110, so its left column is 40. The medium third place breaks
    // the pattern, with 960 - 85 = 875 on the left but 960 + 80 = 1040 on the right.
    const Case cases[] = {
        {"easy second upper-right", slot(GridId::Easy, 2, Slot::UpperRight), {740, 225}},
        {"easy third lower-left", slot(GridId::Easy, 3, Slot::LowerLeft), {1005, 390}},
        // Medium levels 1 and 2 have their own columns, and their result's tens on x 975.
        {"medium 1-2 first upper-left", slot(GridId::MediumOneDigit, 1, Slot::UpperLeft), {115, 240}},
        {"medium 1-2 first top", slot(GridId::MediumOneDigit, 1, Slot::Top), {200, 155}},
        {"medium 1-2 first lower-right", slot(GridId::MediumOneDigit, 1, Slot::LowerRight), {285, 405}},
        {"medium 1-2 narrow upper centre", narrowSlot(GridId::MediumOneDigit, 1, Slot::UpperCentre), {975, 240}},
        {"medium 1-2 third bottom", slot(GridId::MediumOneDigit, 3, Slot::Bottom), {1100, 490}},
        {"medium first upper-left", slot(GridId::Medium, 1, Slot::UpperLeft), {95, 240}},
        {"medium first upper-right", slot(GridId::Medium, 1, Slot::UpperRight), {265, 240}},
        {"medium first narrow lower centre", narrowSlot(GridId::Medium, 1, Slot::LowerCentre), {55, 405}},
        {"medium second narrow upper centre", narrowSlot(GridId::Medium, 2, Slot::UpperCentre), {475, 240}},
        // The medium third place's right column lies 80 from its centre; the fourth follows at 1080.
        {"medium third upper-right", slot(GridId::Medium, 3, Slot::UpperRight), {1040, 240}},
        {"medium third lower-right", slot(GridId::Medium, 3, Slot::LowerRight), {1040, 405}},
        {"medium fourth upper-left", slot(GridId::Medium, 4, Slot::UpperLeft), {1080, 240}},
        {"medium fourth upper centre", slot(GridId::Medium, 4, Slot::UpperCentre), {1165, 240}},
        {"medium fourth lower-right", slot(GridId::Medium, 4, Slot::LowerRight), {1250, 405}},
        {"hard first lower-left", slot(GridId::Hard, 1, Slot::LowerLeft), {40, 375}},
        {"hard fourth upper-right", slot(GridId::Hard, 4, Slot::UpperRight), {805, 235}},
        {"hard sixth lower centre", slot(GridId::Hard, 6, Slot::LowerCentre), {1205, 375}},
        {"hard sixth bottom", slot(GridId::Hard, 6, Slot::Bottom), {1205, 445}},
    };
    // The coordinates are compared one by one so that a failure shows which of the two is wrong.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.got.x, c.want.x);
        EXPECT_EQ(c.got.y, c.want.y);
    }
}

// ---- positions onto slots -----------------------------------------------------------------------

TEST(GridSlot, FindsTheSlotOfAPositionOrOfOneFiveOff) {
    // The offset is the position minus the slot's own: x 735 against a slot on 740 gives -5. It
    // stays unchecked in the cases whose slot is nullptr.
    struct Case {
        GridId grid;
        Position at;
        const char* slot;  // nullptr: on no slot
        Position offset;
    };
    // A match may lie exactly five off along one axis. From the slot at (740, 225), x 737 is 3 off
    // and x 730 is 10 off, so both miss, and (735, 230) misses because it is five off on both
    // axes. Neighbouring columns must stay distinct under this allowance: the hard grid's 180 and
    // 205 are 25 apart, so a shifted match cannot be claimed by two places.
    const Case cases[] = {
        {GridId::Easy, {740, 225}, "second upper-right", {0, 0}},
        // The off-grid positions of easy levels 2 and 3.
        {GridId::Easy, {735, 225}, "second upper-right", {-5, 0}},
        {GridId::Easy, {735, 390}, "second lower-right", {-5, 0}},
        {GridId::Easy, {255, 140}, "first top", {5, 0}},
        {GridId::Easy, {250, 305}, "first middle", {0, -5}},
        {GridId::Easy, {1090, 305}, "third middle", {0, -5}},
        // Anything else off a slot is on none.
        {GridId::Easy, {737, 225}, nullptr, {}},
        {GridId::Easy, {730, 225}, nullptr, {}},
        {GridId::Easy, {735, 230}, nullptr, {}},
        {GridId::Easy, {450, 310}, nullptr, {}},
        {GridId::MediumOneDigit, {115, 240}, "first upper-left", {0, 0}},
        {GridId::MediumOneDigit, {95, 240}, nullptr, {}},
        {GridId::MediumOneDigit, {975, 405}, "first narrow lower centre", {0, 0}},
        {GridId::Medium, {1040, 240}, "third upper-right", {0, 0}},
        {GridId::Medium, {1080, 240}, "fourth upper-left", {0, 0}},
        {GridId::Medium, {1165, 405}, "fourth lower centre", {0, 0}},
        {GridId::Medium, {55, 240}, "first narrow upper centre", {0, 0}},
        {GridId::Medium, {55, 155}, nullptr, {}},  // a narrow place has no top
        {GridId::Hard, {180, 235}, "first upper-right", {0, 0}},
        {GridId::Hard, {205, 235}, "second upper-left", {0, 0}},
        {GridId::Hard, {1110, 375}, "fifth lower-right", {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(gridOf(c.grid).name) + " (" + std::to_string(c.at.x) + ", " + std::to_string(c.at.y) + ")");
        const std::optional<SlotMatch> m = findSlot(c.grid, c.at);
        // The slot name streamed here reads m->ref, which is there to read because the message is
        // evaluated only when the expectation fails, that is when a slot was found after all.
        if (c.slot == nullptr) {
            EXPECT_FALSE(m.has_value()) << slotName(gridOf(c.grid), m->ref);
            continue;
        }
        // This has to be an ASSERT, as the lines after it dereference the match.
        ASSERT_TRUE(m.has_value());
        EXPECT_EQ(slotName(gridOf(c.grid), m->ref), c.slot);
        EXPECT_EQ(m->offset, c.offset);
    }
}

// ---- capture rectangles on the grid ------------------------------------------------------------

TEST(CaptureRect, EachKindOfSnapSlotTakesItsGridLines) {
    // The outer bound is the x limit on the side away from the digit's centre. Vertical side slots
    // need it and horizontal slots leave it empty. The wanted rectangle lists its x range first,
    // then its y range.
    struct Case {
        const char* name;
        GridId grid;
        int place;
        Slot slot;
        std::optional<int> outer;
        CaptureRect want;
    };
    // A horizontal slot reaches from the left column to the right one, and from the row above it
    // to the row below: easy's first middle spans x 165 to 335 and y 225 to 390. The top slot has
    // no row above, so it starts at 140 - 50 = 90. A vertical slot reaches from the digit's centre
    // to the outer bound, between the horizontal rows around it: easy's first upper-right spans x
    // 250 to 370 and y 140 to 310. On the medium third place the uneven columns show through, as x
    // 875 to 1040.
    const Case cases[] = {
        {"easy first top: 50 above the top row", GridId::Easy, 1, Slot::Top, {}, {165, 335, 90, 225}},
        {"easy first middle", GridId::Easy, 1, Slot::Middle, {}, {165, 335, 225, 390}},
        {"easy first upper-right: centre to outer", GridId::Easy, 1, Slot::UpperRight, 370, {250, 370, 140, 310}},
        {"easy third lower-left: outer to centre", GridId::Easy, 3, Slot::LowerLeft, 950, {950, 1090, 310, 475}},
        {"medium first lower-left", GridId::Medium, 1, Slot::LowerLeft, 55, {55, 180, 325, 490}},
        {"medium third middle: right column 80 out", GridId::Medium, 3, Slot::Middle, {}, {875, 1040, 240, 405}},
        {"medium 1-2 second upper-right", GridId::MediumOneDigit, 2, Slot::UpperRight, 775, {605, 775, 155, 325}},
        {"hard fourth upper-right", GridId::Hard, 4, Slot::UpperRight, 870, {735, 870, 165, 305}},
        {"hard sixth middle", GridId::Hard, 6, Slot::Middle, {}, {1135, 1275, 235, 375}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(captureRect(c.grid, c.place, c.slot, c.outer), c.want);
    }
}

// The counterpart of Constant for rectangles: naming it with a captureRect() call makes the
// compiler evaluate that call.
template <CaptureRect R>
struct ConstantRect {};
// An outer bound of 0 stands for no bound at all, because the template parameter is a plain int. A
// bound that is really 0 can therefore not be tried through this probe.
template <GridId G, int Place, Slot S, int Outer>
constexpr bool rectResolves = requires { typename ConstantRect<captureRect(G, Place, S, Outer == 0 ? std::nullopt : std::optional<int>(Outer))>; };

// A level table that asks for a rectangle the grid does not lay out fails to compile.
static_assert(rectResolves<GridId::Easy, 1, Slot::UpperLeft, 100>);
static_assert(!rectResolves<GridId::Easy, 1, Slot::UpperLeft, 0>);      // a vertical slot needs its outer bound
// The bound has to lie beyond the slot's own column as seen from the centre. The upper-left column
// is 165 and the centre 250, so 100 is accepted above while 200 falls between the two.
static_assert(!rectResolves<GridId::Easy, 1, Slot::UpperLeft, 200>);    // on the centre side of the slot
// The upper-right column is 335, so 300 lies on the inner side of it.
static_assert(!rectResolves<GridId::Easy, 1, Slot::UpperRight, 300>);   // likewise, to the right
static_assert(!rectResolves<GridId::Easy, 1, Slot::Middle, 100>);       // a middle slot takes none
// Bottom slots and centre-column slots have no rectangle, with or without the question of a bound,
// so no level can snap a match to them through captureRect().
static_assert(!rectResolves<GridId::Easy, 1, Slot::Bottom, 0>);
static_assert(!rectResolves<GridId::Hard, 1, Slot::LowerCentre, 0>);

// These requests name slots that exist, so the error is std::invalid_argument, not the
// std::out_of_range of a missing place or slot.
TEST(CaptureRect, NoRectangleWhereTheGridLaysNoneOut) {
    const Grid& medium = gridOf(GridId::Medium);
    // The overload that takes a GridId and a place number counts digit places, so a narrow place
    // has to be reached through its index in the grid.
    const int narrow = placeIndex(medium, PlaceKind::Narrow, 1);
    EXPECT_THROW(captureRect(medium, {narrow, Slot::UpperCentre}), std::invalid_argument);
    EXPECT_THROW(captureRect(GridId::Easy, 2, Slot::Bottom), std::invalid_argument);
    EXPECT_THROW(captureRect(GridId::Easy, 2, Slot::UpperLeft), std::invalid_argument);
    EXPECT_THROW(captureRect(GridId::Easy, 2, Slot::Top, 100), std::invalid_argument);
    // The bound must be strictly outside the column: 740 equals it and is refused.
    EXPECT_THROW(captureRect(GridId::Easy, 2, Slot::LowerRight, 740), std::invalid_argument);  // the slot's own column
}

// ---- digit shapes -------------------------------------------------------------------------------

TEST(DigitShapes, ReadTheTenDigitsAndNothingElse) {
    using enum Slot;
    struct Case {
        const char* what;
        SlotSet slots;
        std::optional<int> digit;
    };
    // A shape has to match in full, with nothing missing and nothing extra. A 6 therefore needs
    // its top, a 9 its bottom, and a 7 may not have an upper-left. The 1 is the one digit with two
    // accepted shapes, and its two halves must share a column. Removing a match can turn one digit
    // into another, as a 7 without its top is the same set as a 1 on the right column.
    const Case cases[] = {
        {"0", {Top, UpperLeft, UpperRight, LowerLeft, LowerRight, Bottom}, 0},
        {"1 on the right column", {UpperRight, LowerRight}, 1},
        {"1 on the centre column", {UpperCentre, LowerCentre}, 1},
        {"2", {Top, UpperRight, Middle, LowerLeft, Bottom}, 2},
        {"3", {Top, UpperRight, Middle, LowerRight, Bottom}, 3},
        {"4", {UpperLeft, UpperRight, Middle, LowerRight}, 4},
        {"5", {Top, UpperLeft, Middle, LowerRight, Bottom}, 5},
        {"6", {Top, UpperLeft, Middle, LowerLeft, LowerRight, Bottom}, 6},
        {"7", {Top, UpperRight, LowerRight}, 7},
        {"8", {Top, UpperLeft, UpperRight, Middle, LowerLeft, LowerRight, Bottom}, 8},
        {"9", {Top, UpperLeft, UpperRight, Middle, LowerRight, Bottom}, 9},
        {"a 7 that loses its top", {UpperRight, LowerRight}, 1},
        {"a 6 without its top", {UpperLeft, Middle, LowerLeft, LowerRight, Bottom}, std::nullopt},
        {"a 9 without its bottom", {Top, UpperLeft, UpperRight, Middle, LowerRight}, std::nullopt},
        {"a 7 with an upper-left", {Top, UpperLeft, UpperRight, LowerRight}, std::nullopt},
        {"a 1 half on each column", {UpperRight, LowerCentre}, std::nullopt},
        {"a centred 1 with a top", {Top, UpperCentre, LowerCentre}, std::nullopt},
        {"one match", {Middle}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(digitOf(c.slots), c.digit);
    }
}

TEST(DigitShapes, ANarrowPlaceReadsOneWithBothMatchesOnly) {
    // The leftmost place of the medium grid is narrow, the tens of the first operand, and comes
    // first in the grid's list. The kind is asserted before use because the expectations below
    // mean nothing for a digit place.
    const Place narrow = gridOf(GridId::Medium).places[0];
    ASSERT_EQ(narrow.kind, PlaceKind::Narrow);
    EXPECT_EQ(readPlace(narrow, shapes::kCentredOne), 1);
    EXPECT_EQ(readPlace(narrow, {Slot::UpperCentre}), std::nullopt);
    EXPECT_EQ(readPlace(narrow, {Slot::LowerCentre}), std::nullopt);
}

// authoredOne is the shape of a 1 in a level as drawn, placedOne the shape a 1 takes when a move
// creates it. They differ on hard: its levels draw the 1 on the centre column, but a 7 that loses
// its top leaves two matches on the right column. Readers of hard layouts must accept both.
TEST(DigitShapes, EachTierDrawsItsOnesAsTheLevelsDo) {
    EXPECT_EQ(gridOf(GridId::Easy).authoredOne, shapes::kRightOne);
    EXPECT_EQ(gridOf(GridId::Easy).placedOne, shapes::kRightOne);
    for (GridId medium : {GridId::MediumOneDigit, GridId::Medium}) {
        EXPECT_EQ(gridOf(medium).authoredOne, shapes::kCentredOne);
        EXPECT_TRUE(gridOf(medium).placedOne.empty());  // no placement makes or unmakes a 1
    }
    EXPECT_EQ(gridOf(GridId::Hard).authoredOne, shapes::kCentredOne);
    EXPECT_EQ(gridOf(GridId::Hard).placedOne, shapes::kRightOne);
}

// ---- the worked examples ------------------------------------------------------------------------

// Easy level 1 as authored: 5 + 9 = 9. Piece 6 is the movable one.
const std::vector<PieceAt> kEasy1 = {
    {H, {250, 140}}, {V, {165, 225}}, {H, {250, 310}}, {V, {335, 390}}, {H, {250, 475}},
    {V, {570, 225}}, {H, {655, 140}}, {V, {740, 225}}, {H, {655, 310}}, {V, {740, 390}}, {H, {655, 475}},
    {V, {1005, 225}}, {H, {1090, 140}}, {V, {1175, 225}}, {H, {1090, 310}}, {V, {1175, 390}}, {H, {1090, 475}},
};

// Medium level 20 as authored: 19 + 19 = 31. Pieces 3 and 11 are movable.
const std::vector<PieceAt> kMedium20 = {
    {V, {55, 240}}, {V, {55, 405}},
    {V, {95, 240}}, {H, {180, 155}}, {V, {265, 240}}, {H, {180, 325}}, {V, {265, 405}}, {H, {180, 490}},
    {V, {475, 240}}, {V, {475, 405}},
    {V, {515, 240}}, {H, {600, 155}}, {V, {685, 240}}, {H, {600, 325}}, {V, {685, 405}}, {H, {600, 490}},
    {H, {960, 155}}, {V, {1040, 240}}, {H, {960, 325}}, {V, {1040, 405}}, {H, {960, 490}},
    {V, {1165, 240}}, {V, {1165, 405}},
};

// Hard level 1 as authored: 23 + 26 = 61. Piece 27 is the movable one.
const std::vector<PieceAt> kHard1 = {
    {H, {110, 165}}, {V, {180, 235}}, {H, {110, 305}}, {V, {40, 375}}, {H, {110, 445}},
    {H, {275, 165}}, {V, {345, 235}}, {H, {275, 305}}, {V, {345, 375}}, {H, {275, 445}},
    {H, {570, 165}}, {V, {640, 235}}, {H, {570, 305}}, {V, {500, 375}}, {H, {570, 445}},
    {H, {735, 165}}, {V, {665, 235}}, {H, {735, 305}}, {V, {805, 375}}, {H, {735, 445}}, {V, {665, 375}},
    {H, {1040, 165}}, {V, {970, 235}}, {H, {1040, 305}}, {V, {1110, 375}}, {H, {1040, 445}}, {V, {970, 375}},
    {V, {1205, 235}}, {V, {1205, 375}},
};

// The layout with piece `number` (counting from 1) moved to `to`.
std::vector<PieceAt> moved(std::vector<PieceAt> layout, int number, Position to) {
    // The first at() is the vector's checked access and throws on a number outside the layout, 0
    // included, since 0 - 1 wraps to a huge index. The second is the piece's position. The layout
    // comes in by value, so the shared constant layouts stay as they are.
    layout.at(static_cast<std::size_t>(number - 1)).at = to;
    return layout;
}

// Takes out the piece with this number, counted from 1; the number must lie within the layout.
// Later pieces move down by one, so when a test also moves a piece, the move goes first:
// without(moved(kEasy1, 6, ...), 1) still moves the intended sixth piece.
std::vector<PieceAt> without(std::vector<PieceAt> layout, int number) {
    layout.erase(layout.begin() + (number - 1));
    return layout;
}

// The extra piece goes last, so its index is the old size. Added to the 17 pieces of kEasy1 it
// gets index 17, which the fault cases below expect.
std::vector<PieceAt> plus(std::vector<PieceAt> layout, PieceAt extra) {
    layout.push_back(extra);
    return layout;
}

TEST(ReadingWorkedExamples, ReadAsShownAndAsSolved) {
    struct Case {
        const char* what;
        GridId grid;
        std::vector<PieceAt> layout;
        const char* text;
        bool isTrue;
    };
    // Each move changes two digits at once. In easy 1 the movable match is the upper-left of the
    // 9: taking it away leaves a 3, and it turns the 5 into a 6 (6+3=9) or the result's 9 into an
    // 8 (5+3=8). In hard 1 it is the lower-left of the result's 6, which becomes a 5, while the
    // second operand's 6 gains an upper-right and becomes an 8 (23+28=51).
    const Case cases[] = {
        {"easy 1 as shown", GridId::Easy, kEasy1, "5+9=9", false},
        {"easy 1, rule 1", GridId::Easy, moved(kEasy1, 6, {165, 390}), "6+3=9", true},
        {"easy 1, rule 2", GridId::Easy, moved(kEasy1, 6, {1005, 390}), "5+3=8", true},
        {"medium 20 as shown", GridId::Medium, kMedium20, "19+19=31", false},
        {"medium 20, rule 1", GridId::Medium, moved(kMedium20, 3, {515, 405}), "13+18=31", true},
        {"medium 20, rule 2", GridId::Medium, moved(kMedium20, 11, {95, 405}), "18+13=31", true},
        {"hard 1 as shown", GridId::Hard, kHard1, "23+26=61", false},
        {"hard 1, its rule", GridId::Hard, moved(kHard1, 27, {805, 235}), "23+28=51", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Reading r = read(c.grid, '+', c.layout);
        // The fault texts are reported first, so that a failing case explains why its layout is
        // not well formed.
        for (const Fault& f : r.faults) ADD_FAILURE() << f.text;
        EXPECT_TRUE(r.wellFormed);
        EXPECT_EQ(r.text, c.text);
        EXPECT_EQ(r.isTrue, c.isTrue);
        for (const PieceReading& p : r.pieces) EXPECT_TRUE(p.occupies && !p.offGrid());
    }
}

TEST(ReadingWorkedExamples, NumbersPlacesAndPiecesOfHardOne) {
    const Reading r = read(GridId::Hard, '+', kHard1);
    EXPECT_EQ(r.number(Number::LeftOperand).value, 23);
    EXPECT_EQ(r.number(Number::RightOperand).value, 26);
    EXPECT_EQ(r.number(Number::Result).value, 61);
    // The result's 1 stands on the sixth place's centre column.
    EXPECT_EQ(r.place(6).occupied, shapes::kCentredOne);
    // Piece lists hold indices counted from 0, while place() counts from 1: 27 and 28 are the last
    // two of the layout's 29 pieces, its 28th and 29th.
    EXPECT_EQ(r.place(6).pieces, (std::vector<int>{27, 28}));
    // The movable piece is the fifth place's lower-left.
    ASSERT_TRUE(r.pieces[26].slot.has_value());
    EXPECT_EQ(slotName(gridOf(GridId::Hard), *r.pieces[26].slot), "fifth lower-left");
}

TEST(ReadingWorkedExamples, OffGridPiecesStillBelongToTheirDigits) {
    // Easy 1 with matches drawn 5 out of line, as easy levels 2 and 3 have them.
    std::vector<PieceAt> layout = moved(kEasy1, 8, {735, 225});
    layout = moved(layout, 10, {735, 390});
    layout = moved(layout, 1, {255, 140});
    layout = moved(layout, 3, {250, 305});
    const Reading r = read(GridId::Easy, '+', layout);
    EXPECT_TRUE(r.wellFormed);
    EXPECT_EQ(r.text, "5+9=9");
    for (std::size_t i = 0; i < r.pieces.size(); ++i) {
        // Indices 0, 2, 7 and 9 are pieces 1, 3, 8 and 10, the ones moved above. The rest must
        // report no offset, so a shift may not spill over to other pieces of the digit.
        const bool shifted = i == 0 || i == 2 || i == 7 || i == 9;
        EXPECT_EQ(r.pieces[i].offGrid(), shifted) << "piece " << i + 1;
    }
    EXPECT_EQ(r.pieces[7].offset, (Position{-5, 0}));
    EXPECT_EQ(r.pieces[2].offset, (Position{0, -5}));
}

// ---- malformed layouts --------------------------------------------------------------------------

std::string faultTexts(const Reading& r) {
    std::string texts;
    for (const Fault& f : r.faults) texts += f.text + "\n";
    return texts;
}

TEST(ReadingFaults, EachMalformedLayoutReportsItsFault) {
    std::vector<PieceAt> noResult = kEasy1;
    // The first 11 pieces are the 5 and the 9, so the cut removes exactly the result's digit.
    noResult.resize(11);
    std::vector<PieceAt> flatSix = kEasy1;
    // Index 5 is the upper-left of the 9. Turned flat it no longer counts, and what is left of the
    // 9 reads as a 3.
    flatSix[5].orientation = H;

    // The piece, the other piece and the place are indices from 0, so place 0 is the first place.
    // The text is what the reading still produces despite the fault, with a question mark for a
    // place that reads no digit.
    struct Case {
        const char* what;
        GridId grid;
        std::vector<PieceAt> layout;
        char op;
        FaultKind kind;
        int piece, other, place;  // -1: none
        const char* text;
    };
    // The layouts are chosen so that one defect gives one fault. The piece 3 off its slot is the
    // upper-right of the 9: without it the place reads a proper 5, so no second fault about the
    // digit follows. The extra match at (655, 140) has index 17 and collides with index 6, the top
    // of the 9, which keeps the slot. A place that reads no digit does not also count as a missing
    // number.
    const Case cases[] = {
        {"a 6 without its top", GridId::Easy, without(moved(kEasy1, 6, {165, 390}), 1), '+', FaultKind::NoDigit, -1, -1, 0, "?+3=9"},
        {"a 9 without its bottom", GridId::Easy, without(kEasy1, 11), '+', FaultKind::NoDigit, -1, -1, 1, "5+?=9"},
        {"a stray piece between the places", GridId::Easy, plus(kEasy1, {V, {450, 300}}), '+', FaultKind::OffEverySlot, 17, -1, -1, "5+9=9"},
        {"a piece 3 off its slot", GridId::Easy, moved(kEasy1, 8, {737, 225}), '+', FaultKind::OffEverySlot, 7, -1, -1, "5+5=9"},
        {"two pieces on one slot", GridId::Easy, plus(kEasy1, {H, {655, 140}}), '+', FaultKind::SharedSlot, 17, 6, 1, "5+9=9"},
        {"a horizontal piece on a vertical slot", GridId::Easy, flatSix, '+', FaultKind::WrongOrientation, 5, -1, 1, "5+3=9"},
        {"no result", GridId::Easy, noResult, '+', FaultKind::MissingNumber, -1, -1, -1, "5+9="},
        {"a narrow place with one match", GridId::Medium, without(kMedium20, 2), '+', FaultKind::NoDigit, -1, -1, 0, "?9+19=31"},
        {"an operator that is neither + nor -", GridId::Easy, kEasy1, '*', FaultKind::BadOperator, -1, -1, -1, "5*9=9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Reading r = read(c.grid, c.op, c.layout);
        EXPECT_FALSE(r.wellFormed);
        EXPECT_FALSE(r.isTrue);
        EXPECT_EQ(r.text, c.text);
        // The count is asserted before faults[0] is read, and an unexpected count prints the whole
        // list of faults.
        ASSERT_EQ(r.faults.size(), 1u) << faultTexts(r);
        const Fault& f = r.faults[0];
        EXPECT_EQ(f.kind, c.kind) << f.text;
        EXPECT_EQ(f.piece, c.piece) << f.text;
        EXPECT_EQ(f.other, c.other) << f.text;
        EXPECT_EQ(f.place, c.place) << f.text;
        EXPECT_TRUE(r.hasFault(c.kind));
    }
}

// A piece's slot tells where it lies and its occupies flag whether it counts there. A match in the
// wrong orientation keeps the first for messages but is left out of the place's occupied set.
TEST(ReadingFaults, APieceThatDoesNotOccupyItsSlotLeavesItEmpty) {
    std::vector<PieceAt> layout = kEasy1;
    layout[5].orientation = H;  // the 9's upper-left, drawn horizontal
    const Reading r = read(GridId::Easy, '+', layout);
    EXPECT_FALSE(r.pieces[5].occupies);
    ASSERT_TRUE(r.pieces[5].slot.has_value());
    EXPECT_EQ(slotName(gridOf(GridId::Easy), *r.pieces[5].slot), "second upper-left");
    EXPECT_FALSE(r.place(2).occupied.has(Slot::UpperLeft));
}

// ---- tier particulars ---------------------------------------------------------------------------

// Appends the matches of `slots` on digit place `place` (numbered as in slot()).
void draw(std::vector<PieceAt>& layout, GridId grid, int place, SlotSet slots) {
    // Matches are appended in the order of the Slot values, top first, whatever order the set was
    // written in. Tests that pick a piece by number from a drawn layout depend on this.
    for (int k = 0; k < kSlotCount; ++k) {
        const auto s = static_cast<Slot>(k);
        // The orientation is taken from the slot, so that a drawn match really occupies it and
        // raises no orientation fault.
        if (slots.has(s)) layout.push_back({orientationOf(s), slot(grid, place, s)});
    }
}

// draw() cannot do this, because its place numbers skip the narrow places. Both matches are added,
// since one alone reads as no digit.
void drawNarrowOne(std::vector<PieceAt>& layout, GridId grid, int narrow) {
    layout.push_back({V, narrowSlot(grid, narrow, Slot::UpperCentre)});
    layout.push_back({V, narrowSlot(grid, narrow, Slot::LowerCentre)});
}

// The value must be 0 to 9. The tests below draw their 1s by naming the shape instead, because a 1
// can stand on either of two columns.
SlotSet digit(int d) { return shapes::kDigits[static_cast<std::size_t>(d)]; }

// The medium result fills the third place before the fourth. With a single digit there the result
// is 5, not 50, and the empty fourth place is a valid state and not a fault.
TEST(ReadingTiers, MediumResultOfOneDigitLeavesTheFourthPlaceEmpty) {
    std::vector<PieceAt> layout;  // 19 - 14 = 5
    drawNarrowOne(layout, GridId::Medium, 1);
    draw(layout, GridId::Medium, 1, digit(9));
    drawNarrowOne(layout, GridId::Medium, 2);
    draw(layout, GridId::Medium, 2, digit(4));
    draw(layout, GridId::Medium, 3, digit(5));
    const Reading r = read(GridId::Medium, '-', layout);
    EXPECT_TRUE(r.wellFormed);
    EXPECT_TRUE(r.isTrue);
    EXPECT_EQ(r.text, "19-14=5");
    EXPECT_EQ(r.number(Number::Result).value, 5);
    EXPECT_EQ(r.place(4).state, PlaceState::Empty);
}

TEST(ReadingTiers, MediumUnitsOneStandsOnTheFourthCentreColumn) {
    std::vector<PieceAt> layout;  // 12 + 19 = 31
    drawNarrowOne(layout, GridId::Medium, 1);
    draw(layout, GridId::Medium, 1, digit(2));
    drawNarrowOne(layout, GridId::Medium, 2);
    draw(layout, GridId::Medium, 2, digit(9));
    draw(layout, GridId::Medium, 3, digit(3));
    draw(layout, GridId::Medium, 4, shapes::kCentredOne);
    // The last piece added is the lower half of the units' 1, which shows that the centred shape
    // landed on the centre column.
    EXPECT_EQ(layout.back().at.x, 1165);
    const Reading r = read(GridId::Medium, '+', layout);
    EXPECT_TRUE(r.isTrue);
    EXPECT_EQ(r.text, "12+19=31");
    EXPECT_EQ(r.place(4).occupied, shapes::kCentredOne);  // the right column, 1250, stays empty
}

TEST(ReadingTiers, MediumLevelsOneAndTwoReadOnTheirOwnGrid) {
    std::vector<PieceAt> layout;  // 9 + 9 = 18
    draw(layout, GridId::MediumOneDigit, 1, digit(9));
    draw(layout, GridId::MediumOneDigit, 2, digit(9));
    // On this grid the operands are digit places 1 and 2, and the result is narrow place 1
    // followed by digit place 3.
    drawNarrowOne(layout, GridId::MediumOneDigit, 1);
    draw(layout, GridId::MediumOneDigit, 3, digit(8));
    const Reading r = read(GridId::MediumOneDigit, '+', layout);
    EXPECT_TRUE(r.isTrue);
    EXPECT_EQ(r.text, "9+9=18");
    EXPECT_EQ(r.place(1, PlaceKind::Narrow).place.centre, 975);

    // A 9 drawn on the columns of the other medium grid lies on none of this grid's slots.
    std::vector<PieceAt> elsewhere;
    // The columns of this 9 are 95, 180 and 265, against 115, 200 and 285 on the grid it is read
    // on. That is 20 off, well past the allowance of five.
    draw(elsewhere, GridId::Medium, 1, digit(9));
    const Reading misplaced = read(GridId::MediumOneDigit, '+', elsewhere);
    // The 9 has six matches, so nine faults are expected. The loop below relies on those of the
    // pieces coming before those of the numbers.
    ASSERT_EQ(misplaced.faults.size(), elsewhere.size() + 3) << faultTexts(misplaced);  // every piece, then the three numbers
    for (std::size_t i = 0; i < elsewhere.size(); ++i) EXPECT_EQ(misplaced.faults[i].kind, FaultKind::OffEverySlot);
}

TEST(ReadingTiers, HardSevenLosingItsTopReadsOneOnTheRightColumn) {
    std::vector<PieceAt> layout;  // 12 + 59 = 71, and the 7 loses its top
    draw(layout, GridId::Hard, 1, shapes::kCentredOne);
    draw(layout, GridId::Hard, 2, digit(2));
    draw(layout, GridId::Hard, 3, digit(5));
    draw(layout, GridId::Hard, 4, digit(9));
    draw(layout, GridId::Hard, 5, digit(7));
    draw(layout, GridId::Hard, 6, shapes::kCentredOne);
    EXPECT_TRUE(read(GridId::Hard, '+', layout).isTrue);

    // The digits before the 7 take 2 + 5 + 5 + 6 = 18 matches and draw() starts with the top, so
    // the 7's top is piece 19, at index 18. The next line checks that count.
    const std::vector<PieceAt> topless = without(layout, 19);  // the fifth place's top, (1040, 165)
    ASSERT_EQ(layout[18].at, (Position{1040, 165}));
    const Reading r = read(GridId::Hard, '+', topless);
    EXPECT_TRUE(r.wellFormed);
    EXPECT_EQ(r.text, "12+59=11");
    EXPECT_EQ(r.place(5).occupied, shapes::kRightOne);
    EXPECT_EQ(r.place(5).digit, 1);
    // Both matches that remain belong to the place and stand on its right column, 1110, and not on
    // the centre column, 1040. The equation is false now but still well formed.
    for (int i : r.place(5).pieces) EXPECT_EQ(topless[static_cast<std::size_t>(i)].at.x, 1110);
}

// ---- levels as records --------------------------------------------------------------------------

LevelRecord easyOneRecord() {
    LevelRecord level;
    level.label = "matche1";
    level.grid = GridId::Easy;
    level.op = '+';
    for (std::size_t i = 0; i < kEasy1.size(); ++i) {
        // Names count from 1 while the loop counts from 0, so index 5 is matche1_6, the piece that
        // both capture rules below refer to.
        level.pieces.push_back({"matche1_" + std::to_string(i + 1), kEasy1[i].orientation, kEasy1[i].at,
                                i == 5 ? Role::Movable : Role::Fixed, i == 5 ? ReleaseResets::None : ReleaseResets::Self});
    }
    // The four numbers bound the area around the position the piece snaps to, x range first and
    // then y: 165 lies in 65 to 300 and 390 in 300 to 490. The closing text is the left side of
    // the equation the rule produces.
    level.captureRules = {{"matche1_6", 65, 300, 300, 490, {165, 390}, "6+3"}, {"matche1_6", 950, 1080, 315, 465, {1005, 390}, "5+3"}};
    return level;
}

// Every solved reading starts from the layout as shown, not from the outcome of another rule. The
// second one proves it: the first operand is still 5, where rule 1 would have left a 6.
TEST(ReadingLevels, ReadsTheShownAndEachSolvedLayoutOfALevel) {
    const LevelRecord level = easyOneRecord();
    EXPECT_EQ(readShown(level).text, "5+9=9");
    EXPECT_FALSE(readShown(level).isTrue);
    EXPECT_EQ(readSolved(level, level.captureRules[0]).text, "6+3=9");
    EXPECT_TRUE(readSolved(level, level.captureRules[0]).isTrue);
    EXPECT_EQ(readSolved(level, level.captureRules[1]).text, "5+3=8");
    EXPECT_TRUE(readSolved(level, level.captureRules[1]).isTrue);
}

TEST(ReadingLevels, FaultsNameThePiecesByInstanceName) {
    LevelRecord level = easyOneRecord();
    // Index 7 is matche1_8, the upper-right of the 9. Without it the second place reads a 5, so
    // this change adds one fault and no more.
    level.pieces[7].home = {700, 400};
    // Index 12 is matche1_13, the top of the result's 9. It comes before matche1_15 in the list,
    // so it takes the middle slot and the later piece is the one reported. The result has then
    // lost its top and reads no digit, which gives the third fault, listed after those of the
    // pieces.
    level.pieces[12].home = {1090, 310};  // onto the third middle, which matche1_15 also holds
    const Reading r = readShown(level);
    ASSERT_EQ(r.faults.size(), 3u);
    EXPECT_EQ(r.faults[0].text, "matche1_8 (vertical at (700, 400)) lies on no slot");
    EXPECT_EQ(r.faults[1].text, "matche1_15 (horizontal at (1090, 310)) lies on the third middle slot, which matche1_13 already holds");
    EXPECT_EQ(r.faults[2].text, "the third place reads no digit (upper-left, upper-right, middle, lower-right, bottom)");
}

TEST(ReadingLevels, ARuleForAPieceTheLevelLacksIsAnError) {
    const LevelRecord level = easyOneRecord();
    // Apart from the piece's name this repeats the first rule of the level, so the unknown name is
    // what makes solvedLayout() throw.
    const CaptureRule stray{"matche1_99", 65, 300, 300, 490, {165, 390}, "6+3"};
    EXPECT_THROW(solvedLayout(level, stray), std::invalid_argument);
}

}  // namespace
}  // namespace board
