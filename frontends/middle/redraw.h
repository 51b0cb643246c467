// What to redraw, for every front end: whether anything shown changed since the last draw, and
// the device pixels that changed. A front end draws when needed() says so, draws whole when
// whole() says so (a new size or surface, a lost one, the banner's appearance), else the regions
// of changedRegions(), and then calls drawn() and the player's markDrawn().
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "runtime/damage.h"
#include "runtime/player.h"

namespace middle {

class Redraw {
public:
    // Something shown has changed since the last drawn(): the player's revision, the banner's
    // appearance, or a whole redraw asked for.
    bool needed(const rt::Player& player, bool banner) const {
        return whole_ || player.revision() != revision_ || banner != banner_;
    }
    // The next draw must cover everything.
    bool whole(bool banner) const { return whole_ || banner != banner_; }
    // Asks for a whole redraw (a new size, a new or lost surface, a draw that could not finish).
    void wholeNext() { whole_ = true; }
    // The front end has drawn the player as it stands, with the banner shown or not.
    void drawn(const rt::Player& player, bool banner) {
        revision_ = player.revision();
        banner_ = banner;
        whole_ = false;
    }

private:
    bool whole_ = true;  // nothing is drawn yet
    std::uint64_t revision_ = 0;
    bool banner_ = false;
};

using Regions = std::array<rt::PixelRect, rt::Player::kMaxChanges>;

// The device pixels of a width x height target that the player's changes since its last
// markDrawn() touch (rt::devicePixels), into `out`; how many.
inline std::size_t changedRegions(const rt::Player& player, const rt::StageFit& fit, int width, int height, Regions& out) {
    std::size_t count = 0;
    for (const rt::Rect& r : player.changes()) {
        const rt::PixelRect d = rt::devicePixels(r, fit, width, height);
        if (!d.empty() && count < out.size()) out[count++] = d;
    }
    return count;
}

}  // namespace middle
