// The checks of level data (checks.h): a list of small named checks, each looking at one rule that
// level data obeys and reporting every breach with the level, the piece or rule, and what was
// expected. They read the level through its LevelView (view.h) and the rule tables of rules.h.
#include "tools/levelcheck/checks.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "levels/catalogue.h"
#include "levels/ranges.h"
#include "tools/levelcheck/rules.h"

namespace levelcheck {

std::string Failure::line() const { return subject + ": " + text; }

const std::vector<std::string>& screenLabels() {
    static const std::vector<std::string> labels = {"menu", "howtoplay", "easy_end", "medium_end", std::string(levels::kHardEndLabel)};
    return labels;
}

namespace {

using board::CaptureRule;
using board::FaultKind;
using board::GridId;
using board::LevelRecord;
using board::Orientation;
using board::Place;
using board::PlaceKind;
using board::PlaceState;
using board::Position;
using board::Reading;
using board::ReleaseResets;
using board::Slot;
using board::SlotRef;
using board::Tier;

// What a check sees besides its level: the whole catalogue, and where the level stands in it.
struct Context {
    std::span<const LevelRecord> levels;
    std::size_t index = 0;
};

// Collects the failures of one check.
class Report {
public:
    Report(std::string_view check, std::vector<Failure>& out) : check_(check), out_(out) {}
    void operator()(std::string subject, std::string text) { out_.push_back({std::string(check_), std::move(subject), std::move(text)}); }

private:
    std::string_view check_;
    std::vector<Failure>& out_;
};

// ---- words for messages -------------------------------------------------------------------------

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }
std::string str(int n) { return std::to_string(n); }
const char* yesNo(bool b) { return b ? "yes" : "no"; }
std::string thePlace(const Place& p) { return "the " + board::placeName(p) + " place"; }

// Where a position that lies on no slot stands, and the nearest slot of the orientation asked for.
std::string whereOffEverySlot(const LevelView& v, Position p, Orientation o) {
    std::string text;
    if (v.grid->op.holds(p.x)) text += " (in the operator's gap)";
    if (v.grid->equals.holds(p.x)) text += " (in the equals sign's gap)";
    std::optional<SlotRef> nearest;
    long best = 0;
    for (std::size_t i = 0; i < v.grid->places.size(); ++i) {
        for (int k = 0; k < board::kSlotCount; ++k) {
            const SlotRef ref{static_cast<int>(i), static_cast<Slot>(k)};
            if (!board::hasSlot(v.grid->places[i], ref.slot) || board::orientationOf(ref.slot) != o) continue;
            const Position s = board::position(*v.grid, ref);
            const long d = long(s.x - p.x) * (s.x - p.x) + long(s.y - p.y) * (s.y - p.y);
            if (nearest && d >= best) continue;
            nearest = ref;
            best = d;
        }
    }
    if (nearest)
        text += "; the nearest " + std::string(board::orientationName(o)) + " slot is the " + v.slotName(*nearest) + " slot " +
                at(board::position(*v.grid, *nearest));
    return text;
}

std::string oneForm(board::SlotSet s) {
    if (s == board::shapes::kRightOne) return "right column (upper-right and lower-right)";
    if (s == board::shapes::kCentredOne) return "centre column (upper centre and lower centre)";
    return "?";
}

bool contains(const std::vector<int>& values, int v) { return std::find(values.begin(), values.end(), v) != values.end(); }

bool isPlaceFault(FaultKind k) { return k == FaultKind::NoDigit || k == FaultKind::MissingNumber || k == FaultKind::BadOperator; }

// "13+18" and "13+18=31", for a solved reading that is an equation.
struct LeftSide {
    std::string left, whole;
};
std::optional<LeftSide> leftSide(const Reading& r) {
    if (!r.wellFormed) return std::nullopt;
    const std::string left = str(r.number(board::Number::LeftOperand).value) + r.op + str(r.number(board::Number::RightOperand).value);
    return LeftSide{left, left + "=" + str(r.number(board::Number::Result).value)};
}

// Where an earlier level of the catalogue already uses `label` as a success label, as
// "easy 1 (matche1_6 rule 1)"; empty when none does.
std::string earlierUse(const Context& ctx, std::string_view label) {
    for (std::size_t j = 0; j < ctx.index && j < ctx.levels.size(); ++j) {
        const LevelRecord& other = ctx.levels[j];
        for (std::size_t q = 0; q < other.captureRules.size(); ++q)
            if (other.captureRules[q].successLabel == label)
                return levelName(other) + " (" + other.captureRules[q].piece + " rule " + str(static_cast<int>(q) + 1) + ")";
    }
    return "";
}

std::string piecePrefix(const LevelRecord& level) {
    const std::string n = str(level.number);
    switch (level.tier) {
        case Tier::Easy: return (level.number <= 3 ? "matche" : "easy") + n;
        case Tier::Medium: return "medium" + n;
        case Tier::Hard: return "hard" + n;
    }
    return "?";
}

// ---- records ------------------------------------------------------------------------------------

// The level lies on its tier's grid; medium 1 and 2 on their own.
void checkGrid(const LevelView& v, const Context&, Report& report) {
    const GridId want = board::gridFor(v.level->tier, v.level->number);
    if (v.level->grid == want) return;
    report(v.name(), std::string("laid out on the ") + board::gridOf(v.level->grid).name + " grid; expected the " +
                         board::gridOf(want).name + " grid");
}

void checkPieceCount(const LevelView& v, const Context&, Report& report) {
    const int n = static_cast<int>(v.pieces.size());
    if (n >= rules::kMinPieces && n <= rules::kMaxPieces) return;
    report(v.name(), str(n) + " pieces; a level has " + str(rules::kMinPieces) + " to " + str(rules::kMaxPieces));
}

// The prefix that every piece's name carries, when all of them are `<prefix>_<number>` with the
// right numbers; empty otherwise.
std::string sharedPrefix(const LevelView& v) {
    std::string prefix;
    for (std::size_t i = 0; i < v.pieces.size(); ++i) {
        const std::string& name = v.pieces[i].record->instanceName;
        const std::string suffix = "_" + str(static_cast<int>(i) + 1);
        if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return "";
        const std::string p = name.substr(0, name.size() - suffix.size());
        if (i > 0 && p != prefix) return "";
        prefix = p;
    }
    return prefix;
}

// Instance names are the level's prefix, "_" and the piece number, counting from 1.
void checkInstanceNames(const LevelView& v, const Context&, Report& report) {
    const std::string prefix = piecePrefix(*v.level);
    const std::string why = " (the level's prefix " + quoted(prefix) + ", \"_\" and the piece number, counting from 1 in piece order)";
    const std::string other = sharedPrefix(v);
    if (!other.empty() && other != prefix) {  // a whole level named after another, as when copied
        const std::string last = "_" + str(static_cast<int>(v.pieces.size()));
        report(v.name(), "pieces are named " + quoted(other + "_1") + " to " + quoted(other + last) + "; expected " + quoted(prefix + "_1") +
                             " to " + quoted(prefix + last) + why);
        return;
    }
    for (std::size_t i = 0; i < v.pieces.size(); ++i) {
        const std::string want = prefix + "_" + str(static_cast<int>(i) + 1);
        const std::string& got = v.pieces[i].record->instanceName;
        if (got != want) report(v.name() + " piece " + str(static_cast<int>(i) + 1), "named " + quoted(got) + "; expected " + quoted(want) + why);
    }
}

// Every rule places a movable piece of the level; every movable piece has one or two rules (one
// in medium); a level has one or two movable pieces and one or two rules.
void checkRoles(const LevelView& v, const Context&, Report& report) {
    int movable = 0;
    for (std::size_t i = 0; i < v.pieces.size(); ++i) movable += v.movable(static_cast<int>(i)) ? 1 : 0;
    if (movable < 1 || movable > 2) report(v.name(), str(movable) + " movable pieces; a level has one or two");
    const int ruleCount = static_cast<int>(v.rules.size());
    if (ruleCount < 1 || ruleCount > 2) report(v.name(), str(ruleCount) + " capture rules; a level has one or two");

    for (int r = 0; r < ruleCount; ++r) {
        const RuleView& rule = v.rules[static_cast<std::size_t>(r)];
        if (rule.piece < 0)
            report(v.ruleName(r), "names " + quoted(rule.record->piece) + ", which is no piece of the level");
        else if (!v.movable(rule.piece))
            report(v.ruleName(r), rule.record->piece + " is a fixed piece; a capture rule places a movable piece");
    }
    for (int i = 0; i < static_cast<int>(v.pieces.size()); ++i) {
        if (!v.movable(i)) continue;
        int count = 0;
        for (const RuleView& rule : v.rules) count += rule.piece == i ? 1 : 0;
        if (count == 0)
            report(v.pieceName(i), "movable piece with no capture rule; a movable piece has one or two");
        else if (count > 2)
            report(v.pieceName(i), str(count) + " capture rules; a movable piece has one or two");
        else if (count == 2 && v.level->tier == Tier::Medium)
            report(v.pieceName(i), "2 capture rules; every medium movable piece has exactly one");
    }
}

// Easy and hard levels list their rules by ascending piece number.
void checkRuleOrder(const LevelView& v, const Context&, Report& report) {
    if (v.level->tier == Tier::Medium) return;
    for (std::size_t r = 1; r < v.rules.size(); ++r) {
        const RuleView& before = v.rules[r - 1];
        const RuleView& rule = v.rules[r];
        if (before.piece < 0 || rule.piece < 0 || before.piece <= rule.piece) continue;
        report(v.ruleName(static_cast<int>(r)), "comes after rule " + str(static_cast<int>(r)) + " of " + before.record->piece + "; the " +
                                                    board::tierName(v.level->tier) + " levels list their rules by ascending piece number");
    }
}

// Of the levels with two rules, easy 1, easy 3, medium 1 and hard 16 chain their win poll.
void checkPollChained(const LevelView& v, const Context&, Report& report) {
    if (v.rules.size() != 2) return;
    const bool want = rules::isAny(*v.level, rules::kChained);
    if (v.level->pollChained == want) return;
    report(v.name(), std::string("pollChained is ") + yesNo(v.level->pollChained) + "; expected " + yesNo(want) +
                         ": of the levels with two rules, easy 1, easy 3, medium 1 and hard 16 chain their win poll, the "
                         "others test both rules");
}

ReleaseResets expectedResets(const LevelRecord& level, int piece) {
    if (level.pieces[static_cast<std::size_t>(piece)].role == board::Role::Fixed)
        return rules::isAny(level, rules::kFixedSelf) ? ReleaseResets::Self : ReleaseResets::All;
    for (const rules::MovableAll& m : rules::kMovableAll)
        if (m.tier == level.tier && m.number == level.number && (m.piece == 0 || m.piece == piece + 1)) return ReleaseResets::All;
    return ReleaseResets::None;
}

// Fixed pieces `all` (easy 1: `self`), movable pieces `none` (easy 13 to 15 and medium3_13: `all`).
void checkReleaseResets(const LevelView& v, const Context&, Report& report) {
    for (int i = 0; i < static_cast<int>(v.pieces.size()); ++i) {
        const ReleaseResets got = v.pieces[static_cast<std::size_t>(i)].record->releaseResets;
        const ReleaseResets want = expectedResets(*v.level, i);
        if (got == want) continue;
        const char* why = v.movable(i) ? "movable pieces have none, except those of easy 13, 14 and 15 and medium3_13, which have all"
                                       : "fixed pieces have all, except on easy 1, where they have self";
        report(v.pieceName(i), std::string("releaseResets ") + board::releaseResetsName(got) + "; expected " +
                                   board::releaseResetsName(want) + " (" + why + ")");
    }
    for (const rules::MovableAll& m : rules::kMovableAll) {
        if (m.piece == 0 || m.tier != v.level->tier || m.number != v.level->number) continue;
        if (m.piece > static_cast<int>(v.pieces.size()) || v.movable(m.piece - 1)) continue;
        report(v.pieceName(m.piece - 1), "is a fixed piece; it is the movable piece of its level whose releaseResets is all");
    }
}

// ---- the grid -----------------------------------------------------------------------------------

std::string offGridHomeRule(const LevelRecord& level) {
    if (rules::isAny(level, rules::kOffGridLevels))
        return "easy 2 and 3 hold off-grid homes only at x 735 for the second place's right column (740), x 255 for the first "
               "place's centre column (250) and y 305 for the middle row (310)";
    return "only easy 2 and 3 hold off-grid positions; every other home lies exactly on its slot";
}

// Every home is a slot of the level's grid (or one of the off-grid positions of easy 2 and 3), of
// the piece's orientation.
void checkHomeSlots(const LevelView& v, const Context&, Report& report) {
    for (int i = 0; i < static_cast<int>(v.pieces.size()); ++i) {
        const PieceView& piece = v.pieces[static_cast<std::size_t>(i)];
        const board::PieceRecord& p = *piece.record;
        if (!piece.home) {
            report(v.pieceName(i), "home " + at(p.home) + " lies on no slot of the " + v.grid->name + " grid" +
                                       whereOffEverySlot(v, p.home, p.orientation));
            continue;
        }
        const SlotRef ref = piece.home->ref;
        if (piece.home->offset != Position{0, 0} && !rules::offGridHomeAllowed(*v.level, ref, piece.home->offset))
            report(v.pieceName(i), "home " + at(p.home) + " lies 5 off the " + v.slotName(ref) + " slot " +
                                       at(board::position(*v.grid, ref)) + "; " + offGridHomeRule(*v.level));
        const Orientation slot = board::orientationOf(ref.slot);
        if (slot != p.orientation)
            report(v.pieceName(i), std::string(board::orientationName(p.orientation)) + " piece on the " + v.slotName(ref) +
                                       " slot, which is " + board::orientationName(slot) +
                                       "; a piece has the orientation of its home slot");
    }
}

// No two pieces share a slot in the authored layout.
void checkSharedSlots(const LevelView& v, const Context&, Report& report) {
    for (std::size_t i = 0; i < v.pieces.size(); ++i) {
        if (!v.pieces[i].home) continue;
        for (std::size_t j = 0; j < i; ++j) {
            if (!v.pieces[j].home || v.pieces[j].home->ref != v.pieces[i].home->ref) continue;
            report(v.pieceName(static_cast<int>(i)), "home " + at(v.pieces[i].record->home) + " is on the " +
                                                         v.slotName(v.pieces[i].home->ref) + " slot, which " +
                                                         v.pieces[j].record->instanceName + " already holds; no two pieces share a slot");
            break;
        }
    }
}

// Pieces are numbered place by place from left to right, narrow places included.
void checkNumbering(const LevelView& v, const Context&, Report& report) {
    int previous = -1;  // the piece before, among those on a slot
    for (int i = 0; i < static_cast<int>(v.pieces.size()); ++i) {
        const auto& home = v.pieces[static_cast<std::size_t>(i)].home;
        if (!home) continue;
        if (previous >= 0) {
            const SlotRef before = v.pieces[static_cast<std::size_t>(previous)].home->ref;
            if (home->ref.place < before.place)
                report(v.pieceName(i), "stands on " + thePlace(v.place(home->ref)) + " but comes after " +
                                           v.pieces[static_cast<std::size_t>(previous)].record->instanceName + " on " +
                                           thePlace(v.place(before)) + "; pieces are numbered place by place from left to right");
        }
        previous = i;
    }
}

// The pieces of narrow places and centre slots are always fixed.
void checkNarrowAndCentre(const LevelView& v, const Context&, Report& report) {
    for (int i = 0; i < static_cast<int>(v.pieces.size()); ++i) {
        const auto& home = v.pieces[static_cast<std::size_t>(i)].home;
        if (!home || !v.movable(i)) continue;
        if (v.place(home->ref).kind != PlaceKind::Narrow && board::isSegment(home->ref.slot)) continue;
        report(v.pieceName(i), "movable piece on the " + v.slotName(home->ref) +
                                   " slot; the pieces of narrow places and centre slots are always fixed");
    }
}

// Every snap is one of the seven segment slots of a digit place, of its piece's orientation, and
// empty in the authored layout; exactly on the slot, but for easy 3's shared snap at y 305.
void checkSnapSlots(const LevelView& v, const Context&, Report& report) {
    for (int r = 0; r < static_cast<int>(v.rules.size()); ++r) {
        const RuleView& rule = v.rules[static_cast<std::size_t>(r)];
        const std::string snap = "snap " + at(rule.record->snap);
        const Orientation pieceOrientation =
            rule.piece >= 0 ? v.pieces[static_cast<std::size_t>(rule.piece)].record->orientation : Orientation::Vertical;
        if (!rule.snap) {
            report(v.ruleName(r), snap + " lies on no slot of the " + v.grid->name + " grid" +
                                      whereOffEverySlot(v, rule.record->snap, pieceOrientation));
            continue;
        }
        const SlotRef ref = rule.snap->ref;
        if (rule.snap->offset != Position{0, 0} && !rules::offGridSnapAllowed(*v.level, ref, rule.snap->offset))
            report(v.ruleName(r), snap + " lies 5 off the " + v.slotName(ref) + " slot " + at(board::position(*v.grid, ref)) +
                                      "; the one off-grid snap is easy 3's, at y 305 on the third place's middle slot");
        if (v.place(ref).kind == PlaceKind::Narrow)
            report(v.ruleName(r), snap + " is on the " + v.slotName(ref) +
                                      " slot; a snap is a segment slot of a digit place, never a narrow place");
        else if (!board::isSegment(ref.slot))
            report(v.ruleName(r), snap + " is the " + v.slotName(ref) +
                                      " slot; a snap is one of the seven segment slots of a digit place, never a centre slot");
        if (rule.piece >= 0 && board::orientationOf(ref.slot) != pieceOrientation)
            report(v.ruleName(r), snap + " is the " + v.slotName(ref) + " slot, which is " +
                                      board::orientationName(board::orientationOf(ref.slot)) + "; " + rule.record->piece + " is " +
                                      board::orientationName(pieceOrientation) + ", and a piece keeps its orientation");
        const int holder = v.holder(ref);
        if (holder >= 0)
            report(v.ruleName(r), snap + " is not empty in the authored layout (" +
                                      v.pieces[static_cast<std::size_t>(holder)].record->instanceName + " holds it, on the " +
                                      v.slotName(ref) + " slot" + (holder == rule.piece ? ": it is the piece's own home" : "") + ")");
    }
}

// ---- capture rectangles -------------------------------------------------------------------------

bool overlap(const CaptureRule& a, const CaptureRule& b) {
    // Open rectangles meet when their open ranges meet on both axes.
    return std::max(a.xLow, b.xLow) < std::min(a.xHigh, b.xHigh) && std::max(a.yLow, b.yLow) < std::min(a.yHigh, b.yHigh);
}

// Each snap lies inside its rectangle, the piece's home outside every rectangle of that piece, and
// two rectangles of one piece do not overlap; all within the level area.
void checkRectangles(const LevelView& v, const Context&, Report& report) {
    for (int r = 0; r < static_cast<int>(v.rules.size()); ++r) {
        const RuleView& rule = v.rules[static_cast<std::size_t>(r)];
        const CaptureRule& c = *rule.record;
        if (c.xLow >= c.xHigh || c.yLow >= c.yHigh) {
            report(v.ruleName(r), "capture rectangle " + rectangleText(c) + " is empty");
            continue;
        }
        if (!c.holds(c.snap.x, c.snap.y))
            report(v.ruleName(r), "snap " + at(c.snap) + " lies outside its capture rectangle " + rectangleText(c) +
                                      " (bounds excluded); expected the snap inside it");
        if (rule.piece >= 0) {
            const Position home = v.pieces[static_cast<std::size_t>(rule.piece)].record->home;
            if (c.holds(home.x, home.y))
                report(v.ruleName(r), "home " + at(home) + " of " + c.piece + " lies inside the capture rectangle " + rectangleText(c) +
                                          "; expected the home outside every rectangle of its piece, so that the piece let go on the "
                                          "spot stays home");
        }
        if (c.xLow < 10 || c.xHigh > 1295 || c.yLow < 90 || c.yHigh > 490)
            report(v.ruleName(r), "capture rectangle " + rectangleText(c) + " reaches beyond the level area (x 10 to 1295, y 90 to 490)");
        for (int q = 0; q < r; ++q) {
            const RuleView& other = v.rules[static_cast<std::size_t>(q)];
            if (other.piece < 0 || other.piece != rule.piece || !overlap(c, *other.record)) continue;
            report(v.ruleName(r), "capture rectangle " + rectangleText(c) + " overlaps rule " + str(q + 1) + "'s " +
                                      rectangleText(*other.record) + "; the rectangles of one piece do not overlap");
        }
    }
}

// Easy 1 to 3: the rectangle lies the stated distances around the snap.
void checkAroundSnap(const LevelView& v, int r, Report& report) {
    const CaptureRule& c = *v.rules[static_cast<std::size_t>(r)].record;
    const rules::AroundSnap* a = rules::aroundSnap(*v.level, r + 1);
    if (a == nullptr) {
        report(v.ruleName(r), v.name() + " has no rectangle laid out for a rule " + str(r + 1));
        return;
    }
    CaptureRule want = c;
    want.xLow = c.snap.x - a->left;
    want.xHigh = c.snap.x + a->right;
    want.yLow = c.snap.y - a->above;
    want.yHigh = c.snap.y + a->below;
    if (want.xLow == c.xLow && want.xHigh == c.xHigh && want.yLow == c.yLow && want.yHigh == c.yHigh) return;
    report(v.ruleName(r), "capture rectangle " + rectangleText(c) + "; " + v.name() + " lays it around the snap " + at(c.snap) + ", " +
                              str(a->left) + " left, " + str(a->right) + " right, " + str(a->above) + " above and " + str(a->below) +
                              " below: expected " + rectangleText(want));
}

// "yLow 330 should be 325 (the middle row); xHigh ..."
std::string joined(const std::vector<std::string>& wrong) {
    std::string text;
    for (const std::string& w : wrong) text += (text.empty() ? "" : "; ") + w;
    return text;
}

// One bound that differs from the grid line it should lie on: "yLow 300 should be 310 (the middle row)".
void compareBound(std::vector<std::string>& wrong, const char* bound, int got, int want, const std::string& line) {
    if (got != want) wrong.push_back(std::string(bound) + " " + str(got) + " should be " + str(want) + " (" + line + ")");
}

// Every other level: the rectangle is the one that board::captureRect lays on the snap slot's grid
// with the rule's own outer bound, and a vertical slot's outer bound lies where the tier's table of
// outer bounds puts it.
void checkOnGrid(const LevelView& v, int r, Report& report) {
    const RuleView& rule = v.rules[static_cast<std::size_t>(r)];
    const CaptureRule& c = *rule.record;
    if (!rule.snap) return;  // the snap check reports it
    const SlotRef ref = rule.snap->ref;
    const Place& p = v.place(ref);
    if (p.kind == PlaceKind::Narrow || !board::isSegment(ref.slot)) return;  // likewise
    if (ref.slot == Slot::Bottom) {
        report(v.ruleName(r), "snap on the " + v.slotName(ref) + " slot: rectangles on the grid are laid out for vertical, top and middle snaps only");
        return;
    }
    const std::string column = thePlace(p) + "'s ";
    const bool vertical = board::orientationOf(ref.slot) == board::Orientation::Vertical;
    const bool left = vertical && rules::sideOf(ref.slot) == rules::Side::Left;
    const bool upper = ref.slot == Slot::UpperLeft || ref.slot == Slot::UpperRight;

    // The grid lines of the other three bounds do not depend on the outer bound, so one that lies on
    // the centre side of the slot is moved just past it here; the tier's table judges it below.
    const int slotX = board::position(*v.grid, ref).x;
    std::optional<int> outer;
    if (vertical) outer = left ? std::min(c.xLow, slotX - 1) : std::max(c.xHigh, slotX + 1);
    const board::CaptureRect want = board::captureRect(*v.grid, ref, outer);

    // The line that each bound lies on, for the message; none for the outer bound.
    struct Bound {
        const char* name;
        int got, want;
        std::string line;
    };
    std::vector<Bound> bounds;
    if (ref.slot == Slot::Top || ref.slot == Slot::Middle) {
        const bool top = ref.slot == Slot::Top;
        bounds = {{"xLow", c.xLow, want.xLow, column + "left column"},
                  {"xHigh", c.xHigh, want.xHigh, column + "right column"},
                  {"yLow", c.yLow, want.yLow, top ? "50 above the top row" : "the upper vertical row"},
                  {"yHigh", c.yHigh, want.yHigh, top ? "the upper vertical row" : "the lower vertical row"}};
    } else {
        bounds = {{"yLow", c.yLow, want.yLow, upper ? "the top row" : "the middle row"},
                  {"yHigh", c.yHigh, want.yHigh, upper ? "the middle row" : "the bottom row"}};
        if (left)
            bounds.push_back({"xHigh", c.xHigh, want.xHigh, column + "centre column"});
        else
            bounds.push_back({"xLow", c.xLow, want.xLow, column + "centre column"});
    }
    std::vector<std::string> wrong;
    for (const Bound& b : bounds) compareBound(wrong, b.name, b.got, b.want, b.line);

    if (vertical) {
        const rules::Column col{v.level->grid, p.ordinal, rules::sideOf(ref.slot)};
        const rules::OuterBound* bound = rules::outerBoundOf(v.level->tier, col);
        const int extent = left ? c.snap.x - c.xLow : c.xHigh - c.snap.x;  // outwards from the snap
        const char* side = left ? " left" : " right";
        const char* gotSide = (extent < 0) == left ? " right" : " left";
        if (bound == nullptr) {
            wrong.push_back(std::string("the ") + board::tierName(v.level->tier) + " levels state no outer bound for a snap on " +
                            rules::columnName(col));
        } else {
            const std::string outerName = std::string(left ? "xLow " : "xHigh ");
            const int got = left ? c.xLow : c.xHigh;
            // The bounds at the listed extents from this snap, and of those the ones the tier lists.
            std::vector<int> atExtents, fitting;
            for (int e : bound->extents) {
                const int b = left ? c.snap.x - e : c.snap.x + e;
                atExtents.push_back(b);
                if (bound->bounds.empty() || contains(bound->bounds, b)) fitting.push_back(b);
            }
            const std::string lies = outerName + str(got) + " lies " + str(std::abs(extent)) + gotSide + " of the snap; on " +
                                     rules::columnName(col) + ", facing " + bound->faces + ", the outer bound ";
            if (bound->bounds.empty() && !contains(bound->extents, extent))
                wrong.push_back(lies + "lies " + orList(bound->extents) + side + " of the snap (" + outerName + orList(atExtents) + ")");
            else if (!bound->bounds.empty() && !contains(fitting, got))
                wrong.push_back(lies + "is " + outerName + orList(bound->bounds) + " and lies " + orList(bound->extents) + side +
                                " of the snap: " +
                                (fitting.empty() ? "no such bound fits a snap at x " + str(c.snap.x) + ", so the " + v.grid->name +
                                                       " grid lays out no rectangle for a snap on this column"
                                                 : "for this snap " + outerName + orList(fitting)));
        }
    }
    if (wrong.empty()) return;
    report(v.ruleName(r), "capture rectangle " + rectangleText(c) + " is not laid on the grid around its snap on the " + v.slotName(ref) +
                              " slot: " + joined(wrong));
}

void checkRectangleLayout(const LevelView& v, const Context&, Report& report) {
    for (int r = 0; r < static_cast<int>(v.rules.size()); ++r) {
        if (rules::rectanglesAroundSnap(*v.level))
            checkAroundSnap(v, r, report);
        else
            checkOnGrid(v, r, report);
    }
}

// Where the tier states its rectangles row by row (medium), each bound lies exactly the stated
// distance from the snap: above, below, and toward the centre column or to either side.
void checkRectangleRows(const LevelView& v, const Context&, Report& report) {
    const Tier tier = v.level->tier;
    if (!rules::statesRectangleRows(tier) || rules::rectanglesAroundSnap(*v.level)) return;
    for (int r = 0; r < static_cast<int>(v.rules.size()); ++r) {
        const RuleView& rule = v.rules[static_cast<std::size_t>(r)];
        if (!rule.snap) continue;  // the snap check reports it
        const CaptureRule& c = *rule.record;
        const Slot slot = rule.snap->ref.slot;
        const rules::RectangleRow* row = rules::rectangleRowOf(tier, slot);
        if (row == nullptr) {
            report(v.ruleName(r), "snap on the " + v.slotName(rule.snap->ref) + " slot; the " + board::tierName(tier) +
                                      " levels lay out rectangles for vertical and middle snaps only");
            continue;
        }
        const bool middle = slot == Slot::Middle;
        const bool left = slot == Slot::UpperLeft || slot == Slot::LowerLeft;
        std::vector<std::string> wrong;
        const auto expect = [&](const char* bound, int got, int want, int distance, const char* where) {
            if (got != want) wrong.push_back(std::string(bound) + " " + str(got) + " should be " + str(want) + " (" + str(distance) + where + ")");
        };
        expect("yLow", c.yLow, c.snap.y - row->above, row->above, " above");
        expect("yHigh", c.yHigh, c.snap.y + row->below, row->below, " below");
        if (middle || !left) expect("xLow", c.xLow, c.snap.x - row->across, row->across, " left");
        if (middle || left) expect("xHigh", c.xHigh, c.snap.x + row->across, row->across, " right");
        if (wrong.empty()) continue;
        report(v.ruleName(r), "capture rectangle " + rectangleText(c) + " does not lie as the " + board::tierName(tier) + " levels lay out " +
                                  row->slots + ", measured from the snap " + at(c.snap) + ": " + joined(wrong));
    }
}

// ---- the equations ------------------------------------------------------------------------------

// Runs `check(reading, say)` on the shown reading and on each solved one. `say(text)` reports
// "as shown, <text>" on the level, or "solved, <text>" on the rule, unless the shown layout has the
// same fault already (the move leaves it as it was, and one report of it is enough).
using Say = std::function<void(const std::string&)>;
template <typename Check>
void eachReading(const LevelView& v, Report& report, Check check) {
    std::vector<std::string> shown;
    check(v.shown, Say([&](const std::string& text) {
              shown.push_back(text);
              report(v.name(), "as shown, " + text);
          }));
    for (int r = 0; r < static_cast<int>(v.rules.size()); ++r) {
        const auto& solved = v.rules[static_cast<std::size_t>(r)].solved;
        if (!solved) continue;
        check(*solved, Say([&](const std::string& text) {
                  if (std::find(shown.begin(), shown.end(), text) == shown.end()) report(v.ruleName(r), "solved, " + text);
              }));
    }
}

// Every occupied place reads a digit, as shown and solved. (Pieces off their slots are the slot
// checks'.)
void checkDigits(const LevelView& v, const Context&, Report& report) {
    eachReading(v, report, [](const Reading& reading, const Say& say) {
        for (const board::Fault& f : reading.faults)
            if (isPlaceFault(f.kind)) say(f.text);
    });
}

// The authored layout reads as a false equation.
void checkShownReading(const LevelView& v, const Context&, Report& report) {
    if (v.shown.isTrue)
        report(v.name(), "the authored layout reads " + v.shown.text + ", which is true; expected a false equation, so that no level starts solved");
}

// Each solved layout reads as a true equation.
void checkSolvedReadings(const LevelView& v, const Context&, Report& report) {
    for (int r = 0; r < static_cast<int>(v.rules.size()); ++r) {
        const auto& solved = v.rules[static_cast<std::size_t>(r)].solved;
        if (solved && solved->wellFormed && !solved->isTrue)
            report(v.ruleName(r), "the solved layout reads " + solved->text + ", which is false; expected a true equation");
    }
}


// What a medium place holds, for a message about it being empty.
std::string mediumHolds(const LevelView& v, std::size_t place) {
    const Place& p = v.grid->places[place];
    const std::string number = board::numberName(p.number);
    if (p.kind == PlaceKind::Narrow) return "it holds the tens 1 of the " + number;
    if (p.number != board::Number::Result) return v.grid->id == GridId::Medium ? "it holds the units of the " + number : "it holds the " + number;
    if (v.grid->id == GridId::MediumOneDigit) return "it holds the units of the result";
    if (!v.isUnits(static_cast<int>(place))) return "it holds the tens of the result, or a one-digit result";
    return "with a plus the result has two digits, in the third and fourth places";
}

// Medium: the operands' tens 1s are narrow places; levels 1 and 2 add one-digit operands to a
// result from 10 to 19; on levels 3 to 20 a sum has two digits, a difference one (fourth place empty).
void checkMediumForm(const LevelView& v, const Context&, Report& report) {
    if (v.level->tier != Tier::Medium) return;
    if (v.level->number <= 2 && v.level->op != '+')
        report(v.name(), std::string("operator '") + v.level->op + "'; medium levels 1 and 2 add");
    const bool minus = v.grid->id == GridId::Medium && v.level->op == '-';
    eachReading(v, report, [&](const Reading& reading, const Say& say) {
        for (std::size_t i = 0; i < reading.places.size(); ++i) {
            const board::PlaceReading& place = reading.places[i];
            const bool fourth = v.grid->id == GridId::Medium && place.place.kind == PlaceKind::Digit && place.place.ordinal == 4;
            if (minus && fourth) {
                if (place.state != PlaceState::Empty)
                    say("the fourth place holds pieces; with a minus the result has one digit, in the third place, and the fourth "
                        "place stays empty");
            } else if (place.state == PlaceState::Empty) {
                say(thePlace(place.place) + " is empty; " + mediumHolds(v, i));
            }
        }
    });
}

// Medium levels 3 to 20 solve with the numbers of levels/ranges.h.
void checkMediumRanges(const LevelView& v, const Context&, Report& report) {
    if (v.level->tier != Tier::Medium || v.grid->id != GridId::Medium) return;
    for (int r = 0; r < static_cast<int>(v.rules.size()); ++r) {
        const auto& solved = v.rules[static_cast<std::size_t>(r)].solved;
        if (!solved || !solved->wellFormed) continue;
        for (board::Number n : {board::Number::LeftOperand, board::Number::RightOperand}) {
            const int value = solved->number(n).value;
            const levels::NumberRange& operands = levels::medium::kOperands;
            if (!operands.holds(value))
                report(v.ruleName(r), std::string("solved, the ") + board::numberName(n) + " is " + str(value) +
                                          "; medium levels 3 to 20 solve with operands from " + str(operands.low) + " to " + str(operands.high));
        }
        const int result = solved->number(board::Number::Result).value;
        const bool plus = v.level->op == '+';
        const levels::NumberRange& results = levels::medium::results(v.level->op);
        if (!results.holds(result))
            report(v.ruleName(r), std::string("solved, the ") + (plus ? "sum" : "difference") + " is " + str(result) + "; medium " +
                                      (plus ? "sums" : "differences") + " run from " + str(results.low) + " to " + str(results.high));
    }
}

// Hard: every number has two digits, on all six places, and its tens digit is never 0.
void checkHardForm(const LevelView& v, const Context&, Report& report) {
    if (v.level->tier != Tier::Hard) return;
    eachReading(v, report, [&](const Reading& reading, const Say& say) {
        for (std::size_t i = 0; i < reading.places.size(); ++i) {
            const board::PlaceReading& place = reading.places[i];
            if (place.state == PlaceState::Empty)
                say(thePlace(place.place) + " is empty; every hard number has two digits, on all six places");
            else if (place.state == PlaceState::Digit && place.digit == 0 && !v.isUnits(static_cast<int>(i)))
                say(std::string("the ") + board::numberName(place.place.number) + "'s tens digit (" + thePlace(place.place) +
                    ") is 0; hard tens digits are never 0");
        }
    });
}

// Hard: every movable piece is a segment of the shown equation. Taken from its home it leaves a
// digit there, and put on its snap it turns the digit there into another digit.
void checkHardMoves(const LevelView& v, const Context&, Report& report) {
    if (v.level->tier != Tier::Hard) return;
    for (int r = 0; r < static_cast<int>(v.rules.size()); ++r) {
        const RuleView& rule = v.rules[static_cast<std::size_t>(r)];
        if (rule.piece < 0 || !rule.snap || !v.pieces[static_cast<std::size_t>(rule.piece)].home) continue;
        std::vector<board::PieceAt> lifted = board::shownLayout(*v.level);
        lifted.erase(lifted.begin() + rule.piece);
        const Reading without = board::read(v.level->grid, v.level->op, lifted);
        const int from = v.pieces[static_cast<std::size_t>(rule.piece)].home->ref.place;
        for (const board::Fault& f : without.faults) {
            if (f.kind != FaultKind::NoDigit || (f.place != from && f.place != rule.snap->ref.place)) continue;
            report(v.ruleName(r), "with " + rule.record->piece + " taken from its home, " + f.text +
                                      "; a hard movable piece leaves a digit behind, and turns the digit at its snap into another");
        }
    }
}

// How a 1 is drawn: as shown in the tier's authored form (easy on the right column, medium and
// hard on the centre column, medium only in a result's units); a placement makes a 1 only from a 7
// that loses its top (easy, hard), and in medium never makes or removes one.
void checkOnes(const LevelView& v, const Context&, Report& report) {
    const board::Grid& g = *v.grid;
    const char* tier = board::tierName(v.level->tier);
    for (std::size_t i = 0; i < v.shown.places.size(); ++i) {
        const board::PlaceReading& place = v.shown.places[i];
        if (place.place.kind != PlaceKind::Digit || place.state != PlaceState::Digit || place.digit != 1) continue;
        if (place.occupied != g.authoredOne)
            report(v.name(), "as shown, the 1 of " + thePlace(place.place) + " stands on the " + oneForm(place.occupied) + "; " + tier +
                                 " draws a 1 of the authored layout on the " + oneForm(g.authoredOne));
        if (v.level->tier == Tier::Medium && (place.place.number != board::Number::Result || !v.isUnits(static_cast<int>(i))))
            report(v.name(), "as shown, " + thePlace(place.place) +
                                 " reads 1; in medium only the units of a result is a drawn 1, and the tens 1 of a number is a narrow place");
    }
    for (int r = 0; r < static_cast<int>(v.rules.size()); ++r) {
        const auto& solved = v.rules[static_cast<std::size_t>(r)].solved;
        if (!solved) continue;
        for (std::size_t i = 0; i < solved->places.size(); ++i) {
            const board::PlaceReading& before = v.shown.places[i];
            const board::PlaceReading& after = solved->places[i];
            if (after.place.kind != PlaceKind::Digit) continue;
            const bool wasOne = before.state == PlaceState::Digit && before.digit == 1;
            const bool isOne = after.state == PlaceState::Digit && after.digit == 1;
            if (wasOne == isOne) continue;
            if (g.placedOne.empty()) {
                report(v.ruleName(r), "solved, " + thePlace(after.place) + (isOne ? " becomes a 1" : " is a 1 no longer") + "; no " +
                                          tier + " placement makes or removes a 1");
            } else if (isOne && (after.occupied != g.placedOne || before.digit != 7)) {
                report(v.ruleName(r), "solved, " + thePlace(after.place) + " becomes a 1 that is not a 7 losing its top; a " + tier +
                                          " placement makes a 1 only so, on the " + oneForm(g.placedOne));
            }
        }
    }
}

// ---- success labels -----------------------------------------------------------------------------

// A success label is the solved equation's left side; "=" and the result are appended when an
// earlier level of the catalogue already has the left side as a success label.
void checkNamingRule(const LevelView& v, const Context& ctx, Report& report) {
    for (int r = 0; r < static_cast<int>(v.rules.size()); ++r) {
        const RuleView& rule = v.rules[static_cast<std::size_t>(r)];
        if (!rule.solved || !rule.solved->isTrue) continue;  // a false solved layout is the solved readings' failure
        const std::optional<LeftSide> side = leftSide(*rule.solved);
        if (!side) continue;
        const std::string earlier = earlierUse(ctx, side->left);
        const std::string& want = earlier.empty() ? side->left : side->whole;
        const std::string& got = rule.record->successLabel;
        if (got == want) continue;
        if (earlier.empty())
            report(v.ruleName(r), "success label " + quoted(got) + " should be " + quoted(want) + ", the left side of the solved equation " +
                                      side->whole +
                                      (got == side->whole ? " (no earlier level uses " + quoted(side->left) + ", so nothing is appended)" : ""));
        else
            report(v.ruleName(r), "success label " + quoted(got) + " should be " + quoted(want) + ": " + quoted(side->left) +
                                      " is already the success label of " + earlier + ", so this later level appends \"=\" and the result");
    }
}

// A success label is made of digits, "+", "-" and "="; each success sequence carries its rule's label.
void checkLabelText(const LevelView& v, const Context&, Report& report) {
    for (int r = 0; r < static_cast<int>(v.rules.size()); ++r) {
        const std::string& label = v.rules[static_cast<std::size_t>(r)].record->successLabel;
        if (label.empty()) report(v.ruleName(r), "success label is empty");
        for (char ch : label) {
            if ((ch >= '0' && ch <= '9') || ch == '+' || ch == '-' || ch == '=') continue;
            report(v.ruleName(r), "success label " + quoted(label) + " holds " + quoted(std::string(1, ch)) +
                                      "; a success label consists of digits, \"+\", \"-\" and \"=\" only");
            break;
        }
    }
    const auto& sequences = v.level->successSequences;
    if (sequences.size() != v.rules.size()) {
        report(v.name(), str(static_cast<int>(sequences.size())) + " success sequences for " + str(static_cast<int>(v.rules.size())) +
                             " capture rules; a level has one success sequence per rule");
        return;
    }
    for (std::size_t r = 0; r < sequences.size(); ++r)
        if (sequences[r].label != v.rules[r].record->successLabel)
            report(v.ruleName(static_cast<int>(r)), "success sequence " + str(static_cast<int>(r) + 1) + " is labelled " +
                                                        quoted(sequences[r].label) + "; expected the rule's success label " +
                                                        quoted(v.rules[r].record->successLabel));
}

// The equation that a success sequence's ribbon shows is the whole solved equation, as read.
void checkRibbonEquation(const LevelView& v, const Context&, Report& report) {
    const auto& sequences = v.level->successSequences;
    for (std::size_t r = 0; r < sequences.size() && r < v.rules.size(); ++r) {
        const RuleView& rule = v.rules[r];
        if (!rule.solved || !rule.solved->wellFormed) continue;  // the solved readings' failure
        if (sequences[r].solved != rule.solved->text)
            report(v.ruleName(static_cast<int>(r)), "the ribbon shows " + quoted(sequences[r].solved) + "; the solved layout reads " +
                                                        quoted(rule.solved->text));
    }
}

// The equation that the level's record says it shows is the authored layout as read, spaced as
// "5 + 9 = 9".
void checkShownEquation(const LevelView& v, const Context&, Report& report) {
    if (!v.shown.wellFormed) return;  // the digits' or the form's failure
    const Reading& r = v.shown;
    const std::string want = r.number(board::Number::LeftOperand).digits + " " + r.op + " " +
                             r.number(board::Number::RightOperand).digits + " = " + r.number(board::Number::Result).digits;
    if (v.level->shown != want)
        report(v.name(), "the record says the level shows " + quoted(v.level->shown) + "; the authored layout reads " + quoted(want));
}

// Success labels are unique on the whole timeline: among themselves, and against the level labels
// and the screens' labels. A clash between two levels is reported on the later one.
void checkLabelsUnique(const LevelView& v, const Context& ctx, Report& report) {
    for (int r = 0; r < static_cast<int>(v.rules.size()); ++r) {
        const std::string& label = v.rules[static_cast<std::size_t>(r)].record->successLabel;
        if (label.empty()) continue;
        for (const std::string& screen : screenLabels())
            if (label == screen) report(v.ruleName(r), "success label " + quoted(label) + " is also the label of a screen");
        for (const LevelRecord& level : ctx.levels)
            if (label == level.label) report(v.ruleName(r), "success label " + quoted(label) + " is also the level label of " + levelName(level));
        for (int q = 0; q < r; ++q)
            if (label == v.rules[static_cast<std::size_t>(q)].record->successLabel)
                report(v.ruleName(r), "success label " + quoted(label) + " is also rule " + str(q + 1) + "'s; the success labels of a level differ");
        const std::string earlier = earlierUse(ctx, label);
        if (!earlier.empty())
            report(v.ruleName(r), "success label " + quoted(label) + " is already the success label of " + earlier +
                                      "; success labels are unique on the whole timeline");
    }
}

// ---- the list -----------------------------------------------------------------------------------

using CheckFn = void (*)(const LevelView&, const Context&, Report&);
struct Check {
    std::string_view name;
    CheckFn run;
};

constexpr Check kChecks[] = {
    {"grid", checkGrid},
    {"piece count", checkPieceCount},
    {"instance names", checkInstanceNames},
    {"roles", checkRoles},
    {"rule order", checkRuleOrder},
    {"poll chaining", checkPollChained},
    {"release resets", checkReleaseResets},
    {"home slots", checkHomeSlots},
    {"shared slots", checkSharedSlots},
    {"numbering", checkNumbering},
    {"narrow places and centre slots", checkNarrowAndCentre},
    {"snap slots", checkSnapSlots},
    {"rectangles", checkRectangles},
    {"rectangle layout", checkRectangleLayout},
    {"rectangle rows", checkRectangleRows},
    {"digits", checkDigits},
    {"shown reading", checkShownReading},
    {"solved readings", checkSolvedReadings},
    {"medium form", checkMediumForm},
    {"medium ranges", checkMediumRanges},
    {"hard form", checkHardForm},
    {"hard moves", checkHardMoves},
    {"ones", checkOnes},
    {"naming rule", checkNamingRule},
    {"label text", checkLabelText},
    {"ribbon equation", checkRibbonEquation},
    {"shown equation", checkShownEquation},
    {"unique labels", checkLabelsUnique},
};

std::string truth(const Reading& r) {
    if (!r.wellFormed) return "unreadable";
    return r.isTrue ? "true" : "false";
}

}  // namespace

