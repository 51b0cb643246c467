// The display runtime's playhead, instances, pointer and drag, and application notifications.
// Frame entry: instances change first (removed, created anew or kept by span), then the frame's
// script runs; jumps wait until the running script or handler returns (settle).
#include "runtime/player.h"

#include <cassert>
#include <stdexcept>

namespace rt {

// Steps a timeline from frame to frame and keeps its instances, input and redraw areas in step.
// The constructor turns the timeline into tables by frame and by atom; start() and tick() go
// through enter(), which swaps instances and hands the frame's script to the host. Pointer and key
// input reaches the host through dispatch() and dispatchApp(), which then call settle() to carry
// out requested jumps. Instances that appear, go or move report stage rectangles to noteChange(),
// a lifted one not until it lands or goes. An id names a slot, and a generation tells one life of
// that slot from the next.
const char* eventName(Event e) {
    switch (e) {
        case Event::Click: return "click";
        case Event::Press: return "press";
        case Event::Release: return "release";
        case Event::KeyDown: return "keydown";
        case Event::Deactivate: return "deactivate";
    }
    return "?";
}

namespace {

// Marks a frame script or handler as running for as long as it runs, exceptions included.
class ScriptScope {
public:
    // The earlier value is kept and put back, so a scope nested in another leaves the flag true
    // when it ends, not false.
    explicit ScriptScope(bool& running) : running_(running), was_(running) { running_ = true; }
    ~ScriptScope() { running_ = was_; }
    ScriptScope(const ScriptScope&) = delete;
    ScriptScope& operator=(const ScriptScope&) = delete;

private:
    bool& running_;
    bool was_;
};

}  // namespace

// Checks the timeline and builds the lookup tables, throwing std::invalid_argument on a bad one.
// It enters no frame: that is left to start().
Player::Player(Timeline timeline, SymbolPlayFn play, SymbolDrawingFn drawing)
    : timeline_(std::move(timeline)), play_(play), drawing_(drawing) {
    const int frames = timeline_.frameCount;
    if (frames < 1) throw std::invalid_argument("timeline has no frames");
    // Short label and cue lists are padded with "none", so that every frame from 1 to frameCount
    // can be looked up at index frame - 1.
    timeline_.labels.resize(static_cast<std::size_t>(frames), kNoAtom);
    timeline_.cues.resize(static_cast<std::size_t>(frames), kNoCue);
    scripts_.assign(static_cast<std::size_t>(frames), FrameScript{});

    const std::size_t atoms = timeline_.names.size();
    // Frames count from 1, which leaves 0 free to mean that no frame carries the label.
    labelFrames_.assign(atoms, 0);
    for (int f = 1; f <= frames; ++f) {
        const Atom label = timeline_.labels[static_cast<std::size_t>(f - 1)];
        if (label == kNoAtom) continue;
        if (labelFrames_[label] != 0)
            throw std::invalid_argument("label on two frames: " + std::string(timeline_.names.text(label)));
        labelFrames_[label] = f;
    }

    const auto& ps = timeline_.placements;
    byName_.assign(atoms, kNoInstance);
    // Placements take the first ids, in their own order, and the slots for children follow: with
    // 40 placements the first child slot has id 40.
    instances_.resize(ps.size() + kMaxChildren);
    for (InstanceId id = 0; id < ps.size(); ++id) {
        const Placement& p = ps[id];
        if (p.first < 1 || p.last > frames || p.first > p.last)
            throw std::invalid_argument("placement outside the timeline: " + std::string(timeline_.names.text(p.name)));
        if (p.name != kNoAtom) {
            if (byName_[p.name] != kNoInstance)
                throw std::invalid_argument("instance name placed twice: " + std::string(timeline_.names.text(p.name)));
            byName_[p.name] = id;
        }
        describe(instances_[id], p.symbol, p.kind);
    }
    // For each frame, the placements whose span holds it, bottom first.
    spanStart_.assign(static_cast<std::size_t>(frames) + 2, 0);
    // Each count goes one place past its frame, so that the running sums below turn spanStart_[f]
    // into the start of frame f's run and spanStart_[f + 1] into its end. With A on frames 1 to 2
    // and B on frame 2, the sums are 0, 0, 1, 3: frame 1 owns entry 0 and frame 2 owns entries 1
    // and 2.
    for (const Placement& p : ps)
        for (int f = p.first; f <= p.last; ++f) ++spanStart_[static_cast<std::size_t>(f) + 1];
    for (std::size_t f = 1; f < spanStart_.size(); ++f) spanStart_[f] += spanStart_[f - 1];
    spanning_.resize(spanStart_.back());
    // A moving write position for each frame. Since ids are handed out in ascending order, each
    // run is sorted by id, which is the bottom-first order that hitTest walks backwards.
    std::vector<std::uint32_t> fill(spanStart_.begin(), spanStart_.end() - 1);
    for (InstanceId id = 0; id < ps.size(); ++id)
        for (int f = ps[id].first; f <= ps[id].last; ++f) spanning_[fill[static_cast<std::size_t>(f)]++] = id;

    childSlots_.resize(kMaxChildren);
    children_.reserve(kMaxChildren);
}

// Fills in what depends on the symbol and kind alone, leaving position, handlers and life
// untouched. Either lookup function may be null, which gives default values.
void Player::describe(Instance& in, SymbolRef symbol, InstanceKind kind) const {
    const SymbolPlay play = play_ ? play_(symbol) : SymbolPlay{};
    const SymbolDrawing drawing = drawing_ ? drawing_(symbol) : SymbolDrawing{};
    // Art gets an empty hit rectangle, which contains no point, so the pointer reaches whatever
    // lies beneath it.
    in.hit = kind == InstanceKind::Art ? Rect{} : play.hit;
    in.pressCue = play.pressCue;
    in.drawn = drawing.drawn;
    in.animated = drawing.animated;
    in.still = drawing.still;
}

void Player::installScripts(std::vector<FrameScript> table) {
    // enter() indexes this table by frame without a check of its own, so its size must stay equal
    // to the frame count.
    if (table.size() != scripts_.size()) throw std::invalid_argument("frame-script table does not match the timeline");
    scripts_ = std::move(table);
}

void Player::start() {
    playing_ = true;
    enter(1);
    settle();
}

// ---- the playhead ----------------------------------------------------------------------------

void Player::gotoAndPlay(Atom label) {
    const int target = frameOf(label);
    assert(target != 0 && "jump to a label that no frame carries");
    if (target == 0) return;
    pendingJump_ = target;  // the later of two requests wins
    playing_ = true;        // a hold() later in the same script holds the target instead
    if (!inScript_) settle();  // asked from outside any script: entered at once
}

// Stops tick() from advancing but leaves a pending jump standing: settle() still enters the
// target, which then holds.
void Player::hold() { playing_ = false; }

void Player::tick() {
    if (exited_ || !playing_ || frame_ == 0) return;
    // The last frame wraps to the first. An instance whose placement spans both is kept, with its
    // position and handlers; a timeline of one frame enters frame 1 again on each tick and runs
    // its script again.
    enter(frame_ == timeline_.frameCount ? 1 : frame_ + 1);
    settle();
}

void Player::settle() {
    // A script may request a jump; the frame it lands on may request another.
    while (pendingJump_ != 0 && !exited_) {
        const int target = pendingJump_;
        // Cleared before entering, because the script of the target may set a new request, which
        // clearing afterwards would lose.
        pendingJump_ = 0;
        enter(target);
    }
}

void Player::enter(int frame) {
    // The live placements are those that span the frame left: each goes unless it spans the new
    // one too; each placement that spans the new frame and is not live yet is created anew.
    bool changed = false;
    // frame_ is still the frame being left. For frame 0 placedAt() gives an empty span, so there
    // is nothing to remove.
    for (InstanceId id : placedAt(frame_)) {
        if (!timeline_.placements[id].spans(frame)) {
            remove(id);
            changed = true;
        } else if (instances_[id].animated) {
            noteChange(bounds(id));  // steps a frame
        }
    }
    for (InstanceId id : placedAt(frame)) {
        if (!instances_[id].live) {
            create(id);
            changed = true;
        }
    }
    // Set before the script runs, so that hit tests and local frames asked for from within it
    // refer to the new frame.
    frame_ = frame;
    // A live animated instance shows another local frame even when no instance came or went, so it
    // counts as a change too.
    if (changed || liveAnimated_ > 0) ++revision_;
    playCue(timeline_.cues[static_cast<std::size_t>(frame - 1)]);
    // A local copy, which stays intact should installScripts() replace the table while the script
    // runs.
    const FrameScript script = scripts_[static_cast<std::size_t>(frame - 1)];
    if (script.shape != ScriptShape::None && host_) {
        const ScriptScope scope(inScript_);
        host_->runFrameScript(frame, script);
    }
}

void Player::create(InstanceId id) {
    Instance& in = instances_[id];
    if (drag_ == id) {
        if (dragLayer_) noteChange(liftedFrom_);
        drag_ = kNoInstance;
    }
    // Whatever a script did to an earlier life is dropped: the instance starts at its home
    // position, without handlers. The position must be set before bounds() reads it.
    in.position = timeline_.placements[id].home;
    in.live = true;
    noteChange(bounds(id));
    if (in.animated) ++liveAnimated_;
    in.handCursor = false;
    in.handlerCount = 0;
    // Both create() and remove() count up, so an instance at generation 3 that is removed and made
    // again stands at 5, and code that remembered 3 can tell that its instance is gone although
    // the id is live.
    ++in.generation;
}

void Player::remove(InstanceId id) {
    Instance& in = instances_[id];
    // Works for placements and children alike; the entry of a child in children_ is left to
    // removeChild().
    if (in.live) noteChange(bounds(id));
    if (in.live && in.animated) --liveAnimated_;
    in.live = false;
    in.handlerCount = 0;
    ++in.generation;
    if (drag_ == id) {
        // Moves of a lifted instance are not noted as changes, so the place it was lifted from has
        // to be reported here as well as the place where it stands.
        if (dragLayer_) noteChange(liftedFrom_);
        drag_ = kNoInstance;
    }
    if (pressed_ == id) pressed_ = kNoInstance;
}

// The view points into spanning_, which create() and remove() leave alone, so enter() can call
// them while looping over it.
std::span<const InstanceId> Player::placedAt(int frame) const {
    if (frame < 1 || frame > timeline_.frameCount) return {};
    const auto f = static_cast<std::size_t>(frame);
    return {spanning_.data() + spanStart_[f], spanStart_[f + 1] - spanStart_[f]};
}

Atom Player::labelAt(int frame) const {
    if (frame < 1 || frame > timeline_.frameCount) return kNoAtom;
    return timeline_.labels[static_cast<std::size_t>(frame - 1)];
}

// Gives 0 when no frame carries the label, and also for an atom interned after the constructor
// sized the table.
int Player::frameOf(Atom label) const { return label < labelFrames_.size() ? labelFrames_[label] : 0; }

// ---- instances -----------------------------------------------------------------------------

InstanceId Player::find(Atom name) const {
    if (name == kNoAtom) return kNoInstance;
    // A placed name wins over a child of the same name, and its id is returned even while the
    // instance is not live.
    if (name < byName_.size() && byName_[name] != kNoInstance) return byName_[name];
    // In order of adding, so of several children with one name the oldest is found.
    for (InstanceId id : children_)
        if (child(id).name == name) return id;
    return kNoInstance;
}

// Out-of-range ids count as not live, so callers may test an id with this before using it as an
// index.
bool Player::live(InstanceId id) const { return id < instances_.size() && instances_[id].live; }

Point Player::position(InstanceId id) const { return live(id) ? instances_[id].position : Point{}; }

void Player::setPosition(InstanceId id, Point p) {
    if (!live(id)) return;
    if (instances_[id].position == p) return;
    if (id == lifted()) {  // on its own layer: nothing beneath it changes
        instances_[id].position = p;
        ++revision_;
        return;
    }
    // An instance without a drawn extent has the whole stage as its bounds, so moving it marks
    // everything as changed.
    const Rect before = bounds(id);
    instances_[id].position = p;
    const Rect after = bounds(id);
    // A short move (a drag's step) changes one rectangle around both places.
    if (overlap(before, after)) {
        noteChange(unite(before, after));
    } else {
        // Kept apart so that a long jump stays cheap: from x 0..50 to x 1000..1050, two strips 50
        // wide are noted, not one of 1050.
        noteChange(before);
        noteChange(after);
    }
    ++revision_;
}

void Player::setHandCursor(InstanceId id, bool on) {
    if (live(id)) instances_[id].handCursor = on;
}

bool Player::handCursor(InstanceId id) const { return live(id) && instances_[id].handCursor; }

void Player::addHandler(InstanceId id, Event event, Atom handler) {
    if (!live(id)) return;
    Instance& in = instances_[id];
    // Registering the same pair twice has no effect, so its handler runs once per event. This
    // comes before the limit, so a repeat on a full list does not throw.
    for (std::size_t k = 0; k < in.handlerCount; ++k)
        if (in.handlers[k].event == event && in.handlers[k].handler == handler) return;
    if (in.handlerCount == kMaxHandlers) throw std::length_error("too many handlers on one instance");
    in.handlers[in.handlerCount++] = {event, handler};
}

std::span<const Registration> Player::handlers(InstanceId id) const {
    if (!live(id)) return {};
    return {instances_[id].handlers.data(), instances_[id].handlerCount};
}

// These registrations belong to no instance, so entering a frame does not drop them as create()
// and remove() drop those of an instance.
void Player::addAppHandler(Event event, Atom handler) {
    for (std::size_t k = 0; k < appHandlerCount_; ++k)
        if (appHandlers_[k].event == event && appHandlers_[k].handler == handler) return;
    if (appHandlerCount_ == appHandlers_.size()) throw std::length_error("too many application handlers");
    appHandlers_[appHandlerCount_++] = {event, handler};
}

InstanceKind Player::kind(InstanceId id) const {
    if (id >= instances_.size()) return InstanceKind::Art;
    if (isChild(id)) return child(id).kind;
    return timeline_.placements[id].kind;
}

Atom Player::name(InstanceId id) const {
    if (id >= instances_.size()) return kNoAtom;
    if (isChild(id)) return child(id).name;
    return timeline_.placements[id].name;
}

Rect Player::hitArea(InstanceId id) const {
    if (!live(id)) return {};
    return instances_[id].hit.offset(instances_[id].position);
}

// ---- drag ------------------------------------------------------------------------------------

void Player::startDrag(InstanceId id) {
    if (!live(id)) return;
    // Lands an instance that is already being dragged, before drag_ and liftedFrom_ are
    // overwritten.
    stopDrag();
    drag_ = id;
    // The offset from pointer to instance, which pointerMove() adds back so that the instance does
    // not jump to the pointer. At (100, 50) with the pointer at (110, 60) it is (-10, -10); moving
    // the pointer to (200, 100) then puts the instance at (190, 90).
    grab_ = instances_[id].position - pointer_;
    if (dragLayer_) {  // nothing shown changes until the drag ends
        liftedFrom_ = bounds(id);
        ++revision_;
    }
}

void Player::stopDrag() {
    // Without a drag layer each step was already noted by setPosition(), so nothing is left to
    // report.
    if (dragLayer_ && live(drag_)) landLifted(drag_);
    drag_ = kNoInstance;
}

void Player::setDragLayer(bool on) {
    if (on == dragLayer_) return;
    // Switching during a drag: turning the layer off lands the instance, and turning it on takes
    // its present place as the one it was lifted from.
    if (live(drag_)) {
        if (dragLayer_) landLifted(drag_);
        else liftedFrom_ = bounds(drag_);
    }
    dragLayer_ = on;
}

// The lifted instance rejoins the rest: it has left the place where it was lifted, and shows
// where it stands.
void Player::landLifted(InstanceId id) {
    noteChange(liftedFrom_);
    noteChange(bounds(id));
    liftedFrom_ = {};
    ++revision_;
}

// ---- children ----------------------------------------------------------------------------------

InstanceId Player::addChild(Atom name, InstanceKind kind, SymbolRef symbol, Point at, InstanceId parent) {
    // Only a live child can be a parent, never a placement. The check comes before any slot is
    // touched, so a throw leaves the player as it was.
    if (parent != kNoInstance && !(isChild(parent) && live(parent))) throw std::invalid_argument("parent is not a live child");
    const std::size_t base = timeline_.placements.size();
    for (std::size_t slot = 0; slot < kMaxChildren; ++slot) {
        const auto id = static_cast<InstanceId>(base + slot);
        Instance& in = instances_[id];
        // The first free slot is taken, so the id of a removed child may come back for another
        // one; the generation tells them apart.
        if (in.live) continue;
        childSlots_[slot] = {name, kind, symbol, parent};
        describe(in, symbol, kind);
        in.animated = false;  // a child shows frame 0 for as long as it lives
        in.position = at;
        in.live = true;
        noteChange(bounds(id));
        in.handCursor = kind == InstanceKind::Button;
        in.handlerCount = 0;
        ++in.generation;
        // Stacking follows this list and not the slot number: a child that reuses slot 0 still
        // lies above all the others.
        children_.push_back(id);
        ++revision_;
        return id;
    }
    throw std::length_error("too many children");
}

void Player::removeChild(InstanceId id) {
    // Makes a second removal harmless, and leaves placements to enter().
    if (!isChild(id) || !live(id)) return;
    // Those inside it first. They lie above it, so removing one shifts only entries already passed.
    for (std::size_t k = children_.size(); k-- > 0;)
        if (child(children_[k]).parent == id) removeChild(children_[k]);
    remove(id);
    for (std::size_t k = 0; k < children_.size(); ++k) {
        if (children_[k] == id) {
            // Erasing keeps the order of the rest, which is their stacking order; moving the last
            // entry into the gap would change it.
            children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(k));
            break;
        }
    }
    ++revision_;
}

