// The path form of the shapes that Canvas offers beyond its primitives.
#include "runtime/canvas.h"

#include <cmath>
#include <numbers>

namespace rt {

// Draws rays and stamps through the virtual primitives alone: each layer of rays becomes one path
// of closed wedges, filled in a single call, and a stamp is drawn by its callback between save()
// and restore(), so its translation does not reach later drawing.
void Canvas::fillRays(const Rays& rays, Color c) {
    if (rays.count <= 0 || rays.radius <= 0 || rays.width <= 0) return;
    const double half = rays.width / 2;
    // The handle length as a share of r: for a width of 0.2, 4/3 * tan(0.05) is about 0.0667.
    const double k = 4.0 / 3.0 * std::tan(half / 2);  // one cubic for the arc of a ray's end
    const Point o = rays.centre;
    for (double reach : rays.reaches) {
        const double r = rays.radius * reach;
        if (r <= 0) continue;
        beginPath();
        for (int i = 0; i < rays.count; ++i) {
            const double a0 = 2 * std::numbers::pi * i / rays.count, a1 = a0 + rays.width;
            const Point p0{o.x + r * std::cos(a0), o.y + r * std::sin(a0)};
            const Point p1{o.x + r * std::cos(a1), o.y + r * std::sin(a1)};
            moveTo(o);
            lineTo(p0);
            curveTo({p0.x - k * r * std::sin(a0), p0.y + k * r * std::cos(a0)},
                    {p1.x + k * r * std::sin(a1), p1.y - k * r * std::cos(a1)}, p1);
            closePath();
        }
        fillPath(c);
    }
}

void Canvas::stamp(Point at, const Stamp&, StampDrawing draw, const void* data) {
    save();
    translate(at.x, at.y);
    draw(*this, data);
    restore();
}

}  // namespace rt
