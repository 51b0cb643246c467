// What a renderer needs to redraw only what changed (rt::Player::changes): the device pixels that
// a changed stage rectangle touches, and the still backdrops at the bottom of the display list,
// which a renderer keeps drawn once per size and screen and copies instead of drawing again.
// frontends/cairo/stage_render.h and the web front end (frontends/web/main.cpp) use both.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <span>

#include "runtime/geometry.h"
#include "runtime/player.h"

namespace rt {

// A rectangle of device pixels.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Where the stage lands on a target: stage point p is at p * scale + offset.
struct StageFit {
    double scale = 1;
    double offsetX = 0, offsetY = 0;
};

// The device pixels of a width x height target that a stage rectangle touches, one more on every
// side for smoothed edges.
inline PixelRect devicePixels(Rect r, const StageFit& fit, int width, int height) {
    const int x0 = std::max(0, static_cast<int>(std::floor(r.x0 * fit.scale + fit.offsetX)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(r.y0 * fit.scale + fit.offsetY)) - 1);
    const int x1 = std::min(width, static_cast<int>(std::ceil(r.x1 * fit.scale + fit.offsetX)) + 1);
    const int y1 = std::min(height, static_cast<int>(std::ceil(r.y1 * fit.scale + fit.offsetY)) + 1);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The stage rectangle that a region of device pixels covers.
inline Rect stageRect(PixelRect d, const StageFit& fit) {
    return {(d.x - fit.offsetX) / fit.scale, (d.y - fit.offsetY) / fit.scale, (d.x + d.w - fit.offsetX) / fit.scale,
            (d.y + d.h - fit.offsetY) / fit.scale};
}

// The still backdrops at the bottom of a player's display list (rt::Shown::still), as a renderer
// last drew them: each is drawn on local frame 0 and looks the same on every frame it shows.
class StillBackdrop {
public:
    static constexpr std::size_t kMax = 8;
    struct Item {
        SymbolRef symbol;
        Point position;
        friend bool operator==(const Item&, const Item&) = default;
    };

    // Reads the player's backdrops; true when they differ from those read last, or after forget().
    bool update(const Player& player) {
        std::array<Item, kMax> items{};
        std::size_t count = 0;
        bool above = false;  // past the first instance that is not a still backdrop
        player.forEachShown([&](const Shown& s) {
            above = above || !s.still || count == kMax;
            if (!above) items[count++] = {s.symbol, s.position};
        });
        if (known_ && count == count_ && std::equal(items.begin(), items.begin() + count, items_.begin())) return false;
        items_ = items;
        count_ = count;
        known_ = true;
        return true;
    }
    void forget() { known_ = false; }
    std::span<const Item> items() const { return {items_.data(), count_}; }

    // Calls f(const Shown&) for every shown instance above the backdrops whose drawing reaches into
    // `area` (stage coordinates), bottom first, but `leftOut`; by default the lifted one
    // (Player::lifted), which a layer of its own shows.
    template <class F>
    void forEachAbove(const Player& player, Rect area, F&& f) const {
        forEachAbove(player, area, f, player.lifted());
    }
    template <class F>
    void forEachAbove(const Player& player, Rect area, F&& f, InstanceId leftOut) const {
        std::size_t skip = count_;
        player.forEachShown([&](const Shown& s) {
            if (skip > 0) --skip;
            else if (s.id != leftOut && overlap(area, s.bounds)) f(s);
        });
    }

    // The device pixels that hold whole every shape above the backdrops that reaches into
    // `region`, and `also` (stage coordinates; may be empty) when it reaches in; the region too.
    // Cairo and Canvas 2D both draw a shape that a clip cuts a shade differently near the cut, so
    // a renderer draws those shapes on a scratch surface clipped to this reach, where none is cut,
    // and copies only the region back (or grows the region, grownToWholeShapes).
    PixelRect reach(const Player& player, PixelRect region, const StageFit& fit, int width, int height,
                    Rect also = {}) const {
        const Rect inStage = stageRect(region, fit);
        Rect shapes;
        forEachAbove(player, inStage, [&](const Shown& s) { shapes = unite(shapes, s.bounds); });
        if (overlap(inStage, also)) shapes = unite(shapes, also);
        const PixelRect d = devicePixels(shapes, fit, width, height);
        if (d.empty()) return region;
        const int x0 = std::min(region.x, d.x), y0 = std::min(region.y, d.y);
        return {x0, y0, std::max(region.x + region.w, d.x + d.w) - x0, std::max(region.y + region.h, d.y + d.h) - y0};
    }

    // `region` grown until it holds whole every shape above the backdrops that reaches into it
    // (and `also` when that reaches in): drawn straight into the grown region, clipped to it, no
    // shape is cut. For a renderer that would rather draw more than use a scratch surface.
    PixelRect grownToWholeShapes(const Player& player, PixelRect region, const StageFit& fit, int width, int height,
                                 Rect also = {}) const {
        for (PixelRect next = reach(player, region, fit, width, height, also); !(next == region);
             next = reach(player, region, fit, width, height, also))
            region = next;
        return region;
    }

private:
    std::array<Item, kMax> items_{};
    std::size_t count_ = 0;
    bool known_ = false;
};

}  // namespace rt
