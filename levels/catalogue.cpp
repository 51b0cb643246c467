// The 60 level blocks on the root timeline: labels, frames, level buttons and handler names.
// The content of each level (pieces, rules, success labels) comes from the tier files.
#include "levels/catalogue.h"

#include <stdexcept>
#include <string>

namespace levels {

namespace {

using board::LevelRecord;
using board::Tier;

// Builds the table of all levels once and answers lookups into it by tier and number or by success
// sequence. The first call to catalogue() runs build(), which makes a record for each level from
// the frame tables and naming rules, then passes each tier's slice to its author function. Those
// come back through author(), which adds pieces and rules and completes the success sequences that
// frameRecord() left without text. Frames must therefore come first, since author() matches rules
// to stop frames by position. The success index is flattened from the finished catalogue on its
// own first use.
struct Block {
    int setup;
    int loopBack;
    int stops[2];  // second is 0 with one accepted placement
};

// Setup frame, loop-back frame and stop frames of every level, in catalogue order.
constexpr Block kEasyBlocks[kLevelsPerTier] = {
    {19, 28, {35, 41}},   {42, 50, {59}},       {60, 72, {79, 85}},   {86, 99, {109}},      {110, 122, {131}},
    {132, 144, {151}},    {152, 165, {173}},    {174, 186, {195}},    {196, 209, {217}},    {218, 231, {238}},
    {239, 252, {260}},    {261, 274, {282}},    {283, 296, {304}},    {305, 318, {326}},    {327, 339, {346}},
    {347, 360, {368}},    {369, 382, {390}},    {391, 404, {414}},    {415, 428, {436}},    {437, 450, {458}},
};
// A second stop frame here needs a second rule in the level's content, and the other way round;
// author() throws if the counts differ.
constexpr Block kMediumBlocks[kLevelsPerTier] = {
    {472, 486, {493, 499}}, {501, 515, {522}},      {524, 538, {546, 553}}, {554, 570, {579}},      {580, 595, {604}},
    {605, 620, {629}},      {630, 644, {653}},      {654, 669, {678}},      {679, 694, {696}},      {704, 719, {728, 736}},
    {737, 752, {761, 769}}, {770, 785, {794}},      {795, 810, {819}},      {820, 835, {844}},      {845, 860, {869, 877}},
    {878, 894, {903}},      {904, 919, {921}},      {929, 944, {952, 960}}, {961, 978, {989}},      {990, 1005, {1014, 1022}},
};
constexpr Block kHardBlocks[kLevelsPerTier] = {
    {1043, 1055, {1064}},       {1072, 1084, {1093, 1101}}, {1108, 1120, {1129}},       {1130, 1145, {1147}},
    {1155, 1168, {1177}},       {1178, 1190, {1199}},       {1200, 1212, {1220}},       {1221, 1235, {1244}},
    {1245, 1258, {1266}},       {1267, 1280, {1288}},       {1289, 1302, {1311, 1319}}, {1320, 1334, {1342}},
    {1343, 1355, {1364}},       {1365, 1379, {1388}},       {1389, 1403, {1412}},       {1413, 1426, {1435, 1443}},
    {1444, 1457, {1467}},       {1468, 1482, {1490}},       {1491, 1504, {1512}},       {1513, 1527, {1535, 1542}},
};

// `number` counts from 1 and is not checked: 0 or 21 would read outside the table.
const Block& blockOf(Tier tier, int number) {
    const Block* blocks = tier == Tier::Easy ? kEasyBlocks : tier == Tier::Medium ? kMediumBlocks : kHardBlocks;
    return blocks[number - 1];
}

// Gives "matche1" and "matche2" for the first two levels, then the tier's name in between, as in
// "matche_medium2". The next and previous buttons get their targets from here too, so they agree
// with the labels.
std::string levelLabel(Tier tier, int number) {
    if (tier == Tier::Easy && number <= 2) return "matche" + std::to_string(number);
    return std::string("matche_") + board::tierName(tier) + std::to_string(number);
}

const char* endLabel(Tier tier) {
    switch (tier) {
        case Tier::Easy: return "easy_end";
        case Tier::Medium: return "medium_end";
        case Tier::Hard: break;
    }
    // data() can serve as a C string here because the view covers a whole string literal, which
    // ends in a null.
    return kHardEndLabel.data();
}

// The menu buttons of easy 1, medium 1 to 3 and hard 1 to 3, with their handler names. Easy 1's
// comes first, the others after next and previous.
void addMenuButton(LevelRecord& level) {
    // Runs after next and previous are in the list, which is what puts easy 1's button ahead of
    // them and the others behind.
    if (level.tier == Tier::Easy) {
        if (level.number == 1) level.buttons.insert(level.buttons.begin(), {"tomenu_easy", "menu", "tomenu_easy1"});
        return;
    }
    if (level.number > 3) return;
    const std::string tierLevel = board::tierName(level.tier) + std::to_string(level.number);  // "medium2"
    level.buttons.push_back({"tomenu_" + tierLevel, "menu", tierLevel + "_menu1"});
}

// Handler names: easy levels 1 to 3 keep older names of their own; every later level names its
// handlers after itself.
LevelRecord::Handlers handlerNames(Tier tier, int number) {
    const std::string n = std::to_string(number);
    if (tier == Tier::Easy && number == 1) return {"startdrag1_#", "stoptdrag1_#", {"startdrag"}, {"stoptdrag_main"}};
    if (tier == Tier::Easy && number == 2) return {"mousedown", "mouseup", {"mousedown2_4"}, {"mouseup2_4"}};
    if (tier == Tier::Easy && number == 3)
        return {"sartdrag_easy3", "stopdrag_easy3", {"sartdrag_matche3_1", "sartdrag_matche3_4"}, {"stopdrag_matche3_1", "stopdrag_matche3_4"}};
    const std::string level = board::tierName(tier) + n;
    const char* press = tier == Tier::Easy && number == 7 ? "_stratdrag" : "_startdrag";  // easy 7 spells it so
    return {level + press, level + "_stopdrag", {}, {}};
}

LevelRecord frameRecord(Tier tier, int number) {
    const Block& block = blockOf(tier, number);
    LevelRecord level;
    level.label = levelLabel(tier, number);
    level.tier = tier;
    level.number = number;
    level.setupFrame = block.setup;
    level.loopBackFrame = block.loopBack;
    // Only the stop frame is known at this point; author() fills in the label and the solved
    // equation. A stop of 0 adds no sequence, so easy 2 gets one and easy 1 gets two (35 and 41).
    for (int stop : block.stops)
        if (stop != 0) level.successSequences.push_back({"", stop, ""});

    const std::string tierText = board::tierName(tier);
    const std::string n = std::to_string(number);
    // The last level of a tier leads to that tier's end screen, and the first leads back to the
    // menu, so these buttons never cross into another tier.
    const std::string next = number == kLevelsPerTier ? endLabel(tier) : levelLabel(tier, number + 1);
    const std::string prev = number == 1 ? "menu" : levelLabel(tier, number - 1);
    level.buttons.push_back({"next_" + tierText + n, next, "next_" + tierText + n + "_1"});
    level.buttons.push_back({"prev_" + tierText + n, prev, "prev_" + tierText + n + "_1"});
    addMenuButton(level);

    level.handlers = handlerNames(tier, number);
    level.releaseBeforePoll = tier != Tier::Easy;
    level.grid = tier == Tier::Easy    ? board::GridId::Easy
                 : tier == Tier::Hard  ? board::GridId::Hard
                 : number <= 2         ? board::GridId::MediumOneDigit
                                       : board::GridId::Medium;
    return level;
}

// The push order has to agree with indexOf(), which computes a position from the tier's numeric
// value. The spans are taken once all records are in, since a growing vector could move them. The
// author functions must not call catalogue(): its static is still being initialized while they
// run.
std::vector<LevelRecord> build() {
    std::vector<LevelRecord> all;
    all.reserve(kLevelCount);
    for (Tier tier : {Tier::Easy, Tier::Medium, Tier::Hard})
        for (int number = 1; number <= kLevelsPerTier; ++number) all.push_back(frameRecord(tier, number));
    authorEasy(std::span(all).subspan(0, kLevelsPerTier));
    authorMedium(std::span(all).subspan(kLevelsPerTier, kLevelsPerTier));
    authorHard(std::span(all).subspan(2 * kLevelsPerTier, kLevelsPerTier));
    return all;
}

// One success sequence as a pair of positions, both from 0: the level in catalogue() and the
// sequence within that level.
struct SuccessEntry {
    int level;
    int sequence;
};

// Numbers the sequences level by level. Easy 1 has two and easy 2 has one, so the index starts
// {0,0}, {0,1}, {1,0}.
std::vector<SuccessEntry> buildSuccessIndex() {
    std::vector<SuccessEntry> index;
    const auto& all = catalogue();
    for (int l = 0; l < kLevelCount; ++l)
        for (int s = 0; s < static_cast<int>(all[static_cast<std::size_t>(l)].successSequences.size()); ++s) index.push_back({l, s});
    return index;
}

const std::vector<SuccessEntry>& successIndex() {
    static const std::vector<SuccessEntry> index = buildSuccessIndex();
    return index;
}

}  // namespace

// If build() throws, the static stays uninitialized and the next call tries again.
const std::vector<LevelRecord>& catalogue() {
    static const std::vector<LevelRecord> all = build();
    return all;
}

// Neither argument is range-checked; `number` must be 1 to kLevelsPerTier.
const LevelRecord& level(Tier tier, int number) { return catalogue()[static_cast<std::size_t>(indexOf(tier, number))]; }

int successCount() { return static_cast<int>(successIndex().size()); }

// An index out of range, negative ones included, throws std::out_of_range from at(). The label and
// solved texts are views, valid because the catalogue lives as long as the program.
SuccessInfo successInfo(int index) {
    const SuccessEntry e = successIndex().at(static_cast<std::size_t>(index));
    const LevelRecord& l = catalogue()[static_cast<std::size_t>(e.level)];
    const auto& seq = l.successSequences[static_cast<std::size_t>(e.sequence)];
    const int begin = l.successFirstFrame(static_cast<std::size_t>(e.sequence));
    // Both ends count, hence the + 1: a sequence from frame 29 to 35 is 7 frames long.
    return {seq.label, seq.solved, seq.stopFrame - begin + 1, e.level};
}

// Replaces pieces and rules but keeps the success sequences, whose stop frames are already set. A
// throw leaves the level partly filled.
void author(LevelRecord& level, const ContentDef& content) {
    using board::ReleaseResets;
    using board::Role;
    level.op = content.op;
    level.shown = content.shown;
    level.pollChained = content.pollChained;
    level.pieces.clear();
    level.captureRules.clear();
    int number = 0;
    for (const PieceDef& p : content.pieces) {
        ++number;
        board::PieceRecord piece;
        // The number is the piece's place in the content table, from 1, and rules refer to it. The
        // prefix is separate from the level's label, so renaming one leaves the other alone.
        piece.instanceName = std::string(content.prefix) + "_" + std::to_string(number);
        piece.orientation = p.orientation;
        piece.home = p.home;
        piece.role = p.role;
        piece.releaseResets = p.role == Role::Fixed ? content.fixedResets : ReleaseResets::None;
        // Overrides the default for the listed numbers, whatever the role: easy 13 lists 8, so its
        // movable piece 8 gets All instead of None.
        for (int all : content.movableResetAll)
            if (all == number) piece.releaseResets = ReleaseResets::All;
        level.pieces.push_back(std::move(piece));
    }
    if (content.rules.size() != level.successSequences.size())
        throw std::logic_error(level.label + ": capture rules and success sequences differ in number");
    for (std::size_t r = 0; r < content.rules.size(); ++r) {
        const RuleDef& rule = content.rules[r];
        if (rule.piece < 1 || rule.piece > number) throw std::logic_error(level.label + ": capture rule names no piece");
        const board::CaptureRect& rect = rule.target.rect;
        // Rule r belongs to stop frame r. Easy 1's two rules both move piece 6, "matche1_6"; the
        // first plays to frame 35 and the second to 41, so reordering rules would swap their
        // endings.
        level.captureRules.push_back({level.pieces[static_cast<std::size_t>(rule.piece - 1)].instanceName, rect.xLow, rect.xHigh,
                                      rect.yLow, rect.yHigh, rule.target.snap, std::string(rule.successLabel)});
        level.successSequences[r].label = rule.successLabel;
        level.successSequences[r].solved = rule.solved;
    }
}

}  // namespace levels
