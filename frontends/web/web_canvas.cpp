// WebCanvas: each Canvas primitive as one or two entries of the frame's list (see web_canvas.h
// for the operations). The shapes that Canvas 2D lacks or draws otherwise are made of paths here
// or in library.js; opacity nests through the context's own save and restore.
#include "frontends/web/web_canvas.h"

#include <algorithm>
#include <cmath>

namespace web {

// Measures `length` bytes of UTF-8 text at `size` pixels on the page's context (library.js).
extern "C" double mf_text_width(const char* text, int length, double size, int bold);

namespace {

// Capacity reserved once in the constructor, 32768 and 4096 elements. A busier frame still fits,
// since both containers grow on demand.
constexpr std::size_t kInitialOps = 1 << 15;
constexpr std::size_t kInitialText = 1 << 12;

// Clamping comes first so that an out-of-range channel cannot spill into its neighbour's byte once
// packed. 0.5 gives 127.5, which lround takes up to 128.
unsigned channel(float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

std::uint32_t packColour(rt::Color c) {
    // Red takes the top byte and alpha the lowest, so opaque red packs to 0xff0000ff. The channels
    // are unsigned, which keeps the shift by 24 clear of the sign bit.
    return channel(c.r) << 24 | channel(c.g) << 16 | channel(c.b) << 8 | channel(c.a);
}

WebCanvas::WebCanvas() {
    ops_.reserve(kInitialOps);
    text_.reserve(kInitialText);
}

// Must run before a frame's first primitive: text offsets count from the start of text_, and a
// save left open by the last frame must not carry over in depth_.
void WebCanvas::begin() {
    ops_.clear();
    text_.clear();
    depth_ = 0;
}

void WebCanvas::clip(rt::Rect r) { emit(Op::Clip, r.x0, r.y0, r.width(), r.height()); }

void WebCanvas::target(Surface surface, int width, int height) {
    // Dropped without notice while a save is open, so a save and its matching restore stay on one
    // surface.
    if (depth_ == 0) emit(Op::Target, static_cast<int>(surface), width, height);
}

void WebCanvas::copy(Surface from, rt::Rect r) {
    if (!r.empty()) emit(Op::Copy, static_cast<int>(from), r.x0, r.y0, r.width(), r.height());
}

void WebCanvas::clear() { emit(Op::Clear); }

void WebCanvas::blend(Blend blend) { emit(Op::Composite, static_cast<int>(blend)); }

void WebCanvas::save() {
    ++depth_;
    emit(Op::Save);
}

void WebCanvas::restore() {
    if (depth_ == 0) return;  // an unmatched restore must not undo the page's own transform
    --depth_;
    emit(Op::Restore);
}

void WebCanvas::translate(double dx, double dy) { emit(Op::Translate, dx, dy); }
void WebCanvas::scale(double sx, double sy) {
    // A zero on either axis drops the whole call, and the previous scale stays in force.
    if (sx != 0 && sy != 0) emit(Op::Scale, sx, sy);
}
void WebCanvas::rotate(double radians) { emit(Op::Rotate, radians); }
void WebCanvas::setOpacity(double alpha) { emit(Op::Opacity, std::clamp(alpha, 0.0, 1.0)); }

void WebCanvas::fillRect(rt::Rect r, rt::Color c) {
    if (!r.empty()) emit(Op::FillRect, r.x0, r.y0, r.width(), r.height(), packColour(c));
}

// Only lays down the path; the caller follows with a fill or stroke. Callers reject empty
// rectangles first, because std::clamp needs its upper bound to be no less than 0. A 40 by 20
// rectangle with radius 15 gets radius 10. Unlike FillRect, the entry carries two corners, not a
// width and height.
void WebCanvas::roundedRect(rt::Rect r, double radius) {
    emit(Op::RoundedRect, r.x0, r.y0, r.x1, r.y1, std::clamp(radius, 0.0, std::min(r.width(), r.height()) / 2));
}

void WebCanvas::fillRoundedRect(rt::Rect r, double radius, rt::Color c) {
    if (r.empty()) return;
    roundedRect(r, radius);
    emit(Op::Fill, packColour(c));
}

void WebCanvas::strokeRoundedRect(rt::Rect r, double radius, double lineWidth, rt::Color c) {
    if (r.empty() || lineWidth <= 0) return;
    roundedRect(r, radius);
    emit(Op::Stroke, lineWidth, packColour(c));
}

void WebCanvas::fillRoundedRectGradient(rt::Rect r, double radius, rt::Point a, rt::Color from, rt::Point b,
                                        rt::Color to) {
    if (r.empty()) return;
    roundedRect(r, radius);
    emit(Op::FillGradient, a.x, a.y, packColour(from), b.x, b.y, packColour(to));
}

void WebCanvas::fillEllipse(rt::Point centre, double rx, double ry, rt::Color c) {
    if (rx <= 0 || ry <= 0) return;
    emit(Op::Ellipse, centre.x, centre.y, rx, ry);
    emit(Op::Fill, packColour(c));
}

void WebCanvas::beginPath() { emit(Op::BeginPath); }
void WebCanvas::moveTo(rt::Point p) { emit(Op::MoveTo, p.x, p.y); }
void WebCanvas::lineTo(rt::Point p) { emit(Op::LineTo, p.x, p.y); }
void WebCanvas::curveTo(rt::Point c1, rt::Point c2, rt::Point p) { emit(Op::CurveTo, c1.x, c1.y, c2.x, c2.y, p.x, p.y); }
void WebCanvas::closePath() { emit(Op::ClosePath); }
void WebCanvas::fillPath(rt::Color c) { emit(Op::Fill, packColour(c)); }

void WebCanvas::strokePath(double lineWidth, rt::Color c) {
    if (lineWidth > 0) emit(Op::Stroke, lineWidth, packColour(c));
    else emit(Op::BeginPath);  // nothing drawn, and the path is gone as after a stroke
}

void WebCanvas::text(rt::Point at, std::string_view s, double size, rt::FontWeight weight, rt::TextAlign align,
                     rt::Color c) {
    if (s.empty() || size <= 0) return;
    // Taken before the insert, so it marks where this string begins. The entry refers to its bytes
    // by offset and length: after a first string of 5 bytes, the next has offset 5.
    const std::size_t offset = text_.size();
    text_.insert(text_.end(), s.begin(), s.end());
    emit(Op::Text, at.x, at.y, offset, s.size(), size, weight == rt::FontWeight::Bold ? 1 : 0,
         static_cast<int>(align), packColour(c));
}

// Answers at once and adds nothing to the frame's list. The guard matches text(), so a string that
// would not be drawn measures 0. The length goes along because a string_view need not end in a
// null.
double WebCanvas::textWidth(std::string_view s, double size, rt::FontWeight weight) {
    if (s.empty() || size <= 0) return 0;
    return mf_text_width(s.data(), static_cast<int>(s.size()), size, weight == rt::FontWeight::Bold ? 1 : 0);
}

}  // namespace web
