// The medium tier: operands up to 19 and results up to 35, on the two medium grids.
//
// The tier at a glance. Every puzzle's accepted placements are its only true single-match fixes
// (any piece to any empty segment slot; `levelcheck --alternatives` lists them). The puzzles were
// found with `puzzlegen medium` (tools/puzzlegen/medium.cpp), which searches both medium grids for
// the moves this tier allows; `puzzlegen medium --level 7 --column 1R --unique` lists what a level
// could have been instead, and `puzzlegen medium --emit` prints a level's tables. Columns: 1L is
// the first digit place's left column, 4R the fourth place's right column; narrow places are not
// counted. Outer bounds are the far x bound of a vertical slot's rectangle.
//
//  level  shown     solved           the match that moves                 move               snap   outer
//  1      8+6=17    9+8=17 (rule 1)  1st lower-left -> 2nd upper-right    operand to operand 2R     775
//                   8+9=17 (rule 2)  2nd lower-left -> 2nd upper-right    within one digit   2R     775
//  2      0+2=18    8+2=10           3rd middle -> 1st middle             result to operand  middle
//  3      12+12=25  13+12=25         1st lower-left -> lower-right        within             1R     295
//                   12+13=25         2nd lower-left -> lower-right        within             2R     710
//  4      12+15=91  12+19=31         3rd upper-left -> 2nd upper-right    result to operand  2R     710
//  5      12+18=26  12+16=28         2nd upper-right -> 4th upper-right   operand to result  4R     1280
//  6      16-15=3   16-13=3          2nd upper-left -> upper-right        within             2R     710
//  7      13-18=3   19-16=3          2nd upper-right -> 1st upper-left    operand to operand 1L     55
//  8      16+17=35  16+17=33         4th upper-left -> upper-right        within             4R     1280
//  9      19-18=2   18-16=2          2nd upper-right -> 1st lower-left    operand to operand 1L     55
//  10     15+15=28  13+15=28         1st upper-left -> upper-right        within             1R     300
//                   15+13=28         2nd upper-left -> upper-right        within             2R     710
//  11     13+16=26  13+15=28         2nd lower-left -> 4th upper-right    operand to result  4R     1290
//                   13+16=29         4th lower-left -> upper-right        within             4R     1290
//  12     19+13=25  13+13=26         1st upper-left -> 4th lower-left     operand to result  4L     1040
//  13     16-19=3   18-15=3          2nd upper-right -> 1st upper-right   operand to operand 1R     295
//  14     10+12=38  18+12=30         4th middle -> 1st middle             result to operand  middle
//  15     19+19=33  15+18=33         1st upper-right -> 2nd lower-left    operand to operand 2L     475
//                   18+15=33         2nd upper-right -> 1st lower-left    operand to operand 1L     55
//  16     15-19=6   19-13=6          2nd upper-left -> 1st upper-right    operand to operand 1R     295
//  17     17+13=32  17+15=32         2nd upper-right -> upper-left        within             2L     475
//  18     19+18=34  18+16=34         2nd upper-right -> 1st lower-left    operand to operand 1L     55
//                   16+18=34         1st upper-right -> lower-left        within             1L     55
//  19     13+18=35  19+16=35         2nd upper-right -> 1st upper-left    operand to operand 1L     55
//  20     19+19=31  13+18=31         1st upper-left -> 2nd lower-left     operand to operand 2L     475
//                   18+13=31         2nd upper-left -> 1st lower-left     operand to operand 1L     55
//
// The within-digit moves turn 6 -> 9 (levels 1, 11), 2 -> 3 (3), 5 -> 3 (6, 8, 10), 3 -> 5 (17)
// and 9 -> 6 (18). Levels 1 and 2 lie on their own grid, where only the second place's right column
// (outer bound 775) and the middle slots have rectangles. Level 11 ends on the equation of level
// 10's first rule, so its label carries the result. Levels 4 and 20 show a 1 in the result's units.
//
// `puzzlegen variety medium` prints each level's course, digit changes and search: no two
// neighbours share a course and its changes or both move within one digit, and the search grows
// from 2 to 7 moves on levels 1 to 5 to 5 to 18 on levels 15 to 20. It flags two things that the
// tier's counts force. The minus levels take two courses, from the right operand to the left (7,
// 9, 13, 16) and within the right operand (6): with levels 1, 2, 3, 10, 11, 14 and 20 as they are,
// no choice of the other levels among the puzzles with no second fix meets the tier's kinds of
// move, snap columns and rows, five minus levels and one more 1 in the units with a third course.
// And level 18 (26 pieces, two pieces on one slot) reads 19 + 18 = 37 when the 4's middle is put
// on its top, the four-match 7 of many displays (no digit here, so no true move): the tier has four
// such puzzles: 13 + 16 = 26 (level 11), its mirror 16 + 13 = 26, whose label 15+13 is level 10's
// (a second label with the result appended, where the tier has one), and 18 + 19 = 34 and
// 19 + 18 = 34, both with this look-alike.
//
// Pieces are listed place by place, narrow places included, and inside a digit place in the order
// top, upper-left, upper-right, middle, lower-left, lower-right, bottom (medium 20 lists its movable
// match first). A vertical slot's rectangle runs from the rows of horizontals above and below it to
// its place's centre column and the outer bound; a middle slot's from the upper to the lower
// vertical row between the place's left and right columns. The rules name the snap slot and the
// outer bound (toSlot); board::captureRect lays the rectangle from them.
#include "levels/content.h"

