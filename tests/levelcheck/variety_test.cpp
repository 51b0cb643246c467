// Tests of `puzzlegen variety` (tools/puzzlegen/variety.h) on small tiers of easy levels written
// here by slot: what it reads of each level, and each flag on a tier broken to raise it, with no
// flag where the tier varies.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "levels/content.h"
#include "tools/puzzlegen/variety.h"

namespace puzzlegen {
namespace {

using namespace levels::content;
using board::LevelRecord;
constexpr auto G = GridId::Easy;

// 5 + 9 = 9: the 9's upper-left goes to the 5's lower-left, 6 + 3 = 9 (right > left).
constexpr levels::PieceDef kSwap[] = {
    piece(G, 1, Top),        piece(G, 1, UpperLeft), piece(G, 1, Middle),     piece(G, 1, LowerRight), piece(G, 1, Bottom),
    piece(G, 2, Top),        piece(G, 2, UpperLeft, M), piece(G, 2, UpperRight), piece(G, 2, Middle), piece(G, 2, LowerRight),
    piece(G, 2, Bottom),     piece(G, 3, Top),       piece(G, 3, UpperLeft),  piece(G, 3, UpperRight), piece(G, 3, Middle),
    piece(G, 3, LowerRight), piece(G, 3, Bottom),
};
constexpr levels::RuleDef kSwapRules[] = {{7, toSlot(G, 1, LowerLeft, 100), "6+3", "6+3=9"}};

// 1 + 1 = 3: the 3's lower-right moves to its lower-left, 1 + 1 = 2 (within the result).
constexpr levels::PieceDef kWithin[] = {
    piece(G, 1, UpperRight), piece(G, 1, LowerRight), piece(G, 2, UpperRight), piece(G, 2, LowerRight), piece(G, 3, Top),
    piece(G, 3, UpperRight), piece(G, 3, Middle),     piece(G, 3, LowerRight, M), piece(G, 3, Bottom),
};
constexpr levels::RuleDef kWithinRules[] = {{8, toSlot(G, 3, LowerLeft, 900), "1+1", "1+1=2"}};

// 7 - 8 = 1: the 8's middle tops the 1, 7 - 0 = 7. Its upper-right put on the 7's upper-left would
// make the four-match 7 of many displays, and 7 - 6 = 1.
constexpr levels::PieceDef kTrap[] = {
    piece(G, 1, Top),       piece(G, 1, UpperRight), piece(G, 1, LowerRight), piece(G, 2, Top),        piece(G, 2, UpperLeft),
    piece(G, 2, UpperRight), piece(G, 2, Middle, M), piece(G, 2, LowerLeft),  piece(G, 2, LowerRight), piece(G, 2, Bottom),
    piece(G, 3, UpperRight), piece(G, 3, LowerRight),
};
constexpr levels::RuleDef kTrapRules[] = {{7, toSlot(G, 3, Top), "7-0", "7-0=7"}};

enum Puzzle { Swap, Within, Trap };

// A tier of easy levels numbered from 1, one per puzzle given.
std::vector<LevelRecord> tier(std::initializer_list<Puzzle> puzzles) {
    std::vector<LevelRecord> out;
    for (Puzzle p : puzzles) {
        LevelRecord& l = out.emplace_back();
        l.tier = board::Tier::Easy;
        l.number = static_cast<int>(out.size());
        l.grid = G;
        l.successSequences.resize(1);
        const std::string prefix = "easy" + std::to_string(l.number);
        if (p == Swap) levels::author(l, {.prefix = prefix, .op = '+', .shown = "5 + 9 = 9", .pieces = kSwap, .rules = kSwapRules});
        if (p == Within) levels::author(l, {.prefix = prefix, .op = '+', .shown = "1 + 1 = 3", .pieces = kWithin, .rules = kWithinRules});
        if (p == Trap) levels::author(l, {.prefix = prefix, .op = '-', .shown = "7 - 8 = 1", .pieces = kTrap, .rules = kTrapRules});
    }
    return out;
}

std::vector<std::string> allFlags(const TierVariety& t) {
    std::vector<std::string> flags;
    for (const LevelVariety& l : t.levels)
        for (const std::string& f : l.flags) flags.push_back("level " + std::to_string(l.level->number) + ": " + f);
    for (const std::string& f : t.flags) flags.push_back("tier: " + f);
    return flags;
}

TEST(Variety, ReadsEachLevelsCourseChangesAndSearch) {
    const std::vector<LevelRecord> levels = tier({Swap, Within, Trap});
    const TierVariety t = variety(levels);
    ASSERT_EQ(t.levels.size(), 3u);
    struct Want {
        const char* shown;
        const char* course;
        const char* changes;
        bool within;
    };
    const Want want[] = {{"5+9=9", "right > left", "9>3 5>6", false}, {"1+1=3", "within result", "3>2", true}, {"7-8=1", "right > result", "8>0 1>7", false}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(want[i].shown);
        EXPECT_EQ(t.levels[i].shown, want[i].shown);
        ASSERT_EQ(t.levels[i].placements.size(), 1u);
        EXPECT_EQ(t.levels[i].placements[0].course, want[i].course);
        EXPECT_EQ(t.levels[i].placements[0].changes, want[i].changes);
        EXPECT_EQ(t.levels[i].placements[0].within, want[i].within);
    }
    // The search counts moves that leave every place a digit, true or not: easy 1's figure.
    EXPECT_EQ(t.levels[0].moves, 15);
    EXPECT_GT(t.levels[1].moves, 0);
    EXPECT_EQ(t.levels[2].lookAlikes, (std::vector<std::string>{"7-6=1 (easy3_6 to the first upper-left: a four-match 7)"}));
    EXPECT_TRUE(t.levels[0].lookAlikes.empty());
}

TEST(Variety, FlagsWhatABrokenTierRepeats) {
    struct Case {
        const char* what;
        std::vector<LevelRecord> levels;
        std::vector<std::string> flags;
    };
    const Case cases[] = {
        {"a varied tier", tier({Within, Swap, Within}), {}},
        {"one puzzle twice in a row", tier({Swap, Swap}), {"level 2: the same course and digit changes as level 1 (right > left, 9>3 5>6)"}},
        {"two moves within one place in a row",
         tier({Within, Within}),
         {"level 2: the same course and digit changes as level 1 (within result, 3>2)", "level 2: moves within one place, as level 1 does"}},
        {"a look-alike and the minus levels' one course",
         tier({Trap}),
         {"level 1: true through a look-alike: 7-6=1 (easy1_6 to the first upper-left: a four-match 7)",
          "tier: the minus levels use 1 course (right > result); a tier's minus levels use at least 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(allFlags(variety(c.levels)), c.flags);
    }
}

TEST(Variety, FlagsACurveThatDoesNotRise) {
    // The swap has the larger search. Hardest first: the last five levels search less than the
    // first five, and the last level is not among the five hardest.
    std::vector<LevelRecord> falling = tier({Swap, Within, Swap, Within, Swap, Within, Swap, Within, Swap, Within});
    std::vector<std::string> flags;
    for (const std::string& f : variety(falling).flags) flags.push_back(f);
    ASSERT_EQ(flags.size(), 2u);
    EXPECT_NE(flags[0].find("the median moves of the last five levels"), std::string::npos) << flags[0];
    EXPECT_NE(flags[1].find("level 10, the last, has moves"), std::string::npos) << flags[1];

    std::vector<LevelRecord> rising = tier({Within, Within, Within, Swap, Within, Swap, Within, Swap, Within, Swap});
    EXPECT_TRUE(variety(rising).flags.empty());
}

TEST(Variety, PrintsALinePerPlacementAndTheFlags) {
    std::ostringstream out;
    printVariety(variety(tier({Within, Within})), out);
    const std::string text = out.str();
    EXPECT_NE(text.find("easy 1    1+1=3       within result  3>2       moves"), std::string::npos) << text;
    EXPECT_NE(text.find("    <- moves within one place, as level 1 does\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n2 flags\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace puzzlegen
