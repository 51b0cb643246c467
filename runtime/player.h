// The display runtime: plays a Timeline. It owns the playhead (frame, playing or held), the live
// instances with their positions, handlers and hand-cursor flags, the drag in progress, the
// children that code adds, and the application-level notifications (keys, deactivate, exit).
// It knows nothing of matches or levels: the root object (shell/) reaches it through the calls
// below and is called back through Host.
//
// Everything runs on one thread, one event at a time. A jump requested by a frame script or a
// handler is entered when that script or handler has returned, before the call into the player
// (tick, pointer, key) returns; so between calls the player always stands between frames.
// Nothing on the paths of a tick, a frame entry or an input event allocates.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "runtime/geometry.h"
#include "runtime/sound.h"
#include "runtime/timeline.h"

namespace rt {

class AdService;

using InstanceId = std::uint32_t;
inline constexpr InstanceId kNoInstance = 0xffffffffu;

enum class Event : std::uint8_t { Click, Press, Release, KeyDown, Deactivate };
const char* eventName(Event e);

struct Registration {
    Event event;
    Atom handler;
};

// Key codes of the three hardware keys; every other key arrives with its own positive code.
namespace keys {
inline constexpr int kBack = -1;
inline constexpr int kMenu = -2;
inline constexpr int kSearch = -3;
}  // namespace keys

// What play needs of a symbol, which the root object tells the runtime: where it can be hit,
// relative to the instance's position (empty: it receives no pointer events), and the cue it
// plays when pressed (a press that reaches an instance with handlers).
struct SymbolPlay {
    Rect hit;
    Cue pressCue = kNoCue;
};
using SymbolPlayFn = SymbolPlay (*)(SymbolRef);

// What the art tells of a symbol's drawing, for whoever redraws only what changed: where its
// drawing can reach, relative to its position, shadow and smoothed edges included (empty:
// anywhere on the stage), whether it changes from frame to frame, and whether it is a still
// backdrop (drawn the same on every frame, wherever it shows, so that a renderer may keep it
// drawn). A player told none (the headless game) takes every symbol as reaching anywhere, never
// animated and never still: play is the same; only what it tells a renderer is not (every change
// is the whole stage, and an animation's steps move no revision).
struct SymbolDrawing {
    Rect drawn{};
    bool animated = false;
    bool still = false;
};
using SymbolDrawingFn = SymbolDrawing (*)(SymbolRef);

// The root object, as the runtime sees it.
class Host {
public:
    virtual void runFrameScript(int frame, FrameScript script) = 0;
    virtual void handleEvent(Atom handler, Event event, InstanceId target) = 0;

protected:
    ~Host() = default;
};

// One instance as the renderer walks it.
struct Shown {
    InstanceId id;
    SymbolRef symbol;
    Point position;
    int localFrame;  // frames since its span began (children: 0)
    Rect bounds;     // where its drawing can reach on the stage
    bool still;      // a still backdrop
};

class Player {
public:
    static constexpr std::size_t kMaxHandlers = 6;  // per instance; the game needs at most 3
    static constexpr std::size_t kMaxChildren = 8;
    static constexpr std::size_t kMaxChanges = 8;  // changed rectangles kept apart; more are merged

    Player(Timeline timeline, SymbolPlayFn play, SymbolDrawingFn drawing = nullptr);

    // ---- set-up, by the root object -----------------------------------------------------------
    void setHost(Host* host) { host_ = host; }
    // One entry per frame, frames 1..frameCount at index 0..frameCount-1.
    void installScripts(std::vector<FrameScript> table);
    // Interns a name that the timeline does not carry (handler names), while the game is built.
    Atom intern(std::string_view text) { return timeline_.names.intern(text); }
    // Enters frame 1, playing, and runs its script.
    void start();

    // ---- the playhead, for scripts and handlers ----------------------------------------------
    // Entered once the running script or handler returns (at once when none runs).
    void gotoAndPlay(Atom label);
    void hold();

