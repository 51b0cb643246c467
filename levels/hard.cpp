// The hard tier: three two-digit numbers on the six places of the hard grid, first and second
// place + third and fourth = fifth and sixth.
//
// The tier at a glance. Each puzzle has exactly one true single-match fix, the accepted one (levels
// 2, 11, 16 and 20 have two, and accept both); `puzzlegen hard --shown 23+26=61` shows it for a
// layout, and `puzzlegen hard --level 7 --from left --to result --column 5L --unique` lists the
// puzzles a level could have had instead (tools/puzzlegen). Places are counted from the left, 1 to
// 6; a snap column such as 4R is the fourth place's right column, 2M the second place's middle
// slot, and its outer bound (vertical snaps) stands in brackets. "moves" counts the single-match
// moves that leave every place a digit, true or not: the player's search, which grows along the
// tier.
//
//  level  shown     solved    the match that moves            from -> to       snap     rectangle x, y      moves
//  1      23+26=61  23+28=51  5 lower-left -> 4 upper-right   result -> right  4R (65)  735-870, 165-305    10
//  2      35+40=78  36+40=76  6 upper-right -> 2 lower-left   result -> left   2L (25)  180-275, 305-445    11
//                   39+40=79  6 lower-left -> 2 upper-right   result -> left   2R (35)  275-380, 165-305
//  3      88-24=94  88-24=64  5 upper-right -> lower-left     within result    5L (70)  900-1040, 305-445   6
//  4      32+30=78  32+38=70  6 middle -> 4 middle            result -> right  4M       665-805, 235-375    11
//  5      43+49=81  43+48=91  5 lower-left -> 4 lower-left    result -> right  4L (25)  640-735, 305-445    9
//  6      80-34=49  80-34=46  6 upper-right -> lower-left     within result    6L (25)  1110-1205, 305-445  10
//  7      26+42=57  25+42=67  2 lower-left -> 5 lower-left    left -> result   5L (70)  900-1040, 305-445   6
//  8      20+87=97  20+67=87  3 upper-right -> 5 lower-left   right -> result  5L (70)  900-1040, 305-445   7
//  9      46+48=64  46+48=94  5 lower-left -> upper-right     within result    5R (25)  1040-1135, 165-305  8
//  10     22+76=37  22+75=97  4 lower-left -> 5 upper-left    right -> result  5L (70)  900-1040, 165-305   6
//  11     60-57=17  68-51=17  4 top -> 2 middle               right -> left    2M       205-345, 235-375    6
//                   68-57=11  6 top -> 2 middle               result -> left   2M       the same
//  12     72-23=46  72-23=49  6 lower-left -> upper-right     within result    6R (20)  1205-1295, 165-305  6
//  13     20+45=89  20+49=69  5 upper-right -> 4 upper-right  result -> right  4R (85)  735-890, 165-305    14
//  14     45+94=80  46+34=80  3 upper-left -> 2 lower-left    right -> left    2L (25)  180-275, 305-445    13
//  15     23+28=58  29+29=58  4 lower-left -> 2 upper-left    right -> left    2L (25)  180-275, 165-305    17
//  16     90-54=28  80-54=26  6 upper-right -> 1 lower-left   result -> left   1L (30)  10-110, 305-445     14
//                   90-64=26  6 upper-right -> 3 lower-left   result -> right  3L (50)  450-570, 305-445
//  17     64-96=48  84-36=48  3 upper-left -> 1 upper-right   right -> left    1R (25)  110-205, 165-305    17
//  18     25+67=99  26+67=93  6 upper-left -> 2 lower-left    result -> left   2L (25)  180-275, 305-445    25
//  19     53-42=61  93-42=51  5 lower-left -> 1 upper-right   result -> left   1R (25)  110-205, 165-305    8
//  20     48+58=90  40+58=98  2 middle -> 6 middle            left -> result   6M       1135-1275, 235-375  20
//                   48+50=98  4 middle -> 6 middle            right -> result  6M       the same
//
// The counts of the tier, as these rows make them: 24 placements, 19 vertical and 5 horizontal (all
// five onto the middle of a units 0, which becomes an 8: the two of level 11 from a 7's top, the
// others from an 8's middle); 20 between numbers (result -> left 6, result -> right 5, right ->
// left 4, right -> result 3, left -> result 2) and 4 within a place of the result, each a 6 turned
// into a 9 or back: no other digit still reads a digit while the match that it moves is lifted.
// Those four stand apart (levels 3, 6, 9 and 12), in the fifth place and the sixth in turn, and no
// two neighbours share a course and its digit changes; `puzzlegen variety hard` prints the
// courses, changes and searches and flags nothing.
// Levels 1, 5 and 19 show a 1 in the sixth place, level 11 in the fifth; a 1 drawn in the authored
// layout stands on its place's centre column and takes part in no move. 13 levels add and 7
// subtract. No success label has both operands between 12 and 19, which medium labels use.
//
// Pieces are listed place by place and, inside a place, in the order top, upper-left, upper-right,
// middle, lower-left, lower-right, bottom (upper centre, lower centre for a shown 1), so a piece's
// number follows from its digit and slot; level 1 keeps an order of its own, and level 16 lists
// its movable piece second in its place, as hard16_28. Every rectangle is bounded by grid lines: 140
// high, from the row of horizontals above the snap slot to the row below (the upper and lower
// vertical rows for a middle slot); a middle slot's between the place's left and right columns; a
// vertical slot's from the place's centre column to its outer bound. The rules name the snap slot
// and the outer bound (toSlot); board::captureRect lays the rectangle from them.
#include "levels/content.h"

