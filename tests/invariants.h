// What must hold between any two input events of the game, whatever the input: checked by the fuzz
// targets (tests/fuzz/) and the soak (tests/soak_test.cpp), which drive the game through the same
// Driver below. A check returns what is broken, or an empty string.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/player.h"
#include "shell/game.h"

namespace invariants {

// The most handlers any instance's setup registers (a piece: press and release; a button: click).
inline constexpr std::size_t kMostHandlers = 3;

inline std::string describe(rt::Point p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

// Watches one game from event to event. Call before(game) ahead of each event, with the instance
// that will receive it when it is a release, and after(game) once it has returned.
class Checker {
public:
    void before(const shell::Game& game, rt::InstanceId releaseTarget = rt::kNoInstance) {
        releaseTarget_ = releaseTarget;
        dragBefore_ = game.player().dragged();
        levelBefore_ = game.root().levelAt(game.player().frame());
        if (levelBefore_ == nullptr) left_.clear();
    }

    std::string after(const shell::Game& game) {
        const rt::Player& p = game.player();
        if (exited_) return sameAsAtExit(p) ? "" : "something changed after the application exited";
        std::string broken = playhead(game);
        if (broken.empty()) broken = references(game);
        if (broken.empty()) broken = handlers(game);
        if (broken.empty()) broken = pieces(game);
        if (!broken.empty()) return broken;
        if (p.exited()) {
            exited_ = true;
            atExit_ = stateOf(p);
        }
        return "";
    }

private:
    // What must stay as it is once the application has exited.
    struct State {
        int frame;
        bool playing;
        std::uint64_t revision;
        rt::InstanceId dragged;
        friend bool operator==(const State&, const State&) = default;
    };
    static State stateOf(const rt::Player& p) { return {p.frame(), p.playing(), p.revision(), p.dragged()}; }
    bool sameAsAtExit(const rt::Player& p) const { return stateOf(p) == atExit_; }

    std::string playhead(const shell::Game& game) const {
        const rt::Player& p = game.player();
        if (p.frame() < 1 || p.frame() > p.timeline().frameCount) return "playhead on frame " + std::to_string(p.frame());
        return "";
    }

    // Every instance that the runtime or the root object holds on to is live.
    std::string references(const shell::Game& game) const {
        const rt::Player& p = game.player();
        if (p.dragged() != rt::kNoInstance && !p.live(p.dragged())) return "the drag holds a removed instance";
        if (game.root().phoneMenu() != rt::kNoInstance && !p.live(game.root().phoneMenu())) return "the overlay is a removed instance";
        if (const board::BoundLevel* level = game.root().levelAt(p.frame())) {
            for (const board::BoundPiece& piece : level->pieces)
                if (!p.live(piece.id)) return "a piece of the level on show is not live";
            for (const board::BoundButton& button : level->buttons)
                if (!p.live(button.id)) return "a button of the level on show is not live";
        }
        return "";
    }

    // No instance gathers handlers: each registration once, no more than a setup makes.
    std::string handlers(const shell::Game& game) const {
        const rt::Player& p = game.player();
        std::string broken;
        p.forEachShown([&](const rt::Shown& s) {
            const auto regs = p.handlers(s.id);
            if (regs.size() > kMostHandlers && broken.empty()) broken = std::to_string(regs.size()) + " handlers on one instance";
            for (std::size_t i = 0; i < regs.size(); ++i)
                for (std::size_t j = i + 1; j < regs.size(); ++j)
                    if (regs[i].event == regs[j].event && regs[i].handler == regs[j].handler && broken.empty())
                        broken = "a handler registered twice on one instance";
        });
        return broken;
    }

    static bool near(rt::Point a, rt::Point b) { return std::fabs(a.x - b.x) < 1e-9 && std::fabs(a.y - b.y) < 1e-9; }

    static bool homeOrSnap(const board::BoundLevel& level, int index, rt::Point at) {
        if (near(at, level.pieces[static_cast<std::size_t>(index)].home)) return true;
        for (const board::BoundRule& rule : level.rules)
            if (rule.piece == index && near(at, rule.snap)) return true;
        return false;
    }

    // Each piece is at its home, at one of its snaps, under the pointer's drag, or where a drag
    // left it when it was released over another piece; a movable piece released over itself is
    // at home or at a snap.
    std::string pieces(const shell::Game& game) {
        const rt::Player& p = game.player();
        const board::BoundLevel* level = game.root().levelAt(p.frame());
        if (level != levelBefore_) left_.clear();
        if (level == nullptr) return "";
        if (p.dragged() != rt::kNoInstance && level->pieceIndex(p.dragged()) < 0) return "the drag holds something that is not a piece";
        for (std::size_t k = 0; k < level->pieces.size(); ++k) {
            const board::BoundPiece& piece = level->pieces[k];
            const rt::Point at = p.position(piece.id);
            const int index = static_cast<int>(k);
            if (piece.id == p.dragged() || homeOrSnap(*level, index, at)) {
                forget(piece.id);
                continue;
            }
            if (piece.id == dragBefore_ && level == levelBefore_) {
                // Just released away from home and snaps: over another piece, or (a fixed piece)
                // over itself, whose release may leave it where it is.
                if (piece.role == board::Role::Movable && releaseTarget_ == piece.id)
                    return "a movable piece released over itself stands at " + describe(at) + ", neither home nor a snap";
                forget(piece.id);
                left_.push_back({piece.id, at});
                continue;
            }
            bool wasLeft = false;
            for (const Left& l : left_) wasLeft |= l.id == piece.id && near(l.at, at);
            if (!wasLeft) return "a piece stands at " + describe(at) + ", neither home, a snap nor where a drag left it";
        }
        return "";
    }

    void forget(rt::InstanceId id) {
        for (std::size_t k = 0; k < left_.size(); ++k)
            if (left_[k].id == id) {
                left_.erase(left_.begin() + static_cast<std::ptrdiff_t>(k));
                return;
            }
    }

    struct Left {
        rt::InstanceId id;
        rt::Point at;
    };
    std::vector<Left> left_;  // pieces that a drag left over another piece, where it left them
    rt::InstanceId dragBefore_ = rt::kNoInstance;
    rt::InstanceId releaseTarget_ = rt::kNoInstance;
    const board::BoundLevel* levelBefore_ = nullptr;
    bool exited_ = false;
    State atExit_{};
};

// Turns a stream of bytes into input events for one game, checking the invariants after each.
// `Next` is a callable returning the next byte (the fuzzer's input, or a seeded generator).
class Driver {
public:
    // The architecture texts an input can pick; they decide what the device shell does with keys.
    static constexpr const char* kArchitectures[] = {"ARM", "arm", "Arm", "ARM64", " ARM", "ARM ", "x86_64", ""};

    explicit Driver(shell::Game& game) : game_(game) {
        const rt::Player& p = game.player();
        for (int f = 1; f <= p.timeline().frameCount; ++f) {
            const rt::Atom screen = game.root().screenAt(f);
            if (screen != rt::kNoAtom && (screens_.empty() || screens_.back() != screen)) screens_.push_back(screen);
        }
    }

    // Every screen and level, by the label on its first frame.
    const std::vector<rt::Atom>& screens() const { return screens_; }
    long events() const { return events_; }

    // One step of input (an event, or a few for a click or a drag); returns what broke, if anything.
    template <class Next>
    std::string step(Next&& next) {
        rt::Player& p = game_.player();
        switch (next() % 10) {
        case 0: return event([&] { p.tick(); });
        case 1: { const rt::Point at = point(next); return event([&] { p.pointerDown(at); }); }
        case 2: { const rt::Point at = point(next); return event([&] { p.pointerMove(at); }); }
        case 3: return release(point(next));
        case 4: return click(next());
        case 5: {
            const int b = next();
            const int code = b == 0 ? rt::keys::kBack : b == 1 ? rt::keys::kMenu : b == 2 ? rt::keys::kSearch : b;
            return event([&] { p.keyDown(code); });
        }
        case 6: return event([&] { p.deactivate(); });
        case 7: return drag(next(), next());
        case 8: {
            // What a button or a frame script does: a jump to a screen, which reaches levels
            // that random clicks seldom would. Once the application has exited, no script runs.
            const rt::Atom to = screens_[next() % screens_.size()];
            if (p.exited()) return "";
            return event([&] { p.gotoAndPlay(to); });
        }
        default: {
            const int n = next();
            for (int k = 0; k < n; ++k)
                if (std::string broken = event([&] { p.tick(); }); !broken.empty()) return broken;
            return "";
        }
        }
    }

private:
    template <class F>
    std::string event(F&& f, rt::InstanceId releaseTarget = rt::kNoInstance) {
        checker_.before(game_, releaseTarget);
        f();
        ++events_;
        return checker_.after(game_);
    }

    // Anywhere on the stage or well off it, in sixteenths of a unit.
    template <class Next>
    static rt::Point point(Next& next) {
        const auto coordinate = [&] { return static_cast<std::int16_t>(next() << 8 | next()) / 16.0; };
        const double x = coordinate();
        return {x, coordinate()};
    }

    // A release is the move to its point, then the release itself, so that the checker knows
    // which instance receives it.
    std::string release(rt::Point at) {
        rt::Player& p = game_.player();
        if (std::string broken = event([&] { p.pointerMove(at); }); !broken.empty()) return broken;
        return event([&] { p.pointerUp(at); }, p.exited() ? rt::kNoInstance : p.hitTest(at));
    }

    // Down and up on the centre of the k-th shown instance that can be hit.
    std::string click(int k) {
        rt::Player& p = game_.player();
        std::vector<rt::InstanceId>& hittable = scratch_;
        hittable.clear();
        p.forEachShown([&](const rt::Shown& s) {
            if (!p.hitArea(s.id).empty()) hittable.push_back(s.id);
        });
        if (hittable.empty()) return "";
        const rt::Point at = p.hitArea(hittable[static_cast<std::size_t>(k) % hittable.size()]).centre();
        if (std::string broken = event([&] { p.pointerDown(at); }); !broken.empty()) return broken;
        return release(at);
    }

    // A drag of the k-th piece of the level on show to one of its snaps, its home, or elsewhere.
    std::string drag(int k, int where) {
        rt::Player& p = game_.player();
        const board::BoundLevel* level = game_.root().levelAt(p.frame());
        if (level == nullptr || level->pieces.empty()) return "";
        const std::size_t index = static_cast<std::size_t>(k) % level->pieces.size();
        const board::BoundPiece& piece = level->pieces[index];
        rt::Point to{where * 5.0, 720.0 - where * 2.5};
        for (const board::BoundRule& rule : level->rules)
            if (static_cast<std::size_t>(rule.piece) == index && where % 2 == 0) to = rule.snap;
        if (where % 5 == 1) to = piece.home;
        const rt::Point from = p.hitArea(piece.id).centre();
        const rt::Point target = from + (to - p.position(piece.id));
        if (std::string broken = event([&] { p.pointerDown(from); }); !broken.empty()) return broken;
        if (std::string broken = event([&] { p.pointerMove(target); }); !broken.empty()) return broken;
        return release(target);
    }

    shell::Game& game_;
    Checker checker_;
    std::vector<rt::Atom> screens_;
    std::vector<rt::InstanceId> scratch_;
    long events_ = 0;
};

}  // namespace invariants
