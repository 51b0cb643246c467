// The board's rules: a pass of a level's setup script, the press and the two steps of a release.
#include "board/play.h"

#include <algorithm>
#include <stdexcept>

namespace board {

namespace {

// Runs the poll checks of the rules in [first, last); returns false once a chained poll has jumped.
bool poll(rt::Player& player, const BoundLevel& level, std::size_t first, std::size_t last) {
    for (std::size_t r = first; r < last; ++r) {
        const BoundRule& rule = level.rules[r];
        if (player.position(level.pieces[static_cast<std::size_t>(rule.piece)].id) == rule.snap) {
            player.gotoAndPlay(rule.successLabel);
            if (level.record->pollChained) return false;
        }
    }
    return true;
}

void registerRelease(rt::Player& player, const BoundLevel& level, const BoundPiece& piece) {
    player.addHandler(piece.id, rt::Event::Release, piece.release);
    // A movable piece that sends every fixed piece home runs the fixed pieces' handler second.
    if (piece.role == Role::Movable && piece.releaseResets == ReleaseResets::All)
        player.addHandler(piece.id, rt::Event::Release, level.releaseFixed);
}

void registerPiece(rt::Player& player, const BoundLevel& level, const BoundPiece& piece) {
    player.addHandler(piece.id, rt::Event::Press, piece.press);
    registerRelease(player, level, piece);
}

}  // namespace

int BoundLevel::pieceIndex(rt::InstanceId id) const {
    if (firstInstance == rt::kNoInstance || id < firstInstance || id - firstInstance >= pieceOfInstance.size()) return -1;
    return pieceOfInstance[id - firstInstance];
}

void BoundLevel::indexInstances() {
    firstInstance = rt::kNoInstance;
    for (const BoundPiece& p : pieces) firstInstance = std::min(firstInstance, p.id);
    pieceOfInstance.assign(pieces.size(), -1);
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const std::size_t slot = pieces[k].id - firstInstance;
        if (slot >= pieces.size()) throw std::logic_error("a level's pieces are not placed together");
        pieceOfInstance[slot] = static_cast<int>(k);
    }
}

void runSetupScript(rt::Player& player, const BoundLevel& level) {
    for (const BoundPiece& piece : level.pieces) player.setHandCursor(piece.id, true);

    if (level.record->releaseBeforePoll) {
        // Each movable piece's release handler just before its poll checks, one piece after the other.
        std::size_t r = 0;
        bool polling = true;
        while (r < level.rules.size()) {
            const int piece = level.rules[r].piece;
            std::size_t end = r;
            while (end < level.rules.size() && level.rules[end].piece == piece) ++end;
            registerRelease(player, level, level.pieces[static_cast<std::size_t>(piece)]);
            if (polling) polling = poll(player, level, r, end);
            r = end;
        }
        for (const BoundPiece& piece : level.pieces)  // a movable piece without a rule, too
            if (piece.role == Role::Movable) registerRelease(player, level, piece);
        for (const BoundPiece& piece : level.pieces) player.addHandler(piece.id, rt::Event::Press, piece.press);
        for (const BoundPiece& piece : level.pieces)
            if (piece.role == Role::Fixed) registerRelease(player, level, piece);
    } else {
        poll(player, level, 0, level.rules.size());
        // The movable pieces first, then the fixed pieces, each in piece order.
        for (const BoundPiece& piece : level.pieces)
            if (piece.role == Role::Movable) registerPiece(player, level, piece);
        for (const BoundPiece& piece : level.pieces)
            if (piece.role == Role::Fixed) registerPiece(player, level, piece);
    }

    for (const BoundButton& button : level.buttons) player.addHandler(button.id, rt::Event::Click, button.handler);
}

void press(rt::Player& player, rt::InstanceId piece) { player.startDrag(piece); }

void release(rt::Player& player, const BoundLevel& level, int index, ReleaseStep step) {
    const BoundPiece& piece = level.pieces[static_cast<std::size_t>(index)];
    if (step == ReleaseStep::Capture) {
        // The piece's own position, which differs from the pointer's by the grab offset.
        const rt::Point at = player.position(piece.id);
        rt::Point to = piece.home;
        for (const BoundRule& rule : level.rules) {
            if (rule.piece == index && rule.rule->holds(at.x, at.y)) {
                to = rule.snap;
                break;
            }
        }
        player.setPosition(piece.id, to);
    } else if (piece.releaseResets == ReleaseResets::All) {
        for (const BoundPiece& other : level.pieces)
            if (other.role == Role::Fixed) player.setPosition(other.id, other.home);
    } else if (piece.releaseResets == ReleaseResets::Self) {
        player.setPosition(piece.id, piece.home);
    }
    player.stopDrag();
}

bool settled(const rt::Player& player, const BoundLevel& level, int index) {
    const BoundPiece& piece = level.pieces[static_cast<std::size_t>(index)];
    const rt::Point at = player.position(piece.id);
    if (at == piece.home) return true;
    for (const BoundRule& rule : level.rules)
        if (rule.piece == index && rule.snap == at) return true;
    return false;
}

}  // namespace board