namespace levels {

namespace {

using namespace content;
constexpr auto G = GridId::Hard;

// Hard 1: 23 + 26 = 61. The lower-left match of the result's 6 moves to the upper-right slot of
// the right operand's 6: 23 + 28 = 51.
constexpr PieceDef kHard1Pieces[] = {
    piece(G, 1, Top), piece(G, 1, UpperRight), piece(G, 1, Middle), piece(G, 1, LowerLeft), piece(G, 1, Bottom),  // 2
    piece(G, 2, Top), piece(G, 2, UpperRight), piece(G, 2, Middle), piece(G, 2, LowerRight), piece(G, 2, Bottom),  // 3
    piece(G, 3, Top), piece(G, 3, UpperRight), piece(G, 3, Middle), piece(G, 3, LowerLeft), piece(G, 3, Bottom),  // 2
    piece(G, 4, Top), piece(G, 4, UpperLeft), piece(G, 4, Middle), piece(G, 4, LowerRight), piece(G, 4, Bottom),  // 6
    piece(G, 4, LowerLeft),                                                                                         //
    piece(G, 5, Top), piece(G, 5, UpperLeft), piece(G, 5, Middle), piece(G, 5, LowerRight), piece(G, 5, Bottom),  // 6
    piece(G, 5, LowerLeft, M),                                                                                      //
    piece(G, 6, UpperCentre), piece(G, 6, LowerCentre),                                                            // 1
};
constexpr RuleDef kHard1Rules[] = {
    {27, toSlot(G, 4, UpperRight, 870), "23+28", "23+28=51"},
};

// Hard 2: 35 + 40 = 78. Two matches of the result's 8 can go to the left operand's 5: its
// upper-right to the lower-left slot (36 + 40 = 76), or its lower-left to the upper-right slot
// (39 + 40 = 79). Each piece has its rule, and the poll tests both.
constexpr PieceDef kHard2Pieces[] = {
    piece(G, 1, Top), piece(G, 1, UpperRight), piece(G, 1, Middle), piece(G, 1, LowerRight), piece(G, 1, Bottom),          // 3
    piece(G, 2, Top), piece(G, 2, UpperLeft), piece(G, 2, Middle), piece(G, 2, LowerRight), piece(G, 2, Bottom),           // 5
    piece(G, 3, UpperLeft), piece(G, 3, UpperRight), piece(G, 3, Middle), piece(G, 3, LowerRight),                         // 4
    piece(G, 4, Top), piece(G, 4, UpperLeft), piece(G, 4, UpperRight), piece(G, 4, LowerLeft), piece(G, 4, LowerRight),    // 0
    piece(G, 4, Bottom),                                                                                                   //
    piece(G, 5, Top), piece(G, 5, UpperRight), piece(G, 5, LowerRight),                                                    // 7
    piece(G, 6, Top), piece(G, 6, UpperLeft), piece(G, 6, UpperRight, M), piece(G, 6, Middle), piece(G, 6, LowerLeft, M),  // 8
    piece(G, 6, LowerRight), piece(G, 6, Bottom),                                                                          //
};
constexpr RuleDef kHard2Rules[] = {
    {26, toSlot(G, 2, LowerLeft, 180), "36+40", "36+40=76"},
    {28, toSlot(G, 2, UpperRight, 380), "39+40", "39+40=79"},
};

// Hard 3: 88 - 24 = 94 -> 88 - 24 = 64. Within the result: the 9's upper-right match moves to the
// lower-left, and the 9 becomes a 6.
constexpr PieceDef kHard3Pieces[] = {
    piece(G, 1, Top), piece(G, 1, UpperLeft), piece(G, 1, UpperRight), piece(G, 1, Middle), piece(G, 1, LowerLeft),      // 8
    piece(G, 1, LowerRight), piece(G, 1, Bottom),                                                                        //
    piece(G, 2, Top), piece(G, 2, UpperLeft), piece(G, 2, UpperRight), piece(G, 2, Middle), piece(G, 2, LowerLeft),      // 8
    piece(G, 2, LowerRight), piece(G, 2, Bottom),                                                                        //
    piece(G, 3, Top), piece(G, 3, UpperRight), piece(G, 3, Middle), piece(G, 3, LowerLeft), piece(G, 3, Bottom),         // 2
    piece(G, 4, UpperLeft), piece(G, 4, UpperRight), piece(G, 4, Middle), piece(G, 4, LowerRight),                       // 4
    piece(G, 5, Top), piece(G, 5, UpperLeft), piece(G, 5, UpperRight, M), piece(G, 5, Middle), piece(G, 5, LowerRight),  // 9
    piece(G, 5, Bottom),                                                                                                 //
    piece(G, 6, UpperLeft), piece(G, 6, UpperRight), piece(G, 6, Middle), piece(G, 6, LowerRight),                       // 4
};
constexpr RuleDef kHard3Rules[] = {
    {26, toSlot(G, 5, LowerLeft, 900), "88-24", "88-24=64"},
};

// Hard 4: 32 + 30 = 78 -> 32 + 38 = 70. The result's 8 gives its middle to the right operand's 0:
// the 8 becomes a 0 and the 0 an 8.
constexpr PieceDef kHard4Pieces[] = {
    piece(G, 1, Top), piece(G, 1, UpperRight), piece(G, 1, Middle), piece(G, 1, LowerRight), piece(G, 1, Bottom),        // 3
    piece(G, 2, Top), piece(G, 2, UpperRight), piece(G, 2, Middle), piece(G, 2, LowerLeft), piece(G, 2, Bottom),         // 2
    piece(G, 3, Top), piece(G, 3, UpperRight), piece(G, 3, Middle), piece(G, 3, LowerRight), piece(G, 3, Bottom),        // 3
    piece(G, 4, Top), piece(G, 4, UpperLeft), piece(G, 4, UpperRight), piece(G, 4, LowerLeft), piece(G, 4, LowerRight),  // 0
    piece(G, 4, Bottom),                                                                                                 //
    piece(G, 5, Top), piece(G, 5, UpperRight), piece(G, 5, LowerRight),                                                  // 7
    piece(G, 6, Top), piece(G, 6, UpperLeft), piece(G, 6, UpperRight), piece(G, 6, Middle, M), piece(G, 6, LowerLeft),   // 8
    piece(G, 6, LowerRight), piece(G, 6, Bottom),                                                                        //
};
constexpr RuleDef kHard4Rules[] = {
    {28, toSlot(G, 4, Middle), "32+38", "32+38=70"},
};

// Hard 5: 43 + 49 = 81 -> 43 + 48 = 91. The lower-left match of the result's 8 goes to the
// lower-left of the right operand's 9: the 8 becomes a 9 and the 9 an 8. The result's units is a
// shown 1.
constexpr PieceDef kHard5Pieces[] = {
    piece(G, 1, UpperLeft), piece(G, 1, UpperRight), piece(G, 1, Middle), piece(G, 1, LowerRight),                      // 4
    piece(G, 2, Top), piece(G, 2, UpperRight), piece(G, 2, Middle), piece(G, 2, LowerRight), piece(G, 2, Bottom),       // 3
    piece(G, 3, UpperLeft), piece(G, 3, UpperRight), piece(G, 3, Middle), piece(G, 3, LowerRight),                      // 4
    piece(G, 4, Top), piece(G, 4, UpperLeft), piece(G, 4, UpperRight), piece(G, 4, Middle), piece(G, 4, LowerRight),    // 9
    piece(G, 4, Bottom),                                                                                                //
    piece(G, 5, Top), piece(G, 5, UpperLeft), piece(G, 5, UpperRight), piece(G, 5, Middle), piece(G, 5, LowerLeft, M),  // 8
    piece(G, 5, LowerRight), piece(G, 5, Bottom),                                                                       //
    piece(G, 6, UpperCentre), piece(G, 6, LowerCentre),                                                                 // 1
};
constexpr RuleDef kHard5Rules[] = {
    {24, toSlot(G, 4, LowerLeft, 640), "43+48", "43+48=91"},
};

// Hard 6: 80 - 34 = 49 -> 80 - 34 = 46. Within the result's units: the 9's upper-right match moves
// to the lower-left, and the 9 becomes a 6.
constexpr PieceDef kHard6Pieces[] = {
    piece(G, 1, Top), piece(G, 1, UpperLeft), piece(G, 1, UpperRight), piece(G, 1, Middle), piece(G, 1, LowerLeft),      // 8
    piece(G, 1, LowerRight), piece(G, 1, Bottom),                                                                        //
    piece(G, 2, Top), piece(G, 2, UpperLeft), piece(G, 2, UpperRight), piece(G, 2, LowerLeft), piece(G, 2, LowerRight),  // 0
    piece(G, 2, Bottom),                                                                                                 //
    piece(G, 3, Top), piece(G, 3, UpperRight), piece(G, 3, Middle), piece(G, 3, LowerRight), piece(G, 3, Bottom),        // 3
    piece(G, 4, UpperLeft), piece(G, 4, UpperRight), piece(G, 4, Middle), piece(G, 4, LowerRight),                       // 4
    piece(G, 5, UpperLeft), piece(G, 5, UpperRight), piece(G, 5, Middle), piece(G, 5, LowerRight),                       // 4
    piece(G, 6, Top), piece(G, 6, UpperLeft), piece(G, 6, UpperRight, M), piece(G, 6, Middle), piece(G, 6, LowerRight),  // 9
    piece(G, 6, Bottom),                                                                                                 //
};
constexpr RuleDef kHard6Rules[] = {
    {29, toSlot(G, 6, LowerLeft, 1110), "80-34", "80-34=46"},
};

// Hard 7: 26 + 42 = 57 -> 25 + 42 = 67. The lower-left match of the left operand's 6 crosses to
// the result's 5: the 6 becomes a 5 and the 5 a 6.
constexpr PieceDef kHard7Pieces[] = {
    piece(G, 1, Top), piece(G, 1, UpperRight), piece(G, 1, Middle), piece(G, 1, LowerLeft), piece(G, 1, Bottom),        // 2
    piece(G, 2, Top), piece(G, 2, UpperLeft), piece(G, 2, Middle), piece(G, 2, LowerLeft, M), piece(G, 2, LowerRight),  // 6
    piece(G, 2, Bottom),                                                                                                //
    piece(G, 3, UpperLeft), piece(G, 3, UpperRight), piece(G, 3, Middle), piece(G, 3, LowerRight),                      // 4
    piece(G, 4, Top), piece(G, 4, UpperRight), piece(G, 4, Middle), piece(G, 4, LowerLeft), piece(G, 4, Bottom),        // 2
    piece(G, 5, Top), piece(G, 5, UpperLeft), piece(G, 5, Middle), piece(G, 5, LowerRight), piece(G, 5, Bottom),        // 5
    piece(G, 6, Top), piece(G, 6, UpperRight), piece(G, 6, LowerRight),                                                 // 7
};
constexpr RuleDef kHard7Rules[] = {
    {9, toSlot(G, 5, LowerLeft, 900), "25+42", "25+42=67"},
};

// Hard 8: 20 + 87 = 97 -> 20 + 67 = 87. The upper-right match of the right operand's 8 goes to the
// lower-left of the result's 9: the 8 becomes a 6 and the 9 an 8.
constexpr PieceDef kHard8Pieces[] = {
    piece(G, 1, Top), piece(G, 1, UpperRight), piece(G, 1, Middle), piece(G, 1, LowerLeft), piece(G, 1, Bottom),         // 2
    piece(G, 2, Top), piece(G, 2, UpperLeft), piece(G, 2, UpperRight), piece(G, 2, LowerLeft), piece(G, 2, LowerRight),  // 0
    piece(G, 2, Bottom),                                                                                                 //
    piece(G, 3, Top), piece(G, 3, UpperLeft), piece(G, 3, UpperRight, M), piece(G, 3, Middle), piece(G, 3, LowerLeft),   // 8
    piece(G, 3, LowerRight), piece(G, 3, Bottom),                                                                        //
    piece(G, 4, Top), piece(G, 4, UpperRight), piece(G, 4, LowerRight),                                                  // 7
    piece(G, 5, Top), piece(G, 5, UpperLeft), piece(G, 5, UpperRight), piece(G, 5, Middle), piece(G, 5, LowerRight),     // 9
    piece(G, 5, Bottom),                                                                                                 //
    piece(G, 6, Top), piece(G, 6, UpperRight), piece(G, 6, LowerRight),                                                  // 7
};
constexpr RuleDef kHard8Rules[] = {
    {14, toSlot(G, 5, LowerLeft, 900), "20+67", "20+67=87"},
};

// Hard 9: 46 + 48 = 64 -> 46 + 48 = 94. Within the result: the 6's lower-left match moves to the
// upper-right, and the 6 becomes a 9.
constexpr PieceDef kHard9Pieces[] = {
    piece(G, 1, UpperLeft), piece(G, 1, UpperRight), piece(G, 1, Middle), piece(G, 1, LowerRight),                      // 4
    piece(G, 2, Top), piece(G, 2, UpperLeft), piece(G, 2, Middle), piece(G, 2, LowerLeft), piece(G, 2, LowerRight),     // 6
    piece(G, 2, Bottom),                                                                                                //
    piece(G, 3, UpperLeft), piece(G, 3, UpperRight), piece(G, 3, Middle), piece(G, 3, LowerRight),                      // 4
    piece(G, 4, Top), piece(G, 4, UpperLeft), piece(G, 4, UpperRight), piece(G, 4, Middle), piece(G, 4, LowerLeft),     // 8
    piece(G, 4, LowerRight), piece(G, 4, Bottom),                                                                       //
    piece(G, 5, Top), piece(G, 5, UpperLeft), piece(G, 5, Middle), piece(G, 5, LowerLeft, M), piece(G, 5, LowerRight),  // 6
    piece(G, 5, Bottom),                                                                                                //
    piece(G, 6, UpperLeft), piece(G, 6, UpperRight), piece(G, 6, Middle), piece(G, 6, LowerRight),                      // 4
};
constexpr RuleDef kHard9Rules[] = {
    {25, toSlot(G, 5, UpperRight, 1135), "46+48", "46+48=94"},
};

// Hard 10: 22 + 76 = 37 -> 22 + 75 = 97. The lower-left match of the right operand's 6 goes to the
// upper-left of the result's 3: the 6 becomes a 5 and the 3 a 9.
constexpr PieceDef kHard10Pieces[] = {
    piece(G, 1, Top), piece(G, 1, UpperRight), piece(G, 1, Middle), piece(G, 1, LowerLeft), piece(G, 1, Bottom),        // 2
    piece(G, 2, Top), piece(G, 2, UpperRight), piece(G, 2, Middle), piece(G, 2, LowerLeft), piece(G, 2, Bottom),        // 2
    piece(G, 3, Top), piece(G, 3, UpperRight), piece(G, 3, LowerRight),                                                 // 7
    piece(G, 4, Top), piece(G, 4, UpperLeft), piece(G, 4, Middle), piece(G, 4, LowerLeft, M), piece(G, 4, LowerRight),  // 6
    piece(G, 4, Bottom),                                                                                                //
    piece(G, 5, Top), piece(G, 5, UpperRight), piece(G, 5, Middle), piece(G, 5, LowerRight), piece(G, 5, Bottom),       // 3
    piece(G, 6, Top), piece(G, 6, UpperRight), piece(G, 6, LowerRight),                                                 // 7
};
constexpr RuleDef kHard10Rules[] = {
    {17, toSlot(G, 5, UpperLeft, 900), "22+75", "22+75=97"},
};

// Hard 11: 60 - 57 = 17 -> 68 - 51 = 17 or 68 - 57 = 11. Either 7 gives its top to the middle of
// the left operand's 0, which becomes an 8; the 7 keeps its right column, a 1. Both rules share one
// rectangle and one snap, and the poll tests both. The result's tens is a shown 1.
constexpr PieceDef kHard11Pieces[] = {
    piece(G, 1, Top), piece(G, 1, UpperLeft), piece(G, 1, Middle), piece(G, 1, LowerLeft), piece(G, 1, LowerRight),      // 6
    piece(G, 1, Bottom),                                                                                                 //
    piece(G, 2, Top), piece(G, 2, UpperLeft), piece(G, 2, UpperRight), piece(G, 2, LowerLeft), piece(G, 2, LowerRight),  // 0
    piece(G, 2, Bottom),                                                                                                 //
    piece(G, 3, Top), piece(G, 3, UpperLeft), piece(G, 3, Middle), piece(G, 3, LowerRight), piece(G, 3, Bottom),         // 5
    piece(G, 4, Top, M), piece(G, 4, UpperRight), piece(G, 4, LowerRight),                                               // 7
    piece(G, 5, UpperCentre), piece(G, 5, LowerCentre),                                                                  // 1
    piece(G, 6, Top, M), piece(G, 6, UpperRight), piece(G, 6, LowerRight),                                               // 7
};
constexpr RuleDef kHard11Rules[] = {
    {18, toSlot(G, 2, Middle), "68-51", "68-51=17"},
    {23, toSlot(G, 2, Middle), "68-57", "68-57=11"},
};

// Hard 12: 72 - 23 = 46 -> 72 - 23 = 49. Within the result's units: the 6's lower-left match moves
// to the upper-right, and the 6 becomes a 9.
constexpr PieceDef kHard12Pieces[] = {
    piece(G, 1, Top), piece(G, 1, UpperRight), piece(G, 1, LowerRight),                                                 // 7
    piece(G, 2, Top), piece(G, 2, UpperRight), piece(G, 2, Middle), piece(G, 2, LowerLeft), piece(G, 2, Bottom),        // 2
    piece(G, 3, Top), piece(G, 3, UpperRight), piece(G, 3, Middle), piece(G, 3, LowerLeft), piece(G, 3, Bottom),        // 2
    piece(G, 4, Top), piece(G, 4, UpperRight), piece(G, 4, Middle), piece(G, 4, LowerRight), piece(G, 4, Bottom),       // 3
    piece(G, 5, UpperLeft), piece(G, 5, UpperRight), piece(G, 5, Middle), piece(G, 5, LowerRight),                      // 4
    piece(G, 6, Top), piece(G, 6, UpperLeft), piece(G, 6, Middle), piece(G, 6, LowerLeft, M), piece(G, 6, LowerRight),  // 6
    piece(G, 6, Bottom),                                                                                                //
};
constexpr RuleDef kHard12Rules[] = {
    {26, toSlot(G, 6, UpperRight, 1295), "72-23", "72-23=49"},
};

// Hard 13: 20 + 45 = 89 -> 20 + 49 = 69. The upper-right match of the result's 8 goes to the
// upper-right of the right operand's 5: the 8 becomes a 6 and the 5 a 9. The rectangle reaches 85
// right of the snap, into the equals sign's gap.
constexpr PieceDef kHard13Pieces[] = {
    piece(G, 1, Top), piece(G, 1, UpperRight), piece(G, 1, Middle), piece(G, 1, LowerLeft), piece(G, 1, Bottom),         // 2
    piece(G, 2, Top), piece(G, 2, UpperLeft), piece(G, 2, UpperRight), piece(G, 2, LowerLeft), piece(G, 2, LowerRight),  // 0
    piece(G, 2, Bottom),                                                                                                 //
    piece(G, 3, UpperLeft), piece(G, 3, UpperRight), piece(G, 3, Middle), piece(G, 3, LowerRight),                       // 4
    piece(G, 4, Top), piece(G, 4, UpperLeft), piece(G, 4, Middle), piece(G, 4, LowerRight), piece(G, 4, Bottom),         // 5
    piece(G, 5, Top), piece(G, 5, UpperLeft), piece(G, 5, UpperRight, M), piece(G, 5, Middle), piece(G, 5, LowerLeft),   // 8
    piece(G, 5, LowerRight), piece(G, 5, Bottom),                                                                        //
    piece(G, 6, Top), piece(G, 6, UpperLeft), piece(G, 6, UpperRight), piece(G, 6, Middle), piece(G, 6, LowerRight),     // 9
    piece(G, 6, Bottom),                                                                                                 //
};
constexpr RuleDef kHard13Rules[] = {
    {23, toSlot(G, 4, UpperRight, 890), "20+49", "20+49=69"},
};

// Hard 14: 45 + 94 = 80 -> 46 + 34 = 80. The upper-left match of the right operand's 9 goes to the
// lower-left of the left operand's 5: the 9 becomes a 3 and the 5 a 6.
constexpr PieceDef kHard14Pieces[] = {
    piece(G, 1, UpperLeft), piece(G, 1, UpperRight), piece(G, 1, Middle), piece(G, 1, LowerRight),                       // 4
    piece(G, 2, Top), piece(G, 2, UpperLeft), piece(G, 2, Middle), piece(G, 2, LowerRight), piece(G, 2, Bottom),         // 5
    piece(G, 3, Top), piece(G, 3, UpperLeft, M), piece(G, 3, UpperRight), piece(G, 3, Middle), piece(G, 3, LowerRight),  // 9
    piece(G, 3, Bottom),                                                                                                 //
    piece(G, 4, UpperLeft), piece(G, 4, UpperRight), piece(G, 4, Middle), piece(G, 4, LowerRight),                       // 4
    piece(G, 5, Top), piece(G, 5, UpperLeft), piece(G, 5, UpperRight), piece(G, 5, Middle), piece(G, 5, LowerLeft),      // 8
    piece(G, 5, LowerRight), piece(G, 5, Bottom),                                                                        //
    piece(G, 6, Top), piece(G, 6, UpperLeft), piece(G, 6, UpperRight), piece(G, 6, LowerLeft), piece(G, 6, LowerRight),  // 0
    piece(G, 6, Bottom),                                                                                                 //
};
constexpr RuleDef kHard14Rules[] = {
    {11, toSlot(G, 2, LowerLeft, 180), "46+34", "46+34=80"},
};

// Hard 15: 23 + 28 = 58 -> 29 + 29 = 58. The lower-left match of the right operand's 8 goes to the
// upper-left of the left operand's 3: the 8 becomes a 9 and the 3 a 9.
constexpr PieceDef kHard15Pieces[] = {
    piece(G, 1, Top), piece(G, 1, UpperRight), piece(G, 1, Middle), piece(G, 1, LowerLeft), piece(G, 1, Bottom),        // 2
    piece(G, 2, Top), piece(G, 2, UpperRight), piece(G, 2, Middle), piece(G, 2, LowerRight), piece(G, 2, Bottom),       // 3
    piece(G, 3, Top), piece(G, 3, UpperRight), piece(G, 3, Middle), piece(G, 3, LowerLeft), piece(G, 3, Bottom),        // 2
    piece(G, 4, Top), piece(G, 4, UpperLeft), piece(G, 4, UpperRight), piece(G, 4, Middle), piece(G, 4, LowerLeft, M),  // 8
    piece(G, 4, LowerRight), piece(G, 4, Bottom),                                                                       //
    piece(G, 5, Top), piece(G, 5, UpperLeft), piece(G, 5, Middle), piece(G, 5, LowerRight), piece(G, 5, Bottom),        // 5
    piece(G, 6, Top), piece(G, 6, UpperLeft), piece(G, 6, UpperRight), piece(G, 6, Middle), piece(G, 6, LowerLeft),     // 8
    piece(G, 6, LowerRight), piece(G, 6, Bottom),                                                                       //
};
constexpr RuleDef kHard15Rules[] = {
    {20, toSlot(G, 2, UpperLeft, 180), "29+29", "29+29=58"},
};

// Hard 16: 90 - 54 = 28 -> 80 - 54 = 26 or 90 - 64 = 26. The upper-right match of the result's 8
// (hard16_28, listed second in its place) leaves a 6 and goes to the lower-left of the left
// operand's 9, which becomes an 8, or of the right operand's 5, which becomes a 6. A release tests
// the left rectangle first; the poll stops at the first rule that holds.
constexpr PieceDef kHard16Pieces[] = {
    piece(G, 1, Top), piece(G, 1, UpperLeft), piece(G, 1, UpperRight), piece(G, 1, Middle), piece(G, 1, LowerRight),     // 9
    piece(G, 1, Bottom),                                                                                                 //
    piece(G, 2, Top), piece(G, 2, UpperLeft), piece(G, 2, UpperRight), piece(G, 2, LowerLeft), piece(G, 2, LowerRight),  // 0
    piece(G, 2, Bottom),                                                                                                 //
    piece(G, 3, Top), piece(G, 3, UpperLeft), piece(G, 3, Middle), piece(G, 3, LowerRight), piece(G, 3, Bottom),         // 5
    piece(G, 4, UpperLeft), piece(G, 4, UpperRight), piece(G, 4, Middle), piece(G, 4, LowerRight),                       // 4
    piece(G, 5, Top), piece(G, 5, UpperRight), piece(G, 5, Middle), piece(G, 5, LowerLeft), piece(G, 5, Bottom),         // 2
    piece(G, 6, Top), piece(G, 6, UpperRight, M), piece(G, 6, UpperLeft), piece(G, 6, Middle), piece(G, 6, LowerLeft),   // 8
    piece(G, 6, LowerRight), piece(G, 6, Bottom),                                                                        //
};
constexpr RuleDef kHard16Rules[] = {
    {28, toSlot(G, 1, LowerLeft, 10), "80-54", "80-54=26"},
    {28, toSlot(G, 3, LowerLeft, 450), "90-64", "90-64=26"},
};

// Hard 17: 64 - 96 = 48 -> 84 - 36 = 48. The upper-left match of the right operand's 9 goes to the
// upper-right of the left operand's 6: the 9 becomes a 3 and the 6 an 8.
constexpr PieceDef kHard17Pieces[] = {
    piece(G, 1, Top), piece(G, 1, UpperLeft), piece(G, 1, Middle), piece(G, 1, LowerLeft), piece(G, 1, LowerRight),      // 6
    piece(G, 1, Bottom),                                                                                                 //
    piece(G, 2, UpperLeft), piece(G, 2, UpperRight), piece(G, 2, Middle), piece(G, 2, LowerRight),                       // 4
    piece(G, 3, Top), piece(G, 3, UpperLeft, M), piece(G, 3, UpperRight), piece(G, 3, Middle), piece(G, 3, LowerRight),  // 9
    piece(G, 3, Bottom),                                                                                                 //
    piece(G, 4, Top), piece(G, 4, UpperLeft), piece(G, 4, Middle), piece(G, 4, LowerLeft), piece(G, 4, LowerRight),      // 6
    piece(G, 4, Bottom),                                                                                                 //
    piece(G, 5, UpperLeft), piece(G, 5, UpperRight), piece(G, 5, Middle), piece(G, 5, LowerRight),                       // 4
    piece(G, 6, Top), piece(G, 6, UpperLeft), piece(G, 6, UpperRight), piece(G, 6, Middle), piece(G, 6, LowerLeft),      // 8
    piece(G, 6, LowerRight), piece(G, 6, Bottom),                                                                        //
};
constexpr RuleDef kHard17Rules[] = {
    {12, toSlot(G, 1, UpperRight, 205), "84-36", "84-36=48"},
};

// Hard 18: 25 + 67 = 99 -> 26 + 67 = 93. The upper-left match of the result's units 9 crosses the
// board to the lower-left of the left operand's 5: the 9 becomes a 3 and the 5 a 6.
constexpr PieceDef kHard18Pieces[] = {
    piece(G, 1, Top), piece(G, 1, UpperRight), piece(G, 1, Middle), piece(G, 1, LowerLeft), piece(G, 1, Bottom),         // 2
    piece(G, 2, Top), piece(G, 2, UpperLeft), piece(G, 2, Middle), piece(G, 2, LowerRight), piece(G, 2, Bottom),         // 5
    piece(G, 3, Top), piece(G, 3, UpperLeft), piece(G, 3, Middle), piece(G, 3, LowerLeft), piece(G, 3, LowerRight),      // 6
    piece(G, 3, Bottom),                                                                                                 //
    piece(G, 4, Top), piece(G, 4, UpperRight), piece(G, 4, LowerRight),                                                  // 7
    piece(G, 5, Top), piece(G, 5, UpperLeft), piece(G, 5, UpperRight), piece(G, 5, Middle), piece(G, 5, LowerRight),     // 9
    piece(G, 5, Bottom),                                                                                                 //
    piece(G, 6, Top), piece(G, 6, UpperLeft, M), piece(G, 6, UpperRight), piece(G, 6, Middle), piece(G, 6, LowerRight),  // 9
    piece(G, 6, Bottom),                                                                                                 //
};
constexpr RuleDef kHard18Rules[] = {
    {27, toSlot(G, 2, LowerLeft, 180), "26+67", "26+67=93"},
};

// Hard 19: 53 - 42 = 61 -> 93 - 42 = 51. The lower-left match of the result's 6 crosses the board
// to the upper-right of the left operand's 5: the 6 becomes a 5 and the 5 a 9. The result's units
// is a shown 1.
constexpr PieceDef kHard19Pieces[] = {
    piece(G, 1, Top), piece(G, 1, UpperLeft), piece(G, 1, Middle), piece(G, 1, LowerRight), piece(G, 1, Bottom),        // 5
    piece(G, 2, Top), piece(G, 2, UpperRight), piece(G, 2, Middle), piece(G, 2, LowerRight), piece(G, 2, Bottom),       // 3
    piece(G, 3, UpperLeft), piece(G, 3, UpperRight), piece(G, 3, Middle), piece(G, 3, LowerRight),                      // 4
    piece(G, 4, Top), piece(G, 4, UpperRight), piece(G, 4, Middle), piece(G, 4, LowerLeft), piece(G, 4, Bottom),        // 2
    piece(G, 5, Top), piece(G, 5, UpperLeft), piece(G, 5, Middle), piece(G, 5, LowerLeft, M), piece(G, 5, LowerRight),  // 6
    piece(G, 5, Bottom),                                                                                                //
    piece(G, 6, UpperCentre), piece(G, 6, LowerCentre),                                                                 // 1
};
constexpr RuleDef kHard19Rules[] = {
    {23, toSlot(G, 1, UpperRight, 205), "93-42", "93-42=51"},
};

// Hard 20: 48 + 58 = 90 -> 40 + 58 = 98 or 48 + 50 = 98. Either operand's 8 gives its middle to
// the result's 0, which becomes an 8; the 8 that gives it becomes a 0. Both rules share one
// rectangle and one snap, and the poll tests both.
constexpr PieceDef kHard20Pieces[] = {
    piece(G, 1, UpperLeft), piece(G, 1, UpperRight), piece(G, 1, Middle), piece(G, 1, LowerRight),                       // 4
    piece(G, 2, Top), piece(G, 2, UpperLeft), piece(G, 2, UpperRight), piece(G, 2, Middle, M), piece(G, 2, LowerLeft),   // 8
    piece(G, 2, LowerRight), piece(G, 2, Bottom),                                                                        //
    piece(G, 3, Top), piece(G, 3, UpperLeft), piece(G, 3, Middle), piece(G, 3, LowerRight), piece(G, 3, Bottom),         // 5
    piece(G, 4, Top), piece(G, 4, UpperLeft), piece(G, 4, UpperRight), piece(G, 4, Middle, M), piece(G, 4, LowerLeft),   // 8
    piece(G, 4, LowerRight), piece(G, 4, Bottom),                                                                        //
    piece(G, 5, Top), piece(G, 5, UpperLeft), piece(G, 5, UpperRight), piece(G, 5, Middle), piece(G, 5, LowerRight),     // 9
    piece(G, 5, Bottom),                                                                                                 //
    piece(G, 6, Top), piece(G, 6, UpperLeft), piece(G, 6, UpperRight), piece(G, 6, LowerLeft), piece(G, 6, LowerRight),  // 0
    piece(G, 6, Bottom),                                                                                                 //
};
constexpr RuleDef kHard20Rules[] = {
    {8, toSlot(G, 6, Middle), "40+58", "40+58=98"},
    {20, toSlot(G, 6, Middle), "48+50", "48+50=98"},
};

}  // namespace

void authorHard(std::span<board::LevelRecord> hard) {
    author(hard[0], {.prefix = "hard1", .op = '+', .shown = "23 + 26 = 61", .pieces = kHard1Pieces, .rules = kHard1Rules});
    author(hard[1], {.prefix = "hard2", .op = '+', .shown = "35 + 40 = 78", .pieces = kHard2Pieces, .rules = kHard2Rules});
    author(hard[2], {.prefix = "hard3", .op = '-', .shown = "88 - 24 = 94", .pieces = kHard3Pieces, .rules = kHard3Rules});
    author(hard[3], {.prefix = "hard4", .op = '+', .shown = "32 + 30 = 78", .pieces = kHard4Pieces, .rules = kHard4Rules});
    author(hard[4], {.prefix = "hard5", .op = '+', .shown = "43 + 49 = 81", .pieces = kHard5Pieces, .rules = kHard5Rules});
    author(hard[5], {.prefix = "hard6", .op = '-', .shown = "80 - 34 = 49", .pieces = kHard6Pieces, .rules = kHard6Rules});
    author(hard[6], {.prefix = "hard7", .op = '+', .shown = "26 + 42 = 57", .pieces = kHard7Pieces, .rules = kHard7Rules});
    author(hard[7], {.prefix = "hard8", .op = '+', .shown = "20 + 87 = 97", .pieces = kHard8Pieces, .rules = kHard8Rules});
    author(hard[8], {.prefix = "hard9", .op = '+', .shown = "46 + 48 = 64", .pieces = kHard9Pieces, .rules = kHard9Rules});
    author(hard[9], {.prefix = "hard10", .op = '+', .shown = "22 + 76 = 37", .pieces = kHard10Pieces, .rules = kHard10Rules});
    author(hard[10], {.prefix = "hard11", .op = '-', .shown = "60 - 57 = 17", .pieces = kHard11Pieces, .rules = kHard11Rules});
    author(hard[11], {.prefix = "hard12", .op = '-', .shown = "72 - 23 = 46", .pieces = kHard12Pieces, .rules = kHard12Rules});
    author(hard[12], {.prefix = "hard13", .op = '+', .shown = "20 + 45 = 89", .pieces = kHard13Pieces, .rules = kHard13Rules});
    author(hard[13], {.prefix = "hard14", .op = '+', .shown = "45 + 94 = 80", .pieces = kHard14Pieces, .rules = kHard14Rules});
    author(hard[14], {.prefix = "hard15", .op = '+', .shown = "23 + 28 = 58", .pieces = kHard15Pieces, .rules = kHard15Rules});
    author(hard[15], {.prefix = "hard16", .op = '-', .shown = "90 - 54 = 28", .pieces = kHard16Pieces, .rules = kHard16Rules, .pollChained = true});
    author(hard[16], {.prefix = "hard17", .op = '-', .shown = "64 - 96 = 48", .pieces = kHard17Pieces, .rules = kHard17Rules});
    author(hard[17], {.prefix = "hard18", .op = '+', .shown = "25 + 67 = 99", .pieces = kHard18Pieces, .rules = kHard18Rules});
    author(hard[18], {.prefix = "hard19", .op = '-', .shown = "53 - 42 = 61", .pieces = kHard19Pieces, .rules = kHard19Rules});
    author(hard[19], {.prefix = "hard20", .op = '+', .shown = "48 + 58 = 90", .pieces = kHard20Pieces, .rules = kHard20Rules});
}

}  // namespace levels
