// matchsim's contract: exit status, messages, and that nothing runs past a bad line.
#include <gtest/gtest.h>

#include <sstream>

#include "shell/readout.h"
#include "tests/resident.h"
#include "tools/matchsim/scenario.h"

namespace {

// What one script leaves behind. The two streams stay apart, so a test can show that a message
// went to err while out holds only what the script printed.
struct Outcome {
    int status;
    std::string out, err;
};

// Each call gets its own streams, and the tests count on a script starting at the menu on frame 1
// whatever ran before it. That lets two calls be compared, as when one run prints a position and a
// second run checks it.
Outcome run(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, err;
    const int status = matchsim::run(in, out, err);
    return {status, out.str(), err.str()};
}

TEST(Matchsim, ScriptsThatCannotRunExitTwoNamingTheLine) {
    struct Case {
        std::string script;
        const char* err;
    };
    const Case cases[] = {
        {"state\nfly away\nstate\n", "line 2: unknown command \"fly\"\n"},
        {"tick x\n", "line 1: malformed number \"x\"\n"},
        {"tick -1\n", "line 1: malformed number \"-1\"\n"},
        {"# a comment\n\ndown 10 1e\n", "line 3: malformed number \"1e\"\n"},
        {"move nan 3\n", "line 1: malformed number \"nan\"\n"},
        {"expect frame\n", "line 1: expect frame: wrong number of arguments\n"},
        {"expect weather fine\n", "line 1: unknown expectation \"weather\"\n"},
        {"expect overlay maybe\n", "line 1: expected shown or hidden, got \"maybe\"\n"},
        {"key sideways\n", "line 1: unknown key \"sideways\"\n"},
        {"key -1\n", "line 1: unknown key \"-1\"\n"},
        {"key 4294967295\n", "line 1: unknown key \"4294967295\"\n"},
        {"click\n", "line 1: click: wrong number of arguments\n"},
        {"state\nclick next_easy1\nstate\n", "line 2: no live instance \"next_easy1\"\n"},
        {"drag nobody 1 2\n", "line 1: no live instance \"nobody\"\n"},
        {"expect pos matche1_6 1 2\n", "line 1: no live instance \"matche1_6\"\n"},
        {"state\narch ARM\n", "line 2: arch comes before the game starts\n"},
        {"snapshot /tmp/x.png\n", "line 1: snapshot: not available in this build (it has no renderer)\n"},
        // Numbers beyond their type, or coordinates beyond the bound, are malformed.
        {"tick 99999999999999999999\n", "line 1: malformed number \"99999999999999999999\"\n"},
        {"expect frame 99999999999999999999\n", "line 1: malformed number \"99999999999999999999\"\n"},
        {"down 1e306 0\n", "line 1: malformed number \"1e306\"\n"},
        {"drag matche1_6 0 -1000000000.5\n", "line 1: malformed number \"-1000000000.5\"\n"},
        {"expect pos matche1_6 0 1e309\n", "line 1: malformed number \"1e309\"\n"},
        // Coordinates are decimal: none of what else strtod reads.
        {"down 0x10 5\n", "line 1: malformed number \"0x10\"\n"},
        {"move 1 0x1p3\n", "line 1: malformed number \"0x1p3\"\n"},
        {"up infinity 0\n", "line 1: malformed number \"infinity\"\n"},
        {"expect pos matche1_6 -nan 0\n", "line 1: malformed number \"-nan\"\n"},
        {"expect pos matche1_6 0x10 0\n", "line 1: malformed number \"0x10\"\n"},
        {"down 1.2.3 0\n", "line 1: malformed number \"1.2.3\"\n"},
        {"down . 0\n", "line 1: malformed number \".\"\n"},
        {"down 1e+ 0\n", "line 1: malformed number \"1e+\"\n"},
        // Bytes outside printable text are escaped in what the messages echo.
        {std::string("fl\0y\n", 5), "line 1: unknown command \"fl\\x00y\"\n"},
        {"\x1b[2J\x7f\xc3\xa9\\\n", "line 1: unknown command \"\\x1b[2J\\x7f\\xc3\\xa9\\\\\"\n"},
        {"click \x07\n", "line 1: no live instance \"\\x07\"\n"},
        {"state\n" + std::string(4097, ' ') + "\n", "line 2: line longer than 4096 characters\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const Outcome o = run(c.script);
        EXPECT_EQ(o.status, 2);
        EXPECT_EQ(o.err, c.err);
    }
}

TEST(Matchsim, NothingRunsPastABadLine) {
    // A line of bad form, or one that fails while running, stops the script there, after the
    // lines before it ran.
    const char* first = "frame 1 playing label menu screen menu overlay hidden exited no banners 1\n";
    // The first script stops on an unknown command, the second on a name that is not live.
    // Comparing the whole output shows both halves: the state before the bad line was printed, the
    // one after it was not.
    EXPECT_EQ(run("state\ntick 3\nbogus\nstate\n").out, first);
    EXPECT_EQ(run("state\nclick nobody\nstate\n").out, first);
}

TEST(Matchsim, AScriptThatCannotBeReadOrAnOutputThatCannotBeWrittenExitsTwo) {
    // A stream buffer whose every read and write fails, as a directory's or a full disk's does.
    struct Broken : std::streambuf {
        // The istream's read functions catch the exception and set badbit. Returning eof here
        // would look like an empty script instead of a failed read.
        int_type underflow() override { throw std::ios_base::failure("read error"); }
        // No put area is set, so the first character written already arrives here, and eof is how
        // a buffer reports that it could not take it.
        int_type overflow(int_type) override { return traits_type::eof(); }
    } broken;
    std::istream unreadable(&broken);
    std::ostringstream out, err;
    EXPECT_EQ(matchsim::run(unreadable, out, err), 2);
    EXPECT_EQ(err.str(), "line 1: cannot read the script\n");

    std::istringstream script("tick\nstate\ntick\n");
    std::ostream full(&broken);
    std::ostringstream err2;
    EXPECT_EQ(matchsim::run(script, full, err2), 2);
    EXPECT_EQ(err2.str(), "line 2: cannot write the output\n");
}

TEST(Matchsim, ALongScriptRunsInTheSameMemory) {
    // Half a million lines, made as they are read: kept whole, they would take some 85 MB.
    struct Lines : std::streambuf {
        long left = 500'000;
        char line[7] = {'t', 'i', 'c', 'k', ' ', '0', '\n'};
        // Every refill hands out the same seven bytes, so the script itself takes no memory as it
        // grows. The lines are "tick 0", which print nothing, so out does not grow either.
        int_type underflow() override {
            if (left-- == 0) return traits_type::eof();
            setg(line, line, line + sizeof line);
            return traits_type::to_int_type(line[0]);
        }
    } lines;
    std::istream script(&lines);
    std::ostringstream out, err;
    const long before = residentBytes();
    EXPECT_EQ(matchsim::run(script, out, err), 0);
    // The exit status is checked in any case, the growth only where this constant is set. The
    // bound of 8 MB lies far below the 85 MB of a script kept whole.
    if (kResidentTellsFlatMemory) {
        EXPECT_LT(residentBytes() - before, 8L << 20) << "bytes grown while the script ran";
    }
}

TEST(Matchsim, PrintsEveryFiniteNumberInFull) {
    struct Case {
        double v;
        const char* text;
    };
    // Values round to thousandths with no trailing zeros, no exponent and no minus sign on a zero:
    // -0.0004 gives "0". The last case ends in .75 because doubles of that size lie 0.25 apart,
    // and .8 is stored as the nearest.
    const Case cases[] = {
        {0, "0"}, {-0.0004, "0"}, {2.5, "2.5"}, {-3.125, "-3.125"}, {100.0004, "100"},
        {999999999999999, "999999999999999"}, {1e15, "1000000000000000"}, {-2.5e15, "-2500000000000000"},
        {1e20, "100000000000000000000"}, {1234567890123456.8, "1234567890123456.75"},
    };
    for (const Case& c : cases) EXPECT_EQ(shell::formatNumber(c.v), c.text) << c.v;
    // The largest double has 309 digits before the point and no fraction, so a fixed buffer sized
    // for everyday numbers would cut it short.
    EXPECT_EQ(shell::formatNumber(1.7976931348623157e308).size(), 309u);
}

TEST(Matchsim, AFailedExpectationExitsOneSayingWhatWasExpected) {
    const Outcome o = run("expect frame 1\nexpect label menu\nclick easy\nexpect frame 20\nstate\n");
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, "line 4: expected frame 20, got frame 19\n");
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(run("click easy\nexpect pos matche1_6 570 226\n").err,
              "line 2: expected pos matche1_6 570 226, got pos matche1_6 570 225\n");
    EXPECT_EQ(run("expect held\n").err, "line 1: expected held, got playing\n");
    EXPECT_EQ(run("expect live easy no\n").err, "line 1: expected live easy no, got live easy yes\n");
    EXPECT_EQ(run("expect label \x1b]0;x\x07\n").err, "line 1: expected label \\x1b]0;x\\x07, got label menu\n");
}

TEST(Matchsim, CoordinatesTakeEveryDecimalForm) {
    // The bound is inclusive: 1000000000 and -1e9 pass here, while -1000000000.5 is malformed
    // above.
    for (const char* number : {"5", "+5", "-5", "-0", "5.", ".5", "-.5", "0.125", "1e3", "1E+2", "-2.5e-3", "1000000000", "-1e9"}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(run(std::string("down ") + number + " " + number + "\nmove " + number + " 0\n").status, 0);
    }
}

// Whatever position `pos` prints, `expect pos` reads back as holding: a piece pressed off its
// position and dragged to the pointer's bound stands past that bound, and a position between
// thousandths prints rounded.
TEST(Matchsim, APrintedPositionReadsBack) {
    // The piece stands at 570 225 and keeps its distance from the pointer. Pressed at 566 220 it
    // is 4 right and 5 below, so moving to 1000000000 -1000000000 puts it at 1000000004
    // -999999995, past the bound that typed coordinates must otherwise keep.
    const char* const moves[] = {
        "down 570 225\nmove 100.25 400.125\n",
        "down 566 220\nmove 1000000000 -1000000000\n",
        "down 574 230\nmove -1000000000 1000000000\n",
        "down 570 225\nmove 100.0004 -400.0006\n",
        "down 570 225\nmove 0.0005 -0.0005\n",
    };
    for (const char* m : moves) {
        SCOPED_TRACE(m);
        const std::string script = std::string("click easy\n") + m + "up 0 0\n";
        const Outcome printed = run(script + "pos matche1_6\n");
        ASSERT_EQ(printed.status, 0) << printed.err;
        // The printed line already reads "matche1_6 x y", so it serves unchanged as the arguments
        // of expect pos.
        const Outcome back = run(script + "expect pos " + printed.out);
        EXPECT_EQ(back.status, 0) << back.err;
    }
    EXPECT_EQ(run("click easy\ndown 566 220\nmove 1000000000 0\npos matche1_6\n").out, "matche1_6 1000000004 5\n");
}

// Once the game has exited nothing plays: a tick of any count returns at once, and input changes
// nothing.
TEST(Matchsim, AfterTheExitTicksAndInputDoNothing) {
    const Outcome o = run(
        "arch ARM\nkey menu\nclick btnExit\nexpect exited yes\nstate\ntick 9223372036854775807\ndown 570 225\nkey menu\nstate\n");
    EXPECT_EQ(o.status, 0) << o.err;
    // The first state line, newline included, must make up the whole output twice over. This
    // compares before with after without fixing the text, and a frame count moved by the tick
    // would show.
    const std::string line = o.out.substr(0, o.out.find('\n') + 1);
    EXPECT_EQ(o.out, line + line);
}

TEST(Matchsim, PrintsStatePositionsAndHandlers) {
    // Pressing exactly on the piece's position makes it follow the pointer with no offset. Input
    // adds no frames: the click ends on 19 and tick 2 gives 21. A name that is not live is a valid
    // answer to expect live, whereas click and drag stop on it.
    const Outcome o = run(
        "arch x86\nclick easy\ndown 570 225\nmove 100.25 400.125\npos matche1_6\nmove -3.5 -0.0004\npos matche1_6\n"
        "handlers matche1_6\nhandlers matche1_1\ntick 2\nstate\nexpect live nobody no\n");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out,
              "matche1_6 100.25 400.125\n"
              "matche1_6 -3.5 0\n"
              "matche1_6 press startdrag\n"
              "matche1_6 release stoptdrag_main\n"
              "matche1_1 press startdrag1_1\n"
              "matche1_1 release stoptdrag1_1\n"
              "frame 21 playing label - screen matche1 overlay hidden exited no banners 1\n");
}

// `arch` takes its words, or in double quotes its text verbatim, so that " ARM" can be tried.
TEST(Matchsim, ArchTakesWordsOrQuotedText) {
    // The match is exact: case counts, and "ARM 64" does not pass for its first word. Unquoted,
    // the extra spaces and the trailing comment drop away. Quoted, a space at either end stays and
    // spoils the match.
    const struct {
        const char* line;
        bool arm;
    } cases[] = {
        {"arch ARM", true},           {"arch \"ARM\"", true},  {"arch   ARM   # the words", true},
        {"arch \" ARM\"", false},     {"arch \"ARM \"", false}, {"arch arm", false},
        {"arch ARM 64", false},       {"arch \"\"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The overlay is the visible sign of the arch: the menu key shows it only when the text
        // was read as ARM. Status 0 also proves that the other texts, even the empty one, are
        // accepted and not malformed.
        const Outcome o = run(std::string(c.line) + "\nkey menu\nexpect overlay " + (c.arm ? "shown" : "hidden") + "\n");
        EXPECT_EQ(o.status, 0) << o.err;
    }
}

}  // namespace
