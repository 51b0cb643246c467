// Where pointer positions land on the stage. The stage is fitted (letterboxed) to the drawable,
// whose pixels on a high-density display are not the window coordinates that SDL's mouse events
// use; touch positions come normalised to the window.
#pragma once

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

}  // namespace desktop
