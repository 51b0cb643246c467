// Where the stage lands on a target of pixels, for every front end and renderer: scaled to fit
// whole and centred, with bars on two sides (letterboxed), and points mapped between the two.
// The target's pixels are device pixels: a window's drawable, a canvas's backing store, an image.
#pragma once

#include <algorithm>

#include "runtime/damage.h"
#include "runtime/geometry.h"

namespace middle {

// The stage fitted into width x height pixels; for an empty target, the stage as it is.
inline rt::StageFit fitStage(double width, double height) {
    rt::StageFit f;
    if (!(width > 0) || !(height > 0)) return f;
    f.scale = std::min(width / rt::kStageWidth, height / rt::kStageHeight);
    f.offsetX = (width - rt::kStageWidth * f.scale) / 2;
    f.offsetY = (height - rt::kStageHeight * f.scale) / 2;
    return f;
}

inline rt::Point toStage(const rt::StageFit& f, rt::Point device) {
    return {(device.x - f.offsetX) / f.scale, (device.y - f.offsetY) / f.scale};
}

inline rt::Point toDevice(const rt::StageFit& f, rt::Point stage) {
    return {stage.x * f.scale + f.offsetX, stage.y * f.scale + f.offsetY};
}

// The stage's rectangle on the target.
inline rt::Rect stageOnTarget(const rt::StageFit& f) {
    return {f.offsetX, f.offsetY, f.offsetX + rt::kStageWidth * f.scale, f.offsetY + rt::kStageHeight * f.scale};
}

}  // namespace middle
