// The easy tier: one-digit equations on the easy grid, first place + second place = third place.
//
// The tier at a glance. Each puzzle has exactly one true single-match fix, the accepted one (levels
// 1 and 3 have two, and accept both); `puzzlegen --shown 8+2=6` shows it for a layout, and
// `puzzlegen --level 7 --kind vertical --move between --column 3R --unique` lists the puzzles a
// level could have had instead (tools/puzzlegen). Snap columns: 1L is the first place's left
// column, 3R the third place's right column, and so on.
//
//  level  shown  solved  the match that moves               move                snap       rectangle x, y
//  1      5+9=9  6+3=9   2nd upper-left -> 1st lower-left   vertical, between   (165,390)  65-300, 300-490
//                5+3=8   2nd upper-left -> 3rd lower-left   vertical, between   (1005,390) 950-1080, 315-465
//  2      6+1=5  5+1=6   1st lower-left -> 3rd lower-left   vertical, between   (1005,390) 935-1075, 315-465
//  3      7+7=0  1+7=8   1st top -> 3rd middle              horizontal, between (1090,305) 1020-1155, 275-340
//                7+1=8   2nd top -> 3rd middle              horizontal, between (1090,305) the same
//  4      1+1=3  1+1=2   3rd lower-right -> lower-left      vertical, within    3L         950-1090, 310-475
//  5      6-9=3  8-5=3   2nd upper-right -> 1st upper-right vertical, between   1R         250-370, 140-310
//  6      2+1=5  2+1=3   3rd upper-left -> upper-right      vertical, within    3R         1090-1250, 140-310
//  7      8+2=6  6+2=8   1st upper-right -> 3rd upper-right vertical, between   3R         1090-1250, 140-310
//  8      3+1=6  5+1=6   1st upper-right -> upper-left      vertical, within    1L         100-250, 140-310
//  9      3-8=3  9-6=3   2nd upper-right -> 1st upper-left  vertical, between   1L         100-250, 140-310
//  10     1+9=7  1+6=7   2nd upper-right -> lower-left      vertical, within    2L         390-655, 310-475
//  11     0+7=9  8+1=9   2nd top -> 1st middle              horizontal, between middle     165-335, 225-390
//  12     6-1=8  9-1=8   1st lower-left -> upper-right      vertical, within    1R         250-360, 140-310
//  13     6+9=3  6+3=9   2nd upper-left -> 3rd upper-left   vertical, between   3L         900-1090, 140-310
//  14     2+8=9  2+6=8   2nd upper-right -> 3rd lower-left  vertical, between   3L         850-1090, 310-475
//  15     3-6=4  9-5=4   2nd lower-left -> 1st upper-left   vertical, between   1L         100-250, 140-310
//  16     1-7=8  7-7=0   3rd middle -> 1st top              horizontal, between top        165-335, 90-225
//  17     0+3=8  0+9=9   3rd lower-left -> 2nd upper-left   vertical, between   2L         390-655, 140-310
//  18     8-2=5  8-3=5   2nd lower-left -> lower-right      vertical, within    2R         655-790, 310-475
//  19     5-4=9  9-4=5   3rd upper-right -> 1st upper-right vertical, between   1R         250-360, 140-310
//  20     9+5=6  3+5=8   1st upper-left -> 3rd upper-right  vertical, between   3R         1090-1250, 140-310
//
// Every within-place move turns one digit into another with the same matches: 3 -> 2 (level 4),
// 5 -> 3 (6), 3 -> 5 (8), 9 -> 6 (10), 6 -> 9 (12), 2 -> 3 (18); no two of them follow one
// another. Levels 8 and 13 end on the equations of levels 2 and 1, so their success labels carry
// the result. `puzzlegen variety easy` prints each level's course, digit changes and search and
// flags nothing: no two neighbours share a course and its changes or both move within a place,
// the minus levels take four courses, and no single move reaches a true equation through a shape
// that the game does not draw but many displays do (a four-match 7, a 6 without its top, a 9
// without its bottom).
//
// Pieces are listed place by place and, inside a place, in the order top, upper-left, upper-right,
// middle, lower-left, lower-right, bottom, so a piece's number follows from its digit and slot.
// Levels 4 to 20 bound each rectangle by grid lines: a vertical slot's by the rows of horizontals
// above and below it, the place's centre column and an outer bound; a top slot's from y 90 to the
// upper vertical row, a middle slot's from the upper to the lower vertical row, both between the
// place's left and right columns. Their rules name the snap slot and, for a vertical slot, the outer
// bound (toSlot); board::captureRect lays the rectangle from them.
#include "levels/content.h"