// ---- input -----------------------------------------------------------------------------------

InstanceId Player::hitTest(Point p) const {
    // The stage excludes its right and bottom edges: x = 1319.9 can hit something, x = 1320
    // cannot, even where a hit rectangle reaches past it.
    if (!onStage(p)) return kNoInstance;
    // Children lie above all placements and are tried first, each group from the top down, so the
    // first match is the topmost.
    for (std::size_t k = children_.size(); k-- > 0;)
        if (instances_[children_[k]].hit.offset(instances_[children_[k]].position).contains(p)) return children_[k];
    const auto placed = placedAt(frame_);
    for (std::size_t k = placed.size(); k-- > 0;) {
        const Instance& in = instances_[placed[k]];
        if (in.hit.offset(in.position).contains(p)) return placed[k];
    }
    return kNoInstance;
}

bool Player::cursorIsHand() const {
    const InstanceId id = hitTest(pointer_);
    if (id == kNoInstance) return false;
    // A button shows the hand whatever its handCursor flag says; the flag matters for the other
    // kinds.
    return kind(id) == InstanceKind::Button || instances_[id].handCursor;
}

void Player::dispatch(InstanceId target, Event event) {
    if (!live(target) || !host_) return;
    // A handler may register further handlers; run those that were registered when the event came.
    const Instance& in = instances_[target];
    // Copied together with the count, since the instance's own list may be emptied or refilled if
    // a handler removes it or its slot is reused.
    const auto registered = in.handlers;
    const std::size_t count = in.handlerCount;
    const std::uint32_t generation = in.generation;
    for (std::size_t k = 0; k < count && !exited_; ++k) {
        if (registered[k].event != event) continue;
        // The rest of the handlers belonged to an instance that a handler has since removed, so
        // they are not run for whatever holds the slot now.
        if (instances_[target].generation != generation) break;
        const ScriptScope scope(inScript_);
        host_->handleEvent(registered[k].handler, event, target);
    }
    // Only now are jumps carried out, so a jump asked for by the first handler does not keep the
    // second from running on the old frame.
    settle();
}