std::vector<std::string_view> checkNames() {
    std::vector<std::string_view> names;
    for (const Check& c : kChecks) names.push_back(c.name);
    return names;
}

LevelResult checkLevel(std::span<const LevelRecord> levels, std::size_t index) {
    const LevelRecord& level = levels[index];
    LevelResult result{view(level), hasContent(level), {}};
    if (!result.hasContent) {
        // Every level of the catalogue holds a puzzle; an empty one is the catalogue's fault.
        result.failures.push_back({"content", result.view.name(), "has no pieces, no capture rules and no success labels"});
        return result;
    }
    const Context ctx{levels, index};
    for (const Check& check : kChecks) {
        Report report(check.name, result.failures);
        check.run(result.view, ctx, report);
    }
    return result;
}

std::vector<LevelResult> checkAll(std::span<const LevelRecord> levels) {
    std::vector<LevelResult> results;
    results.reserve(levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) results.push_back(checkLevel(levels, i));
    return results;
}

std::string levelLine(const LevelResult& result) {
    const LevelView& v = result.view;
    std::string line = v.name() + " " + v.level->label + ": ";
    if (!result.hasContent) {
        line += "no content";
    } else {
        line += v.shown.text + " " + truth(v.shown);
        for (const RuleView& rule : v.rules) {
            const std::string& label = rule.record->successLabel;
            line += "; " + (label.empty() ? std::string("(no label)") : label) + " -> ";
            line += rule.solved ? rule.solved->text + " " + truth(*rule.solved) : "(" + rule.record->piece + " is no piece of the level)";
        }
    }
    const std::size_t n = result.failures.size();
    return line + (n == 0 ? ": ok" : ": " + std::to_string(n) + (n == 1 ? " failure" : " failures"));
}

}  // namespace levelcheck
