// A level read for the checker (view.h).
#include "tools/levelcheck/view.h"

namespace levelcheck {

std::string levelName(const board::LevelRecord& level) { return std::string(board::tierName(level.tier)) + " " + std::to_string(level.number); }

bool hasContent(const board::LevelRecord& level) {
    if (!level.pieces.empty() || !level.captureRules.empty()) return true;
    // A success sequence without a label does not count, so a level holding nothing but unlabelled
    // sequences still has no content.
    for (const board::SuccessSequence& s : level.successSequences)
        if (!s.label.empty()) return true;
    return false;
}

std::string at(board::Position p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

std::string rectangleText(const board::CaptureRule& r) {
    return std::to_string(r.xLow) + " < x < " + std::to_string(r.xHigh) + ", " + std::to_string(r.yLow) + " < y < " +
           std::to_string(r.yHigh);
}

std::string orList(const std::vector<int>& values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // With three values, i = 1 puts ", " before the second and i = 2, the last, puts " or "
        // before the third; a single value gets no separator and an empty list gives empty text.
        if (i > 0) text += i + 1 == values.size() ? " or " : ", ";
        text += std::to_string(values[i]);
    }
    return text;
}

std::string LevelView::name() const { return levelName(*level); }

std::string LevelView::pieceName(int piece) const {
    // The index is not checked: a RuleView's piece of -1 must be ruled out before it is passed
    // here.
    return name() + " " + level->pieces[static_cast<std::size_t>(piece)].instanceName;
}

std::string LevelView::ruleName(int rule) const {
    // The piece's name comes from the rule's own record, so this works even when the rule names no
    // piece of the level.
    return name() + " " + level->captureRules[static_cast<std::size_t>(rule)].piece + " rule " + std::to_string(rule + 1);
}

std::string LevelView::slotName(board::SlotRef ref) const { return board::slotName(*grid, ref); }

const board::Place& LevelView::place(board::SlotRef ref) const { return grid->places[static_cast<std::size_t>(ref.place)]; }

bool LevelView::movable(int piece) const { return level->pieces[static_cast<std::size_t>(piece)].role == board::Role::Movable; }

int LevelView::holder(board::SlotRef slot) const {
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i].home && pieces[i].home->ref == slot) return static_cast<int>(i);
    return -1;
}

bool LevelView::isUnits(int place) const {
    const board::Number n = grid->places[static_cast<std::size_t>(place)].number;
    // Relies on the grid listing a number's places left to right. For a two-digit number, the tens
    // place finds the units digit after it and gives false; the units place finds none.
    for (std::size_t i = static_cast<std::size_t>(place) + 1; i < grid->places.size(); ++i)
        if (grid->places[i].number == n && grid->places[i].kind == board::PlaceKind::Digit) return false;
    return true;
}

LevelView view(const board::LevelRecord& level) {
    LevelView v;
    v.level = &level;
    v.grid = &board::gridOf(level.grid);
    // One view is pushed per record, so an index into `pieces` also fits the level's own pieces.
    for (const board::PieceRecord& p : level.pieces) v.pieces.push_back({&p, board::findSlot(level.grid, p.home)});
    for (const board::CaptureRule& r : level.captureRules) {
        RuleView& rule = v.rules.emplace_back();
        rule.record = &r;
        // The first piece of that name wins; without a match, `piece` keeps its -1.
        for (std::size_t i = 0; i < level.pieces.size(); ++i) {
            if (level.pieces[i].instanceName != r.piece) continue;
            rule.piece = static_cast<int>(i);
            break;
        }
        rule.snap = board::findSlot(level.grid, r.snap);
        if (rule.piece >= 0) rule.solved = board::readSolved(level, r);
    }
    v.shown = board::readShown(level);
    return v;
}

}  // namespace levelcheck
