// Where pointer positions land on the stage. The stage is fitted (letterboxed) to the drawable,
// whose pixels on a high-density display are not the window coordinates that SDL's mouse events
// use; touch positions come normalised to the window. And how large the window can be on its
// display.
#pragma once

#include <algorithm>

#include "frontends/middle/fit.h"
#include "runtime/geometry.h"

namespace desktop {

struct PixelSize {
    int width = 0;
    int height = 0;
    friend constexpr bool operator==(PixelSize, PixelSize) = default;
};

// A position in window coordinates (outside the window too) on the stage.
inline rt::Point windowToStage(rt::Point window, PixelSize windowSize, PixelSize drawable) {
    const double sx = windowSize.width > 0 ? static_cast<double>(drawable.width) / windowSize.width : 1;
    const double sy = windowSize.height > 0 ? static_cast<double>(drawable.height) / windowSize.height : 1;
    return middle::toStage(middle::fitStage(drawable.width, drawable.height), {window.x * sx, window.y * sy});
}

// A touch position, 0..1 across the window (beyond it for a finger that has left it), on the stage.
inline rt::Point fingerToStage(rt::Point normalised, PixelSize drawable) {
    return middle::toStage(middle::fitStage(drawable.width, drawable.height),
                           {normalised.x * drawable.width, normalised.y * drawable.height});
}

// What a window manager draws around the window: its title bar and frame, in window coordinates.
struct Borders {
    int top = 0, left = 0, bottom = 0, right = 0;
};

// The window's size on a display whose usable area (without panels and docks) is `usable`, with
// `borders` around it: the size asked for when it fits, with its borders, and at most `maxSide` a
// side. A size the player asked for (`given`) that does not fit keeps each side that fits and cuts
// the others to the room there is; the default size shrinks as a whole, keeping the stage's shape.
// A usable area of nothing (unknown) limits nothing.
inline PixelSize fitWindow(PixelSize asked, bool given, PixelSize usable, Borders borders, int maxSide) {
    PixelSize room{maxSide, maxSide};
    if (usable.width > 0 && usable.height > 0) {
        room.width = std::clamp(usable.width - borders.left - borders.right, 1, maxSide);
        room.height = std::clamp(usable.height - borders.top - borders.bottom, 1, maxSide);
    }
    if (asked.width <= room.width && asked.height <= room.height) return asked;
    if (given) return {std::min(asked.width, room.width), std::min(asked.height, room.height)};
    const double f = std::min(static_cast<double>(room.width) / asked.width, static_cast<double>(room.height) / asked.height);
    return {std::max(1, static_cast<int>(asked.width * f)), std::max(1, static_cast<int>(asked.height * f))};
}

}  // namespace desktop
