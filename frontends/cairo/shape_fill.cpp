#include "frontends/cairo/shape_fill.h"

#include <cmath>

namespace cairofe {

namespace {

// How far a flattened curve may stray from the curve, in device pixels (Cairo's default).
constexpr double kTolerance = 0.1;
constexpr int kMaxCurveSteps = 64;

}  // namespace

void Outline::clear() {
    points_ = 0;
    partStart_ = -1;
    closed_ = false;
    overflowed_ = false;
}

void Outline::add(double x, double y, bool start) {
    if (points_ == kMaxPoints || !std::isfinite(x) || !std::isfinite(y)) {
        overflowed_ = true;
        return;
    }
    point_[static_cast<std::size_t>(points_)] = {x, y};
    start_[static_cast<std::size_t>(points_)] = start;
    if (start) partStart_ = points_;
    ++points_;
    atX_ = x;
    atY_ = y;
}

void Outline::closePart() {
    if (partStart_ < 0) return;
    const Point first = point_[static_cast<std::size_t>(partStart_)];
    const Point last = point_[static_cast<std::size_t>(points_ - 1)];
    if (points_ - partStart_ > 1 && (first.x != last.x || first.y != last.y)) add(first.x, first.y, false);
    partStart_ = -1;
    atX_ = first.x;
    atY_ = first.y;
}

void Outline::moveTo(double x, double y) {
    closePart();
    closed_ = false;
    add(x, y, true);
}

void Outline::lineTo(double x, double y) {
    // With no current point a line only moves there; after closePath it begins a part where the
    // closed one began.
    if (points_ == 0) return moveTo(x, y);
    if (partStart_ < 0) add(atX_, atY_, true);
    add(x, y, false);
}

void Outline::curveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
    if (points_ == 0) moveTo(x1, y1);
    else if (partStart_ < 0) add(atX_, atY_, true);
    const double x0 = atX_, y0 = atY_;
    // Uniform steps: n of them keep the chords within (3/4) max|second difference| / n^2 of it.
    const double ddx = std::max(std::abs(x0 - 2 * x1 + x2), std::abs(x1 - 2 * x2 + x3));
    const double ddy = std::max(std::abs(y0 - 2 * y1 + y2), std::abs(y1 - 2 * y2 + y3));
    const double dd = std::sqrt(ddx * ddx + ddy * ddy);
    const double steps = std::ceil(std::sqrt(0.75 * dd / kTolerance));
    const int n = std::isfinite(steps) ? std::clamp(static_cast<int>(steps), 1, kMaxCurveSteps) : 1;
    for (int i = 1; i < n; ++i) {
        const double t = static_cast<double>(i) / n, u = 1 - t;
        const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        add(a * x0 + b * x1 + c * x2 + d * x3, a * y0 + b * y1 + c * y2 + d * y3, false);
    }
    add(x3, y3, false);
}

void Outline::closePath() {
    closePart();
    closed_ = true;
}

bool Outline::box(int& x0, int& y0, int& x1, int& y1) const {
    if (points_ < 2 || overflowed_) return false;
    double minX = point_[0].x, maxX = minX, minY = point_[0].y, maxY = minY;
    for (int i = 1; i < points_; ++i) {
        const Point& p = point_[static_cast<std::size_t>(i)];
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    constexpr double kFar = 1 << 24;  // beyond any surface: left to Cairo's own bounds
    if (minX < -kFar || minY < -kFar || maxX > kFar || maxY > kFar) return false;
    x0 = static_cast<int>(std::floor(minX));
    y0 = static_cast<int>(std::floor(minY));
    x1 = static_cast<int>(std::ceil(maxX));
    y1 = static_cast<int>(std::ceil(maxY));
    return x1 > x0 && y1 > y0;
}

// Each row the edge crosses gets, in the cell of every pixel the edge passes through, the part of
// the pixel's area to the edge's right (signed by the edge's direction: down adds, up takes
// away), and in the next cell the rest of the height it spans, which the running sum carries on
// to every pixel further right.
void Outline::edge(ShapeCells& s, double x0, double y0, double x1, double y1, int top, int rows, int stride, int width) {
    if (y0 == y1) return;
    float dir = 1;
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
        dir = -1;
    }
    const double bandTop = top, bandBottom = top + rows;
    if (y1 <= bandTop || y0 >= bandBottom) return;
    const double dxdy = (x1 - x0) / (y1 - y0);
    const int first = static_cast<int>(std::floor(std::max(y0, bandTop)));
    const int last = static_cast<int>(std::ceil(std::min(y1, bandBottom)));
    for (int y = first; y < last; ++y) {
        const double ya = std::max(y0, double(y)), yb = std::min(y1, double(y + 1));
        if (!(yb > ya)) continue;
        const double xa = x0 + (ya - y0) * dxdy, xb = x0 + (yb - y0) * dxdy;
        const double lo = std::min(xa, xb), hi = std::max(xa, xb);
        const std::size_t r = static_cast<std::size_t>(y - top);
        float* cells = s.cells.data() + static_cast<std::ptrdiff_t>(r) * stride;
        // The pixel a point at x lies in; a point on the box's right side, in the last one.
        // (Truncated: the box's points lie at 0 or beyond, within rounding.)
        const auto column = [width](double x) { return std::clamp(static_cast<int>(x), 0, width - 1); };
        const int k0 = column(lo), k1 = column(hi);
        const double height = yb - ya;
        if (k0 == k1) {
            const double mid = (xa + xb) / 2 - k0;  // the edge's mean place across its pixel
            cells[k0] += static_cast<float>(dir * height * (1 - mid));
            cells[k0 + 1] += static_cast<float>(dir * height * mid);
        } else {
            // Across several pixels: each gets the height of the edge within it.
            const double perX = height / (hi - lo);
            for (int k = k0; k <= k1; ++k) {
                const double from = std::max(lo, double(k)), to = std::min(hi, double(k + 1));
                if (!(to > from)) continue;
                const double h = (to - from) * perX, mid = (from + to) / 2 - k;
                cells[k] += static_cast<float>(dir * h * (1 - mid));
                cells[k + 1] += static_cast<float>(dir * h * mid);
            }
        }
        s.wrote(static_cast<int>(r), k0, k1 + 1);
    }
}

}  // namespace cairofe
