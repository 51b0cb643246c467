// CairoCanvas: each Canvas primitive as one or two Cairo calls. Opacity is a factor kept beside
// Cairo's own state and multiplied into every colour, so it nests with save()/restore() and costs
// nothing (no offscreen groups).
#include "frontends/cairo/cairo_canvas.h"

#include <algorithm>
#include <numbers>

#include "frontends/cairo/fonts.h"

namespace cairofe {

namespace {

// Control-point distance of a quarter ellipse drawn as one cubic curve.
constexpr double kKappa = 0.5522847498;

}  // namespace

CairoCanvas::CairoCanvas(cairo_t* cr) : cr_(cr) {
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    // Unhinted metrics: a text is as wide, relative to the stage, at every scale.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr_, options);
    cairo_font_options_destroy(options);
}

void CairoCanvas::save() {
    cairo_save(cr_);
    if (depth_ < kMaxDepth) alphaStack_[static_cast<std::size_t>(depth_)] = alpha_;
    ++depth_;
}

void CairoCanvas::restore() {
    if (depth_ == 0) return;
    --depth_;
    if (depth_ < kMaxDepth) alpha_ = alphaStack_[static_cast<std::size_t>(depth_)];
    cairo_restore(cr_);
}

void CairoCanvas::translate(double dx, double dy) { cairo_translate(cr_, dx, dy); }
void CairoCanvas::scale(double sx, double sy) {
    if (sx != 0 && sy != 0) cairo_scale(cr_, sx, sy);  // a singular matrix would put Cairo in error
}
void CairoCanvas::rotate(double radians) { cairo_rotate(cr_, radians); }
void CairoCanvas::setOpacity(double alpha) { alpha_ *= std::clamp(alpha, 0.0, 1.0); }

void CairoCanvas::setSource(rt::Color c) { cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a * alpha_); }

void CairoCanvas::roundedRectPath(rt::Rect r, double radius) {
    cairo_new_path(cr_);
    radius = std::clamp(radius, 0.0, std::min(r.width(), r.height()) / 2);
    if (radius <= 0) {
        cairo_rectangle(cr_, r.x0, r.y0, r.width(), r.height());
        return;
    }
    constexpr double pi = std::numbers::pi;
    cairo_arc(cr_, r.x1 - radius, r.y0 + radius, radius, -pi / 2, 0);
    cairo_arc(cr_, r.x1 - radius, r.y1 - radius, radius, 0, pi / 2);
    cairo_arc(cr_, r.x0 + radius, r.y1 - radius, radius, pi / 2, pi);
    cairo_arc(cr_, r.x0 + radius, r.y0 + radius, radius, pi, 3 * pi / 2);
    cairo_close_path(cr_);
}

void CairoCanvas::fillRect(rt::Rect r, rt::Color c) {
    if (r.empty()) return;
    cairo_new_path(cr_);
    cairo_rectangle(cr_, r.x0, r.y0, r.width(), r.height());
    setSource(c);
    cairo_fill(cr_);
}

void CairoCanvas::fillRoundedRect(rt::Rect r, double radius, rt::Color c) {
    if (r.empty()) return;
    roundedRectPath(r, radius);
    setSource(c);
    cairo_fill(cr_);
}

void CairoCanvas::strokeRoundedRect(rt::Rect r, double radius, double lineWidth, rt::Color c) {
    if (r.empty() || lineWidth <= 0) return;
    roundedRectPath(r, radius);
    setSource(c);
    cairo_set_line_width(cr_, lineWidth);
    cairo_stroke(cr_);
}

void CairoCanvas::fillRoundedRectGradient(rt::Rect r, double radius, rt::Point a, rt::Color from, rt::Point b,
                                          rt::Color to) {
    if (r.empty()) return;
    roundedRectPath(r, radius);
    cairo_pattern_t* p = cairo_pattern_create_linear(a.x, a.y, b.x, b.y);
    cairo_pattern_add_color_stop_rgba(p, 0, from.r, from.g, from.b, from.a * alpha_);
    cairo_pattern_add_color_stop_rgba(p, 1, to.r, to.g, to.b, to.a * alpha_);
    cairo_set_source(cr_, p);
    cairo_fill(cr_);
    cairo_pattern_destroy(p);
}

