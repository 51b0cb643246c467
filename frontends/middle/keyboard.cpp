// Keyboard play: the focus, the ring, and a piece carried from slot to slot.
#include "frontends/middle/keyboard.h"

#include <algorithm>
#include <cmath>

#include "board/grid.h"
#include "shell/symbols.h"

namespace middle {

namespace {

// Points of a hit area tried, in turn, for one where a press reaches its instance: the centre
// first, then a grid over the rest.
constexpr double kProbes[][2] = {{0.5, 0.5}, {0.5, 0.25}, {0.5, 0.75}, {0.25, 0.5}, {0.75, 0.5},
                                 {0.25, 0.25}, {0.75, 0.25}, {0.25, 0.75}, {0.75, 0.75}};

rt::Point centreOf(const rt::Rect& r) { return {(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2}; }

double squared(rt::Point a, rt::Point b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }

}  // namespace

int nearestToward(rt::Point from, Direction direction, const rt::Point* candidates, std::size_t count) {
    int best = -1;
    double bestScore = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const double dx = candidates[k].x - from.x, dy = candidates[k].y - from.y;
        double along = 0, across = 0;
        switch (direction) {
            case Direction::Left: along = -dx, across = dy; break;
            case Direction::Right: along = dx, across = dy; break;
            case Direction::Up: along = -dy, across = dx; break;
            case Direction::Down: along = dy, across = dx; break;
        }
        if (along <= 0.5) continue;
        const double score = along + 3 * std::fabs(across);
        if (best < 0 || score < bestScore) {
            best = static_cast<int>(k);
            bestScore = score;
        }
    }
    return best;
}

// ---- what can take the focus ------------------------------------------------------------------

bool Keyboard::focusable(rt::InstanceId id, Focusable& out) const {
    const rt::Player& p = player();
    if (!p.live(id) || p.handlers(id).empty()) return false;
    const rt::InstanceKind kind = p.kind(id);
    if (kind != rt::InstanceKind::Button && kind != rt::InstanceKind::Piece) return false;
    const rt::Rect hit = p.hitArea(id);
    if (hit.empty()) return false;
    for (const auto& probe : kProbes) {
        const rt::Point at{hit.x0 + probe[0] * hit.width(), hit.y0 + probe[1] * hit.height()};
        if (p.hitTest(at) != id) continue;
        out.id = id;
        out.pressAt = at;
        out.centre = centreOf(hit);
        out.piece = kind == rt::InstanceKind::Piece;
        return true;
    }
    return false;
}

std::size_t Keyboard::gather() {
    count_ = 0;
    player().forEachShown([&](const rt::Shown& s) {
        Focusable f;
        if (count_ < items_.size() && focusable(s.id, f)) {
            f.symbol = s.symbol;
            items_[count_++] = f;
        }
    });
    // The pieces from left to right (a digit's columns in turn), then the buttons from top to bottom.
    std::sort(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(count_), [](const Focusable& a, const Focusable& b) {
        if (a.piece != b.piece) return a.piece;
        if (a.piece) return a.centre.x != b.centre.x ? a.centre.x < b.centre.x : a.centre.y < b.centre.y;
        return a.centre.y != b.centre.y ? a.centre.y < b.centre.y : a.centre.x < b.centre.x;
    });
    return count_;
}

int Keyboard::indexOf(rt::InstanceId id) const {
    for (std::size_t k = 0; k < count_; ++k)
        if (items_[k].id == id) return static_cast<int>(k);
    return -1;
}

void Keyboard::focusOn(const Focusable& f) {
    focus_ = f.id;
    focusSymbol_ = f.symbol;
    focusCentre_ = f.centre;
}

void Keyboard::settleFocus() {
    if (held_ != rt::kNoInstance) return;  // the held piece keeps the focus wherever it is carried
    Focusable f;
    if (focus_ != rt::kNoInstance && focusable(focus_, f)) {
        focusCentre_ = f.centre;
        return;
    }
    // Its heir: the nearest of the same symbol (Next on the next level, say), else the first.
    if (gather() == 0) {
        focus_ = rt::kNoInstance;
        return;
    }
    const Focusable* heir = &items_[0];
    double nearest = -1;
    for (std::size_t k = 0; k < count_; ++k) {
        if (items_[k].symbol.symbol != focusSymbol_.symbol || focus_ == rt::kNoInstance) continue;
        const double d = squared(items_[k].centre, focusCentre_);
        if (nearest < 0 || d < nearest) {
            nearest = d;
            heir = &items_[k];
        }
    }
    focusOn(*heir);
}

// ---- keys ---------------------------------------------------------------------------------------

bool Keyboard::key(Key key) {
    if (key == Key::None || player().exited()) return false;
    if (key == Key::Escape && held_ == rt::kNoInstance) return false;
    if (!shown_) {
        // The first key shows where the focus is, and does nothing else.
        shown_ = true;
        settleFocus();
        update();
        return true;
    }
    settleFocus();
    switch (key) {
        case Key::Next: if (held_ == rt::kNoInstance) step(1); break;
        case Key::Previous: if (held_ == rt::kNoInstance) step(-1); break;
        case Key::Left:
        case Key::Right:
        case Key::Up:
        case Key::Down: {
            const Direction d = key == Key::Left ? Direction::Left : key == Key::Right ? Direction::Right
                              : key == Key::Up   ? Direction::Up   : Direction::Down;
            if (held_ != rt::kNoInstance) carry(d);
            else moveFocus(d);
            break;
        }
        case Key::Press:
            if (held_ != rt::kNoInstance) letGo();
            else press();
            break;
        case Key::Escape: putBack(); break;
        case Key::None: break;
    }
    update();
    return true;
}

void Keyboard::step(int by) {
    if (gather() == 0) return;
    const int at = indexOf(focus_);
    const int n = static_cast<int>(count_);
    const int next = at < 0 ? (by > 0 ? 0 : n - 1) : ((at + by) % n + n) % n;
    focusOn(items_[static_cast<std::size_t>(next)]);
}

void Keyboard::moveFocus(Direction d) {
    if (gather() == 0) return;
    const int at = indexOf(focus_);
    if (at < 0) {
        focusOn(items_[0]);
        return;
    }
    std::array<rt::Point, kMaxFocusable> centres{};
    for (std::size_t k = 0; k < count_; ++k) centres[k] = items_[k].centre;
    const int next = nearestToward(items_[static_cast<std::size_t>(at)].centre, d, centres.data(), count_);
    if (next >= 0) focusOn(items_[static_cast<std::size_t>(next)]);
}

// A button: pressed and released where a press reaches it, a click. A piece: pressed there, which
// starts its drag; the keys hold it while that drag lasts.
void Keyboard::press() {
    Focusable f;
    if (focus_ == rt::kNoInstance || !focusable(focus_, f)) return;
    rt::Player& p = player();
    const rt::Point piecePosition = p.position(f.id);
    p.pointerDown(f.pressAt);
    if (!f.piece) {
        p.pointerUp(f.pressAt);
        restorePointer();
        return;
    }
    if (p.dragged() == f.id) {
        held_ = f.id;
        pickedFrom_ = piecePosition;
        grip_ = piecePosition - f.pressAt;
    }
}

std::size_t Keyboard::carryTargets(std::array<rt::Point, kMaxSlots>& out) const {
    if (held_ == rt::kNoInstance) return 0;
    const board::BoundLevel* level = game_.root().levelAt(player().frame());
    const int index = level ? level->pieceIndex(held_) : -1;
    if (index < 0) return 0;
    const board::Orientation orientation = level->record->pieces[static_cast<std::size_t>(index)].orientation;
    const board::Grid& g = board::gridOf(level->record->grid);
    std::size_t n = 0;
    for (std::size_t place = 0; place < g.places.size(); ++place) {
        for (int k = 0; k < board::kSlotCount; ++k) {
            const auto s = static_cast<board::Slot>(k);
            if (!board::hasSlot(g.places[place], s) || board::orientationOf(s) != orientation || n + 1 >= out.size()) continue;
            const board::Position at = board::position(g, {static_cast<int>(place), s});
            out[n++] = {static_cast<double>(at.x), static_cast<double>(at.y)};
        }
    }
    // Off the board: below it, under the piece, three quarters of a span past the bottom row.
    const rt::Point now = player().position(held_);
    out[n++] = {now.x, g.rows.bottom + 0.75 * g.span};
    return n;
}

void Keyboard::carry(Direction d) {
    std::array<rt::Point, kMaxSlots> targets{};
    const std::size_t n = carryTargets(targets);
    if (n == 0) return;
    // The slots, then the place off the board: reached straight down from the bottom row, and
    // left only upwards.
    const std::size_t slots = n - 1;
    const rt::Point now = player().position(held_);
    int next = -1;
    if (!(now == targets[slots])) {
        next = nearestToward(now, d, targets.data(), slots);
        if (next < 0 && d == Direction::Down) next = static_cast<int>(slots);
    } else if (d == Direction::Up) {
        next = nearestToward(now, d, targets.data(), slots);
    }
    if (next >= 0) player().pointerMove(targets[static_cast<std::size_t>(next)] - grip_);
}

// Let go where the piece stands: the release reaches whatever a pointer there would reach.
void Keyboard::letGo() {
    const rt::Point at = player().position(held_) - grip_;
    held_ = rt::kNoInstance;
    player().pointerUp(at);
    restorePointer();
}

void Keyboard::putBack() {
    const rt::Point at = pickedFrom_ - grip_;
    held_ = rt::kNoInstance;
    player().pointerMove(at);
    player().pointerUp(at);
    restorePointer();
}

// The runtime's pointer back where the real one is, once no drag follows it, so that the hand
// cursor answers to what lies under the real pointer, not under the keys' last press.
void Keyboard::restorePointer() {
    if (player().dragged() == rt::kNoInstance && !player().exited()) player().pointerMove(realPointer_);
}

// ---- the pointer --------------------------------------------------------------------------------

void Keyboard::pointerDown(rt::Point p) {
    realPointer_ = p;
    if (held_ != rt::kNoInstance) putBack();
    shown_ = false;
    player().pointerDown(p);
    update();
}

void Keyboard::pointerMove(rt::Point p) {
    realPointer_ = p;
    if (held_ != rt::kNoInstance && player().dragged() == held_) return;
    player().pointerMove(p);
}

void Keyboard::pointerUp(rt::Point p) {
    realPointer_ = p;
    player().pointerUp(p);
    update();
}

// ---- the ring -----------------------------------------------------------------------------------

void Keyboard::update() {
    rt::Player& p = player();
    if (p.exited()) return;
    if (held_ != rt::kNoInstance && p.dragged() != held_) held_ = rt::kNoInstance;  // its level left, say
    if (shown_) settleFocus();
    placeRing();
}

void Keyboard::placeRing() {
    rt::Player& p = player();
    const bool wanted = shown_ && focus_ != rt::kNoInstance && p.live(focus_);
    rt::SymbolRef symbol;
    rt::Point at;
    if (wanted) {
        const rt::Rect hit = p.hitArea(focus_);
        symbol = shell::symbol(shell::Symbol::FocusRing,
                               shell::focusRingParam(static_cast<int>(std::ceil(hit.width())), static_cast<int>(std::ceil(hit.height())),
                                                     held_ == focus_));
        at = centreOf(hit);
    }
    if (ring_ != rt::kNoInstance) {
        rt::InstanceId top = rt::kNoInstance;
        p.forEachShown([&](const rt::Shown& s) { top = s.id; });
        if (!p.live(ring_) || !wanted || !(ringSymbol_ == symbol) || top != ring_) {
            p.removeChild(ring_);
            ring_ = rt::kNoInstance;
        }
    }
    if (!wanted) return;
    if (ring_ == rt::kNoInstance) {
        ring_ = p.addChild(rt::kNoAtom, rt::InstanceKind::Art, symbol, at);
        ringSymbol_ = symbol;
    } else {
        p.setPosition(ring_, at);
    }
}

}  // namespace middle
