// Points, rectangles and colours in stage pixels: origin top left, y growing downwards.
// Shared by the runtime, the game layers above it and every Canvas backend.
#pragma once

namespace rt {

// The stage's logical size; front ends scale it to the window with letterboxing.
inline constexpr double kStageWidth = 1320;
inline constexpr double kStageHeight = 720;

struct Point {
    double x = 0;
    double y = 0;
    friend constexpr bool operator==(Point, Point) = default;
};

constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
constexpr Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }

// Axis-aligned rectangle, x0 <= x1 and y0 <= y1. An empty rectangle (x0 == x1) hits nothing.
struct Rect {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    constexpr bool empty() const { return x1 <= x0 || y1 <= y0; }
    constexpr double width() const { return x1 - x0; }
    constexpr double height() const { return y1 - y0; }
    constexpr Point centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
    // Closed on every side: a pointer on the edge of a button is on the button.
    constexpr bool contains(Point p) const { return !empty() && p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
    // Whether r lies wholly within this one (edges included).
    constexpr bool covers(Rect r) const { return r.x0 >= x0 && r.x1 <= x1 && r.y0 >= y0 && r.y1 <= y1; }
    constexpr Rect offset(Point by) const { return {x0 + by.x, y0 + by.y, x1 + by.x, y1 + by.y}; }
    friend constexpr bool operator==(Rect, Rect) = default;
};

// Whether two rectangles share more than an edge.
constexpr bool overlap(Rect a, Rect b) {
    return !a.empty() && !b.empty() && a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}
// The smallest rectangle holding both (an empty one holds nothing).
constexpr Rect unite(Rect a, Rect b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {a.x0 < b.x0 ? a.x0 : b.x0, a.y0 < b.y0 ? a.y0 : b.y0, a.x1 > b.x1 ? a.x1 : b.x1, a.y1 > b.y1 ? a.y1 : b.y1};
}
// The part of a that lies in b (empty when none does).
constexpr Rect intersect(Rect a, Rect b) {
    const Rect r{a.x0 > b.x0 ? a.x0 : b.x0, a.y0 > b.y0 ? a.y0 : b.y0, a.x1 < b.x1 ? a.x1 : b.x1, a.y1 < b.y1 ? a.y1 : b.y1};
    return r.empty() ? Rect{} : r;
}
// Grown by m on every side.
constexpr Rect inflate(Rect r, double m) { return {r.x0 - m, r.y0 - m, r.x1 + m, r.y1 + m}; }

inline constexpr Rect kStageRect{0, 0, kStageWidth, kStageHeight};

constexpr Rect centredRect(double width, double height) { return {-width / 2, -height / 2, width / 2, height / 2}; }

constexpr bool onStage(Point p) { return p.x >= 0 && p.x < kStageWidth && p.y >= 0 && p.y < kStageHeight; }

// Straight (not premultiplied) RGBA, each channel 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    friend constexpr bool operator==(Color, Color) = default;
};

constexpr Color rgb(unsigned hex, float alpha = 1) {
    const auto channel = [hex](int shift) { return static_cast<float>((hex >> shift) & 0xffu) / 255.0f; };
    return {channel(16), channel(8), channel(0), alpha};
}

}  // namespace rt