namespace levels {

namespace {

using namespace content;
constexpr auto G12 = GridId::MediumOneDigit;  // levels 1 and 2
constexpr auto G = GridId::Medium;            // levels 3 to 20

// Medium 1: 8 + 6 = 17. Either lower-left match goes to the 6's upper-right slot: taken from the 8
// it leaves a 9 and the 6 becomes an 8 (9 + 8 = 17); taken from the 6 itself it makes a 9 (8 + 9 =
// 17). Both rules share the slot and the rectangle; the win poll stops at the first that holds.
constexpr PieceDef kMedium1Pieces[] = {
    piece(G12, 1, Top), piece(G12, 1, UpperLeft), piece(G12, 1, UpperRight), piece(G12, 1, Middle),     // 8
    piece(G12, 1, LowerLeft, M), piece(G12, 1, LowerRight), piece(G12, 1, Bottom),                      //
    piece(G12, 2, Top), piece(G12, 2, UpperLeft), piece(G12, 2, Middle), piece(G12, 2, LowerLeft, M),   // 6
    piece(G12, 2, LowerRight), piece(G12, 2, Bottom),                                                   //
    narrow(G12, 1, UpperCentre), narrow(G12, 1, LowerCentre),                                           // 1
    piece(G12, 3, Top), piece(G12, 3, UpperRight), piece(G12, 3, LowerRight),                           // 7
};
constexpr RuleDef kMedium1Rules[] = {
    {5, toSlot(G12, 2, UpperRight, 775), "9+8", "9+8=17"},
    {11, toSlot(G12, 2, UpperRight, 775), "8+9", "8+9=17"},
};

// Medium 2: 0 + 2 = 18. The result's middle crosses to the 0: 8 + 2 = 10.
constexpr PieceDef kMedium2Pieces[] = {
    piece(G12, 1, Top), piece(G12, 1, UpperLeft), piece(G12, 1, UpperRight), piece(G12, 1, LowerLeft),  // 0
    piece(G12, 1, LowerRight), piece(G12, 1, Bottom),                                                   //
    piece(G12, 2, Top), piece(G12, 2, UpperRight), piece(G12, 2, Middle), piece(G12, 2, LowerLeft),     // 2
    piece(G12, 2, Bottom),                                                                              //
    narrow(G12, 1, UpperCentre), narrow(G12, 1, LowerCentre),                                           // 1
    piece(G12, 3, Top), piece(G12, 3, UpperLeft), piece(G12, 3, UpperRight), piece(G12, 3, Middle, M),  // 8
    piece(G12, 3, LowerLeft), piece(G12, 3, LowerRight), piece(G12, 3, Bottom),                         //
};
constexpr RuleDef kMedium2Rules[] = {
    {17, toSlot(G12, 1, Middle), "8+2", "8+2=10"},
};

// Medium 3: 12 + 12 = 25. Either 2's lower-left match moves to its lower-right, and that 2 becomes
// a 3: 13 + 12 = 25 or 12 + 13 = 25. The release of medium3_13 also sends every fixed piece home.
constexpr PieceDef kMedium3Pieces[] = {
    narrow(G, 1, UpperCentre), narrow(G, 1, LowerCentre),                                               // 1
    piece(G, 1, Top), piece(G, 1, UpperRight), piece(G, 1, Middle), piece(G, 1, LowerLeft, M),          // 2
    piece(G, 1, Bottom),                                                                                //
    narrow(G, 2, UpperCentre), narrow(G, 2, LowerCentre),                                               // 1
    piece(G, 2, Top), piece(G, 2, UpperRight), piece(G, 2, Middle), piece(G, 2, LowerLeft, M),          // 2
    piece(G, 2, Bottom),                                                                                //
    piece(G, 3, Top), piece(G, 3, UpperRight), piece(G, 3, Middle), piece(G, 3, LowerLeft),             // 2
    piece(G, 3, Bottom),                                                                                //
    piece(G, 4, Top), piece(G, 4, UpperLeft), piece(G, 4, Middle), piece(G, 4, LowerRight),             // 5
    piece(G, 4, Bottom),                                                                                //
};
constexpr RuleDef kMedium3Rules[] = {
    {6, toSlot(G, 1, LowerRight, 295), "13+12", "13+12=25"},
    {13, toSlot(G, 2, LowerRight, 710), "12+13", "12+13=25"},
};

// Medium 4: 12 + 15 = 91 -> 12 + 19 = 31. The upper-left match of the result's 9 goes to the
// upper-right of the right operand's 5: the 9 becomes a 3 and the 5 a 9.
constexpr PieceDef kMedium4Pieces[] = {
    narrow(G, 1, UpperCentre), narrow(G, 1, LowerCentre),                                               // 1
    piece(G, 1, Top), piece(G, 1, UpperRight), piece(G, 1, Middle), piece(G, 1, LowerLeft),             // 2
    piece(G, 1, Bottom),                                                                                //
    narrow(G, 2, UpperCentre), narrow(G, 2, LowerCentre),                                               // 1
    piece(G, 2, Top), piece(G, 2, UpperLeft), piece(G, 2, Middle), piece(G, 2, LowerRight),             // 5
    piece(G, 2, Bottom),                                                                                //
    piece(G, 3, Top), piece(G, 3, UpperLeft, M), piece(G, 3, UpperRight), piece(G, 3, Middle),          // 9
    piece(G, 3, LowerRight), piece(G, 3, Bottom),                                                       //
    piece(G, 4, UpperCentre), piece(G, 4, LowerCentre),                                                 // 1
};
constexpr RuleDef kMedium4Rules[] = {
    {16, toSlot(G, 2, UpperRight, 710), "12+19", "12+19=31"},
};

// Medium 5: 12 + 18 = 26 -> 12 + 16 = 28. The upper-right match of the right operand's 8 goes to
// the upper-right of the result's 6: the 8 becomes a 6 and the 6 an 8.
constexpr PieceDef kMedium5Pieces[] = {
    narrow(G, 1, UpperCentre), narrow(G, 1, LowerCentre),                                               // 1
    piece(G, 1, Top), piece(G, 1, UpperRight), piece(G, 1, Middle), piece(G, 1, LowerLeft),             // 2
    piece(G, 1, Bottom),                                                                                //
    narrow(G, 2, UpperCentre), narrow(G, 2, LowerCentre),                                               // 1
    piece(G, 2, Top), piece(G, 2, UpperLeft), piece(G, 2, UpperRight, M), piece(G, 2, Middle),          // 8
    piece(G, 2, LowerLeft), piece(G, 2, LowerRight), piece(G, 2, Bottom),                               //
    piece(G, 3, Top), piece(G, 3, UpperRight), piece(G, 3, Middle), piece(G, 3, LowerLeft),             // 2
    piece(G, 3, Bottom),                                                                                //
    piece(G, 4, Top), piece(G, 4, UpperLeft), piece(G, 4, Middle), piece(G, 4, LowerLeft),              // 6
    piece(G, 4, LowerRight), piece(G, 4, Bottom),                                                       //
};
constexpr RuleDef kMedium5Rules[] = {
    {12, toSlot(G, 4, UpperRight, 1280), "12+16", "12+16=28"},
};

// Medium 6: 16 - 15 = 3 -> 16 - 13 = 3. Within the right operand: the 5's upper-left match moves
// to its upper-right, and the 5 becomes a 3.
constexpr PieceDef kMedium6Pieces[] = {
    narrow(G, 1, UpperCentre), narrow(G, 1, LowerCentre),                                               // 1
    piece(G, 1, Top), piece(G, 1, UpperLeft), piece(G, 1, Middle), piece(G, 1, LowerLeft),              // 6
    piece(G, 1, LowerRight), piece(G, 1, Bottom),                                                       //
    narrow(G, 2, UpperCentre), narrow(G, 2, LowerCentre),                                               // 1
    piece(G, 2, Top), piece(G, 2, UpperLeft, M), piece(G, 2, Middle), piece(G, 2, LowerRight),          // 5
    piece(G, 2, Bottom),                                                                                //
    piece(G, 3, Top), piece(G, 3, UpperRight), piece(G, 3, Middle), piece(G, 3, LowerRight),            // 3
    piece(G, 3, Bottom),                                                                                //
};
constexpr RuleDef kMedium6Rules[] = {
    {12, toSlot(G, 2, UpperRight, 710), "16-13", "16-13=3"},
};

// Medium 7: 13 - 18 = 3 -> 19 - 16 = 3. The upper-right match of the right operand's 8 goes to
// the upper-left of the left operand's 3: the 8 becomes a 6 and the 3 a 9.
constexpr PieceDef kMedium7Pieces[] = {
    narrow(G, 1, UpperCentre), narrow(G, 1, LowerCentre),                                               // 1
    piece(G, 1, Top), piece(G, 1, UpperRight), piece(G, 1, Middle), piece(G, 1, LowerRight),            // 3
    piece(G, 1, Bottom),                                                                                //
    narrow(G, 2, UpperCentre), narrow(G, 2, LowerCentre),                                               // 1
    piece(G, 2, Top), piece(G, 2, UpperLeft), piece(G, 2, UpperRight, M), piece(G, 2, Middle),          // 8
    piece(G, 2, LowerLeft), piece(G, 2, LowerRight), piece(G, 2, Bottom),                               //
    piece(G, 3, Top), piece(G, 3, UpperRight), piece(G, 3, Middle), piece(G, 3, LowerRight),            // 3
    piece(G, 3, Bottom),                                                                                //
};
constexpr RuleDef kMedium7Rules[] = {
    {12, toSlot(G, 1, UpperLeft, 55), "19-16", "19-16=3"},
};

// Medium 8: 16 + 17 = 35 -> 16 + 17 = 33. Within the result's units: the 5's upper-left match
// moves to its upper-right, and the 5 becomes a 3.
constexpr PieceDef kMedium8Pieces[] = {
    narrow(G, 1, UpperCentre), narrow(G, 1, LowerCentre),                                               // 1
    piece(G, 1, Top), piece(G, 1, UpperLeft), piece(G, 1, Middle), piece(G, 1, LowerLeft),              // 6
    piece(G, 1, LowerRight), piece(G, 1, Bottom),                                                       //
    narrow(G, 2, UpperCentre), narrow(G, 2, LowerCentre),                                               // 1
    piece(G, 2, Top), piece(G, 2, UpperRight), piece(G, 2, LowerRight),                                 // 7
    piece(G, 3, Top), piece(G, 3, UpperRight), piece(G, 3, Middle), piece(G, 3, LowerRight),            // 3
    piece(G, 3, Bottom),                                                                                //
    piece(G, 4, Top), piece(G, 4, UpperLeft, M), piece(G, 4, Middle), piece(G, 4, LowerRight),          // 5
    piece(G, 4, Bottom),                                                                                //
};
constexpr RuleDef kMedium8Rules[] = {
    {20, toSlot(G, 4, UpperRight, 1280), "16+17", "16+17=33"},
};

// Medium 9: 19 - 18 = 2 -> 18 - 16 = 2. The upper-right match of the right operand's 8 goes to
// the lower-left of the left operand's 9: the 8 becomes a 6 and the 9 an 8.
constexpr PieceDef kMedium9Pieces[] = {
    narrow(G, 1, UpperCentre), narrow(G, 1, LowerCentre),                                               // 1
    piece(G, 1, Top), piece(G, 1, UpperLeft), piece(G, 1, UpperRight), piece(G, 1, Middle),             // 9
    piece(G, 1, LowerRight), piece(G, 1, Bottom),                                                       //
    narrow(G, 2, UpperCentre), narrow(G, 2, LowerCentre),                                               // 1
    piece(G, 2, Top), piece(G, 2, UpperLeft), piece(G, 2, UpperRight, M), piece(G, 2, Middle),          // 8
    piece(G, 2, LowerLeft), piece(G, 2, LowerRight), piece(G, 2, Bottom),                               //
    piece(G, 3, Top), piece(G, 3, UpperRight), piece(G, 3, Middle), piece(G, 3, LowerLeft),             // 2
    piece(G, 3, Bottom),                                                                                //
};
constexpr RuleDef kMedium9Rules[] = {
    {13, toSlot(G, 1, LowerLeft, 55), "18-16", "18-16=2"},
};

// Medium 10: 15 + 15 = 28. Either 5's upper-left moves to its upper-right, and that 5 becomes a 3:
// 13 + 15 = 28 or 15 + 13 = 28.
constexpr PieceDef kMedium10Pieces[] = {
    narrow(G, 1, UpperCentre), narrow(G, 1, LowerCentre),                                               // 1
    piece(G, 1, Top), piece(G, 1, UpperLeft, M), piece(G, 1, Middle), piece(G, 1, LowerRight),          // 5
    piece(G, 1, Bottom),                                                                                //
    narrow(G, 2, UpperCentre), narrow(G, 2, LowerCentre),                                               // 1
    piece(G, 2, Top), piece(G, 2, UpperLeft, M), piece(G, 2, Middle), piece(G, 2, LowerRight),          // 5
    piece(G, 2, Bottom),                                                                                //
    piece(G, 3, Top), piece(G, 3, UpperRight), piece(G, 3, Middle), piece(G, 3, LowerLeft),             // 2
    piece(G, 3, Bottom),                                                                                //
    piece(G, 4, Top), piece(G, 4, UpperLeft), piece(G, 4, UpperRight), piece(G, 4, Middle),             // 8
    piece(G, 4, LowerLeft), piece(G, 4, LowerRight), piece(G, 4, Bottom),                               //
};
constexpr RuleDef kMedium10Rules[] = {
    {4, toSlot(G, 1, UpperRight, 300), "13+15", "13+15=28"},
    {11, toSlot(G, 2, UpperRight, 710), "15+13", "15+13=28"},
};

// Medium 11: 13 + 16 = 26. Either lower-left match of a 6 goes to the result's upper-right slot,
// where the 6 becomes an 8 or a 9: from the operand's 6, 13 + 15 = 28; from the result's own 6,
// 13 + 16 = 29. Both rules share the slot and the rectangle. 13 + 15 is already level 10's first
// label, so this one carries the result.
constexpr PieceDef kMedium11Pieces[] = {
    narrow(G, 1, UpperCentre), narrow(G, 1, LowerCentre),                                               // 1
    piece(G, 1, Top), piece(G, 1, UpperRight), piece(G, 1, Middle), piece(G, 1, LowerRight),            // 3
    piece(G, 1, Bottom),                                                                                //
    narrow(G, 2, UpperCentre), narrow(G, 2, LowerCentre),                                               // 1
    piece(G, 2, Top), piece(G, 2, UpperLeft), piece(G, 2, Middle), piece(G, 2, LowerLeft, M),           // 6
    piece(G, 2, LowerRight), piece(G, 2, Bottom),                                                       //
    piece(G, 3, Top), piece(G, 3, UpperRight), piece(G, 3, Middle), piece(G, 3, LowerLeft),             // 2
    piece(G, 3, Bottom),                                                                                //
    piece(G, 4, Top), piece(G, 4, UpperLeft), piece(G, 4, Middle), piece(G, 4, LowerLeft, M),           // 6
    piece(G, 4, LowerRight), piece(G, 4, Bottom),                                                       //
};
constexpr RuleDef kMedium11Rules[] = {
    {13, toSlot(G, 4, UpperRight, 1290), "13+15=28", "13+15=28"},  // 13+15=28, the left side of level 10's first label
    {24, toSlot(G, 4, UpperRight, 1290), "13+16", "13+16=29"},
};

// Medium 12: 19 + 13 = 25. The 9's upper-left goes to the result's 5, at its lower-left:
// 13 + 13 = 26.
constexpr PieceDef kMedium12Pieces[] = {
    narrow(G, 1, UpperCentre), narrow(G, 1, LowerCentre),                                               // 1
    piece(G, 1, Top), piece(G, 1, UpperLeft, M), piece(G, 1, UpperRight), piece(G, 1, Middle),          // 9
    piece(G, 1, LowerRight), piece(G, 1, Bottom),                                                       //
    narrow(G, 2, UpperCentre), narrow(G, 2, LowerCentre),                                               // 1
    piece(G, 2, Top), piece(G, 2, UpperRight), piece(G, 2, Middle), piece(G, 2, LowerRight),            // 3
    piece(G, 2, Bottom),                                                                                //
    piece(G, 3, Top), piece(G, 3, UpperRight), piece(G, 3, Middle), piece(G, 3, LowerLeft),             // 2
    piece(G, 3, Bottom),                                                                                //
    piece(G, 4, Top), piece(G, 4, UpperLeft), piece(G, 4, Middle), piece(G, 4, LowerRight),             // 5
    piece(G, 4, Bottom),                                                                                //
};
constexpr RuleDef kMedium12Rules[] = {
    {4, toSlot(G, 4, LowerLeft, 1040), "13+13", "13+13=26"},
};

// Medium 13: 16 - 19 = 3 -> 18 - 15 = 3. The upper-right match of the right operand's 9 goes to
// the upper-right of the left operand's 6: the 9 becomes a 5 and the 6 an 8.
constexpr PieceDef kMedium13Pieces[] = {
    narrow(G, 1, UpperCentre), narrow(G, 1, LowerCentre),                                               // 1
    piece(G, 1, Top), piece(G, 1, UpperLeft), piece(G, 1, Middle), piece(G, 1, LowerLeft),              // 6
    piece(G, 1, LowerRight), piece(G, 1, Bottom),                                                       //
    narrow(G, 2, UpperCentre), narrow(G, 2, LowerCentre),                                               // 1
    piece(G, 2, Top), piece(G, 2, UpperLeft), piece(G, 2, UpperRight, M), piece(G, 2, Middle),          // 9
    piece(G, 2, LowerRight), piece(G, 2, Bottom),                                                       //
    piece(G, 3, Top), piece(G, 3, UpperRight), piece(G, 3, Middle), piece(G, 3, LowerRight),            // 3
    piece(G, 3, Bottom),                                                                                //
};
constexpr RuleDef kMedium13Rules[] = {
    {13, toSlot(G, 1, UpperRight, 295), "18-15", "18-15=3"},
};

// Medium 14: 10 + 12 = 38. The result's middle crosses to the 0: 18 + 12 = 30.
constexpr PieceDef kMedium14Pieces[] = {
    narrow(G, 1, UpperCentre), narrow(G, 1, LowerCentre),                                               // 1
    piece(G, 1, Top), piece(G, 1, UpperLeft), piece(G, 1, UpperRight), piece(G, 1, LowerLeft),          // 0
    piece(G, 1, LowerRight), piece(G, 1, Bottom),                                                       //
    narrow(G, 2, UpperCentre), narrow(G, 2, LowerCentre),                                               // 1
    piece(G, 2, Top), piece(G, 2, UpperRight), piece(G, 2, Middle), piece(G, 2, LowerLeft),             // 2
    piece(G, 2, Bottom),                                                                                //
    piece(G, 3, Top), piece(G, 3, UpperRight), piece(G, 3, Middle), piece(G, 3, LowerRight),            // 3
    piece(G, 3, Bottom),                                                                                //
    piece(G, 4, Top), piece(G, 4, UpperLeft), piece(G, 4, UpperRight), piece(G, 4, Middle, M),          // 8
    piece(G, 4, LowerLeft), piece(G, 4, LowerRight), piece(G, 4, Bottom),                               //
};
constexpr RuleDef kMedium14Rules[] = {
    {24, toSlot(G, 1, Middle), "18+12", "18+12=30"},
};

// Medium 15: 19 + 19 = 33 -> 15 + 18 = 33 or 18 + 15 = 33. Either 9's upper-right match goes to
// the other 9's lower-left slot: the 9 that gives it becomes a 5, the one that takes it an 8.
constexpr PieceDef kMedium15Pieces[] = {
    narrow(G, 1, UpperCentre), narrow(G, 1, LowerCentre),                                               // 1
    piece(G, 1, Top), piece(G, 1, UpperLeft), piece(G, 1, UpperRight, M), piece(G, 1, Middle),          // 9
    piece(G, 1, LowerRight), piece(G, 1, Bottom),                                                       //
    narrow(G, 2, UpperCentre), narrow(G, 2, LowerCentre),                                               // 1
    piece(G, 2, Top), piece(G, 2, UpperLeft), piece(G, 2, UpperRight, M), piece(G, 2, Middle),          // 9
    piece(G, 2, LowerRight), piece(G, 2, Bottom),                                                       //
    piece(G, 3, Top), piece(G, 3, UpperRight), piece(G, 3, Middle), piece(G, 3, LowerRight),            // 3
    piece(G, 3, Bottom),                                                                                //
    piece(G, 4, Top), piece(G, 4, UpperRight), piece(G, 4, Middle), piece(G, 4, LowerRight),            // 3
    piece(G, 4, Bottom),                                                                                //
};
constexpr RuleDef kMedium15Rules[] = {
    {5, toSlot(G, 2, LowerLeft, 475), "15+18", "15+18=33"},
    {13, toSlot(G, 1, LowerLeft, 55), "18+15", "18+15=33"},
};

// Medium 16: 15 - 19 = 6 -> 19 - 13 = 6. The upper-left match of the right operand's 9 goes to
// the upper-right of the left operand's 5: the 9 becomes a 3 and the 5 a 9.
constexpr PieceDef kMedium16Pieces[] = {
    narrow(G, 1, UpperCentre), narrow(G, 1, LowerCentre),                                               // 1
    piece(G, 1, Top), piece(G, 1, UpperLeft), piece(G, 1, Middle), piece(G, 1, LowerRight),             // 5
    piece(G, 1, Bottom),                                                                                //
    narrow(G, 2, UpperCentre), narrow(G, 2, LowerCentre),                                               // 1
    piece(G, 2, Top), piece(G, 2, UpperLeft, M), piece(G, 2, UpperRight), piece(G, 2, Middle),          // 9
    piece(G, 2, LowerRight), piece(G, 2, Bottom),                                                       //
    piece(G, 3, Top), piece(G, 3, UpperLeft), piece(G, 3, Middle), piece(G, 3, LowerLeft),              // 6
    piece(G, 3, LowerRight), piece(G, 3, Bottom),                                                       //
};
constexpr RuleDef kMedium16Rules[] = {
    {11, toSlot(G, 1, UpperRight, 295), "19-13", "19-13=6"},
};

// Medium 17: 17 + 13 = 32 -> 17 + 15 = 32. Within the right operand: the 3's upper-right match
// moves to its upper-left, and the 3 becomes a 5.
constexpr PieceDef kMedium17Pieces[] = {
    narrow(G, 1, UpperCentre), narrow(G, 1, LowerCentre),                                               // 1
    piece(G, 1, Top), piece(G, 1, UpperRight), piece(G, 1, LowerRight),                                 // 7
    narrow(G, 2, UpperCentre), narrow(G, 2, LowerCentre),                                               // 1
    piece(G, 2, Top), piece(G, 2, UpperRight, M), piece(G, 2, Middle), piece(G, 2, LowerRight),         // 3
    piece(G, 2, Bottom),                                                                                //
    piece(G, 3, Top), piece(G, 3, UpperRight), piece(G, 3, Middle), piece(G, 3, LowerRight),            // 3
    piece(G, 3, Bottom),                                                                                //
    piece(G, 4, Top), piece(G, 4, UpperRight), piece(G, 4, Middle), piece(G, 4, LowerLeft),             // 2
    piece(G, 4, Bottom),                                                                                //
};
constexpr RuleDef kMedium17Rules[] = {
    {9, toSlot(G, 2, UpperLeft, 475), "17+15", "17+15=32"},
};

// Medium 18: 19 + 18 = 34 -> 18 + 16 = 34 or 16 + 18 = 34. The lower-left slot of the left
// operand's 9 takes the upper-right match of the right operand's 8 (the 8 becomes a 6, the 9 an 8)
// or the 9's own upper-right (the 9 becomes a 6). The poll tests the 8's match first.
constexpr PieceDef kMedium18Pieces[] = {
    narrow(G, 1, UpperCentre), narrow(G, 1, LowerCentre),                                               // 1
    piece(G, 1, Top), piece(G, 1, UpperLeft), piece(G, 1, UpperRight, M), piece(G, 1, Middle),          // 9
    piece(G, 1, LowerRight), piece(G, 1, Bottom),                                                       //
    narrow(G, 2, UpperCentre), narrow(G, 2, LowerCentre),                                               // 1
    piece(G, 2, Top), piece(G, 2, UpperLeft), piece(G, 2, UpperRight, M), piece(G, 2, Middle),          // 8
    piece(G, 2, LowerLeft), piece(G, 2, LowerRight), piece(G, 2, Bottom),                               //
    piece(G, 3, Top), piece(G, 3, UpperRight), piece(G, 3, Middle), piece(G, 3, LowerRight),            // 3
    piece(G, 3, Bottom),                                                                                //
    piece(G, 4, UpperLeft), piece(G, 4, UpperRight), piece(G, 4, Middle), piece(G, 4, LowerRight),      // 4
};
constexpr RuleDef kMedium18Rules[] = {
    {13, toSlot(G, 1, LowerLeft, 55), "18+16", "18+16=34"},
    {5, toSlot(G, 1, LowerLeft, 55), "16+18", "16+18=34"},
};

// Medium 19: 13 + 18 = 35. The 8's upper-right goes to the 3's upper-left: 19 + 16 = 35.
constexpr PieceDef kMedium19Pieces[] = {
    narrow(G, 1, UpperCentre), narrow(G, 1, LowerCentre),                                               // 1
    piece(G, 1, Top), piece(G, 1, UpperRight), piece(G, 1, Middle), piece(G, 1, LowerRight),            // 3
    piece(G, 1, Bottom),                                                                                //
    narrow(G, 2, UpperCentre), narrow(G, 2, LowerCentre),                                               // 1
    piece(G, 2, Top), piece(G, 2, UpperLeft), piece(G, 2, UpperRight, M), piece(G, 2, Middle),          // 8
    piece(G, 2, LowerLeft), piece(G, 2, LowerRight), piece(G, 2, Bottom),                               //
    piece(G, 3, Top), piece(G, 3, UpperRight), piece(G, 3, Middle), piece(G, 3, LowerRight),            // 3
    piece(G, 3, Bottom),                                                                                //
    piece(G, 4, Top), piece(G, 4, UpperLeft), piece(G, 4, Middle), piece(G, 4, LowerRight),             // 5
    piece(G, 4, Bottom),                                                                                //
};
constexpr RuleDef kMedium19Rules[] = {
    {12, toSlot(G, 1, UpperLeft, 55), "19+16", "19+16=35"},
};

// Medium 20: 19 + 19 = 31. Either 9's upper-left match moves to the other 9's lower-left slot:
// 13 + 18 = 31 or 18 + 13 = 31.
constexpr PieceDef kMedium20Pieces[] = {
    narrow(G, 1, UpperCentre), narrow(G, 1, LowerCentre),                                        // 1
    piece(G, 1, UpperLeft, M), piece(G, 1, Top), piece(G, 1, UpperRight), piece(G, 1, Middle),   // 9
    piece(G, 1, LowerRight), piece(G, 1, Bottom),                                                //
    narrow(G, 2, UpperCentre), narrow(G, 2, LowerCentre),                                        // 1
    piece(G, 2, UpperLeft, M), piece(G, 2, Top), piece(G, 2, UpperRight), piece(G, 2, Middle),   // 9
    piece(G, 2, LowerRight), piece(G, 2, Bottom),                                                //
    piece(G, 3, Top), piece(G, 3, UpperRight), piece(G, 3, Middle), piece(G, 3, LowerRight),     // 3
    piece(G, 3, Bottom),                                                                         //
    piece(G, 4, UpperCentre), piece(G, 4, LowerCentre),                                          // 1
};
constexpr RuleDef kMedium20Rules[] = {
    {3, toSlot(G, 2, LowerLeft, 475), "13+18", "13+18=31"},
    {11, toSlot(G, 1, LowerLeft, 55), "18+13", "18+13=31"},
};

}  // namespace

void authorMedium(std::span<board::LevelRecord> medium) {
    author(medium[0], {.prefix = "medium1", .op = '+', .shown = "8 + 6 = 17", .pieces = kMedium1Pieces, .rules = kMedium1Rules, .pollChained = true});
    author(medium[1], {.prefix = "medium2", .op = '+', .shown = "0 + 2 = 18", .pieces = kMedium2Pieces, .rules = kMedium2Rules});
    author(medium[2], {.prefix = "medium3", .op = '+', .shown = "12 + 12 = 25", .pieces = kMedium3Pieces, .rules = kMedium3Rules, .movableResetAll = {13}});
    author(medium[3], {.prefix = "medium4", .op = '+', .shown = "12 + 15 = 91", .pieces = kMedium4Pieces, .rules = kMedium4Rules});
    author(medium[4], {.prefix = "medium5", .op = '+', .shown = "12 + 18 = 26", .pieces = kMedium5Pieces, .rules = kMedium5Rules});
    author(medium[5], {.prefix = "medium6", .op = '-', .shown = "16 - 15 = 3", .pieces = kMedium6Pieces, .rules = kMedium6Rules});
    author(medium[6], {.prefix = "medium7", .op = '-', .shown = "13 - 18 = 3", .pieces = kMedium7Pieces, .rules = kMedium7Rules});
    author(medium[7], {.prefix = "medium8", .op = '+', .shown = "16 + 17 = 35", .pieces = kMedium8Pieces, .rules = kMedium8Rules});
    author(medium[8], {.prefix = "medium9", .op = '-', .shown = "19 - 18 = 2", .pieces = kMedium9Pieces, .rules = kMedium9Rules});
    author(medium[9], {.prefix = "medium10", .op = '+', .shown = "15 + 15 = 28", .pieces = kMedium10Pieces, .rules = kMedium10Rules});
    author(medium[10], {.prefix = "medium11", .op = '+', .shown = "13 + 16 = 26", .pieces = kMedium11Pieces, .rules = kMedium11Rules});
    author(medium[11], {.prefix = "medium12", .op = '+', .shown = "19 + 13 = 25", .pieces = kMedium12Pieces, .rules = kMedium12Rules});
    author(medium[12], {.prefix = "medium13", .op = '-', .shown = "16 - 19 = 3", .pieces = kMedium13Pieces, .rules = kMedium13Rules});
    author(medium[13], {.prefix = "medium14", .op = '+', .shown = "10 + 12 = 38", .pieces = kMedium14Pieces, .rules = kMedium14Rules});
    author(medium[14], {.prefix = "medium15", .op = '+', .shown = "19 + 19 = 33", .pieces = kMedium15Pieces, .rules = kMedium15Rules});
    author(medium[15], {.prefix = "medium16", .op = '-', .shown = "15 - 19 = 6", .pieces = kMedium16Pieces, .rules = kMedium16Rules});
    author(medium[16], {.prefix = "medium17", .op = '+', .shown = "17 + 13 = 32", .pieces = kMedium17Pieces, .rules = kMedium17Rules});
    author(medium[17], {.prefix = "medium18", .op = '+', .shown = "19 + 18 = 34", .pieces = kMedium18Pieces, .rules = kMedium18Rules});
    author(medium[18], {.prefix = "medium19", .op = '+', .shown = "13 + 18 = 35", .pieces = kMedium19Pieces, .rules = kMedium19Rules});
    author(medium[19], {.prefix = "medium20", .op = '+', .shown = "19 + 19 = 31", .pieces = kMedium20Pieces, .rules = kMedium20Rules});
}

}  // namespace levels