// Like dispatch(), but with no generation to compare, and handlers receive kNoInstance as the
// target.
void Player::dispatchApp(Event event) {
    if (!host_) return;
    const auto registered = appHandlers_;
    const std::size_t count = appHandlerCount_;
    for (std::size_t k = 0; k < count && !exited_; ++k) {
        if (registered[k].event != event) continue;
        const ScriptScope scope(inScript_);
        host_->handleEvent(registered[k].handler, event, kNoInstance);
    }
    settle();
}

void Player::pointerDown(Point p) {
    if (exited_) return;
    // Moves a dragged instance first, so that the hit test sees it where it now stands.
    pointerMove(p);
    pressed_ = hitTest(p);
    if (pressed_ == kNoInstance) return;
    // Remembered before the Press handlers run, so pointerUp() can tell whether the instance under
    // the pointer is still the one that was pressed.
    pressedGeneration_ = instances_[pressed_].generation;
    // An instance without handlers is silent. The cue comes before dispatch(), while the instance
    // is certain to be there.
    if (instances_[pressed_].handlerCount > 0) playCue(instances_[pressed_].pressCue);
    dispatch(pressed_, Event::Press);
}

void Player::pointerMove(Point p) {
    if (exited_) return;
    pointer_ = p;
    if (drag_ != kNoInstance) setPosition(drag_, p + grab_);
}

