// puzzlegen's command lines (tools/puzzlegen/tiers.h): every number read whole and within its
// range, and random command lines read and their level tables emitted without a fault. The
// searches themselves are left out (Searches::Skip): they take seconds and read no numbers.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/puzzlegen_run.h"

namespace {

std::string joined(const std::vector<std::string>& args) {
    std::string s;
    for (const std::string& a : args) s += (s.empty() ? "" : " ") + a;
    return s;
}

const std::vector<std::string> kEasyEmit = {"--emit", "1+1=3", "3:lower-right", "3:lower-left"};
const std::vector<std::string> kMediumEmit = {"medium", "--emit", "19+19=31", "1:upper-left", "2:lower-left", "2:upper-left", "1:lower-left"};
const std::vector<std::string> kHardEmit = {"hard", "--emit", "23+26=61", "5:lower-left", "4:upper-right", "--level", "1"};

std::vector<std::string> with(std::vector<std::string> args, std::initializer_list<std::string> more) {
    args.insert(args.end(), more);
    return args;
}

TEST(PuzzlegenNumbers, EveryNumberIsReadWholeWithinItsRange) {
    struct Case {
        std::vector<std::string> args;
        const char* range;  // "OPTION wants a whole number from L to H"; null: the number is taken
    };
    const char* const kLevel = "--level wants a whole number from 1 to 20";
    const Case cases[] = {
        // A number past what an int holds never passes for the one its low bits make.
        {{"--level", "4294967297"}, kLevel},
        {{"--level", "99999999999999999999"}, kLevel},
        {{"--level", "0"}, kLevel},
        {{"--level", "21"}, kLevel},
        {{"--level", "20"}, nullptr},
        {{"--level", "1"}, nullptr},
        {{"--level", "+3"}, kLevel},
        {{"--level", " 3"}, kLevel},
        {{"--level", "3x"}, kLevel},
        {{"--level", ""}, kLevel},
        {{"--pieces", "22"}, "--pieces wants a whole number from 1 to 21"},
        {{"--pieces", "21"}, nullptr},
        {{"--from-place", "4"}, "--from-place wants a whole number from 1 to 3"},
        {{"--max-others", "-1"}, "--max-others wants a whole number from 0 to 2147483647"},
        {{"--max-others", "2147483648"}, "--max-others wants a whole number from 0 to 2147483647"},
        {{"--max-others", "2147483647"}, nullptr},
        {with(kEasyEmit, {"--movable", "-2147483648"}), "--movable wants a whole number from 1 to 21"},
        {with(kEasyEmit, {"--outer", "1321"}), "--outer wants a whole number from 0 to 1320"},
        // The rectangle around a snap reaches no further than the stage's size either way.
        {with(kEasyEmit, {"--around", "1", "2147483647", "1", "1"}), "--around's right wants a whole number from 0 to 1320"},
        {with(kEasyEmit, {"--around", "1", "1", "721", "1"}), "--around's above wants a whole number from 0 to 720"},
        {with(kEasyEmit, {"--around", "0", "1320", "0", "720"}), nullptr},
        {{"medium", "--level", "4294967297"}, kLevel},
        {{"medium", "--pieces", "33"}, "--pieces wants a whole number from 1 to 32"},
        {{"medium", "--max-others", "x"}, "--max-others wants a whole number from 0 to 2147483647"},
        {with(kMediumEmit, {"--outer", "950,-1"}), "--outer wants a whole number from 0 to 1320"},
        {{"hard", "--level", "-1"}, kLevel},
        {{"hard", "--pieces", "43"}, "--pieces wants a whole number from 1 to 42"},
        {{"hard", "--movable", "0"}, "--movable wants a whole number from 1 to 42"},
        // An outer bound as far as this from the slot lies past what an int holds.
        {with(kHardEmit, {"--extent", "2147483647"}), "--extent wants a whole number from 1 to 1320"},
        {with(kHardEmit, {"--extent", "1320"}), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(joined(c.args));
        const PuzzlegenOutcome o = runPuzzlegen(c.args);
        if (c.range) {
            EXPECT_EQ(o.status, 2);
            EXPECT_EQ(o.err.rfind("puzzlegen: " + std::string(c.range) + ", not \"", 0), 0u) << o.err;
        } else {
            EXPECT_EQ(o.status, 0) << o.err;
        }
    }
}

// Random command lines, each a known good one with words put in, changed or taken out: options of
// every tier with numbers at and past the edges of every range, equations and slots of every form. Each must
// end in a status of its own (0 done, 1 an emit that cannot be made, 2 a malformed command line)
// with a message for each failure; the sanitizers (the sanitize preset) stop at any overflow or
// bad access on the way.
TEST(PuzzlegenNumbers, RandomCommandLinesAreReadWithoutAFault) {
    const std::vector<std::vector<std::string>> bases = {
        kEasyEmit,
        kMediumEmit,
        kHardEmit,
        {"--level", "7", "--kind", "vertical", "--move", "between", "--column", "3R", "--unique"},
        {"medium", "--level", "7", "--column", "1L", "--move", "operands", "--unique"},
        {"hard", "--level", "11", "--unique"},
    };
    // The options that take numbers, and numbers at and past the edges of every range.
    const std::vector<std::string> numberOptions = {"--level", "--pieces", "--movable", "--from-place", "--max-others",
                                                    "--outer", "--around", "--extent"};
    const std::vector<std::string> numbers = {"-1", "0", "1", "3", "20", "21", "32", "42", "43", "720", "721", "1320", "1321",
                                              "2147483647", "2147483648", "-2147483648", "4294967297", "99999999999999999999"};
    const std::vector<std::string> options = {
        "--level",  "--pieces", "--op",     "--kind",     "--move",   "--snap",  "--column", "--from-place", "--movable",
        "--unique", "--max-others", "--left", "--avoid", "--shown", "--no-sign-fix", "--emit", "--name", "--outer",
        "--around", "--grid",   "--row",    "--change",   "--units-one", "--shape", "--from", "--to", "--from-slot",
        "--one",    "--extent", "medium",   "hard",       "easy",     "variety", "-",       "",
    };
    const std::vector<std::string> values = {
        "0",          "1",           "2",          "3",          "6",          "20",        "21",         "27",
        "42",         "-1",          "950",        "1320",       "1321",       "720",       "2147483647", "2147483648",
        "-2147483648", "4294967297", "9223372036854775807", "99999999999999999999", "+1", "0x10", "1e3", "",
        "1+1=3",      "9+5=12",      "19+19=31",   "17-14=5",    "23+26=61",   "88+88=88",  "1+1",        "=",
        "3:lower-left", "3:lower-right", "1:upper-left", "2:lower-left", "4:upper-right", "5:lower-left", "6:top",
        "9:middle",   "0:bottom",    ":",          "1:",         "vertical",   "within",    "between",    "result",
        "left,right", "1L",          "3R",         "2M",         "none",       "shared",    "piece",      "different",
        "9>3",        "12",          "3-20",       "upper",      "950,1000",   ",",         "A+B,C+D",    "Level",
    };
    std::mt19937 random(20240601);
    const auto pick = [&](const std::vector<std::string>& from) { return from[random() % from.size()]; };
    for (int n = 0; n < 20000; ++n) {
        std::vector<std::string> args = bases[random() % bases.size()];
        for (int edits = 1 + static_cast<int>(random() % 4); edits > 0; --edits) {
            const std::size_t at = random() % (args.size() + 1);
            switch (random() % 5) {
                case 0: args.insert(args.begin() + static_cast<std::ptrdiff_t>(at), {pick(numberOptions), pick(numbers)}); break;
                case 1: args.insert(args.begin() + static_cast<std::ptrdiff_t>(at), {pick(options), pick(values)}); break;
                case 2: args.insert(args.begin() + static_cast<std::ptrdiff_t>(at), pick(random() % 2 ? values : numbers)); break;
                case 3:
                    if (at < args.size()) args[at] = pick(random() % 2 ? values : options);
                    break;
                default:
                    if (at < args.size()) args.erase(args.begin() + static_cast<std::ptrdiff_t>(at));
            }
        }
        const PuzzlegenOutcome o = runPuzzlegen(args);
        SCOPED_TRACE(joined(args));
        ASSERT_TRUE(o.status == 0 || o.status == 1 || o.status == 2) << o.status;
        if (o.status != 0) {
            ASSERT_TRUE(o.err.rfind("puzzlegen: ", 0) == 0 || o.err.rfind("usage: puzzlegen", 0) == 0) << o.err;
        }
    }
}

}  // namespace
