// What the tiers' --emit share in writing a level's tables as levels/ writes them: the names of
// the slots, and a capture rule stated by its snap slot and outer bound (levels/content.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "board/grid.h"

namespace puzzlegen {

// The slot's name in level tables: "upper-left" becomes UpperLeft, "upper centre" UpperCentre.
inline std::string enumName(board::Slot s) {
    std::string name;
    bool capital = true;
    for (const char* c = board::slotName(s); *c != '\0'; ++c) {
        if (*c == '-' || *c == ' ') {
            capital = true;
            continue;
        }
        name += capital ? static_cast<char>(*c - 'a' + 'A') : *c;
        capital = false;
    }
    return name;
}

// A rule's target on the grid, "toSlot(G, 3, LowerLeft, 950)": slot `s` of digit place `place`
// with its outer bound (a vertical slot only). `gridName` is the constant that the tier file names
// the grid by. Throws std::invalid_argument, as board::captureRect does, for a snap that the grid
// lays out no rectangle for, so that nothing is printed that the level tables could not compile.
inline std::string toSlotText(board::GridId grid, std::string_view gridName, int place, board::Slot s, std::optional<int> outerBound) {
    board::captureRect(grid, place, s, outerBound);
    std::string t = "toSlot(" + std::string(gridName) + ", " + std::to_string(place) + ", " + enumName(s);
    if (outerBound) t += ", " + std::to_string(*outerBound);
    return t + ")";
}

// One line of a RuleDef table: "    {8, toSlot(G, 3, LowerLeft, 950), "1+1", "1+1=2"},".
inline std::string ruleLine(int piece, std::string_view target, std::string_view successLabel, std::string_view solved) {
    return "    {" + std::to_string(piece) + ", " + std::string(target) + ", \"" + std::string(successLabel) + "\", \"" + std::string(solved) + "\"},";
}

}  // namespace puzzlegen
