// The web page's geometry, kept free of the browser so that native tests reach it: the canvas's
// backing store at the device pixel ratio, where the stage lands on it (frontends/middle/fit.h),
// where a pointer's client position lands on the stage and back, and where the portrait hint goes.
//
// The canvas fills the viewport from the client origin, so client (CSS pixel) coordinates are
// canvas coordinates. Its backing store has CSS size x devicePixelRatio pixels, rounded; the stage
// is fitted into those pixels and centred, with bars on two sides.
#pragma once

#include <cmath>

#include "frontends/middle/fit.h"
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
    const rt::StageFit fit = middle::fitStage(l.width, l.height);
    l.scale = fit.scale;
    l.offsetX = fit.offsetX;
    l.offsetY = fit.offsetY;
    return l;
}

// Device pixels per CSS pixel as the browser stretches the backing store over the canvas.
inline double deviceX(const Layout& l) { return l.cssWidth > 0 ? l.width / l.cssWidth : 1; }
inline double deviceY(const Layout& l) { return l.cssHeight > 0 ? l.height / l.cssHeight : 1; }

// Where the stage lands on the backing store.
inline rt::StageFit stageFit(const Layout& l) { return {l.scale, l.offsetX, l.offsetY}; }

inline rt::Point clientToStage(const Layout& l, rt::Point client) {
    return middle::toStage(stageFit(l), {client.x * deviceX(l), client.y * deviceY(l)});
}

inline rt::Point stageToClient(const Layout& l, rt::Point stage) {
    const rt::Point device = middle::toDevice(stageFit(l), stage);
    return {device.x / deviceX(l), device.y / deviceY(l)};
}

// The stage on the canvas, in device pixels.
inline rt::Rect stageArea(const Layout& l) { return middle::stageOnTarget(stageFit(l)); }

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

}  // namespace web
