// The web page's geometry and clock, kept free of the browser so that native tests reach them:
// where the stage lands on the canvas (letterboxed, at the device pixel ratio), where a pointer's
// client position lands on the stage and back, where the portrait hint goes, and the timeline's
// fixed 24 ticks a second counted from requestAnimationFrame's timestamps.
//
// The canvas fills the viewport from the client origin, so client (CSS pixel) coordinates are
// canvas coordinates. Its backing store has CSS size x devicePixelRatio pixels, rounded; the stage
// is fitted into those pixels and centred, with bars on two sides.
#pragma once

#include <cmath>

#include "runtime/geometry.h"

namespace web {

struct Layout {
    double cssWidth = 0, cssHeight = 0;  // the canvas on the page, in CSS pixels
    int width = 0, height = 0;           // its backing store, in device pixels
    double scale = 1;                    // device pixels per stage pixel
    double offsetX = 0, offsetY = 0;     // the stage's top left corner, in device pixels

    friend bool operator==(const Layout&, const Layout&) = default;
};

// The largest backing store side the page asks for; beyond it the browser refuses the canvas.
inline constexpr int kMaxBackingSide = 8192;

inline Layout layoutFor(double cssWidth, double cssHeight, double pixelRatio) {
    Layout l;
    if (!(cssWidth > 0) || !(cssHeight > 0)) return l;
    if (!(pixelRatio > 0)) pixelRatio = 1;
    l.cssWidth = cssWidth;
    l.cssHeight = cssHeight;
    const double largest = cssWidth > cssHeight ? cssWidth : cssHeight;
    if (largest * pixelRatio > kMaxBackingSide) pixelRatio = kMaxBackingSide / largest;
    l.width = static_cast<int>(std::lround(cssWidth * pixelRatio));
    l.height = static_cast<int>(std::lround(cssHeight * pixelRatio));
    if (l.width < 1) l.width = 1;
    if (l.height < 1) l.height = 1;
    const double sx = l.width / rt::kStageWidth, sy = l.height / rt::kStageHeight;
    l.scale = sx < sy ? sx : sy;
    l.offsetX = (l.width - rt::kStageWidth * l.scale) / 2;
    l.offsetY = (l.height - rt::kStageHeight * l.scale) / 2;
    return l;
}

// Device pixels per CSS pixel as the browser stretches the backing store over the canvas.
inline double deviceX(const Layout& l) { return l.cssWidth > 0 ? l.width / l.cssWidth : 1; }
inline double deviceY(const Layout& l) { return l.cssHeight > 0 ? l.height / l.cssHeight : 1; }

inline rt::Point clientToStage(const Layout& l, rt::Point client) {
    return {(client.x * deviceX(l) - l.offsetX) / l.scale, (client.y * deviceY(l) - l.offsetY) / l.scale};
}

inline rt::Point stageToClient(const Layout& l, rt::Point stage) {
    return {(stage.x * l.scale + l.offsetX) / deviceX(l), (stage.y * l.scale + l.offsetY) / deviceY(l)};
}

// The stage on the canvas, in device pixels.
inline rt::Rect stageArea(const Layout& l) {
    return {l.offsetX, l.offsetY, l.offsetX + rt::kStageWidth * l.scale, l.offsetY + rt::kStageHeight * l.scale};
}

// The hint that asks for landscape: in a portrait viewport, in the bar below the stage, when that
// bar is tall enough for a line of text; otherwise an empty rectangle. In device pixels, and
// never over the stage.
inline constexpr const char* kTurnHint = "turn your phone sideways";
inline constexpr double kHintTextSize = 15;  // CSS pixels
inline rt::Rect hintArea(const Layout& l) {
    if (l.cssHeight <= l.cssWidth) return {};
    const rt::Rect stage = stageArea(l);
    const double bar = l.height - stage.y1;
    if (bar < 3 * kHintTextSize * deviceY(l)) return {};
    return {0, stage.y1, static_cast<double>(l.width), static_cast<double>(l.height)};
}

// The timeline's clock: ticks fall due at 24 a second from the first timestamp it is given.
// After a stall (a hidden tab, a busy main thread) only a few ticks are caught up; the rest are
// dropped, not played in a burst.
class TickCounter {
public:
    static constexpr double kTickMs = 1000.0 / 24;
    static constexpr long long kMaxCatchUp = 3;

    // The number of ticks due by `nowMs` that have not been handed out yet.
    int due(double nowMs) {
        if (!started_) {
            started_ = true;
            originMs_ = nowMs;
            return 0;
        }
        const long long elapsed = static_cast<long long>(std::floor((nowMs - originMs_) / kTickMs));
        const long long n = elapsed - done_;
        if (n <= 0) return 0;
        done_ = elapsed;
        return static_cast<int>(n < kMaxCatchUp ? n : kMaxCatchUp);
    }

private:
    bool started_ = false;
    double originMs_ = 0;
    long long done_ = 0;  // ticks handed out or dropped since the origin
};

}  // namespace web