    // ---- instances -----------------------------------------------------------------------------
    // The instance that carries `name` (live or not), or kNoInstance.
    InstanceId find(Atom name) const;
    bool live(InstanceId id) const;
    Point position(InstanceId id) const;
    void setPosition(InstanceId id, Point p);
    void setHandCursor(InstanceId id, bool on);
    bool handCursor(InstanceId id) const;
    // Registering a handler that is already registered for the event has no effect.
    void addHandler(InstanceId id, Event event, Atom handler);
    std::span<const Registration> handlers(InstanceId id) const;
    void addAppHandler(Event event, Atom handler);  // KeyDown and Deactivate
    std::span<const Registration> appHandlers() const { return {appHandlers_.data(), appHandlerCount_}; }
    InstanceKind kind(InstanceId id) const;
    Atom name(InstanceId id) const;
    Rect hitArea(InstanceId id) const;  // on the stage, at the instance's position

    // ---- drag-follow ---------------------------------------------------------------------------
    // Starts following the pointer, keeping the offset between the pointer and the instance.
    // A drag in progress ends first, leaving its instance where it is.
    void startDrag(InstanceId id);
    void stopDrag();
    InstanceId dragged() const { return drag_; }

    // A renderer that shows the dragged instance on a layer of its own, moved over the rest of
    // the display, turns this on; it shows the place that the instance left on a patch of its own
    // as well, so that nothing beneath changes until the drag ends. The dragged instance is then
    // lifted: neither the start of the drag nor its moves note a change (revision() still
    // changes); its end notes the place it left (liftedFrom) and where it lands. Off by default.
    void setDragLayer(bool on);
    // The instance that such a layer shows now, or kNoInstance: the dragged one, with the layer on.
    InstanceId lifted() const { return dragLayer_ ? drag_ : kNoInstance; }
    // Where the lifted instance's drawing reached as it was lifted (empty when none is).
    Rect liftedFrom() const { return lifted() != kNoInstance ? liftedFrom_ : Rect{}; }

    // ---- children added by code: above the timeline, untouched by frame changes ---------------
    // Each new child lies above every other. A child may lie inside another (`parent`, a live
    // child): it is placed at `at` on the stage all the same, and goes when its parent goes.
    InstanceId addChild(Atom name, InstanceKind kind, SymbolRef symbol, Point at, InstanceId parent = kNoInstance);
    // Removes the child and every child inside it.
    void removeChild(InstanceId id);

    // ---- input from the front end ------------------------------------------------------------
    void tick();
    void pointerDown(Point p);
    void pointerMove(Point p);
    void pointerUp(Point p);
    void keyDown(int code);
    void deactivate();

    // For the key handler: the key being handled, and cancelling its default action.
    int keyCode() const { return keyCode_; }
    void cancelKeyDefault() { keyCancelled_ = true; }
    bool keyDefaultCancelled() const { return keyCancelled_; }

    // ---- application and device --------------------------------------------------------------
    void exitApplication() { exited_ = true; }
    bool exited() const { return exited_; }
    void setArchitecture(std::string arch) { arch_ = std::move(arch); }
    const std::string& architecture() const { return arch_; }
    void setAdService(AdService* ads) { ads_ = ads; }
    AdService* adService() const { return ads_; }
    // Where cues go; none: silence. Frame cues play on entry, press cues on a press.
    void setSound(Sound* sound) { sound_ = sound; }
    void playCue(Cue cue) {
        if (sound_ && cue != kNoCue) sound_->play(cue);
    }

