// How a level plays: its setup script (hand cursor, win poll, registrations), the press rule and
// the release rules. One set of rules for all 60 levels; a level differs only in its records.
//
// A BoundLevel is a LevelRecord tied to a running player: the instance ids, label atoms and
// handler atoms that its script and handlers use, resolved once when the game is built, so that a
// pass of the setup script and every press and release touch no string and allocate nothing.
#pragma once

#include <vector>

#include "board/records.h"
#include "runtime/player.h"

namespace board {

struct BoundPiece {
    rt::InstanceId id = rt::kNoInstance;
    rt::Point home;
    Role role = Role::Fixed;
    ReleaseResets releaseResets = ReleaseResets::All;
    rt::Atom press = rt::kNoAtom;    // press handler
    rt::Atom release = rt::kNoAtom;  // fixed: the fixed pieces' handler; movable: its capture handler
};

struct BoundRule {
    int piece = 0;  // index into BoundLevel::pieces
    const CaptureRule* rule = nullptr;
    rt::Point snap;
    rt::Atom successLabel = rt::kNoAtom;
};

struct BoundButton {
    rt::InstanceId id = rt::kNoInstance;
    rt::Atom handler = rt::kNoAtom;
};

struct BoundLevel {
    const LevelRecord* record = nullptr;
    std::vector<BoundPiece> pieces;  // in piece order
    std::vector<BoundRule> rules;    // in poll order
    std::vector<BoundButton> buttons;
    rt::Atom releaseFixed = rt::kNoAtom;  // the fixed pieces' shared release handler, if any
    // The pieces' instances are consecutive, in stacking order: firstInstance + k is the piece
    // pieceOfInstance[k].
    rt::InstanceId firstInstance = rt::kNoInstance;
    std::vector<int> pieceOfInstance;

    // Index of the piece whose instance is `id`, or -1.
    int pieceIndex(rt::InstanceId id) const;
    // Fills firstInstance and pieceOfInstance from the pieces' ids.
    void indexInstances();
};

// What a release handler does with the piece that received the release.
enum class ReleaseStep : unsigned char {
    Capture,  // a movable piece: to the snap of the first rule whose rectangle holds it, else home
    Resets,   // by the piece's releaseResets: every fixed piece home, this piece home, or nothing
};

// The level's setup script, run on each entry into its setup frame.
void runSetupScript(rt::Player& player, const BoundLevel& level);
// Press on any piece: it follows the pointer.
void press(rt::Player& player, rt::InstanceId piece);
// Release on a piece of `level`: one step of the release rule, then the end of the drag.
void release(rt::Player& player, const BoundLevel& level, int piece, ReleaseStep step);
// Whether the piece stands at its home or on a snap of one of its rules.
bool settled(const rt::Player& player, const BoundLevel& level, int piece);

}  // namespace board