void Player::pointerUp(Point p) {
    if (exited_) return;
    pointerMove(p);
    const InstanceId pressed = pressed_;
    const std::uint32_t pressedGeneration = pressedGeneration_;
    // Cleared before any handler runs, so one press leads to at most one click. The drag is not
    // ended here; that takes a call to stopDrag().
    pressed_ = kNoInstance;
    const InstanceId target = hitTest(p);
    if (target == kNoInstance) return;  // a release that nothing receives ends nothing
    const std::uint32_t generation = instances_[target].generation;
    dispatch(target, Event::Release);
    if (exited_) return;
    // A click needs press and release on the same life of one instance, and that life must outlast
    // the Release handlers. If one of them jumps to a frame without the target, no Click follows.
    if (target == pressed && pressedGeneration == generation && live(target) && instances_[target].generation == generation)
        dispatch(target, Event::Click);
}

void Player::keyDown(int code) {
    if (exited_) return;
    keyCode_ = code;
    // Reset for each key before the handlers run, so that a cancelled key does not carry over to
    // the next.
    keyCancelled_ = false;
    dispatchApp(Event::KeyDown);
}

void Player::deactivate() {
    if (exited_) return;
    dispatchApp(Event::Deactivate);
}

// The id must be valid, as it is used as an index unchecked. The local frame counts from 0: a
// placement that starts on frame 5 shows local frame 2 on frame 7.
Shown Player::shown(InstanceId id) const {
    const Instance& in = instances_[id];
    if (isChild(id)) return {id, child(id).symbol, in.position, 0, bounds(id), in.still};
    const Placement& p = timeline_.placements[id];
    return {id, p.symbol, in.position, frame_ - p.first, bounds(id), in.still};
}

