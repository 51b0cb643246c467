// The focus ring: a rounded outline a little outside what it surrounds.
#include "assets/focus_ring.h"

#include <algorithm>

#include "assets/art.h"
#include "shell/symbols.h"

namespace assets {

namespace {

constexpr double kGap = 7;          // between what the ring surrounds and the middle of its strokes
constexpr double kDarkWidth = 7;    // the outer stroke, dark on light backgrounds
constexpr double kLightWidth = 3;   // the inner stroke, light on dark backgrounds
constexpr double kSmoothing = 2;    // the smoothed edge, with room to spare

// The outline the strokes follow, around the origin.
rt::Rect outline(std::int32_t param) {
    return rt::inflate(rt::centredRect(shell::focusRingWidth(param), shell::focusRingHeight(param)), kGap);
}

}  // namespace

rt::Rect focusRingReach(std::int32_t param) { return rt::inflate(outline(param), kDarkWidth / 2 + kSmoothing); }

void drawFocusRing(rt::Canvas& c, rt::Point centre, std::int32_t param) {
    const rt::Rect r = outline(param).offset(centre);
    const double radius = std::min({14.0, r.width() / 2, r.height() / 2});
    c.strokeRoundedRect(r, radius, kDarkWidth, colour::shadow(0.9f));
    c.strokeRoundedRect(r, radius, kLightWidth, shell::focusRingHeld(param) ? colour::gold : colour::white);
}

}  // namespace assets
