// Tests of the level checker (tools/levelcheck): the worked examples read as their tables say and
// pass; copies of them with one thing broken are each caught with the right message; the off-grid
// allowances and the naming rule across levels; the tier figures; the JSON dump's escaping; the
// alternative moves; and the command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "levels/catalogue.h"
#include "levels/outer_bounds.h"
#include "tools/levelcheck/alternatives.h"
#include "tools/levelcheck/checks.h"
#include "tools/levelcheck/cli.h"
#include "tools/levelcheck/dump.h"
#include "tools/levelcheck/figures.h"
#include "tools/levelcheck/rules.h"

namespace levelcheck {
namespace {

using board::CaptureRule;
using board::LevelRecord;
using board::Orientation;
using board::Position;
using board::ReleaseResets;
using board::Role;
using board::Tier;

// A copy of the catalogue, to break one level of.
using Catalogue = std::vector<LevelRecord>;

// The catalogue is addressed by position, so the vector must keep the catalogue's own order with
// no level added or taken out. The subscript is unchecked: a tier and number that indexOf cannot
// place would read out of range. The returned reference points into the caller's vector, so edits
// through it change that copy, and it dangles if the vector is resized.
LevelRecord& levelIn(Catalogue& all, Tier tier, int number) { return all[static_cast<std::size_t>(levels::indexOf(tier, number))]; }
LevelRecord& easy1(Catalogue& all) { return levelIn(all, Tier::Easy, 1); }
LevelRecord& medium1(Catalogue& all) { return levelIn(all, Tier::Medium, 1); }
LevelRecord& medium20(Catalogue& all) { return levelIn(all, Tier::Medium, 20); }
LevelRecord& hard1(Catalogue& all) { return levelIn(all, Tier::Hard, 1); }

// Piece numbers count from 1 and the vector from 0, so piece 1 is pieces[0]. The lookup goes by
// position and does not read instanceName: once a case has erased or inserted pieces, the number
// given here and the number in the name can differ. The subscript is unchecked.
board::PieceRecord& pieceOf(LevelRecord& level, int number) { return level.pieces[static_cast<std::size_t>(number - 1)]; }

// Sets a rule's success label and the label of its success sequence together.
void relabel(LevelRecord& level, std::size_t rule, const std::string& label) {
    // captureRules and successSequences are parallel lists: entry n of one belongs to entry n of
    // the other, and the "label text" check compares their labels. Writing both keeps a relabelled
    // level consistent, so that a naming case does not also bring up a mismatch between the two.
    level.captureRules[rule].successLabel = label;
    level.successSequences[rule].label = label;
}

// Gives a rule another snap and rectangle.
void resnap(CaptureRule& rule, Position snap, int xLow, int xHigh, int yLow, int yHigh) {
    // The bounds come in the order low x, high x, low y, high y. The piece and the success label
    // stay as they were, so the solved equation may no longer suit the label. That does no harm in
    // the table below, where a case passes as soon as one of the reported failures matches.
    rule.snap = snap;
    rule.xLow = xLow;
    rule.xHigh = xHigh;
    rule.yLow = yLow;
    rule.yHigh = yHigh;
}

// The catalogue with only the three worked examples' content (easy 1, medium 20, hard 1): the
// levels of the fixtures below, whatever else the tiers hold by now.
Catalogue workedExamplesOnly() {
    // This makes a copy, because the loop below empties records and the shared catalogue must stay
    // whole for the other tests.
    Catalogue all = levels::catalogue();
    for (LevelRecord& level : all) {
        // The tier has to be compared along with the number, since each tier has its own level 1
        // and level 20.
        const bool example = (level.tier == Tier::Easy && level.number == 1) || (level.tier == Tier::Medium && level.number == 20) ||
                             (level.tier == Tier::Hard && level.number == 1);
        if (example) continue;
        // Pieces, capture rules and success labels are the three things the checker names when it
        // reports a level as having no content, so all three have to go. The record itself stays
        // in place with its tier, number, label and buttons, which keeps the positions that
        // indexOf gives valid.
        level.pieces.clear();
        level.captureRules.clear();
        // Just the labels are emptied, not the list: withOffGridEasy2 later writes into
        // successSequences[0] of an emptied level and needs that entry to exist.
        for (auto& seq : level.successSequences) seq.label.clear();
    }
    return all;
}

// The checker gets the whole catalogue and an index rather than one record, because the naming
// rule and the uniqueness of labels depend on what the other levels hold. A change to one level
// can therefore alter the result of another.
LevelResult check(const Catalogue& all, Tier tier, int number) { return checkLevel(all, static_cast<std::size_t>(levels::indexOf(tier, number))); }

std::string failureLines(const LevelResult& r) {
    std::string lines;
    // Each failure becomes one line with the check's name in brackets, followed by its own
    // "subject: text" form. Most callers use this as the message of a failed expectation, but
    // PrintsOneLinePerLevel compares it exactly, so the two leading spaces and the final newline
    // matter. With no failures the string is empty.
    for (const Failure& f : r.failures) lines += "  [" + f.check + "] " + f.line() + "\n";
    return lines;
}

// ---- the worked examples ------------------------------------------------------------------------

TEST(LevelcheckReading, ReadsTheWorkedExamplesAsShownAndSolved) {
    // solved holds one equation for each capture rule, in rule order. Easy 1 has two entries
    // because its single movable piece may go to either of two slots.
    struct Case {
        Tier tier;
        int number;
        const char* shown;
        std::vector<std::string> solved;
    };
    // In each row the shown sum is false and moving one match mends it. On medium 20, 19+19 is 38
    // and not 31; the match taken from one 9 leaves a 3 and makes the other 9 an 8, which gives
    // 13+18=31 or 18+13=31. On hard 1, 23+26 is 49 and not 61; the result's 6 becomes a 5 and the
    // operand's 6 an 8, giving 23+28=51.
    const Case cases[] = {
        {Tier::Easy, 1, "5+9=9", {"6+3=9", "5+3=8"}},
        {Tier::Medium, 20, "19+19=31", {"13+18=31", "18+13=31"}},
        {Tier::Hard, 1, "23+26=61", {"23+28=51"}},
    };
    // The full catalogue is used here, not the reduced copy, so these three levels must also pass
    // beside the labels of all the other levels.
    const Catalogue& all = levels::catalogue();
    for (const Case& c : cases) {
        const LevelResult r = check(all, c.tier, c.number);
        SCOPED_TRACE(r.view.name());
        EXPECT_TRUE(r.hasContent);
        EXPECT_EQ(r.view.shown.text, c.shown);
        // Well formed and true are separate properties: the shown layout must read as a proper
        // equation and still be false, or there would be no puzzle to solve.
        EXPECT_TRUE(r.view.shown.wellFormed);
        EXPECT_FALSE(r.view.shown.isTrue);
        // An ASSERT and not an EXPECT, because the loop below indexes both lists by the same i;
        // with unequal lengths it would run past the end of the rules.
        ASSERT_EQ(r.view.rules.size(), c.solved.size());
        for (std::size_t i = 0; i < c.solved.size(); ++i) {
            // The solved reading is optional, so its presence is asserted before the next lines
            // dereference it.
            ASSERT_TRUE(r.view.rules[i].solved.has_value());
            EXPECT_EQ(r.view.rules[i].solved->text, c.solved[i]);
            EXPECT_TRUE(r.view.rules[i].solved->isTrue);
        }
        EXPECT_TRUE(r.ok()) << failureLines(r);
    }
}

TEST(LevelcheckReading, PrintsOneLinePerLevel) {
    const Catalogue all = workedExamplesOnly();
    // A level line holds the label, the shown reading and its truth, then for each rule the
    // success label and the reading it leads to, and at the end either "ok" or the number of
    // failures.
    EXPECT_EQ(levelLine(check(all, Tier::Easy, 1)), "easy 1 matche1: 5+9=9 false; 6+3 -> 6+3=9 true; 5+3 -> 5+3=8 true: ok");
    EXPECT_EQ(levelLine(check(all, Tier::Hard, 1)), "hard 1 matche_hard1: 23+26=61 false; 23+28 -> 23+28=51 true: ok");
    EXPECT_EQ(levelLine(check(all, Tier::Easy, 2)), "easy 2 matche2: no content: 1 failure");
    // A level without content yields this one failure and nothing more; the checks on digits,
    // grids and labels add no lines of their own.
    EXPECT_EQ(failureLines(check(all, Tier::Easy, 2)), "  [content] easy 2: has no pieces, no capture rules and no success labels\n");

    Catalogue broken = all;
    // Changing the operator makes both solved readings false as well, since 6-3 is 3 and 5-3 is 2.
    // The success labels still show the plus sign, because they are read from the record while the
    // equations are read from the layout.
    easy1(broken).op = '-';
    // Calling rfind with position 0 tests whether the string begins with the given text. The line
    // is compared just up to the last colon, so the test does not depend on how many checks object
    // to the changed operator.
    EXPECT_EQ(levelLine(check(broken, Tier::Easy, 1)).rfind("easy 1 matche1: 5-9=9 false; 6+3 -> 6-3=9 false; 5+3 -> 5-3=8 false: ", 0), 0u);
}

TEST(LevelcheckCatalogue, EveryLevelHoldsAPuzzleAndPasses) {
    // checkAll gives one result per level, and the trace prints the level's own line, so a failing
    // run names the level at once.
    for (const LevelResult& r : checkAll(levels::catalogue())) {
        SCOPED_TRACE(levelLine(r));
        // Content is required separately from passing, so that the message of a failed run tells
        // an empty level apart from one that holds a puzzle and breaks a rule.
        EXPECT_TRUE(r.hasContent);
        EXPECT_TRUE(r.ok()) << failureLines(r);
    }
}

// ---- broken levels ------------------------------------------------------------------------------

struct BrokenCase {
    // One row of the table below: an edit to make on a fresh copy of the catalogue and the one
    // failure that must then appear. This first field is printed as the trace when the row does
    // not match.
    const char* what;
    Tier tier;
    int number;  // the level whose failure is looked for
    // The edit may touch another level than the one looked at. In "result not appended after an
    // earlier use", medium 20 is given the label "23+28" and it is hard 1, later on the timeline,
    // that must be reported.
    std::function<void(Catalogue&)> breakIt;
    const char* check;    // the check that must report it
    const char* subject;  // its subject, exactly
    const char* text;     // a part of its text
};

// An edit often upsets several rules at once, so a row claims that its failure is among those
// reported, not that it is the sole one. Every check the tool knows needs at least one row here,
// which EveryCheckHasABrokenCase enforces; a new check therefore comes with a new row.
const BrokenCase kBroken[] = {
    // slots and the authored layout
    {"snap on an occupied slot", Tier::Medium, 20, [](Catalogue& c) { medium20(c).captureRules[0].snap = {685, 405}; }, "snap slots",
     "medium 20 medium20_3 rule 1", "snap (685, 405) is not empty in the authored layout (medium20_15 holds it, on the second lower-right slot)"},
    {"snap on the piece's own home", Tier::Hard, 1, [](Catalogue& c) { hard1(c).captureRules[0].snap = {970, 375}; }, "snap slots",
     "hard 1 hard1_27 rule 1", "(hard1_27 holds it, on the fifth lower-left slot: it is the piece's own home)"},
    {"off-grid snap", Tier::Medium, 20, [](Catalogue& c) { medium20(c).captureRules[0].snap = {520, 405}; }, "snap slots",
     "medium 20 medium20_3 rule 1", "snap (520, 405) lies 5 off the second lower-left slot (515, 405); the one off-grid snap is easy 3's"},
    {"snap on no slot", Tier::Easy, 1, [](Catalogue& c) { easy1(c).captureRules[1].snap = {900, 390}; }, "snap slots", "easy 1 matche1_6 rule 2",
     "snap (900, 390) lies on no slot of the easy grid (in the equals sign's gap); the nearest vertical slot is the third lower-left slot (1005, 390)"},
    {"snap of the other orientation", Tier::Easy, 1, [](Catalogue& c) { easy1(c).captureRules[0].snap = {655, 310}; }, "snap slots",
     "easy 1 matche1_6 rule 1", "snap (655, 310) is the second middle slot, which is horizontal; matche1_6 is vertical"},
    {"snap on a centre slot", Tier::Hard, 1, [](Catalogue& c) { hard1(c).captureRules[0].snap = {735, 235}; }, "snap slots", "hard 1 hard1_27 rule 1",
     "snap (735, 235) is the fourth upper centre slot; a snap is one of the seven segment slots of a digit place, never a centre slot"},
    {"snap on a narrow place", Tier::Medium, 20, [](Catalogue& c) { medium20(c).captureRules[1].snap = {475, 240}; }, "snap slots",
     "medium 20 medium20_11 rule 2", "snap (475, 240) is on the second narrow upper centre slot; a snap is a segment slot of a digit place, never a narrow place"},
    {"home off the grid outside easy 2 and 3", Tier::Hard, 1, [](Catalogue& c) { pieceOf(hard1(c), 2).home = {185, 235}; }, "home slots",
     "hard 1 hard1_2", "home (185, 235) lies 5 off the first upper-right slot (180, 235); only easy 2 and 3 hold off-grid positions"},
    {"home on no slot", Tier::Easy, 1, [](Catalogue& c) { pieceOf(easy1(c), 8).home = {450, 225}; }, "home slots", "easy 1 matche1_8",
     "home (450, 225) lies on no slot of the easy grid (in the operator's gap); the nearest vertical slot is the first upper-right slot (335, 225)"},
    {"piece of the other orientation than its slot", Tier::Easy, 1, [](Catalogue& c) { pieceOf(easy1(c), 1).orientation = Orientation::Vertical; },
     "home slots", "easy 1 matche1_1", "vertical piece on the first top slot, which is horizontal"},
    {"two pieces on one slot", Tier::Hard, 1, [](Catalogue& c) { pieceOf(hard1(c), 29).home = {1205, 235}; }, "shared slots", "hard 1 hard1_29",
     "home (1205, 235) is on the sixth upper centre slot, which hard1_28 already holds; no two pieces share a slot"},
    {"pieces not numbered place by place", Tier::Easy, 1,
     [](Catalogue& c) { std::swap(pieceOf(easy1(c), 5).home, pieceOf(easy1(c), 7).home); }, "numbering", "easy 1 matche1_7",
     "stands on the first place but comes after matche1_6 on the second place; pieces are numbered place by place from left to right"},
    {"movable piece on a narrow place", Tier::Medium, 20, [](Catalogue& c) { pieceOf(medium20(c), 1).role = Role::Movable; },
     "narrow places and centre slots", "medium 20 medium20_1",
     "movable piece on the first narrow upper centre slot; the pieces of narrow places and centre slots are always fixed"},
    {"movable piece on a centre slot", Tier::Hard, 1, [](Catalogue& c) { pieceOf(hard1(c), 28).role = Role::Movable; },
     "narrow places and centre slots", "hard 1 hard1_28", "movable piece on the sixth upper centre slot"},
    {"level on the wrong grid", Tier::Medium, 20, [](Catalogue& c) { medium20(c).grid = board::GridId::MediumOneDigit; }, "grid", "medium 20",
     "laid out on the medium (levels 1 and 2) grid; expected the medium grid"},

    // records
    {"too few pieces", Tier::Easy, 1, [](Catalogue& c) { easy1(c).pieces.resize(8); }, "piece count", "easy 1", "8 pieces; a level has 9 to 35"},
    {"instance name off the pattern", Tier::Easy, 1, [](Catalogue& c) { pieceOf(easy1(c), 3).instanceName = "matche1_03"; }, "instance names",
     "easy 1 piece 3", "named \"matche1_03\"; expected \"matche1_3\""},
    {"instance names of another level", Tier::Hard, 1,
     [](Catalogue& c) {
         // All 29 pieces are renamed, so every name breaks the pattern in the same way, and the
         // expected message is a single one for the whole level with the first and last names, not
         // one per piece. The index counts from 0 and the names from 1, hence i + 1.
         for (std::size_t i = 0; i < hard1(c).pieces.size(); ++i) hard1(c).pieces[i].instanceName = "hard2_" + std::to_string(i + 1);
     },
     "instance names", "hard 1", "pieces are named \"hard2_1\" to \"hard2_29\"; expected \"hard1_1\" to \"hard1_29\" (the level's prefix \"hard1\""},
    {"rule naming no piece", Tier::Hard, 1, [](Catalogue& c) { hard1(c).captureRules[0].piece = "hard1_99"; }, "roles", "hard 1 hard1_99 rule 1",
     "names \"hard1_99\", which is no piece of the level"},
    {"rule placing a fixed piece", Tier::Hard, 1, [](Catalogue& c) { hard1(c).captureRules[0].piece = "hard1_26"; }, "roles",
     "hard 1 hard1_26 rule 1", "hard1_26 is a fixed piece; a capture rule places a movable piece"},
    {"movable piece with no rule", Tier::Hard, 1, [](Catalogue& c) { pieceOf(hard1(c), 26).role = Role::Movable; }, "roles", "hard 1 hard1_26",
     "movable piece with no capture rule"},
    {"medium movable piece with two rules", Tier::Medium, 20, [](Catalogue& c) { medium20(c).captureRules[1].piece = "medium20_3"; }, "roles",
     "medium 20 medium20_3", "2 capture rules; every medium movable piece has exactly one"},
    {"rules out of piece order", Tier::Hard, 1,
     [](Catalogue& c) {
         // Hard 1 already has a rule for piece 27. A second rule for piece 10, added behind it,
         // puts the lower piece number last, which is the order the check must refuse.
         LevelRecord& l = hard1(c);
         // The piece has to be movable, or the new rule would also be reported for placing a fixed
         // piece.
         pieceOf(l, 10).role = Role::Movable;
         // The fields are the piece, xLow, xHigh, yLow, yHigh, the snap and the success label. The
         // snap lies inside its rectangle, 205 < 275 < 345 and 375 < 445 < 515, so the rectangle
         // itself is neither empty nor away from its snap.
         l.captureRules.push_back({"hard1_10", 205, 345, 375, 515, {275, 445}, "x"});
         // The matching success sequence carries the same label, so the two parallel lists keep
         // equal length and agree entry by entry.
         l.successSequences.push_back({"x", 1070, ""});
     },
     "rule order", "hard 1 hard1_10 rule 2", "comes after rule 1 of hard1_27; the hard levels list their rules by ascending piece number"},
    {"two rules tested independently where they chain", Tier::Medium, 20, [](Catalogue& c) { medium20(c).pollChained = true; }, "poll chaining",
     "medium 20", "pollChained is yes; expected no"},
    {"fixed piece sending only itself home", Tier::Hard, 1, [](Catalogue& c) { pieceOf(hard1(c), 5).releaseResets = ReleaseResets::Self; },
     "release resets", "hard 1 hard1_5", "releaseResets self; expected all (fixed pieces have all, except on easy 1, where they have self)"},
    {"easy 1 fixed piece sending all home", Tier::Easy, 1, [](Catalogue& c) { pieceOf(easy1(c), 5).releaseResets = ReleaseResets::All; },
     "release resets", "easy 1 matche1_5", "releaseResets all; expected self"},
    {"movable piece sending all home", Tier::Medium, 20, [](Catalogue& c) { pieceOf(medium20(c), 3).releaseResets = ReleaseResets::All; },
     "release resets", "medium 20 medium20_3", "releaseResets all; expected none"},

    // capture rectangles
    {"home inside its own rectangle", Tier::Hard, 1, [](Catalogue& c) { hard1(c).captureRules[0].xHigh = 1000, hard1(c).captureRules[0].yHigh = 400; },
     "rectangles", "hard 1 hard1_27 rule 1", "home (970, 375) of hard1_27 lies inside the capture rectangle 735 < x < 1000, 165 < y < 400"},
    {"snap outside its rectangle", Tier::Easy, 1, [](Catalogue& c) { easy1(c).captureRules[1].xLow = 1010; }, "rectangles", "easy 1 matche1_6 rule 2",
     "snap (1005, 390) lies outside its capture rectangle 1010 < x < 1080, 315 < y < 465"},
    {"overlapping rectangles of one piece", Tier::Easy, 1, [](Catalogue& c) { easy1(c).captureRules[1].xLow = 250; }, "rectangles",
     "easy 1 matche1_6 rule 2", "capture rectangle 250 < x < 1080, 315 < y < 465 overlaps rule 1's 65 < x < 300, 300 < y < 490"},
    {"empty rectangle", Tier::Hard, 1, [](Catalogue& c) { hard1(c).captureRules[0].xLow = 870; }, "rectangles", "hard 1 hard1_27 rule 1",
     "capture rectangle 870 < x < 870, 165 < y < 305 is empty"},
    {"easy 1 rectangle not around its snap as laid out", Tier::Easy, 1, [](Catalogue& c) { easy1(c).captureRules[0].xLow = 70; }, "rectangle layout",
     "easy 1 matche1_6 rule 1", "easy 1 lays it around the snap (165, 390), 100 left, 135 right, 90 above and 100 below: expected 65 < x < 300"},
    {"rectangle off the grid lines", Tier::Medium, 20, [](Catalogue& c) { medium20(c).captureRules[0].yLow = 330; }, "rectangle layout",
     "medium 20 medium20_3 rule 1", "yLow 330 should be 325 (the middle row)"},
    {"inner bound off the centre column", Tier::Hard, 1, [](Catalogue& c) { hard1(c).captureRules[0].xLow = 740; }, "rectangle layout",
     "hard 1 hard1_27 rule 1", "xLow 740 should be 735 (the fourth place's centre column)"},
    // The medium far side: the bound is one of the listed values and lies a listed extent from the
    // snap, on the level's own grid. On the grid of levels 1 and 2 only the second place's right
    // column fits (690 + 85 = 775).
    {"medium far bound at a listed extent but not listed", Tier::Medium, 20,
     [](Catalogue& c) { resnap(medium20(c).captureRules[0], {685, 405}, 600, 770, 325, 490); }, "rectangle layout", "medium 20 medium20_3 rule 1",
     "xHigh 770 lies 85 right of the snap; on the second place's right column, facing the equals sign, the outer bound is xHigh 710, 750 "
     "or 775 and lies 25, 65 or 85 right of the snap: for this snap xHigh 710 or 750"},
    {"medium far bound listed but at another extent", Tier::Medium, 1, [](Catalogue& c) { medium1(c).captureRules[0].xHigh = 750; },
     "rectangle layout", "medium 1 medium1_5 rule 1",
     "xHigh 750 lies 60 right of the snap; on the second place's right column, facing the equals sign, the outer bound is xHigh 710, 750 "
     "or 775 and lies 25, 65 or 85 right of the snap: for this snap xHigh 775"},
    {"medium levels 1 and 2 at a listed extent but off the listed bound", Tier::Medium, 1,
     [](Catalogue& c) { medium1(c).captureRules[0].xHigh = 755; }, "rectangle layout", "medium 1 medium1_5 rule 1",
     "xHigh 755 lies 65 right of the snap; on the second place's right column, facing the equals sign, the outer bound is xHigh 710, 750 "
     "or 775 and lies 25, 65 or 85 right of the snap: for this snap xHigh 775"},
    {"medium levels 1 and 2 on the first place's left column", Tier::Medium, 1,
     [](Catalogue& c) { resnap(medium1(c).captureRules[0], {115, 240}, 75, 200, 155, 325); }, "rectangle layout", "medium 1 medium1_5 rule 1",
     "xLow 75 lies 40 left of the snap; on the first place's left column, facing the first narrow place, the outer bound is xLow 55 and "
     "lies 40 left of the snap: no such bound fits a snap at x 115, so the medium (levels 1 and 2) grid lays out no rectangle for a snap "
     "on this column"},
    {"medium levels 1 and 2 on the result's right column", Tier::Medium, 1,
     [](Catalogue& c) { resnap(medium1(c).captureRules[0], {1185, 240}, 1100, 1215, 155, 325); }, "rectangle layout",
     "medium 1 medium1_5 rule 1", "no such bound fits a snap at x 1185, so the medium (levels 1 and 2) grid lays out no rectangle"},
    {"medium middle rectangle 80 to one side", Tier::Medium, 20,
     [](Catalogue& c) { resnap(medium20(c).captureRules[0], {960, 325}, 875, 1040, 240, 405); }, "rectangle rows", "medium 20 medium20_3 rule 1",
     "capture rectangle 875 < x < 1040, 240 < y < 405 does not lie as the medium levels lay out a middle slot, measured from the snap "
     "(960, 325): xHigh 1040 should be 1045 (85 right)"},
    {"medium top snap", Tier::Medium, 20, [](Catalogue& c) { resnap(medium20(c).captureRules[0], {600, 155}, 515, 685, 105, 240); },
     "rectangle rows", "medium 20 medium20_3 rule 1",
     "snap on the second top slot; the medium levels lay out rectangles for vertical and middle snaps only"},
    {"outer bound not among the tier's", Tier::Hard, 1, [](Catalogue& c) { hard1(c).captureRules[0].xHigh = 880; }, "rectangle layout",
     "hard 1 hard1_27 rule 1",
     "xHigh 880 lies 75 right of the snap; on the fourth place's right column, facing the equals sign, the outer bound lies 65 or 85 right of "
     "the snap (xHigh 870 or 890)"},
    // The third place's right column faces the fourth place, 25 away, as the columns of the bound's
    // first row do; but that row holds no slot of the third place.
    {"hard snap on the third place's right column", Tier::Hard, 1,
     [](Catalogue& c) { hard1(c).captureRules[0] = {"hard1_27", 570, 665, 305, 445, {640, 375}, "23+28"}; }, "rectangle layout",
     "hard 1 hard1_27 rule 1", "the hard levels state no outer bound for a snap on the third place's right column"},

    // the equations
    {"solved layout reading false", Tier::Easy, 1, [](Catalogue& c) { easy1(c).op = '-'; }, "solved readings", "easy 1 matche1_6 rule 1",
     "the solved layout reads 6-3=9, which is false; expected a true equation"},
    {"authored layout reading true", Tier::Hard, 1, [](Catalogue& c) { pieceOf(hard1(c), 27).home = {805, 235}; }, "shown reading", "hard 1",
     "the authored layout reads 23+28=51, which is true; expected a false equation"},
    {"place reading no digit", Tier::Easy, 1, [](Catalogue& c) { easy1(c).pieces.pop_back(); }, "digits", "easy 1",
     "as shown, the third place reads no digit (top, upper-left, upper-right, middle, lower-right)"},
    {"medium narrow place empty", Tier::Medium, 20, [](Catalogue& c) { medium20(c).pieces.erase(medium20(c).pieces.begin(), medium20(c).pieces.begin() + 2); },
     "medium form", "medium 20", "as shown, the first narrow place is empty; it holds the tens 1 of the left operand"},
    {"medium difference with a result in the fourth place", Tier::Medium, 20, [](Catalogue& c) { medium20(c).op = '-'; }, "medium form", "medium 20",
     "as shown, the fourth place holds pieces; with a minus the result has one digit, in the third place, and the fourth place stays empty"},
    {"medium difference out of range", Tier::Medium, 20, [](Catalogue& c) { medium20(c).op = '-'; }, "medium ranges", "medium 20 medium20_3 rule 1",
     "solved, the difference is 31; medium differences run from 2 to 6"},
    {"medium level 1 or 2 subtracting", Tier::Medium, 20,
     [](Catalogue& c) {
         // The minus is what the form rule for levels 1 and 2 objects to; the number set next
         // decides that this rule applies.
         medium20(c).op = '-';
         // The record keeps its position in the catalogue but now calls itself number 2. The row
         // still looks it up as medium 20, while the messages take the number from the record,
         // which is why the expected subject is "medium 2".
         medium20(c).number = 2;
     },
     "medium form", "medium 2", "operator '-'; medium levels 1 and 2 add"},
    {"hard place empty", Tier::Hard, 1, [](Catalogue& c) { hard1(c).pieces.resize(27); }, "hard form", "hard 1",
     "as shown, the sixth place is empty; every hard number has two digits, on all six places"},
    {"hard tens digit 0", Tier::Hard, 1,
     [](Catalogue& c) {
         // The first place's 2 becomes a 0: its middle goes to the upper-left, and a lower-right is added.
         LevelRecord& l = hard1(c);
         // The whole record is replaced, since a middle match is horizontal and an upper-left one
         // vertical. The name stays hard1_3, so the instance names still follow the pattern.
         pieceOf(l, 3) = {"hard1_3", Orientation::Vertical, {40, 235}, Role::Fixed, ReleaseResets::All};
         // The 0 needs six matches where the 2 had five, so one is added. It goes to the end as
         // number 30 to fit the naming pattern, although it stands on the first place, behind
         // pieces of the sixth in the list.
         l.pieces.push_back({"hard1_30", Orientation::Vertical, {180, 375}, Role::Fixed, ReleaseResets::All});
     },
     "hard form", "hard 1", "as shown, the left operand's tens digit (the first place) is 0; hard tens digits are never 0"},
    {"hard movable piece whose removal leaves no digit", Tier::Hard, 1,
     [](Catalogue& c) {
         // The fifth place's lower-right instead of its lower-left: a 6 without it is no digit.
         LevelRecord& l = hard1(c);
         // Pieces 25 and 27 swap parts completely: role, release behaviour and the rule's piece
         // all change together. The level then still has one movable piece with one rule, and what
         // is left to object to is the digit that remains when the piece is lifted.
         pieceOf(l, 25).role = Role::Movable;
         pieceOf(l, 25).releaseResets = ReleaseResets::None;
         pieceOf(l, 27).role = Role::Fixed;
         pieceOf(l, 27).releaseResets = ReleaseResets::All;
         // The rule must follow the movable role; otherwise it would name piece 27, now fixed, and
         // piece 25 would have no rule.
         l.captureRules[0].piece = "hard1_25";
     },
     "hard moves", "hard 1 hard1_25 rule 1",
     "with hard1_25 taken from its home, the fifth place reads no digit (top, upper-left, middle, lower-left, bottom); a hard movable piece "
     "leaves a digit behind"},
    {"hard 1 shown on the right column", Tier::Hard, 1,
     [](Catalogue& c) {
         // Both matches of the 1 move from the centre column at x 1205 to the right column at x
         // 1275. The place still reads 1, so the equation is unchanged and the objection concerns
         // where the digit is drawn.
         pieceOf(hard1(c), 28).home = {1275, 235};
         pieceOf(hard1(c), 29).home = {1275, 375};
     },
     "ones", "hard 1",
     "as shown, the 1 of the sixth place stands on the right column (upper-right and lower-right); hard draws a 1 of the authored layout on the "
     "centre column (upper centre and lower centre)"},
    {"medium 1 drawn on an operand's units", Tier::Medium, 20,
     [](Catalogue& c) {
         // The second operand's units become a centred 1: 19 + 11 = 31.
         LevelRecord& l = medium20(c);
         // Indices 10 to 15 are pieces 11 to 16, the six matches of the second operand's 9. The
         // end of the range, index 16, is not erased.
         l.pieces.erase(l.pieces.begin() + 10, l.pieces.begin() + 16);
         // The new pair goes in at the same index, so the places stay in order from left to right.
         // Number 11 remains movable because the second capture rule names medium20_11. Four
         // matches fewer means that the later pieces keep names four higher than their positions
         // now call for.
         l.pieces.insert(l.pieces.begin() + 10, {{"medium20_11", Orientation::Vertical, {600, 240}, Role::Movable, ReleaseResets::None},
                                                 {"medium20_12", Orientation::Vertical, {600, 405}, Role::Fixed, ReleaseResets::All}});
     },
     "ones", "medium 20", "as shown, the second place reads 1; in medium only the units of a result is a drawn 1"},

    // success labels
    {"label breaking the naming rule", Tier::Easy, 1, [](Catalogue& c) { relabel(easy1(c), 0, "6+4"); }, "naming rule", "easy 1 matche1_6 rule 1",
     "success label \"6+4\" should be \"6+3\", the left side of the solved equation 6+3=9"},
    {"result appended with no earlier use", Tier::Easy, 1, [](Catalogue& c) { relabel(easy1(c), 0, "6+3=9"); }, "naming rule",
     "easy 1 matche1_6 rule 1", "success label \"6+3=9\" should be \"6+3\", the left side of the solved equation 6+3=9 (no earlier level uses \"6+3\", so nothing is appended)"},
    {"result not appended after an earlier use", Tier::Hard, 1, [](Catalogue& c) { relabel(medium20(c), 0, "23+28"); }, "naming rule",
     "hard 1 hard1_27 rule 1",
     "success label \"23+28\" should be \"23+28=51\": \"23+28\" is already the success label of medium 20 (medium20_3 rule 1), so this later level "
     "appends \"=\" and the result"},
    {"label used by an earlier level", Tier::Hard, 1, [](Catalogue& c) { relabel(hard1(c), 0, "13+18"); }, "unique labels", "hard 1 hard1_27 rule 1",
     "success label \"13+18\" is already the success label of medium 20 (medium20_3 rule 1); success labels are unique on the whole timeline"},
    {"two labels of one level alike", Tier::Medium, 20, [](Catalogue& c) { relabel(medium20(c), 1, "13+18"); }, "unique labels",
     "medium 20 medium20_11 rule 2", "success label \"13+18\" is also rule 1's; the success labels of a level differ"},
    {"label of a level", Tier::Hard, 1, [](Catalogue& c) { relabel(hard1(c), 0, "matche2"); }, "unique labels", "hard 1 hard1_27 rule 1",
     "success label \"matche2\" is also the level label of easy 2"},
    {"label of a screen", Tier::Hard, 1, [](Catalogue& c) { relabel(hard1(c), 0, "hard_end"); }, "unique labels", "hard 1 hard1_27 rule 1",
     "success label \"hard_end\" is also the label of a screen"},
    {"label with other characters", Tier::Easy, 1, [](Catalogue& c) { relabel(easy1(c), 1, "5 + 3"); }, "label text", "easy 1 matche1_6 rule 2",
     "success label \"5 + 3\" holds \" \"; a success label consists of digits"},
    {"empty label", Tier::Hard, 1, [](Catalogue& c) { relabel(hard1(c), 0, ""); }, "label text", "hard 1 hard1_27 rule 1", "success label is empty"},
    {"success sequence with another label", Tier::Easy, 1, [](Catalogue& c) { easy1(c).successSequences[1].label = "5+4"; }, "label text",
     "easy 1 matche1_6 rule 2", "success sequence 2 is labelled \"5+4\"; expected the rule's success label \"5+3\""},
    {"ribbon with another equation", Tier::Easy, 1, [](Catalogue& c) { easy1(c).successSequences[0].solved = "6+3"; }, "ribbon equation",
     "easy 1 matche1_6 rule 1", "the ribbon shows \"6+3\"; the solved layout reads \"6+3=9\""},
    {"shown equation unspaced", Tier::Easy, 1, [](Catalogue& c) { easy1(c).shown = "5+9=9"; }, "shown equation", "easy 1",
     "the record says the level shows \"5+9=9\"; the authored layout reads \"5 + 9 = 9\""},
    {"shown equation of another layout", Tier::Medium, 20, [](Catalogue& c) { medium20(c).shown = "13 + 18 = 31"; }, "shown equation", "medium 20",
     "the record says the level shows \"13 + 18 = 31\"; the authored layout reads \"19 + 19 = 31\""},
};

TEST(LevelcheckBroken, EachBreachIsCaughtWithItsMessage) {
    // The rows are independent of each other, and one that finds no match lets the loop go on, so
    // a single run shows every row that fails.
    for (const BrokenCase& c : kBroken) {
        SCOPED_TRACE(c.what);
        // The copy is made inside the loop so that each edit starts from the unbroken catalogue;
        // with one shared copy the breaks would pile up.
        Catalogue all = levels::catalogue();
        c.breakIt(all);
        const LevelResult r = check(all, c.tier, c.number);
        // The check's name and the subject must match exactly, the text just in part. This way a
        // row can quote the telling piece of a long message, while a failure pinned on the wrong
        // rule or piece does not count.
        bool found = false;
        for (const Failure& f : r.failures)
            found = found || (f.check == c.check && f.subject == c.subject && f.text.find(c.text) != std::string::npos);
        // On a mismatch the message prints the wanted failure next to everything that was
        // reported, which usually shows whether the wording, the subject or the check differs.
        EXPECT_TRUE(found) << "expected [" << c.check << "] " << c.subject << ": ..." << c.text << "...\ngot:\n" << failureLines(r);
    }
}

TEST(LevelcheckBroken, AFaultThatASolvedLayoutKeepsIsReportedOnce) {
    // Easy 1 without its last piece: the result's 9 has no bottom. Rule 1 leaves the result as it
    // is shown; rule 2 adds a match to it, which makes another shape.
    Catalogue all = levels::catalogue();
    // The pieces are listed from left to right, so the last one belongs to the result.
    easy1(all).pieces.pop_back();
    std::vector<std::string> digits;
    // The loop runs over a member of a temporary result. Binding the range to that member keeps
    // the whole result alive until the loop ends; going through a function that returns a
    // reference would not give that guarantee before C++23.
    for (const Failure& f : check(all, Tier::Easy, 1).failures)
        if (f.check == "digits") digits.push_back(f.line());
    // The whole list is compared, so a third line would fail the test just as a missing one would.
    // The second line differs from the first by the lower-left match that rule 2 adds to the third
    // place.
    EXPECT_EQ(digits, (std::vector<std::string>{
                          "easy 1: as shown, the third place reads no digit (top, upper-left, upper-right, middle, lower-right)",
                          "easy 1 matche1_6 rule 2: solved, the third place reads no digit (top, upper-left, upper-right, middle, lower-left, lower-right)",
                      }));
}

TEST(LevelcheckBroken, EveryCheckHasABrokenCase) {
    // The names come from the checker itself, so a check added there without a row in kBroken
    // fails here under its own name.
    for (std::string_view name : checkNames()) {
        bool covered = false;
        // name is a string_view, so the comparison goes by the characters and not by the address
        // of the literal in the row.
        for (const BrokenCase& c : kBroken) covered = covered || name == c.check;
        EXPECT_TRUE(covered) << name;
    }
}

// ---- level data that is allowed -----------------------------------------------------------------

// Easy 1's pieces made into easy 2, with one home 5 off its slot (x 735 for 740), and one rule: the
// movable piece onto the first place's lower-left, 6+3=9 as on easy 1.
Catalogue withOffGridEasy2() {
    // Starting from the reduced catalogue leaves easy 1 as the one earlier level with labels,
    // which settles what easy 2's label has to be, whatever the real easy 2 holds.
    Catalogue all = workedExamplesOnly();
    // A reference into the local copy: the edits below build easy 2 in place, in the record that
    // workedExamplesOnly emptied.
    LevelRecord& e2 = levelIn(all, Tier::Easy, 2);
    // The vector is copied, so renaming the pieces here leaves those of easy 1 alone.
    e2.pieces = easy1(all).pieces;
    e2.op = '+';
    e2.shown = "5 + 9 = 9";
    for (std::size_t i = 0; i < e2.pieces.size(); ++i) {
        // Positions count from 0 and names from 1, so index 5 becomes matche2_6, the movable piece
        // that the rule below names.
        e2.pieces[i].instanceName = "matche2_" + std::to_string(i + 1);
        // Easy 1 is the exception whose fixed pieces send just themselves home. On any other level
        // the checker expects All for fixed pieces and None for movable ones, so the copied values
        // have to be rewritten.
        e2.pieces[i].releaseResets = e2.pieces[i].role == Role::Fixed ? ReleaseResets::All : ReleaseResets::None;
    }
    pieceOf(e2, 8).home = {735, 225};  // the second place's upper-right, drawn 5 out of line
    // The rectangle lies evenly around the snap (165, 390): 70 to the left and right gives 95 to
    // 235, and 75 above and below gives 315 to 465. The label carries the result because easy 1,
    // an earlier level, already uses "6+3".
    e2.captureRules = {{"matche2_6", 95, 235, 315, 465, {165, 390}, "6+3=9"}};
    // The sequence repeats the rule's label and, on the next line, holds the equation for the
    // ribbon. Both are checked against the rule and the solved layout, and the label was emptied
    // when the copy was reduced.
    e2.successSequences[0].label = "6+3=9";
    e2.successSequences[0].solved = "6+3=9";
    return all;
}

TEST(LevelcheckAllowed, OffGridHomesOnlyOnEasy2And3) {
    const Catalogue all = withOffGridEasy2();
    const LevelResult r = check(all, Tier::Easy, 2);
    // The reading is the same as on easy 1, which shows that a match drawn 5 out of line still
    // counts as standing on its slot.
    EXPECT_EQ(r.view.shown.text, "5+9=9");
    EXPECT_TRUE(r.ok()) << failureLines(r);

    // The offset is the drawn position minus the slot's: x 735 for a slot at 740 is -5, and 745
    // would be +5. Homes and snaps have separate answers, since a position can be allowed as a
    // home and refused as a snap.
    struct Case {
        const char* what;
        rules::LevelId level;
        board::SlotRef slot;
        Position offset;
        bool home, snap;  // allowed as a home, as a snap
    };
    using enum board::Slot;
    // Places count from 0 here, so {1, UpperRight} is the second place's upper-right slot. The
    // rows come in near pairs that differ in one respect, such as the level, the sign of the
    // offset or the column, so that an allowance drawn too widely is noticed. One row allows a
    // snap: the middle slot of the third place on easy 3.
    const Case cases[] = {
        {"x 735 on easy 2", {Tier::Easy, 2}, {1, UpperRight}, {-5, 0}, true, false},
        {"x 735 on easy 3, lower-right", {Tier::Easy, 3}, {1, LowerRight}, {-5, 0}, true, false},
        {"x 735 on easy 4", {Tier::Easy, 4}, {1, UpperRight}, {-5, 0}, false, false},
        {"x 745 on easy 2", {Tier::Easy, 2}, {1, UpperRight}, {5, 0}, false, false},
        {"x 735 on a left column", {Tier::Easy, 2}, {1, UpperLeft}, {-5, 0}, false, false},
        {"x 255 for the first centre column", {Tier::Easy, 3}, {0, Top}, {5, 0}, true, false},
        {"x 255 for the second centre column", {Tier::Easy, 3}, {1, Top}, {5, 0}, false, false},
        {"y 305 for a middle slot", {Tier::Easy, 2}, {1, Middle}, {0, -5}, true, false},
        {"y 305 snap on easy 3's third middle", {Tier::Easy, 3}, {2, Middle}, {0, -5}, true, true},
        {"y 305 snap on easy 2", {Tier::Easy, 2}, {2, Middle}, {0, -5}, true, false},
        {"y 305 snap on easy 3's first middle", {Tier::Easy, 3}, {0, Middle}, {0, -5}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The level's record is fetched for its tier and number; the slot and the offset come from
        // the row, so the row need not match any piece that the level really holds.
        const LevelRecord& level = levels::level(c.level.tier, c.level.number);
        EXPECT_EQ(rules::offGridHomeAllowed(level, c.slot, c.offset), c.home);
        EXPECT_EQ(rules::offGridSnapAllowed(level, c.slot, c.offset), c.snap);
    }
}

// The outer bound that a new rule takes by default (puzzlegen --emit), and where the table lays out
// none (puzzlegen's medium search skips those snaps).
TEST(LevelcheckAllowed, UsualOuterBoundIsTheFirstExtentThatFitsTheGrid) {
    using board::GridId;
    using enum board::Slot;
    // Here place counts from 1, unlike the slot references in the test above: 3 means the third
    // place. The grid is given beside the tier because medium has two of them, one for levels 1
    // and 2 and one for the rest.
    struct Case {
        const char* what;
        Tier tier;
        GridId grid;
        int place;
        board::Slot slot;
        std::optional<int> want;
    };
    // A bound fits when a listed extent measured from the column lands on a listed value. On the
    // medium grid the second right column is at 685, and 685 + 25 = 710 fits at once. On the grid
    // of levels 1 and 2 it is at 690: 25 gives 715 and 65 gives 755, neither of them listed, and
    // 85 gives 775, which is. The first left column at 115 gives 115 - 40 = 75, not 55, so there
    // is none.
    const Case cases[] = {
        {"easy third left column: the first of 55, 105, 155", Tier::Easy, GridId::Easy, 3, LowerLeft, 950},
        {"easy third right column", Tier::Easy, GridId::Easy, 3, UpperRight, 1250},
        {"medium second right column: 710 of 710, 750, 775", Tier::Medium, GridId::Medium, 2, UpperRight, 710},
        {"medium 1-2 second right column: only 775 fits", Tier::Medium, GridId::MediumOneDigit, 2, LowerRight, 775},
        {"medium 1-2 first left column: 55 does not fit", Tier::Medium, GridId::MediumOneDigit, 1, UpperLeft, std::nullopt},
        {"hard fourth right column: 65 before 85", Tier::Hard, GridId::Hard, 4, UpperRight, 870},
        {"hard third right column: none", Tier::Hard, GridId::Hard, 3, LowerRight, std::nullopt},
        {"a middle slot takes none", Tier::Hard, GridId::Hard, 2, Middle, std::nullopt},
        {"a top slot takes none", Tier::Easy, GridId::Easy, 1, Top, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The optional is compared directly with the expected one, so a bound where none is
        // expected fails, and so does a missing bound.
        EXPECT_EQ(levels::usualOuterBound(c.tier, c.grid, c.place, c.slot), c.want);
    }
}

TEST(LevelcheckAllowed, ALaterLevelAppendsTheResultToAnEarlierLeftSide) {
    // Easy 2 solves to 6+3=9 as easy 1 does, so its label carries the result.
    const Catalogue all = withOffGridEasy2();
    // The expectation is confined to the naming rule, so if easy 2 fails for some other reason,
    // that shows in the test of the off-grid homes and not here.
    for (const Failure& f : check(all, Tier::Easy, 2).failures) EXPECT_NE(f.check, "naming rule") << f.line();

    Catalogue plain = all;
    // The counterpart: without the result, easy 2 repeats the label "6+3" of easy 1, and the
    // message must say what the label should have been.
    relabel(levelIn(plain, Tier::Easy, 2), 0, "6+3");
    bool found = false;
    for (const Failure& f : check(plain, Tier::Easy, 2).failures)
        found = found || (f.check == "naming rule" && f.text.find("should be \"6+3=9\"") != std::string::npos);
    EXPECT_TRUE(found);
}

// ---- the tier figures ---------------------------------------------------------------------------

const Figure* figure(const std::vector<Figure>& figures, const std::string& name) {
    // Names are compared exactly, and the pointer returned points into the caller's vector. It can
    // be used as long as that vector lives and is not changed.
    for (const Figure& f : figures)
        if (f.name == name) return &f;
    // A null result means that no figure has this name, for example after its wording was changed;
    // the loop over the cases asserts against it before reading the figure.
    return nullptr;
}

// The measures are looked up for the figures the rules state. Comparing with an empty list,
// instead of asking whether the list is empty, prints the names that lack one when the test fails.
TEST(LevelcheckFigures, EveryStatedFigureHasAMeasure) { EXPECT_EQ(unmeasuredFigures(), std::vector<std::string>{}); }

TEST(LevelcheckFigures, MeasuresTheLevelsWithContentBesideTheStatedFigures) {
    // Both values are text, since a figure may be a count, a range, a list of levels or a list of
    // digit changes.
    struct Case {
        Tier tier;
        const char* name;
        const char* actual;
        const char* stated;
    };
    // The actual values come from one level per tier and the stated ones from the rules for the
    // full tier, so most rows differ on purpose. Easy 1's rectangles show how a range arises: 65
    // to 300 is 235 wide and 950 to 1080 is 130 wide, hence "130 to 235".
    const Case cases[] = {
        {Tier::Easy, "pieces in tier", "17", "298"},
        {Tier::Easy, "one piece on two slots", "level 1", "level 1"},
        {Tier::Easy, "moves between places", "2", "16"},
        {Tier::Easy, "fixed pieces with self", "level 1", "level 1"},
        {Tier::Easy, "rectangle widths", "130 to 235", "110 to 265"},
        {Tier::Medium, "two pieces on different slots", "level 20", "levels 3, 10, 15, 20"},
        {Tier::Medium, "digits that lose the piece", "9 to 3", "6 to 5, 8 to 0, 8 to 6, 8 to 9, 9 to 3, 9 to 5"},
        {Tier::Medium, "digits that gain the piece", "9 to 8", "0 to 8, 3 to 9, 5 to 6, 5 to 9, 6 to 8, 9 to 8"},
        {Tier::Medium, "levels that show a 1 in the units of the result", "1", "2"},
        {Tier::Medium, "snaps on the first place's left column (outer bound 40 out, facing the first narrow place)", "1", "7"},
        {Tier::Hard, "moves from the result into the right operand", "1", "5"},
        {Tier::Hard, "shown 1s in the sixth place", "1", "3"},
        {Tier::Hard, "snaps on the fourth place's right column (outer bound 65 or 85 out, facing the equals sign)", "1", "2"},
        {Tier::Hard, "rectangle heights that occur", "140", "140"},
    };
    // The reduced catalogue keeps the actual values fixed, so new puzzles in other levels do not
    // alter the numbers above.
    const Catalogue all = workedExamplesOnly();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TierSummary s = summarise(c.tier, all);
        EXPECT_EQ(s.levelsWithContent, 1);
        const Figure* f = figure(s.figures, c.name);
        // Asserted because the next lines read through the pointer.
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->actual, c.actual);
        EXPECT_EQ(f->stated, c.stated);
    }
    // The summary is a temporary that lasts until the end of the full expression, which is long
    // enough for line() to be called through the pointer. Keeping the pointer in a variable for a
    // later statement would leave it dangling.
    EXPECT_EQ(figure(summarise(Tier::Easy, all).figures, "pieces in tier")->line(), "pieces in tier: 17 (stated 298) DIFFERS");
    EXPECT_EQ(figure(summarise(Tier::Easy, all).figures, "menu buttons")->line(), "menu buttons: level 1 (stated level 1)");
}

TEST(LevelcheckFigures, EachLevelWithContentIsSetBesideItsStatedRow) {
    const Catalogue all = workedExamplesOnly();
    const TierSummary medium = summarise(Tier::Medium, all);
    // Levels without content get no row, so of the twenty medium levels one is listed. The size is
    // asserted before the first row is read.
    ASSERT_EQ(medium.levels.size(), 1u);
    EXPECT_EQ(medium.levels[0].line(),
              "level 20: 23 pieces, 2 movable, placements 2, one per piece, different slots (stated 23 pieces, 2 movable, placements 2, "
              "one per piece, different slots)");

    Catalogue broken = all;
    // Removing one match leaves 16 of the 17 pieces and neither the movable piece nor its two
    // rules, so the row differs from the stated one in the piece count alone.
    easy1(broken).pieces.pop_back();
    const TierSummary easy = summarise(Tier::Easy, broken);
    ASSERT_EQ(easy.levels.size(), 1u);
    EXPECT_TRUE(easy.levels[0].differs());
    EXPECT_EQ(easy.levels[0].actual, "16 pieces, 1 movable, placements 2, one piece, two slots");
}

TEST(LevelcheckFigures, CountsOffGridHomesByKind) {
    const TierSummary s = summarise(Tier::Easy, withOffGridEasy2());
    // Just one home was moved off its slot, so the total and the count for that kind of offset are
    // both 1.
    EXPECT_EQ(figure(s.figures, "off-grid home positions")->actual, "1");
    EXPECT_EQ(figure(s.figures, "off-grid homes at x 735 for the second place's right column (740)")->actual, "1");
    EXPECT_EQ(figure(s.figures, "levels with off-grid positions")->actual, "level 2");
    // Easy 1 is in the summary too, with the labels "6+3" and "5+3", but these have no equals sign
    // and a result, so level 2 is listed alone.
    EXPECT_EQ(figure(s.figures, "levels whose label carries the result")->actual, "level 2");
}

// A tier as authored meets every figure that its rules state, level by level too.
void expectEveryStatedFigure(Tier tier) {
    const TierSummary summary = summarise(tier, levels::catalogue());
    // This comes first because the figures state what a full tier holds; if a level is empty, this
    // count tells why the figures below differ.
    EXPECT_EQ(summary.levelsWithContent, 20);
    for (const Figure& f : summary.figures) EXPECT_FALSE(f.differs()) << f.line();
    // The tier's totals could agree while two levels differ in opposite directions, so the rows of
    // the single levels are compared as well.
    for (const Figure& f : summary.levels) EXPECT_FALSE(f.differs()) << f.line();
}

TEST(LevelcheckCatalogue, TheEasyTierMeetsEveryStatedFigure) { expectEveryStatedFigure(Tier::Easy); }
TEST(LevelcheckCatalogue, TheHardTierMeetsEveryStatedFigure) { expectEveryStatedFigure(Tier::Hard); }

// Likewise the medium tier; on the grid of levels 1 and 2 every vertical snap lies on the second
// place's right column, with its bound at 775.
TEST(LevelcheckCatalogue, TheMediumTierMeetsEveryStatedFigure) {
    expectEveryStatedFigure(Tier::Medium);
    for (int number : {1, 2}) {
        for (const CaptureRule& rule : levels::level(Tier::Medium, number).captureRules) {
            // 325 is the height of the middle row on the medium grids. Middle snaps have their
            // rectangle laid out on both sides of the snap and take no outer bound, so the column
            // and the bound below do not apply to them.
            if (rule.snap.y == 325) continue;  // a middle slot
            EXPECT_EQ(rule.snap.x, 690) << rule.piece;
            // 775 is the snap's 690 plus the extent 85, the one combination that fits this grid.
            EXPECT_EQ(rule.xHigh, 775) << rule.piece;
        }
    }
}

// With every tier authored, the figures of the whole catalogue hold too.
TEST(LevelcheckCatalogue, TheCatalogueMeetsEveryStatedFigure) {
    // These figures span the tiers, so they are computed from the catalogue as a whole and are not
    // part of any tier's summary.
    for (const Figure& f : catalogueFigures(levels::catalogue())) EXPECT_FALSE(f.differs()) << f.line();
}

// ---- dump, alternatives, command line -----------------------------------------------------------

TEST(LevelcheckDump, EscapesStrings) {
    // The function adds the surrounding quotes itself, so callers write its result as it is.
    EXPECT_EQ(jsonString("6+3"), "\"6+3\"");
    EXPECT_EQ(jsonString("a\"b\\c"), "\"a\\\"b\\\\c\"");
    EXPECT_EQ(jsonString("line\nnext\ttab"), "\"line\\nnext\\ttab\"");
    EXPECT_EQ(jsonString(std::string("\x01", 1)), "\"\\u0001\"");
}

TEST(LevelcheckDump, WritesEasy1AsTheDesignNotesShowIt) {
    std::ostringstream out;
    dump(levels::catalogue(), out);
    const std::string json = out.str();
    // Position 0 makes this a test of how the output begins: the outer object, the levels array
    // and easy 1 as its first entry.
    EXPECT_EQ(json.rfind("{\"levels\": [\n{\"label\": \"matche1\", \"tier\": \"easy\", \"number\": 1, \"operator\": \"+\",\n", 0), 0u);
    // The parts include line breaks and indentation, so the layout of the dump is tested along
    // with its values. They are looked for one by one, which leaves the order of the parts and the
    // text between them open.
    for (const char* part : {
             "\"pieces\": [{\"instanceName\": \"matche1_1\", \"orientation\": \"horizontal\", \"home\": [250, 140],\n"
             "             \"role\": \"fixed\", \"releaseResets\": \"self\"}",
             "\"captureRules\": [{\"piece\": \"matche1_6\", \"xLow\": 65, \"xHigh\": 300, \"yLow\": 300, \"yHigh\": 490,\n"
             "                   \"snap\": [165, 390], \"successLabel\": \"6+3\"}",
             "\"pollChained\": true,\n \"buttons\": [[\"tomenu_easy\", \"menu\"], [\"next_easy1\", \"matche2\"], [\"prev_easy1\", \"menu\"]],\n"
             " \"setupFrame\": 19, \"loopBackFrame\": 28, \"successSequences\": [[\"6+3\", 35], [\"5+3\", 41]],\n"
             " \"shown\": \"5 + 9 = 9\"}",
         })
        EXPECT_NE(json.find(part), std::string::npos) << part;
}

TEST(LevelcheckAlternatives, ListsTrueMovesAndWhetherTheLevelAcceptsThem) {
    // Moves that lead to a true equation are listed, whether or not the level has a rule for them.
    // acceptedBy is the index, counted from 0, of the rule that takes the move, or -1 if none
    // does.
    const std::vector<Alternative> easy = alternatives(levels::level(Tier::Easy, 1));
    ASSERT_EQ(easy.size(), 2u);
    EXPECT_EQ(easy[0].equation, "6+3=9");
    EXPECT_EQ(easy[0].at, (Position{165, 390}));
    EXPECT_EQ(easy[0].acceptedBy, 0);
    EXPECT_EQ(easy[1].equation, "5+3=8");
    EXPECT_EQ(easy[1].acceptedBy, 1);

    // Without its second rule, easy 1 still has that true move, and refuses it.
    LevelRecord one = levels::level(Tier::Easy, 1);
    // The record is a copy, so dropping the rule for 5+3=8 does not touch the catalogue. The
    // pieces are unchanged, which is why the same two moves are still found.
    one.captureRules.pop_back();
    const std::vector<Alternative> refused = alternatives(one);
    ASSERT_EQ(refused.size(), 2u);
    EXPECT_EQ(refused[1].equation, "5+3=8");
    EXPECT_EQ(refused[1].acceptedBy, -1);

    std::ostringstream out;
    // The printer takes a span of levels; a span over the address of one record passes a single
    // level without building a vector.
    printAlternatives(std::span(&one, 1), out);
    EXPECT_NE(out.str().find("matche1_6 to the third lower-left slot (1005, 390): 5+3=8, not accepted"), std::string::npos) << out.str();
}

TEST(LevelcheckCommand, ExitStatusAndUsage) {
    const Catalogue all = workedExamplesOnly();
    std::ostringstream out, err;
    // A catalogue with empty levels fails on each of them; its tiers' figures are printed, not compared.
    EXPECT_EQ(run({}, all, out, err), 1);
    EXPECT_NE(out.str().find("easy 2 matche2: no content: 1 failure\n  easy 2: has no pieces, no capture rules and no success labels\n"),
              std::string::npos);
    EXPECT_NE(out.str().find("  pieces in tier: 17 (stated 298) DIFFERS\n"), std::string::npos);
    // Three of the 60 levels keep their content, so 57 are empty and each adds its single failure.
    // The figures that differ are not counted in this total.
    EXPECT_NE(out.str().find("levelcheck: 60 levels, 57 with no content; 57 failures in 57 levels\n"), std::string::npos) << out.str();
    std::ostringstream whole;
    // The real catalogue is the one input here that must give status 0, so a level or a figure
    // that no longer agrees with its rules also fails this test.
    EXPECT_EQ(run({}, levels::catalogue(), whole, err), 0);
    EXPECT_NE(whole.str().find("\nlevelcheck: 60 levels; all pass\n"), std::string::npos) << whole.str();

    Catalogue broken = all;
    // The same snap on an occupied slot as the first row of kBroken, here followed through to the
    // printed report and the exit status.
    medium20(broken).captureRules[0].snap = {685, 405};
    std::ostringstream brokenOut;
    EXPECT_EQ(run({}, broken, brokenOut, err), 1);
    EXPECT_NE(brokenOut.str().find("\n  medium 20 medium20_3 rule 1: snap (685, 405) is not empty in the authored layout"), std::string::npos)
        << brokenOut.str();

    // A tier with content on every level fails on any figure that differs; one with an empty level
    // fails on that level, and its figures are not compared.
    Catalogue noMenu = levels::catalogue();
    // A reference, so the erasure in the next statement changes the catalogue copy itself.
    auto& buttons = levelIn(noMenu, Tier::Medium, 3).buttons;
    // remove_if moves the buttons that stay to the front and returns where they end; erase then
    // cuts off the rest. Without the erase the list would keep its length, with leftover entries
    // at the end.
    buttons.erase(std::remove_if(buttons.begin(), buttons.end(), [](const board::LevelButton& b) { return b.target == "menu"; }), buttons.end());
    std::ostringstream noMenuOut;
    EXPECT_EQ(run({}, noMenu, noMenuOut, err), 1);
    // Level 3 has lost its button to the menu, so the list is one level shorter than stated. No
    // single level fails for it, yet the status is 1, because every level of the tier has content.
    EXPECT_NE(noMenuOut.str().find("  menu buttons: levels 1, 2 (stated levels 1, 2, 3) DIFFERS\n"), std::string::npos) << noMenuOut.str();
    // The tier's menu buttons and the catalogue's level buttons.
    EXPECT_NE(noMenuOut.str().find("levelcheck: 60 levels; 2 figures differ from the stated one in a tier with content on every level\n"),
              std::string::npos)
        << noMenuOut.str();
    // This copy still lacks the menu button. Emptying one more level of the same tier shows that
    // the differing figures then stop counting.
    Catalogue unfinished = noMenu;
    // Pieces, rules and labels all have to be emptied before the checker calls the level empty;
    // with some of them left, it would be checked as a puzzle.
    levelIn(unfinished, Tier::Medium, 4).pieces.clear();
    levelIn(unfinished, Tier::Medium, 4).captureRules.clear();
    for (auto& seq : levelIn(unfinished, Tier::Medium, 4).successSequences) seq.label.clear();
    std::ostringstream unfinishedOut;
    EXPECT_EQ(run({}, unfinished, unfinishedOut, err), 1);
    // One failure in one level, the empty one: the figures of the medium tier and of the catalogue
    // still differ but no longer add to the result.
    EXPECT_NE(unfinishedOut.str().find("\nlevelcheck: 60 levels, 1 with no content; 1 failure in 1 level\n"), std::string::npos)
        << unfinishedOut.str();

    std::ostringstream usageOut, usageErr;
    const std::vector<std::string> unknown = {"--frobnicate"};
    // An unknown option ends with status 2 before anything is checked. Nothing goes to the normal
    // output, so a script reading the dump from there does not take the usage text for data.
    EXPECT_EQ(run(unknown, all, usageOut, usageErr), 2);
    EXPECT_EQ(usageOut.str(), "");
    EXPECT_NE(usageErr.str().find("usage: levelcheck [--dump | --alternatives]"), std::string::npos);
    const std::vector<std::string> two = {"--dump", "--alternatives"};
    // Each option is valid alone, but they ask for different output, so giving both is refused in
    // the same way as an unknown one.
    EXPECT_EQ(run(two, all, usageOut, usageErr), 2);
}

}  // namespace
}  // namespace levelcheck