void CairoCanvas::fillEllipse(rt::Point c, double rx, double ry, rt::Color col) {
    if (rx <= 0 || ry <= 0) return;
    const double kx = rx * kKappa, ky = ry * kKappa;
    cairo_new_path(cr_);
    cairo_move_to(cr_, c.x + rx, c.y);
    cairo_curve_to(cr_, c.x + rx, c.y + ky, c.x + kx, c.y + ry, c.x, c.y + ry);
    cairo_curve_to(cr_, c.x - kx, c.y + ry, c.x - rx, c.y + ky, c.x - rx, c.y);
    cairo_curve_to(cr_, c.x - rx, c.y - ky, c.x - kx, c.y - ry, c.x, c.y - ry);
    cairo_curve_to(cr_, c.x + kx, c.y - ry, c.x + rx, c.y - ky, c.x + rx, c.y);
    cairo_close_path(cr_);
    setSource(col);
    cairo_fill(cr_);
}

void CairoCanvas::beginPath() { cairo_new_path(cr_); }
void CairoCanvas::moveTo(rt::Point p) { cairo_move_to(cr_, p.x, p.y); }
void CairoCanvas::lineTo(rt::Point p) { cairo_line_to(cr_, p.x, p.y); }
void CairoCanvas::curveTo(rt::Point c1, rt::Point c2, rt::Point p) {
    cairo_curve_to(cr_, c1.x, c1.y, c2.x, c2.y, p.x, p.y);
}
void CairoCanvas::closePath() { cairo_close_path(cr_); }

void CairoCanvas::fillPath(rt::Color c) {
    setSource(c);
    cairo_fill(cr_);
}

void CairoCanvas::strokePath(double lineWidth, rt::Color c) {
    if (lineWidth <= 0) {
        cairo_new_path(cr_);
        return;
    }
    setSource(c);
    cairo_set_line_width(cr_, lineWidth);
    cairo_stroke(cr_);
}

int CairoCanvas::shape(std::string_view s, double size, rt::FontWeight weight, double& advance) {
    advance = 0;
    if (s.empty() || size <= 0) return 0;
    cairo_set_font_face(cr_, fonts::face(weight));
    cairo_set_font_size(cr_, size);
    cairo_scaled_font_t* font = cairo_get_scaled_font(cr_);
    cairo_glyph_t* glyphs = glyphs_.data();
    int count = kMaxGlyphs;
    const cairo_status_t status = cairo_scaled_font_text_to_glyphs(
        font, 0, 0, s.data(), static_cast<int>(s.size()), &glyphs, &count, nullptr, nullptr, nullptr);
    if (status != CAIRO_STATUS_SUCCESS) return 0;  // not UTF-8: nothing is drawn
    if (glyphs != glyphs_.data()) {  // more glyphs than the buffer holds: Cairo made its own array
        count = std::min(count, kMaxGlyphs);
        std::copy(glyphs, glyphs + count, glyphs_.begin());
        cairo_glyph_free(glyphs);
    }
    if (count > 0) {
        cairo_text_extents_t extents;
        cairo_scaled_font_glyph_extents(font, glyphs_.data(), count, &extents);
        advance = extents.x_advance;
    }
    return count;
}

void CairoCanvas::text(rt::Point at, std::string_view s, double size, rt::FontWeight weight, rt::TextAlign align,
                       rt::Color c) {
    double advance = 0;
    const int count = shape(s, size, weight, advance);
    if (count == 0) return;
    const double dx = at.x - (align == rt::TextAlign::Centre  ? advance / 2
                              : align == rt::TextAlign::Right ? advance
                                                              : 0);
    for (int i = 0; i < count; ++i) {
        glyphs_[static_cast<std::size_t>(i)].x += dx;
        glyphs_[static_cast<std::size_t>(i)].y += at.y;
    }
    setSource(c);
    cairo_show_glyphs(cr_, glyphs_.data(), count);
}

double CairoCanvas::textWidth(std::string_view s, double size, rt::FontWeight weight) {
    double advance = 0;
    shape(s, size, weight, advance);
    return advance;
}

}  // namespace cairofe
