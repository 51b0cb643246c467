// The root object's construction (binding every label, instance and handler once), its frame
// scripts and its handlers.
#include "shell/root.h"

#include <stdexcept>
#include <string>

#include "levels/catalogue.h"
#include "shell/screens.h"
#include "shell/symbols.h"

namespace shell {

namespace {

// "startdrag1_#" names the handler of piece 3 "startdrag1_3".
std::string perPiece(const std::string& pattern, int number) {
    // Only the first '#' is replaced, and a pattern without one comes back unchanged, so every
    // piece given such a pattern gets the same name.
    std::string name = pattern;
    if (auto hash = name.find('#'); hash != std::string::npos) name.replace(hash, 1, std::to_string(number));
    return name;
}

}  // namespace

// Screens are bound before levels, and each one's position in screens_ becomes the argument of its
// Setup script. The kAll screens take 0 to 4, so level i lands at 5 + i. Everything is looked up
// here once, so that frame scripts and events later work on indices and atoms alone.
Root::Root(rt::Player& player) : player_(player) {
    const int frames = player.timeline().frameCount;
    std::vector<rt::FrameScript> scripts(static_cast<std::size_t>(frames));
    screenLabels_.assign(static_cast<std::size_t>(frames), rt::kNoAtom);
    levelOfFrame_.assign(static_cast<std::size_t>(frames), -1);
    const auto setScript = [&](int frame, rt::ScriptShape shape, std::uint32_t arg) {
        // Frames count from 1 and the tables from 0, so a frame of 0 must never get here.
        scripts[static_cast<std::size_t>(frame - 1)] = {shape, arg};
    };
    // Where each screen or level block begins; every later frame up to the next beginning belongs
    // to it, spare frames included.
    std::vector<bool> begins(static_cast<std::size_t>(frames), false);
    // Marks the first frame only; the fill loop further down extends the block over the frames
    // after it.
    const auto markBlock = [&](int first, std::string_view blockLabel, int level) {
        screenLabels_[static_cast<std::size_t>(first - 1)] = label(blockLabel);
        levelOfFrame_[static_cast<std::size_t>(first - 1)] = static_cast<std::int16_t>(level);
        begins[static_cast<std::size_t>(first - 1)] = true;
    };

    for (const ScreenDef& s : screens::kAll) {
        // The size is read before this screen is pushed, so it is the index the screen will get.
        setScript(s.first, rt::ScriptShape::Setup, static_cast<std::uint32_t>(screens_.size()));
        // The shape is tested before endFrame is used: a screen that plays on has endFrame 0,
        // which would index before the table.
        if (s.endShape == rt::ScriptShape::LoopBack) setScript(s.endFrame, s.endShape, label(s.label));
        if (s.endShape == rt::ScriptShape::Hold) setScript(s.endFrame, s.endShape, 0);
        markBlock(s.first, s.label, -1);
        Screen screen;
        for (const ScreenButton& b : s.buttons) {
            const rt::Atom h = handler(b.handler);
            bindAction(h, {Action::Kind::Jump, label(b.target)});
            screen.buttons.push_back({instance(b.instance), h});
        }
        screens_.push_back(std::move(screen));
    }

    const auto& all = levels::catalogue();
    levels_.reserve(all.size());
    for (int i = 0; i < levels::kLevelCount; ++i) {
        const board::LevelRecord& level = all[static_cast<std::size_t>(i)];
        // Appends levels_[i], so the levels must be bound in ascending order for screen.level and
        // the handler arguments to find the right one.
        bindLevel(i);
        setScript(level.setupFrame, rt::ScriptShape::Setup, static_cast<std::uint32_t>(screens_.size()));
        setScript(level.loopBackFrame, rt::ScriptShape::LoopBack, label(level.label));
        for (const board::SuccessSequence& seq : level.successSequences) setScript(seq.stopFrame, rt::ScriptShape::Hold, 0);
        markBlock(level.setupFrame, level.label, i);
        // The button list stays empty here, because a level's buttons are held in its BoundLevel.
        Screen screen;
        screen.level = i;
        screens_.push_back(std::move(screen));
    }
    // Copies each block's values forward. The menu begins at frame 1 and howtoplay at frame 9, so
    // indices 1 to 7 take the menu's values and index 8 keeps its own. Starting at 1 relies on a
    // block beginning at frame 1.
    for (std::size_t f = 1; f < begins.size(); ++f) {
        if (begins[f]) continue;
        screenLabels_[f] = screenLabels_[f - 1];
        levelOfFrame_[f] = levelOfFrame_[f - 1];
    }
    onKeyDownHandler_ = handler("_onKeyDown");
    bindAction(onKeyDownHandler_, {Action::Kind::KeyDown, 0});
    deactivateHandler_ = handler("deactivateHandler");
    bindAction(deactivateHandler_, {Action::Kind::Exit, 0});
    btnExit_ = player.intern("btnExit");
    // Gives every name interned so far a slot; names without an action keep Kind::None.
    actions_.resize(player.names().size());
    player.installScripts(std::move(scripts));
    // The host is set last, when the tables its callbacks read are full. A failed lookup above
    // throws before the player is given this object.
    player.setHost(this);
}

// Turns one catalogue record into atoms, instance ids and piece indices. The result keeps pointers
// into the catalogue, so those records must stay in place as long as this object is used.
void Root::bindLevel(int index) {
    const board::LevelRecord& level = levels::catalogue()[static_cast<std::size_t>(index)];
    const auto levelArg = static_cast<std::uint32_t>(index);
    board::BoundLevel bound;
    bound.record = &level;
    // A '#' in the pattern means one release handler for each fixed piece; without it they all
    // share the one bound here.
    const bool perPieceFixed = level.handlers.releaseFixed.find('#') != std::string::npos;
    if (!perPieceFixed) {
        bound.releaseFixed = handler(level.handlers.releaseFixed);
        bindAction(bound.releaseFixed, {Action::Kind::Resets, levelArg});
    }
    // Counts movable pieces only, while number counts all pieces. If pieces 2 and 4 are movable,
    // piece 4 looks up presses[1], and failing that fills its number 4 into the fixed pattern.
    std::size_t movable = 0;
    for (std::size_t p = 0; p < level.pieces.size(); ++p) {
        const board::PieceRecord& rec = level.pieces[p];
        const int number = static_cast<int>(p) + 1;
        board::BoundPiece piece;
        piece.id = instance(rec.instanceName);
        piece.home = {static_cast<double>(rec.home.x), static_cast<double>(rec.home.y)};
        piece.role = rec.role;
        piece.releaseResets = rec.releaseResets;
        if (rec.role == board::Role::Movable) {
            const auto& presses = level.handlers.pressMovable;
            const auto& releases = level.handlers.releaseMovable;
            piece.press = handler(movable < presses.size() ? presses[movable] : perPiece(level.handlers.pressFixed, number));
            piece.release = handler(movable < releases.size() ? releases[movable] : rec.instanceName + "_stopdrag");
            bindAction(piece.release, {Action::Kind::Capture, levelArg});
            ++movable;
        } else {
            piece.press = handler(perPiece(level.handlers.pressFixed, number));
            piece.release = perPieceFixed ? handler(perPiece(level.handlers.releaseFixed, number)) : bound.releaseFixed;
            if (perPieceFixed) bindAction(piece.release, {Action::Kind::Resets, levelArg});
        }
        // The argument is 0 because the pressed piece comes from the event's target, so pieces may
        // share a press handler without a conflict.
        bindAction(piece.press, {Action::Kind::Press, 0});
        bound.pieces.push_back(piece);
    }
    // Has to follow the loop, so that it sees the complete piece list.
    bound.indexInstances();
    for (const board::CaptureRule& rule : level.captureRules) {
        board::BoundRule r;
        const board::PieceRecord* rec = level.piece(rule.piece);
        if (!rec || rec->role != board::Role::Movable) throw std::runtime_error(level.label + ": rule of no movable piece " + rule.piece);
        // The offset within the record's pieces also fits bound.pieces, which was filled in the
        // same order: the third piece gives 2.
        r.piece = static_cast<int>(rec - level.pieces.data());
        r.rule = &rule;
        r.snap = {static_cast<double>(rule.snap.x), static_cast<double>(rule.snap.y)};
        r.successLabel = label(rule.successLabel);
        bound.rules.push_back(r);
    }
    for (const board::LevelButton& b : level.buttons) {
        const rt::Atom h = handler(b.handler);
        bindAction(h, {Action::Kind::Jump, label(b.target)});
        bound.buttons.push_back({instance(b.instanceName), h});
    }
    levels_.push_back(std::move(bound));
}

// Fails both for an unknown name and for a known one that labels no frame, such as an instance
// name. It searches without interning, so a misspelt label is not added to the names.
rt::Atom Root::label(std::string_view text) const {
    const rt::Atom a = player_.names().find(text);
    if (a == rt::kNoAtom || player_.frameOf(a) == 0) throw std::runtime_error("no frame carries the label \"" + std::string(text) + "\"");
    return a;
}

rt::InstanceId Root::instance(std::string_view name) const {
    const rt::InstanceId id = player_.find(player_.names().find(name));
    if (id == rt::kNoInstance) throw std::runtime_error("no instance is named \"" + std::string(name) + "\"");
    return id;
}

// Interns the name, unlike the label and instance lookups, so an unknown handler name is accepted
// and only an empty one throws.
rt::Atom Root::handler(std::string_view name) {
    if (name.empty()) throw std::runtime_error("a handler without a name");
    return player_.intern(name);
}

// Repeating an identical binding is allowed, but a different kind or argument throws. Two levels
// may share a press name, since both bind Press with 0, but not a release name, since Capture with
// 3 and Capture with 7 differ.
void Root::bindAction(rt::Atom h, Action action) {
    if (actions_.size() <= h) actions_.resize(h + 1);
    Action& slot = actions_[h];
    if (slot.kind != Action::Kind::None && (slot.kind != action.kind || slot.arg != action.arg))
        throw std::runtime_error("handler \"" + std::string(player_.names().text(h)) + "\" bound to two actions");
    slot = action;
}

// The argument's meaning depends on the shape: a label atom for LoopBack, an index into screens_
// for Setup, unused for Hold.
void Root::runFrameScript(int frame, rt::FrameScript script) {
    switch (script.shape) {
        case rt::ScriptShape::None: return;
        case rt::ScriptShape::LoopBack: player_.gotoAndPlay(script.arg); return;
        case rt::ScriptShape::Hold: player_.hold(); return;
        case rt::ScriptShape::Setup: break;
    }
    const Screen& screen = screens_[script.arg];
    if (screen.level >= 0) {
        board::runSetupScript(player_, levels_[static_cast<std::size_t>(screen.level)]);
        return;
    }
    for (const board::BoundButton& b : screen.buttons) player_.addHandler(b.id, rt::Event::Click, b.handler);
    // The menu loops from frame 8 back to its label on frame 1, so this step must bear being
    // repeated.
    if (frame == 1) startDeviceShell();  // the main menu's script goes on with the device shell
}

void Root::handleEvent(rt::Atom h, rt::Event, rt::InstanceId target) {
    // An atom interned after construction can lie beyond the table and is then treated as having
    // no action.
    const Action action = h < actions_.size() ? actions_[h] : Action{};
    switch (action.kind) {
        case Action::Kind::None: return;
        case Action::Kind::Jump: player_.gotoAndPlay(action.arg); return;
        case Action::Kind::Press: board::press(player_, target); return;
        case Action::Kind::KeyDown: _onKeyDown(); return;
        case Action::Kind::Exit: deactivateHandler(); return;
        case Action::Kind::Capture:
        case Action::Kind::Resets: {
            const board::BoundLevel& level = levels_[action.arg];
            const int piece = level.pieceIndex(target);
            // A target that is not a piece of the handler's level is ignored.
            if (piece < 0) return;
            // Read before the release, which may end the drag and so lose the answer.
            const bool dragging = player_.dragged() != rt::kNoInstance;
            board::release(player_, level, piece, action.kind == Action::Kind::Capture ? board::ReleaseStep::Capture : board::ReleaseStep::Resets);
            // The release that ends a drag clicks when it leaves the piece on a snap or home.
            if (dragging && board::settled(player_, level, piece)) player_.playCue(cue(Cue::Click));
            return;
        }
    }
}

// Frames outside 1 to the frame count give kNoAtom instead of reading past the table.
rt::Atom Root::screenAt(int frame) const {
    if (frame < 1 || frame > static_cast<int>(screenLabels_.size())) return rt::kNoAtom;
    return screenLabels_[static_cast<std::size_t>(frame - 1)];
}

const board::BoundLevel* Root::levelAt(int frame) const {
    if (frame < 1 || frame > static_cast<int>(levelOfFrame_.size())) return nullptr;
    const int i = levelOfFrame_[static_cast<std::size_t>(frame - 1)];
    // Screens store -1, so frame 459 in easy_end, for example, gives nullptr.
    return i < 0 ? nullptr : &levels_[static_cast<std::size_t>(i)];
}

}  // namespace shell