namespace levels {

namespace {

using namespace content;
constexpr auto G = GridId::Easy;

// A position drawn 5 out of line with its slot (levels 2 and 3 only).
constexpr board::Position nudged(board::Position p, int dx, int dy) { return {p.x + dx, p.y + dy}; }
constexpr PieceDef nudged(PieceDef p, int dx, int dy) { return {p.orientation, nudged(p.home, dx, dy), p.role}; }

// Easy 1: 5 + 9 = 9. The upper-left match of the 9 in the second place goes to the lower-left of
// the 5 (6 + 3 = 9) or of the result's 9 (5 + 3 = 8).
constexpr PieceDef kEasy1Pieces[] = {
    piece(G, 1, Top), piece(G, 1, UpperLeft), piece(G, 1, Middle), piece(G, 1, LowerRight), piece(G, 1, Bottom),  // 5
    piece(G, 2, UpperLeft, M), piece(G, 2, Top), piece(G, 2, UpperRight), piece(G, 2, Middle),                    // 9
    piece(G, 2, LowerRight), piece(G, 2, Bottom),                                                                  //
    piece(G, 3, UpperLeft), piece(G, 3, Top), piece(G, 3, UpperRight), piece(G, 3, Middle),                       // 9
    piece(G, 3, LowerRight), piece(G, 3, Bottom),                                                                  //
};
// The first two places' rectangles are laid around their snap positions, not on grid lines.
constexpr RuleDef kEasy1Rules[] = {
    {6, aroundSnap(board::slot(G, 1, LowerLeft), 100, 135, 90, 100), "6+3", "6+3=9"},
    {6, aroundSnap(board::slot(G, 3, LowerLeft), 55, 75, 75, 75), "5+3", "5+3=8"},
};

// Easy 2: 6 + 1 = 5 -> 5 + 1 = 6. The 6's lower-left match crosses to the result's lower-left
// slot. Five matches are drawn 5 out of line: the 6's top (x 255) and middle (y 305), the 1 on
// x 735, the 5's middle (y 305).
constexpr PieceDef kEasy2Pieces[] = {
    nudged(piece(G, 1, Top), 5, 0), piece(G, 1, UpperLeft), nudged(piece(G, 1, Middle), 0, -5),    // 6
    piece(G, 1, LowerLeft, M), piece(G, 1, LowerRight), piece(G, 1, Bottom),                        //
    nudged(piece(G, 2, UpperRight), -5, 0), nudged(piece(G, 2, LowerRight), -5, 0),                 // 1
    piece(G, 3, Top), piece(G, 3, UpperLeft), nudged(piece(G, 3, Middle), 0, -5),                   // 5
    piece(G, 3, LowerRight), piece(G, 3, Bottom),                                                   //
};
// 70 left and right of the snap position, 75 above and below.
constexpr RuleDef kEasy2Rules[] = {
    {4, aroundSnap(board::slot(G, 3, LowerLeft), 70, 70, 75, 75), "5+1", "5+1=6"},
};

// Easy 3: 7 + 7 = 0 -> 1 + 7 = 8 or 7 + 1 = 8. Either 7's top goes to the middle of the 0, which
// lies 5 above the middle row; both rules share that snap position and one rectangle. The second
// 7 stands on x 735.
constexpr PieceDef kEasy3Pieces[] = {
    piece(G, 1, Top, M), piece(G, 1, UpperRight), piece(G, 1, LowerRight),                            // 7
    piece(G, 2, Top, M), nudged(piece(G, 2, UpperRight), -5, 0), nudged(piece(G, 2, LowerRight), -5, 0),  // 7
    piece(G, 3, Top), piece(G, 3, UpperLeft), piece(G, 3, UpperRight), piece(G, 3, LowerLeft),        // 0
    piece(G, 3, LowerRight), piece(G, 3, Bottom),                                                     //
};
// 70 left of the snap position, 65 right, 30 above, 35 below.
constexpr board::Position kEasy3Snap = nudged(board::slot(G, 3, Middle), 0, -5);
constexpr RuleDef kEasy3Rules[] = {
    {1, aroundSnap(kEasy3Snap, 70, 65, 30, 35), "1+7", "1+7=8"},
    {4, aroundSnap(kEasy3Snap, 70, 65, 30, 35), "7+1", "7+1=8"},
};

// Easy 4: 1 + 1 = 3 -> 1 + 1 = 2. Within the result: the 3's lower-right match moves to the
// lower-left, and the 3 becomes a 2.
constexpr PieceDef kEasy4Pieces[] = {
    piece(G, 1, UpperRight), piece(G, 1, LowerRight),                                                    // 1
    piece(G, 2, UpperRight), piece(G, 2, LowerRight),                                                    // 1
    piece(G, 3, Top), piece(G, 3, UpperRight), piece(G, 3, Middle), piece(G, 3, LowerRight, M), piece(G, 3, Bottom),  // 3
};
constexpr RuleDef kEasy4Rules[] = {
    {8, toSlot(G, 3, LowerLeft, 950), "1+1", "1+1=2"},
};

// Easy 5: 6 - 9 = 3 -> 8 - 5 = 3. The 9's upper-right match goes to the 6's upper-right slot:
// the 6 becomes an 8 and the 9 a 5.
constexpr PieceDef kEasy5Pieces[] = {
    piece(G, 1, Top), piece(G, 1, UpperLeft), piece(G, 1, Middle), piece(G, 1, LowerLeft),           // 6
    piece(G, 1, LowerRight), piece(G, 1, Bottom),                                                    //
    piece(G, 2, Top), piece(G, 2, UpperLeft), piece(G, 2, UpperRight, M), piece(G, 2, Middle),       // 9
    piece(G, 2, LowerRight), piece(G, 2, Bottom),                                                    //
    piece(G, 3, Top), piece(G, 3, UpperRight), piece(G, 3, Middle), piece(G, 3, LowerRight), piece(G, 3, Bottom),  // 3
};
constexpr RuleDef kEasy5Rules[] = {
    {9, toSlot(G, 1, UpperRight, 370), "8-5", "8-5=3"},
};

// Easy 6: 2 + 1 = 5 -> 2 + 1 = 3. Within the result: the 5's upper-left match moves to the
// upper-right, and the 5 becomes a 3.
constexpr PieceDef kEasy6Pieces[] = {
    piece(G, 1, Top), piece(G, 1, UpperRight), piece(G, 1, Middle), piece(G, 1, LowerLeft), piece(G, 1, Bottom),     // 2
    piece(G, 2, UpperRight), piece(G, 2, LowerRight),                                                               // 1
    piece(G, 3, Top), piece(G, 3, UpperLeft, M), piece(G, 3, Middle), piece(G, 3, LowerRight), piece(G, 3, Bottom),  // 5
};
constexpr RuleDef kEasy6Rules[] = {
    {9, toSlot(G, 3, UpperRight, 1250), "2+1", "2+1=3"},
};

// Easy 7: 8 + 2 = 6 -> 6 + 2 = 8. The 8's upper-right match crosses the board to the result's
// upper-right slot: the 8 becomes a 6 and the 6 an 8.
constexpr PieceDef kEasy7Pieces[] = {
    piece(G, 1, Top), piece(G, 1, UpperLeft), piece(G, 1, UpperRight, M), piece(G, 1, Middle),          // 8
    piece(G, 1, LowerLeft), piece(G, 1, LowerRight), piece(G, 1, Bottom),                               //
    piece(G, 2, Top), piece(G, 2, UpperRight), piece(G, 2, Middle), piece(G, 2, LowerLeft), piece(G, 2, Bottom),  // 2
    piece(G, 3, Top), piece(G, 3, UpperLeft), piece(G, 3, Middle), piece(G, 3, LowerLeft),              // 6
    piece(G, 3, LowerRight), piece(G, 3, Bottom),                                                       //
};
constexpr RuleDef kEasy7Rules[] = {
    {3, toSlot(G, 3, UpperRight, 1250), "6+2", "6+2=8"},
};

// Easy 8: 3 + 1 = 6 -> 5 + 1 = 6, the equation of level 2. Within the first place: the 3's
// upper-right match moves to the upper-left, and the 3 becomes a 5.
constexpr PieceDef kEasy8Pieces[] = {
    piece(G, 1, Top), piece(G, 1, UpperRight, M), piece(G, 1, Middle), piece(G, 1, LowerRight), piece(G, 1, Bottom),  // 3
    piece(G, 2, UpperRight), piece(G, 2, LowerRight),                                                                // 1
    piece(G, 3, Top), piece(G, 3, UpperLeft), piece(G, 3, Middle), piece(G, 3, LowerLeft),                           // 6
    piece(G, 3, LowerRight), piece(G, 3, Bottom),                                                                    //
};
constexpr RuleDef kEasy8Rules[] = {
    {2, toSlot(G, 1, UpperLeft, 100), "5+1=6", "5+1=6"},
};

// Easy 9: 3 - 8 = 3 -> 9 - 6 = 3. The 8's upper-right match goes to the first 3's upper-left
// slot: the 3 becomes a 9 and the 8 a 6.
constexpr PieceDef kEasy9Pieces[] = {
    piece(G, 1, Top), piece(G, 1, UpperRight), piece(G, 1, Middle), piece(G, 1, LowerRight), piece(G, 1, Bottom),  // 3
    piece(G, 2, Top), piece(G, 2, UpperLeft), piece(G, 2, UpperRight, M), piece(G, 2, Middle),                    // 8
    piece(G, 2, LowerLeft), piece(G, 2, LowerRight), piece(G, 2, Bottom),                                         //
    piece(G, 3, Top), piece(G, 3, UpperRight), piece(G, 3, Middle), piece(G, 3, LowerRight), piece(G, 3, Bottom),  // 3
};
constexpr RuleDef kEasy9Rules[] = {
    {8, toSlot(G, 1, UpperLeft, 100), "9-6", "9-6=3"},
};

// Easy 10: 1 + 9 = 7 -> 1 + 6 = 7. Within the second place: the 9's upper-right match moves to
// the lower-left, and the 9 becomes a 6.
constexpr PieceDef kEasy10Pieces[] = {
    piece(G, 1, UpperRight), piece(G, 1, LowerRight),                                                 // 1
    piece(G, 2, Top), piece(G, 2, UpperLeft), piece(G, 2, UpperRight, M), piece(G, 2, Middle),       // 9
    piece(G, 2, LowerRight), piece(G, 2, Bottom),                                                    //
    piece(G, 3, Top), piece(G, 3, UpperRight), piece(G, 3, LowerRight),                              // 7
};
constexpr RuleDef kEasy10Rules[] = {
    {5, toSlot(G, 2, LowerLeft, 390), "1+6", "1+6=7"},
};

// Easy 11: 0 + 7 = 9 -> 8 + 1 = 9. The 7's top becomes the middle of the 0: the 0 becomes an 8
// and the 7 a 1.
constexpr PieceDef kEasy11Pieces[] = {
    piece(G, 1, Top), piece(G, 1, UpperLeft), piece(G, 1, UpperRight), piece(G, 1, LowerLeft),       // 0
    piece(G, 1, LowerRight), piece(G, 1, Bottom),                                                    //
    piece(G, 2, Top, M), piece(G, 2, UpperRight), piece(G, 2, LowerRight),                           // 7
    piece(G, 3, Top), piece(G, 3, UpperLeft), piece(G, 3, UpperRight), piece(G, 3, Middle),          // 9
    piece(G, 3, LowerRight), piece(G, 3, Bottom),                                                    //
};
constexpr RuleDef kEasy11Rules[] = {
    {7, toSlot(G, 1, Middle), "8+1", "8+1=9"},
};

// Easy 12: 6 - 1 = 8 -> 9 - 1 = 8. Within the first place: the 6's lower-left match moves to the
// upper-right, and the 6 becomes a 9.
constexpr PieceDef kEasy12Pieces[] = {
    piece(G, 1, Top), piece(G, 1, UpperLeft), piece(G, 1, Middle), piece(G, 1, LowerLeft, M),        // 6
    piece(G, 1, LowerRight), piece(G, 1, Bottom),                                                    //
    piece(G, 2, UpperRight), piece(G, 2, LowerRight),                                                // 1
    piece(G, 3, Top), piece(G, 3, UpperLeft), piece(G, 3, UpperRight), piece(G, 3, Middle),          // 8
    piece(G, 3, LowerLeft), piece(G, 3, LowerRight), piece(G, 3, Bottom),                            //
};
constexpr RuleDef kEasy12Rules[] = {
    {4, toSlot(G, 1, UpperRight, 360), "9-1", "9-1=8"},
};

// Easy 13: 6 + 9 = 3 -> 6 + 3 = 9, the first equation of level 1. The 9's upper-left match goes
// to the result's upper-left slot: the 9 becomes a 3 and the 3 a 9. Its release also sends every
// fixed piece home.
constexpr PieceDef kEasy13Pieces[] = {
    piece(G, 1, Top), piece(G, 1, UpperLeft), piece(G, 1, Middle), piece(G, 1, LowerLeft),           // 6
    piece(G, 1, LowerRight), piece(G, 1, Bottom),                                                    //
    piece(G, 2, Top), piece(G, 2, UpperLeft, M), piece(G, 2, UpperRight), piece(G, 2, Middle),       // 9
    piece(G, 2, LowerRight), piece(G, 2, Bottom),                                                    //
    piece(G, 3, Top), piece(G, 3, UpperRight), piece(G, 3, Middle), piece(G, 3, LowerRight), piece(G, 3, Bottom),  // 3
};
constexpr RuleDef kEasy13Rules[] = {
    {8, toSlot(G, 3, UpperLeft, 900), "6+3=9", "6+3=9"},
};

// Easy 14: 2 + 8 = 9 -> 2 + 6 = 8. The 8's upper-right match goes to the result's lower-left
// slot: the 8 becomes a 6 and the 9 an 8. Its release also sends every fixed piece home.
constexpr PieceDef kEasy14Pieces[] = {
    piece(G, 1, Top), piece(G, 1, UpperRight), piece(G, 1, Middle), piece(G, 1, LowerLeft), piece(G, 1, Bottom),  // 2
    piece(G, 2, Top), piece(G, 2, UpperLeft), piece(G, 2, UpperRight, M), piece(G, 2, Middle),                    // 8
    piece(G, 2, LowerLeft), piece(G, 2, LowerRight), piece(G, 2, Bottom),                                         //
    piece(G, 3, Top), piece(G, 3, UpperLeft), piece(G, 3, UpperRight), piece(G, 3, Middle),                       // 9
    piece(G, 3, LowerRight), piece(G, 3, Bottom),                                                                 //
};
constexpr RuleDef kEasy14Rules[] = {
    {8, toSlot(G, 3, LowerLeft, 850), "2+6", "2+6=8"},
};

// Easy 15: 3 - 6 = 4 -> 9 - 5 = 4. The 6's lower-left match goes to the 3's upper-left slot: the
// 3 becomes a 9 and the 6 a 5. Its release also sends every fixed piece home.
constexpr PieceDef kEasy15Pieces[] = {
    piece(G, 1, Top), piece(G, 1, UpperRight), piece(G, 1, Middle), piece(G, 1, LowerRight), piece(G, 1, Bottom),  // 3
    piece(G, 2, Top), piece(G, 2, UpperLeft), piece(G, 2, Middle), piece(G, 2, LowerLeft, M),                     // 6
    piece(G, 2, LowerRight), piece(G, 2, Bottom),                                                                 //
    piece(G, 3, UpperLeft), piece(G, 3, UpperRight), piece(G, 3, Middle), piece(G, 3, LowerRight),                // 4
};
constexpr RuleDef kEasy15Rules[] = {
    {9, toSlot(G, 1, UpperLeft, 100), "9-5", "9-5=4"},
};

// Easy 16: 1 - 7 = 8 -> 7 - 7 = 0. The 8's middle tops the 1 in the first place: the 8 becomes
// a 0 and the 1 a 7.
constexpr PieceDef kEasy16Pieces[] = {
    piece(G, 1, UpperRight), piece(G, 1, LowerRight),   // 1
    piece(G, 2, Top), piece(G, 2, UpperRight), piece(G, 2, LowerRight),   // 7
    piece(G, 3, Top), piece(G, 3, UpperLeft), piece(G, 3, UpperRight), piece(G, 3, Middle, M), piece(G, 3, LowerLeft), piece(G, 3, LowerRight), piece(G, 3, Bottom),   // 8
};
constexpr RuleDef kEasy16Rules[] = {
    {9, toSlot(G, 1, Top), "7-7", "7-7=0"},
};

// Easy 17: 0 + 3 = 8 -> 0 + 9 = 9. The result's lower-left match goes back to the 3's upper-left
// slot: the 8 becomes a 9 and the 3 a 9.
constexpr PieceDef kEasy17Pieces[] = {
    piece(G, 1, Top), piece(G, 1, UpperLeft), piece(G, 1, UpperRight), piece(G, 1, LowerLeft),       // 0
    piece(G, 1, LowerRight), piece(G, 1, Bottom),                                                    //
    piece(G, 2, Top), piece(G, 2, UpperRight), piece(G, 2, Middle), piece(G, 2, LowerRight), piece(G, 2, Bottom),  // 3
    piece(G, 3, Top), piece(G, 3, UpperLeft), piece(G, 3, UpperRight), piece(G, 3, Middle),          // 8
    piece(G, 3, LowerLeft, M), piece(G, 3, LowerRight), piece(G, 3, Bottom),                         //
};
constexpr RuleDef kEasy17Rules[] = {
    {16, toSlot(G, 2, UpperLeft, 390), "0+9", "0+9=9"},
};

// Easy 18: 8 - 2 = 5 -> 8 - 3 = 5. Within the second place: the 2's lower-left match moves to the
// lower-right, and the 2 becomes a 3.
constexpr PieceDef kEasy18Pieces[] = {
    piece(G, 1, Top), piece(G, 1, UpperLeft), piece(G, 1, UpperRight), piece(G, 1, Middle),             // 8
    piece(G, 1, LowerLeft), piece(G, 1, LowerRight), piece(G, 1, Bottom),                               //
    piece(G, 2, Top), piece(G, 2, UpperRight), piece(G, 2, Middle), piece(G, 2, LowerLeft, M), piece(G, 2, Bottom),  // 2
    piece(G, 3, Top), piece(G, 3, UpperLeft), piece(G, 3, Middle), piece(G, 3, LowerRight), piece(G, 3, Bottom),     // 5
};
constexpr RuleDef kEasy18Rules[] = {
    {11, toSlot(G, 2, LowerRight, 790), "8-3", "8-3=5"},
};

// Easy 19: 5 - 4 = 9 -> 9 - 4 = 5. The result's upper-right match goes back to the 5's
// upper-right slot: the 5 becomes a 9 and the 9 a 5.
constexpr PieceDef kEasy19Pieces[] = {
    piece(G, 1, Top), piece(G, 1, UpperLeft), piece(G, 1, Middle), piece(G, 1, LowerRight), piece(G, 1, Bottom),  // 5
    piece(G, 2, UpperLeft), piece(G, 2, UpperRight), piece(G, 2, Middle), piece(G, 2, LowerRight),               // 4
    piece(G, 3, Top), piece(G, 3, UpperLeft), piece(G, 3, UpperRight, M), piece(G, 3, Middle),                   // 9
    piece(G, 3, LowerRight), piece(G, 3, Bottom),                                                                //
};
constexpr RuleDef kEasy19Rules[] = {
    {12, toSlot(G, 1, UpperRight, 360), "9-4", "9-4=5"},
};

// Easy 20: 9 + 5 = 6 -> 3 + 5 = 8. The 9's upper-left match crosses the board to the result's
// upper-right slot: the 9 becomes a 3 and the 6 an 8.
constexpr PieceDef kEasy20Pieces[] = {
    piece(G, 1, Top), piece(G, 1, UpperLeft, M), piece(G, 1, UpperRight), piece(G, 1, Middle),       // 9
    piece(G, 1, LowerRight), piece(G, 1, Bottom),                                                    //
    piece(G, 2, Top), piece(G, 2, UpperLeft), piece(G, 2, Middle), piece(G, 2, LowerRight), piece(G, 2, Bottom),  // 5
    piece(G, 3, Top), piece(G, 3, UpperLeft), piece(G, 3, Middle), piece(G, 3, LowerLeft),           // 6
    piece(G, 3, LowerRight), piece(G, 3, Bottom),                                                    //
};
constexpr RuleDef kEasy20Rules[] = {
    {2, toSlot(G, 3, UpperRight, 1250), "3+5", "3+5=8"},
};

}  // namespace

void authorEasy(std::span<board::LevelRecord> easy) {
    author(easy[0], {.prefix = "matche1", .op = '+', .shown = "5 + 9 = 9", .pieces = kEasy1Pieces, .rules = kEasy1Rules, .pollChained = true,
                     .fixedResets = board::ReleaseResets::Self});
    author(easy[1], {.prefix = "matche2", .op = '+', .shown = "6 + 1 = 5", .pieces = kEasy2Pieces, .rules = kEasy2Rules});
    author(easy[2], {.prefix = "matche3", .op = '+', .shown = "7 + 7 = 0", .pieces = kEasy3Pieces, .rules = kEasy3Rules, .pollChained = true});
    author(easy[3], {.prefix = "easy4", .op = '+', .shown = "1 + 1 = 3", .pieces = kEasy4Pieces, .rules = kEasy4Rules});
    author(easy[4], {.prefix = "easy5", .op = '-', .shown = "6 - 9 = 3", .pieces = kEasy5Pieces, .rules = kEasy5Rules});
    author(easy[5], {.prefix = "easy6", .op = '+', .shown = "2 + 1 = 5", .pieces = kEasy6Pieces, .rules = kEasy6Rules});
    author(easy[6], {.prefix = "easy7", .op = '+', .shown = "8 + 2 = 6", .pieces = kEasy7Pieces, .rules = kEasy7Rules});
    author(easy[7], {.prefix = "easy8", .op = '+', .shown = "3 + 1 = 6", .pieces = kEasy8Pieces, .rules = kEasy8Rules});
    author(easy[8], {.prefix = "easy9", .op = '-', .shown = "3 - 8 = 3", .pieces = kEasy9Pieces, .rules = kEasy9Rules});
    author(easy[9], {.prefix = "easy10", .op = '+', .shown = "1 + 9 = 7", .pieces = kEasy10Pieces, .rules = kEasy10Rules});
    author(easy[10], {.prefix = "easy11", .op = '+', .shown = "0 + 7 = 9", .pieces = kEasy11Pieces, .rules = kEasy11Rules});
    author(easy[11], {.prefix = "easy12", .op = '-', .shown = "6 - 1 = 8", .pieces = kEasy12Pieces, .rules = kEasy12Rules});
    author(easy[12], {.prefix = "easy13", .op = '+', .shown = "6 + 9 = 3", .pieces = kEasy13Pieces, .rules = kEasy13Rules, .movableResetAll = {8}});
    author(easy[13], {.prefix = "easy14", .op = '+', .shown = "2 + 8 = 9", .pieces = kEasy14Pieces, .rules = kEasy14Rules, .movableResetAll = {8}});
    author(easy[14], {.prefix = "easy15", .op = '-', .shown = "3 - 6 = 4", .pieces = kEasy15Pieces, .rules = kEasy15Rules, .movableResetAll = {9}});
    author(easy[15], {.prefix = "easy16", .op = '-', .shown = "1 - 7 = 8", .pieces = kEasy16Pieces, .rules = kEasy16Rules});
    author(easy[16], {.prefix = "easy17", .op = '+', .shown = "0 + 3 = 8", .pieces = kEasy17Pieces, .rules = kEasy17Rules});
    author(easy[17], {.prefix = "easy18", .op = '-', .shown = "8 - 2 = 5", .pieces = kEasy18Pieces, .rules = kEasy18Rules});
    author(easy[18], {.prefix = "easy19", .op = '-', .shown = "5 - 4 = 9", .pieces = kEasy19Pieces, .rules = kEasy19Rules});
    author(easy[19], {.prefix = "easy20", .op = '+', .shown = "9 + 5 = 6", .pieces = kEasy20Pieces, .rules = kEasy20Rules});
}

}  // namespace levels
