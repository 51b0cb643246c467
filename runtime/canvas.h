// The drawing interface that the art draws through. A small set of primitives, so that every
// backend (Cairo for the desktop and PNG snapshots, the browser's Canvas 2D for the web) stays a
// thin translation. Coordinates are stage pixels under the current transform; a backend maps the
// stage onto its device pixels, so art drawn here is sharp at any scale.
#pragma once

#include <span>
#include <string_view>

#include "runtime/geometry.h"

namespace rt {

enum class TextAlign : unsigned char { Left, Centre, Right };
enum class FontWeight : unsigned char { Regular, Bold };

// Rays of light around `centre`: `count` wedges, each `width` radians wide, the first starting at
// angle 0 (pointing along +x, angles turning towards +y) and the others evenly spaced, each ending
// on an arc. They are filled in nested layers, one to each of `reaches` (fractions of `radius`),
// all in the same colour, so that where the translucent layers overlap the inner part is the most
// solid.
struct Rays {
    Point centre;
    double radius = 0;
    int count = 0;
    double width = 0;
    std::span<const double> reaches;
};

// A picture that looks the same wherever it is placed: drawn about its origin, never beyond
// `reach` (stage pixels about the origin), and the same picture for the same `key` (a tag of the
// caller's and every number it is drawn from) and `text`.
struct Stamp {
    std::span<const double> key;
    std::string_view text;
    Rect reach;
};

class Canvas {
public:
    using StampDrawing = void (*)(Canvas& c, const void* data);

    virtual ~Canvas() = default;

    // Transform and opacity state; save() and restore() nest.
    virtual void save() = 0;
    virtual void restore() = 0;
    virtual void translate(double dx, double dy) = 0;
    virtual void scale(double sx, double sy) = 0;
    virtual void rotate(double radians) = 0;
    // Multiplies the opacity of everything drawn until the matching restore().
    virtual void setOpacity(double alpha) = 0;

    // Filled and stroked shapes.
    virtual void fillRect(Rect r, Color c) = 0;
    virtual void fillRoundedRect(Rect r, double radius, Color c) = 0;
    virtual void strokeRoundedRect(Rect r, double radius, double lineWidth, Color c) = 0;
    // A linear gradient from `from` at point a to `to` at point b, filling a rounded rectangle.
    virtual void fillRoundedRectGradient(Rect r, double radius, Point a, Color from, Point b, Color to) = 0;
    virtual void fillEllipse(Point centre, double rx, double ry, Color c) = 0;

    // Free paths: build with moveTo/lineTo/curveTo/closePath, then fill or stroke (which clears it).
    virtual void beginPath() = 0;
    virtual void moveTo(Point p) = 0;
    virtual void lineTo(Point p) = 0;
    virtual void curveTo(Point c1, Point c2, Point p) = 0;
    virtual void closePath() = 0;
    virtual void fillPath(Color c) = 0;
    virtual void strokePath(double lineWidth, Color c) = 0;
    // Each layer of `rays` filled as one path of wedges in `c`, one after the other. A backend may
    // draw the same picture faster; this one works through the path primitives above.
    virtual void fillRays(const Rays& rays, Color c);
    // Draws `stamp` with its origin at `at`, by draw(*this, data) under that translation. A
    // backend may keep the pixels of a stamp it has drawn and lay them down again where the same
    // stamp falls on the same fractions of a device pixel (a level or two of rounding apart from
    // drawing it); this one draws it every time.
    virtual void stamp(Point at, const Stamp& stamp, StampDrawing draw, const void* data);

    // Text: `at` is the anchor on the baseline (left end, centre or right end by `align`).
    virtual void text(Point at, std::string_view s, double size, FontWeight weight, TextAlign align, Color c) = 0;
    virtual double textWidth(std::string_view s, double size, FontWeight weight) = 0;
};

// Canvas::stamp with a callable: draw(canvas) draws the stamp about the origin.
template <class Draw>
void stampWith(Canvas& c, Point at, const Stamp& stamp, const Draw& draw) {
    c.stamp(at, stamp, [](Canvas& on, const void* d) { (*static_cast<const Draw*>(d))(on); }, &draw);
}

}  // namespace rt
