// The true single-match moves of each level (alternatives.h).
#include "tools/levelcheck/alternatives.h"

#include "board/reading.h"
#include "tools/levelcheck/view.h"

namespace levelcheck {

// Joins two sources: board::singleMoves proposes one-piece moves, and the LevelView resolves
// capture rules to pieces and slots. The search keeps the moves that read true and tags those a
// rule matches. The report prints them, then works backwards to name the rules that no true move
// matched.
std::vector<Alternative> alternatives(const board::LevelRecord& level) {
    const LevelView v = view(level);
    std::vector<Alternative> found;
    for (const board::SingleMove& m : board::singleMoves(level)) {
        if (!m.reading.isTrue) continue;
        Alternative a{m.piece, m.to, m.at, m.reading.text, -1};
        // Slots are compared, not coordinates, so a snap lying slightly off its slot still
        // matches. A rule whose snap is on no slot matches nothing, and acceptedBy stays -1.
        for (std::size_t rule = 0; rule < v.rules.size(); ++rule)
            if (v.rules[rule].piece == a.piece && v.rules[rule].snap && v.rules[rule].snap->ref == m.to) a.acceptedBy = static_cast<int>(rule);
        found.push_back(a);
    }
    return found;
}

void printAlternatives(std::span<const board::LevelRecord> levels, std::ostream& out) {
    for (const board::LevelRecord& level : levels) {
        out << levelName(level) << ' ' << level.label << ": ";
        if (!hasContent(level)) {
            out << "no content\n";
            continue;
        }
        const LevelView v = view(level);
        const std::vector<Alternative> moves = alternatives(level);
        int accepted = 0;
        for (const Alternative& a : moves) accepted += a.acceptedBy >= 0 ? 1 : 0;
        out << v.shown.text << "; " << moves.size() << (moves.size() == 1 ? " true move, " : " true moves, ") << accepted << " accepted\n";
        for (const Alternative& a : moves) {
            out << "  " << level.pieces[static_cast<std::size_t>(a.piece)].instanceName << " to the " << v.slotName(a.to) << " slot "
                << at(a.at) << ": " << a.equation;
            // acceptedBy is an index into v.rules used on level.captureRules, so both must keep
            // the same order. Index 0 prints as rule 1.
            if (a.acceptedBy >= 0)
                out << ", accepted (rule " << a.acceptedBy + 1 << ", \"" << level.captureRules[static_cast<std::size_t>(a.acceptedBy)].successLabel
                    << "\")\n";
            else
                out << ", not accepted\n";
        }
        for (std::size_t r = 0; r < v.rules.size(); ++r) {
            bool listed = false;
            for (const Alternative& a : moves) listed = listed || a.acceptedBy == static_cast<int>(r);
            if (listed) continue;
            const board::CaptureRule& rule = *v.rules[r].record;
            out << "  rule " << r + 1 << " (" << rule.piece << " to " << at(rule.snap) << ") is accepted but is no true single-match move";
            // A rule naming no piece of the level has no solved reading, so its line ends without
            // an equation.
            if (v.rules[r].solved) out << ": it reads " << v.rules[r].solved->text;
            out << '\n';
        }
    }
}

}  // namespace levelcheck