Rect Player::bounds(InstanceId id) const {
    const Instance& in = instances_[id];
    // An empty drawn extent stands for the whole stage, so that such an instance is redrawn too
    // widely rather than missed.
    return in.drawn.empty() ? kStageRect : in.drawn.offset(in.position);
}

// ---- what changed ------------------------------------------------------------------------------

void Player::noteChange(Rect r) {
    // Clipped to the stage, so a change wholly outside it is dropped by the next line.
    r = intersect(r, kStageRect);
    if (r.empty()) return;
    for (std::size_t k = 0; k < changeCount_; ++k)
        if (changes_[k].covers(r)) return;  // already to be drawn: the common case of a drag or a new screen
    // Whatever overlaps joins it; the merged rectangle may then overlap others.
    for (std::size_t k = 0; k < changeCount_;) {
        if (overlap(r, changes_[k])) {
            r = unite(r, changes_[k]);
            changes_[k] = changes_[--changeCount_];
            // Starts over because the grown r may now overlap one already passed. With 20..30 and
            // 0..10 noted, r = 5..22 joins the first to give 5..30, then the second to give 0..30.
            k = 0;
        } else {
            ++k;
        }
    }
    // With the list full, the last rectangle grows to take r in: more may be redrawn than needed,
    // but no change is lost.
    if (changeCount_ == kMaxChanges) changes_[kMaxChanges - 1] = unite(changes_[kMaxChanges - 1], r);
    else changes_[changeCount_++] = r;
}

}  // namespace rt