    // ---- queries -------------------------------------------------------------------------------
    int frame() const { return frame_; }
    bool playing() const { return playing_; }
    Atom label() const { return labelAt(frame_); }
    Atom labelAt(int frame) const;
    int frameOf(Atom label) const;  // 0 when no frame carries it
    const Timeline& timeline() const { return timeline_; }
    const Names& names() const { return timeline_.names; }
    Point pointer() const { return pointer_; }
    // Whether the pointer stands over something that shows the hand cursor.
    bool cursorIsHand() const;
    // The topmost instance that receives pointer events at p, or kNoInstance.
    InstanceId hitTest(Point p) const;
    // Changes whenever something shown changes: an instance appears, goes or moves, or an
    // animated one steps a frame.
    std::uint64_t revision() const { return revision_; }
    // The stage rectangles where what is shown changed since the last markDrawn(): the old and
    // the new bounds of every instance that moved, appeared, went or stepped a frame. Rectangles
    // that overlap are merged, and once kMaxChanges are held a further one joins the last.
    std::span<const Rect> changes() const { return {changes_.data(), changeCount_}; }
    // The renderer has drawn every change.
    void markDrawn() { changeCount_ = 0; }

    // Calls f(const Shown&) for every shown instance, bottom first.
    template <class F>
    void forEachShown(F&& f) const {
        for (InstanceId id : placedAt(frame_)) f(shown(id));
        for (InstanceId id : children_) f(shown(id));
    }

private:
    // What a child carries that a placement has in the timeline.
    struct Child {
        Atom name = kNoAtom;
        InstanceKind kind = InstanceKind::Art;
        SymbolRef symbol;
        InstanceId parent = kNoInstance;
    };
    struct Instance {
        Point position;
        Rect hit;
        bool live = false;
        Rect drawn;
        bool animated = false;
        bool still = false;
        bool handCursor = false;
        Cue pressCue = kNoCue;
        std::uint8_t handlerCount = 0;
        std::uint32_t generation = 0;
        std::array<Registration, kMaxHandlers> handlers{};
    };

    // Takes what play and the drawing say of `symbol` into `in`.
    void describe(Instance& in, SymbolRef symbol, InstanceKind kind) const;
    void enter(int frame);
    void create(InstanceId id);
    void remove(InstanceId id);
    // The placements whose span holds `frame`, bottom first: after entry, the live ones.
    std::span<const InstanceId> placedAt(int frame) const;
    void settle();
    void dispatch(InstanceId target, Event event);
    void dispatchApp(Event event);
    Shown shown(InstanceId id) const;
    Rect bounds(InstanceId id) const;
    void noteChange(Rect r);
    void landLifted(InstanceId id);
    bool isChild(InstanceId id) const { return id >= timeline_.placements.size(); }
    const Child& child(InstanceId id) const { return childSlots_[id - timeline_.placements.size()]; }

    Timeline timeline_;
    SymbolPlayFn play_ = nullptr;
    SymbolDrawingFn drawing_ = nullptr;
    Host* host_ = nullptr;
    std::vector<FrameScript> scripts_;
    std::vector<int> labelFrames_;    // by atom
    std::vector<InstanceId> byName_;  // by atom
    // placedAt(f) is spanning_[spanStart_[f] .. spanStart_[f + 1]).
    std::vector<std::uint32_t> spanStart_;
    std::vector<InstanceId> spanning_;

    std::vector<Instance> instances_;  // placements, then kMaxChildren child slots
    std::vector<Child> childSlots_;    // by child slot
    std::vector<InstanceId> children_;   // live children, bottom first

    int frame_ = 0;
    bool playing_ = false;
    int pendingJump_ = 0;
    bool inScript_ = false;  // a frame script or handler is running: jumps wait for its end

    Point pointer_{-1, -1};
    InstanceId pressed_ = kNoInstance;
    std::uint32_t pressedGeneration_ = 0;
    InstanceId drag_ = kNoInstance;
    Point grab_;
    bool dragLayer_ = false;
    Rect liftedFrom_;

    std::array<Registration, 4> appHandlers_{};
    std::uint8_t appHandlerCount_ = 0;
    int keyCode_ = 0;
    bool keyCancelled_ = false;

    bool exited_ = false;
    std::string arch_;
    AdService* ads_ = nullptr;
    Sound* sound_ = nullptr;
    std::uint64_t revision_ = 0;
    int liveAnimated_ = 0;  // live placements whose drawing changes from frame to frame
    std::array<Rect, kMaxChanges> changes_{};
    std::size_t changeCount_ = 0;
};

}  // namespace rt
