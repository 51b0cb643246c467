// The screens the game can show, by the label a jump reaches them at: the main menu, how-to-play,
// the three end screens and every level in catalogue order. Shared by the tests that walk every
// screen.
#pragma once

#include <string>
#include <vector>

#include "levels/catalogue.h"

inline std::vector<std::string> everyScreen() {
    std::vector<std::string> screens = {"menu", "howtoplay", "easy_end", "medium_end", std::string(levels::kHardEndLabel)};
    for (const board::LevelRecord& level : levels::catalogue()) screens.push_back(level.label);
    return screens;
}
