// CairoCanvas: each Canvas primitive as one or two Cairo calls. Opacity is a factor kept beside
// Cairo's own state and multiplied into every colour, so it nests with save()/restore() and costs
// nothing (no offscreen groups).
#include "frontends/cairo/cairo_canvas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <cmath>
#include <numbers>
#include <utility>

#include "frontends/cairo/fonts.h"
#include "frontends/cairo/over.h"
#include "frontends/cairo/shape_fill.h"

namespace cairofe {

namespace {

// Control-point distance of a quarter ellipse drawn as one cubic curve.
constexpr double kKappa = 0.5522847498;

// fillRays' mask: at most this many layers, and at most this many device pixels a side.
constexpr int kMaxRayLayers = 8;
constexpr int kMaxMaskSide = 1 << 15;
// The most pixels of a shape's box that fillShape works out itself (a medal at 3x); Cairo fills
// larger ones, whose insides it composites faster (a translucent plate across the stage at 1x
// costs half as much again here).
constexpr int kMaxShapePixels = 1 << 18;
// The mask of the rows of a shape that reach into a clip's part-covered pixels, a band at a time.
constexpr int kShapeMaskBytes = 1 << 16;
// Samples a side of each pixel near the rays' centre.
constexpr int kApexGrid = 4;

// How much of a pixel lies inside an edge whose distance from the pixel's centre is `d` device
// pixels, inside positive: a ramp one pixel wide, as the edge's antialiasing.
double edgeCover(double d) { return d >= 0.5 ? 1 : d <= -0.5 ? 0 : d + 0.5; }

// Narrows the open interval (lo, hi) of x to where p + q * x > t; `inverse` is 1 / q.
void keepAbove(double p, double q, double inverse, double t, double& lo, double& hi) {
    if (q > 0) lo = std::max(lo, (t - p) * inverse);
    else if (q < 0) hi = std::min(hi, (t - p) * inverse);
    else if (p <= t) hi = lo;
}

unsigned char toByte(double v) { return static_cast<unsigned char>(std::clamp(v, 0.0, 1.0) * 255 + 0.5); }

// Whether cr's user space is the pixels of an image surface only scaled (evenly) and moved, with
// the surface's own pixels on whole ones of its device space; `m` gets the matrix.
bool onWholePixels(cairo_t* cr, cairo_matrix_t& m) {
    cairo_get_matrix(cr, &m);
    if (m.xy != 0 || m.yx != 0 || !(m.xx > 0) || std::abs(m.yy - m.xx) > 1e-9 * m.xx) return false;
    cairo_surface_t* target = cairo_get_group_target(cr);
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) return false;
    double scaleX = 1, scaleY = 1, offsetX = 0, offsetY = 0;
    cairo_surface_get_device_scale(target, &scaleX, &scaleY);
    cairo_surface_get_device_offset(target, &offsetX, &offsetY);
    return scaleX == 1 && scaleY == 1 && offsetX == std::floor(offsetX) && offsetY == std::floor(offsetY);
}

// The whole pixels inside cr's clip, under the identity matrix, where it is one rectangle that
// Cairo lists, or else `said` (a rectangle of device space the clip is said to be) where the
// clip's extents (x0, y0, x1, y1) are its own; empty otherwise (no clip at all says nothing
// here, as a clip of curves says nothing: the mask is composited by Cairo then).
rt::Rect innerClip(cairo_t* cr, rt::Rect said, double x0, double y0, double x1, double y1) {
    cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
    rt::Rect inner{};
    if (list->status == CAIRO_STATUS_SUCCESS && list->num_rectangles == 1) {
        const cairo_rectangle_t& r = list->rectangles[0];
        inner = {std::ceil(r.x), std::ceil(r.y), std::floor(r.x + r.width), std::floor(r.y + r.height)};
    } else if (list->status == CAIRO_STATUS_CLIP_NOT_REPRESENTABLE && !said.empty()) {
        // Cairo keeps a clip's sides to 1/256 of a pixel and gives its extents as the whole
        // pixels it touches.
        constexpr double kNear = 1.0 / 128;
        if (x0 == std::floor(said.x0 + kNear) && y0 == std::floor(said.y0 + kNear) && x1 == std::ceil(said.x1 - kNear) &&
            y1 == std::ceil(said.y1 - kNear))
            inner = {std::ceil(said.x0 + kNear), std::ceil(said.y0 + kNear), std::floor(said.x1 - kNear),
                     std::floor(said.y1 - kNear)};
    }
    cairo_rectangle_list_destroy(list);
    return inner;
}

// The stamps kept drawn on a thread: their pixels in one buffer made once, a bounded number of
// them; once either runs out, a stamp of a scale already kept is drawn on a surface that is not
// kept and laid down the same way, one of a new scale drops them all and is kept anew.
class KeptStamps {
public:
    static constexpr std::size_t kBytes = std::size_t{2} << 20;
    static constexpr std::size_t kMaxStamps = 64;
    static constexpr std::size_t kMaxKey = 16;   // numbers of a stamp's key; longer ones are not kept
    static constexpr std::size_t kMaxText = 32;  // bytes of its text, the same

    struct Kept {
        std::array<double, kMaxKey> key;
        std::size_t keySize;
        std::array<char, kMaxText> text;
        std::size_t textSize;
        rt::Rect reach;
        double scale, fractionX, fractionY;  // the device scale, where the origin falls in its pixel
        int x, y, width, height;             // the surface's device pixels about the origin's pixel
        cairo_surface_t* surface;
    };

    KeptStamps() = default;
    KeptStamps(const KeptStamps&) = delete;
    KeptStamps& operator=(const KeptStamps&) = delete;
    ~KeptStamps() { drop(); }

    static bool keepable(const rt::Stamp& s) { return s.key.size() <= kMaxKey && s.text.size() <= kMaxText; }

    const Kept* find(const rt::Stamp& s, double scale, double fx, double fy) const {
        for (std::size_t i = 0; i < count_; ++i) {
            const Kept& k = kept_[i];
            if (k.scale == scale && k.fractionX == fx && k.fractionY == fy && k.reach == s.reach &&
                k.keySize == s.key.size() && k.textSize == s.text.size() &&
                std::equal(s.key.begin(), s.key.end(), k.key.begin()) &&
                std::equal(s.text.begin(), s.text.end(), k.text.begin()))
                return &k;
        }
        return nullptr;
    }

    // A cleared surface of width x height for a new stamp, or null when it would take more than
    // half the buffer. Once the buffer is full, a stamp of a scale already kept gets one that is
    // not kept (release() lets it go once it is laid down), so that a stage with more stamps than
    // fit keeps those it drew first rather than drawing them all twice, and every stamp is still
    // laid down the same way (drawn straight, it would round a level apart); a new scale (a
    // resized window) takes the place of the old.
    Kept* add(const rt::Stamp& s, double scale, double fx, double fy, int x, int y, int width, int height) {
        const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
        const std::size_t bytes = (static_cast<std::size_t>(stride) * static_cast<std::size_t>(height) + 15) & ~std::size_t{15};
        if (stride <= 0 || bytes > kBytes / 2) return nullptr;
        bool passing = false;
        if (used_ + bytes > kBytes || count_ == kMaxStamps) {
            for (std::size_t i = 0; i < count_ && !passing; ++i) passing = kept_[i].scale == scale;
            if (!passing) drop();
        }
        // Both made at once and never cleared: only the pages that stamps use become resident.
        if (!pixels_) {
            pixels_.reset(new unsigned char[kBytes]);
            passing_.reset(new unsigned char[kBytes / 2]);
        }
        unsigned char* data = passing ? passing_.get() : pixels_.get() + used_;
        std::fill(data, data + bytes, 0);
        cairo_surface_t* surface = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, width, height, stride);
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(surface);
            return nullptr;
        }
        if (!passing) used_ += bytes;
        Kept& k = passing ? passingStamp_ : kept_[count_++];
        std::copy(s.key.begin(), s.key.end(), k.key.begin());
        k.keySize = s.key.size();
        std::copy(s.text.begin(), s.text.end(), k.text.begin());
        k.textSize = s.text.size();
        k.reach = s.reach;
        k.scale = scale;
        k.fractionX = fx;
        k.fractionY = fy;
        k.x = x;
        k.y = y;
        k.width = width;
        k.height = height;
        k.surface = surface;
        return &k;
    }

    // Lets go of a stamp that add() made without keeping it.
    void release(const Kept* k) {
        if (k != &passingStamp_) return;
        cairo_surface_destroy(passingStamp_.surface);
        passingStamp_.surface = nullptr;
    }

    void drop() {
        for (std::size_t i = 0; i < count_; ++i) cairo_surface_destroy(kept_[i].surface);
        count_ = 0;
        used_ = 0;
    }

    bool drawing = false;  // a stamp is being drawn: stamps within it are drawn straight

private:
    std::unique_ptr<unsigned char[]> pixels_;
    std::unique_ptr<unsigned char[]> passing_;  // where a stamp that is not kept is drawn
    Kept passingStamp_{};
    std::size_t used_ = 0;
    std::array<Kept, kMaxStamps> kept_{};
    std::size_t count_ = 0;
};

KeptStamps& keptStamps() {
    thread_local KeptStamps stamps;
    return stamps;
}

}  // namespace

void dropKeptStamps() { keptStamps().drop(); }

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
    outline_.clear();
    cairo_matrix_t m;
    cairo_get_matrix(cr_, &m);
    // Turned, a rectangle is a polygon to Cairo, with a polygon's setup; upright, Cairo fills it as
    // a box, which costs little.
    if (m.xy != 0 || m.yx != 0) {
        outline_.moveTo(m.xx * r.x0 + m.xy * r.y0 + m.x0, m.yx * r.x0 + m.yy * r.y0 + m.y0);
        outline_.lineTo(m.xx * r.x1 + m.xy * r.y0 + m.x0, m.yx * r.x1 + m.yy * r.y0 + m.y0);
        outline_.lineTo(m.xx * r.x1 + m.xy * r.y1 + m.x0, m.yx * r.x1 + m.yy * r.y1 + m.y0);
        outline_.lineTo(m.xx * r.x0 + m.xy * r.y1 + m.x0, m.yx * r.x0 + m.yy * r.y1 + m.y0);
        if (fillShape(c)) return;
    }
    cairo_new_path(cr_);
    cairo_rectangle(cr_, r.x0, r.y0, r.width(), r.height());
    setSource(c);
    cairo_fill(cr_);
}

void CairoCanvas::fillRoundedRect(rt::Rect r, double radius, rt::Color c) {
    if (r.empty()) return;
    outline_.clear();
    roundedRectPath(r, radius);
    setSource(c);
    cairo_fill(cr_);
}

void CairoCanvas::strokeRoundedRect(rt::Rect r, double radius, double lineWidth, rt::Color c) {
    if (r.empty() || lineWidth <= 0) return;
    outline_.clear();
    roundedRectPath(r, radius);
    setSource(c);
    cairo_set_line_width(cr_, lineWidth);
    cairo_stroke(cr_);
}

void CairoCanvas::fillRoundedRectGradient(rt::Rect r, double radius, rt::Point a, rt::Color from, rt::Point b,
                                          rt::Color to) {
    if (r.empty()) return;
    outline_.clear();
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
    // Four quarters, each one cubic curve, the same to Cairo and to the outline.
    const rt::Point curves[4][3] = {
        {{c.x + rx, c.y + ky}, {c.x + kx, c.y + ry}, {c.x, c.y + ry}},
        {{c.x - kx, c.y + ry}, {c.x - rx, c.y + ky}, {c.x - rx, c.y}},
        {{c.x - rx, c.y - ky}, {c.x - kx, c.y - ry}, {c.x, c.y - ry}},
        {{c.x + kx, c.y - ry}, {c.x + rx, c.y - ky}, {c.x + rx, c.y}},
    };
    beginPath();
    moveTo({c.x + rx, c.y});
    for (const auto& q : curves) curveTo(q[0], q[1], q[2]);
    closePath();
    fillPath(col);
}

void CairoCanvas::beginPath() {
    cairo_new_path(cr_);
    outline_.clear();
}
void CairoCanvas::moveTo(rt::Point p) {
    cairo_move_to(cr_, p.x, p.y);
    cairo_user_to_device(cr_, &p.x, &p.y);
    outline_.moveTo(p.x, p.y);
}
void CairoCanvas::lineTo(rt::Point p) {
    cairo_line_to(cr_, p.x, p.y);
    cairo_user_to_device(cr_, &p.x, &p.y);
    outline_.lineTo(p.x, p.y);
}
void CairoCanvas::curveTo(rt::Point c1, rt::Point c2, rt::Point p) {
    cairo_curve_to(cr_, c1.x, c1.y, c2.x, c2.y, p.x, p.y);
    cairo_user_to_device(cr_, &c1.x, &c1.y);
    cairo_user_to_device(cr_, &c2.x, &c2.y);
    cairo_user_to_device(cr_, &p.x, &p.y);
    outline_.curveTo(c1.x, c1.y, c2.x, c2.y, p.x, p.y);
}
void CairoCanvas::closePath() {
    cairo_close_path(cr_);
    outline_.closePath();
}

void CairoCanvas::fillPath(rt::Color c) {
    if (fillShape(c)) return;
    outline_.clear();
    setSource(c);
    cairo_fill(cr_);
}

void CairoCanvas::strokePath(double lineWidth, rt::Color c) {
    if (lineWidth <= 0) {
        beginPath();
        return;
    }
    if (strokeLine(lineWidth, c)) return;
    outline_.clear();
    setSource(c);
    cairo_set_line_width(cr_, lineWidth);
    cairo_stroke(cr_);
}

// A single line with round caps, where the stage is only turned, scaled evenly and moved, is the
// outline of a capsule: the line's two sides and a half circle about each end.
bool CairoCanvas::strokeLine(double lineWidth, rt::Color c) {
    if (!outline_.singleLine()) return false;
    cairo_matrix_t m;
    cairo_get_matrix(cr_, &m);
    if (std::abs(m.xx - m.yy) > 1e-9 * std::abs(m.xx) || std::abs(m.xy + m.yx) > 1e-9 * std::abs(m.xx)) return false;
    const double half = lineWidth / 2 * std::hypot(m.xx, m.yx);
    const double x0 = outline_.x(0), y0 = outline_.y(0), x1 = outline_.x(1), y1 = outline_.y(1);
    const double length = std::hypot(x1 - x0, y1 - y0);
    if (!(half > 0) || !std::isfinite(length)) return false;
    // Along the line and across it; a line of no length is a dot, as Cairo caps it.
    const double ux = length > 0 ? (x1 - x0) / length : 1, uy = length > 0 ? (y1 - y0) / length : 0;
    const double vx = -uy, vy = ux;
    // Steps of a half circle whose chords stay within a tenth of a pixel of it.
    constexpr double kTolerance = 0.1;
    const double step = half > kTolerance ? 2 * std::acos(1 - kTolerance / half) : std::numbers::pi;
    const int steps = std::clamp(static_cast<int>(std::ceil(std::numbers::pi / step)), 2, 64);
    outline_.clear();
    for (int end = 0; end < 2; ++end) {
        const double cx = end == 0 ? x1 : x0, cy = end == 0 ? y1 : y0;
        for (int i = 0; i <= steps; ++i) {
            const double phi = std::numbers::pi / 2 - std::numbers::pi * (i + end * steps) / steps;
            const double px = cx + half * (std::cos(phi) * ux + std::sin(phi) * vx);
            const double py = cy + half * (std::cos(phi) * uy + std::sin(phi) * vy);
            if (end == 0 && i == 0) outline_.moveTo(px, py);
            else outline_.lineTo(px, py);
        }
    }
    return fillShape(c);
}

namespace {

// fillShape's working space, per thread: the cells of a band of rows and a mask for the shapes
// that cross a clip's fractional sides.
struct ShapeScratch {
    ShapeCells cells;
    std::array<unsigned char, kShapeMaskBytes> mask{};
};

ShapeScratch& shapeScratch() {
    thread_local ShapeScratch scratch;
    return scratch;
}

// n pixels from `out` on through coverage m of the opaque pixel `colour`: the result worked out
// once for each run of one pixel beneath.
void compositeRun(std::uint32_t* out, int n, std::uint32_t colour, unsigned m) {
    if (m == 255) {
        // Two pixels a store.
        const std::uint64_t pair = colour * 0x0000000100000001u;
        int x = 0;
        for (; x + 4 <= n; x += 4) {
            std::memcpy(out + x, &pair, sizeof pair);
            std::memcpy(out + x + 2, &pair, sizeof pair);
        }
        for (; x < n; ++x) out[x] = colour;
        return;
    }
    const std::uint32_t lit = Over::scaled(colour, m);
    std::uint32_t under = out[0], result = lit + Over::scaled(under, 255 - m);
    for (int x = 0; x < n; ++x) {
        if (out[x] != under) {
            under = out[x];
            result = lit + Over::scaled(under, 255 - m);
        }
        out[x] = result;
    }
}

}  // namespace

// The clip's whole pixels (device space) and the whole pixels its extents touch, found again only
// when its extents change.
rt::Rect CairoCanvas::clipPixels(rt::Rect& extents) {
    cairo_matrix_t m;
    cairo_get_matrix(cr_, &m);
    cairo_identity_matrix(cr_);
    std::array<double, 4> e{};
    cairo_clip_extents(cr_, &e[0], &e[1], &e[2], &e[3]);
    if (!clipKnown_ || e != clipExtents_) {
        clipInner_ = innerClip(cr_, clipped_, e[0], e[1], e[2], e[3]);
        clipExtents_ = e;
        clipKnown_ = true;
    }
    cairo_set_matrix(cr_, &m);
    extents = {std::floor(e[0]), std::floor(e[1]), std::ceil(e[2]), std::ceil(e[3])};
    return clipInner_;
}

// Fills outline_ by its own coverage (Outline), composited as pixman composites a colour through
// a mask; false, having drawn nothing, where Cairo must fill it: an outline too large, too far or
// of too many points, a target that is no ARGB image on whole pixels.
// Where the shape lies within the clip's whole pixels (every clip of the stage renderer at 1x, 2x
// and 3x, and the inside of the letterboxed stage), its pixels are written straight; where it
// reaches into pixels the clip covers in part, its coverage goes through Cairo as a mask, so
// the pixels are the same either way.
bool CairoCanvas::fillShape(rt::Color c) {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (outline_.overflowed() || !outline_.box(x0, y0, x1, y1)) return false;
    const int w = x1 - x0, h = y1 - y0;
    const double a = std::clamp(static_cast<double>(c.a) * alpha_, 0.0, 1.0);
    if (w > Outline::kMaxWidth || static_cast<long long>(w) * h > kMaxShapePixels) return false;
    cairo_surface_t* target = cairo_get_group_target(cr_);
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE || cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32)
        return false;
    double scaleX = 1, scaleY = 1, ox = 0, oy = 0;
    cairo_surface_get_device_scale(target, &scaleX, &scaleY);
    cairo_surface_get_device_offset(target, &ox, &oy);
    unsigned char* data = cairo_image_surface_get_data(target);
    if (scaleX != 1 || scaleY != 1 || ox != std::floor(ox) || oy != std::floor(oy) || !data) return false;

    rt::Rect extents{};
    const rt::Rect inner = clipPixels(extents);
    // The surface's pixels, in device space.
    const rt::Rect surface{-ox, -oy, cairo_image_surface_get_width(target) - ox, cairo_image_surface_get_height(target) - oy};
    const rt::Rect box{double(x0), double(y0), double(x1), double(y1)};
    const rt::Rect reached = rt::intersect(rt::intersect(box, extents), surface);
    const rt::Rect drawn = rt::intersect(reached, inner);
    ShapeScratch& scratch = shapeScratch();
    if (a > 0 && !reached.empty() && drawn != reached) {
        // Through the clip's part-covered pixels: the coverage as a mask, through Cairo, a band of
        // rows at a time.
        const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, w);
        if (stride <= 0 || stride > kShapeMaskBytes) return false;
        const int bandRows = kShapeMaskBytes / stride;
        cairo_matrix_t m;
        cairo_get_matrix(cr_, &m);
        cairo_identity_matrix(cr_);
        cairo_set_source_rgb(cr_, c.r, c.g, c.b);
        int bandTop = y0, bandEnd = y0;  // the band's first row, and the row after its last written
        const auto composite = [&] {
            if (bandEnd <= bandTop) return;
            const int rows = bandEnd - bandTop;
            cairo_surface_t* mask =
                cairo_image_surface_create_for_data(scratch.mask.data(), CAIRO_FORMAT_A8, w, rows, stride);
            cairo_mask_surface(cr_, mask, x0, bandTop);
            cairo_surface_destroy(mask);
            std::fill(scratch.mask.begin(), scratch.mask.begin() + static_cast<std::ptrdiff_t>(stride) * rows, 0);
        };
        outline_.fill(scratch.cells, x0, y0, w, h, [&](int y, int x, int n, float cover) {
            if (y >= bandTop + bandRows) {
                composite();
                bandTop = y;
            }
            bandEnd = y + 1;
            std::fill_n(scratch.mask.data() + static_cast<std::ptrdiff_t>(y - bandTop) * stride + x, n, toByte(cover * a));
        });
        composite();
        cairo_set_matrix(cr_, &m);
    } else if (a > 0 && !drawn.empty()) {
        cairo_surface_flush(target);
        const int stride = cairo_image_surface_get_stride(target);
        const std::uint32_t colour = Over::pixelOf(c);
        const int left = static_cast<int>(drawn.x0), right = static_cast<int>(drawn.x1);
        const int top = static_cast<int>(drawn.y0), bottom = static_cast<int>(drawn.y1);
        outline_.fill(scratch.cells, x0, y0, w, h, [&](int y, int x, int n, float cover) {
            const int from = std::max(x0 + x, left), to = std::min(x0 + x + n, right);
            const unsigned m = toByte(cover * a);
            if (y < top || y >= bottom || from >= to || m == 0) return;
            auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y + oy) * stride);
            compositeRun(row + from + static_cast<int>(ox), to - from, colour, m);
        });
        cairo_surface_mark_dirty_rectangle(target, left, top, right - left, bottom - top);
    }
    outline_.clear();
    cairo_new_path(cr_);
    return true;
}

void CairoCanvas::clippedTo(rt::Rect r) {
    clipKnown_ = false;
    double x0 = r.x0, y0 = r.y0, x1 = r.x1, y1 = r.y1;
    cairo_matrix_t m;
    cairo_get_matrix(cr_, &m);
    // Only scaled and moved: the rectangle stays one in device space (fillRays asks the same).
    if (m.xy != 0 || m.yx != 0) return;
    cairo_user_to_device(cr_, &x0, &y0);
    cairo_user_to_device(cr_, &x1, &y1);
    clipped_ = {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

void CairoCanvas::fillRays(const rt::Rays& rays, rt::Color c) {
    outline_.clear();  // both ways end with no path
    if (!fillRaysMasked(rays, c)) rt::Canvas::fillRays(rays, c);
}

// Every layer is a set of disjoint wedges in the same colour at alpha a, so a pixel covered by
// fractions c1..cn of the layers ends as the colour over what was there at 1 - prod(1 - a ci):
// that is the mask, and one composite of the opaque colour through it draws them all. A pixel's
// fraction of a wedge is the product of its cover by the wedge's two sides and by the layer's
// arc, each a ramp one pixel wide across the edge. Each row is worked out as spans: between
// the points where a side or an arc comes within half a pixel, the value is one of a few
// constants, and only the pixels on an edge are worked out one by one.
// Returns false, having drawn nothing, where the paths must do it: a rotated, skewed or unevenly
// scaled stage (the arcs would not be circles of device pixels), a device scale or a device
// offset of a fraction of a pixel, rays wider than a half turn or overlapping, too many layers.
bool CairoCanvas::fillRaysMasked(const rt::Rays& rays, rt::Color c) {
    if (rays.count <= 0 || rays.radius <= 0 || rays.width <= 0) return true;
    if (rays.width >= std::numbers::pi || rays.width * rays.count > 2 * std::numbers::pi) return false;
    if (rays.reaches.size() > static_cast<std::size_t>(kMaxRayLayers) || rays.count > kMaxRays) return false;
    cairo_matrix_t m;
    // Composited at once, so the mask's buffer can take the next band (a recording would keep it).
    if (!onWholePixels(cr_, m)) return false;

    const double a = std::clamp(static_cast<double>(c.a) * alpha_, 0.0, 1.0);
    const double cx = m.xx * rays.centre.x + m.x0, cy = m.yy * rays.centre.y + m.y0;
    std::array<double, kMaxRayLayers> radii{};
    int layers = 0;
    double outer = 0;
    for (double reach : rays.reaches) {
        const double r = reach * rays.radius * m.xx;
        if (!(r > 0)) continue;
        radii[static_cast<std::size_t>(layers++)] = r;
        outer = std::max(outer, r);
    }
    if (layers == 0 || a <= 0 || !std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(outer)) return true;

    cairo_save(cr_);
    cairo_identity_matrix(cr_);
    double clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;
    cairo_clip_extents(cr_, &clipX0, &clipY0, &clipX1, &clipY1);
    const double boxLeft = std::max(std::floor(clipX0), std::floor(cx - outer - 1));
    const double boxTop = std::max(std::floor(clipY0), std::floor(cy - outer - 1));
    const double boxRight = std::min(std::ceil(clipX1), std::ceil(cx + outer + 1));
    const double boxBottom = std::min(std::ceil(clipY1), std::ceil(cy + outer + 1));
    if (boxRight <= boxLeft || boxBottom <= boxTop) {
        cairo_restore(cr_);
        return true;
    }
    if (boxRight - boxLeft > kMaxMaskSide || boxBottom - boxTop > kMaxMaskSide) {
        cairo_restore(cr_);
        return false;
    }
    cairo_surface_t* target = cairo_get_group_target(cr_);
    // The rays within the box (left, top, right, bottom) of device pixels.
    const auto draw = [&](double left, double top, double right, double bottom, bool straight) {
        if (right <= left || bottom <= top) return;
        const int x0 = static_cast<int>(left), y0 = static_cast<int>(top);
        const int w = static_cast<int>(right - left), h = static_cast<int>(bottom - top);
        const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, w);
        const int bandRows = static_cast<int>(mask_.size() / static_cast<std::size_t>(stride));
        // Where the target's pixels can be written straight (`straight`: an ARGB image, the box wholly
        // inside its clip), the mask is composited here, run by run, rather than by pixman over the
        // whole box, empty runs included.
        unsigned char* pixels = nullptr;
        int targetStride = 0;
        if (straight) {
            cairo_surface_flush(target);
            double ox = 0, oy = 0;
            cairo_surface_get_device_offset(target, &ox, &oy);
            targetStride = cairo_image_surface_get_stride(target);
            const int tx = x0 + static_cast<int>(ox), ty = y0 + static_cast<int>(oy);
            if (cairo_image_surface_get_data(target) && tx >= 0 && ty >= 0 && tx + w <= cairo_image_surface_get_width(target) &&
                ty + h <= cairo_image_surface_get_height(target))
                pixels = cairo_image_surface_get_data(target) + static_cast<std::ptrdiff_t>(ty) * targetStride +
                         static_cast<std::ptrdiff_t>(tx) * 4;
        }
        const Over over(c);
        if (pixels) std::fill(mask_.begin(), mask_.begin() + w, 0);
        constexpr int kMaxRuns = 256;  // a row's runs of the mask remembered; with more, its span is scanned
        std::array<std::pair<int, int>, kMaxRuns> touchedRuns{};
        // With an even number of rays, the second half are the first turned half round: their sines
        // and cosines are the first half's negated, so that a pixel and its mirror through the centre
        // are worked out alike to the last bit.
        const bool evenRays = rays.count % 2 == 0;
        for (int i = 0; i < rays.count; ++i) {
            RayTrig& t = rayTrig_[static_cast<std::size_t>(i)];
            if (evenRays && i >= rays.count / 2) {
                const RayTrig& o = rayTrig_[static_cast<std::size_t>(i - rays.count / 2)];
                t = {-o.cos0, -o.sin0, -o.cos1, -o.sin1, -o.turn0, -o.turn1};
                continue;
            }
            const double a0 = 2 * std::numbers::pi * i / rays.count, a1 = a0 + rays.width;
            const double s0 = std::sin(a0), s1 = std::sin(a1);
            t = {std::cos(a0), s0, std::cos(a1), s1, s0 != 0 ? -1 / s0 : 0, s1 != 0 ? 1 / s1 : 0};
        }
        // The rays that reach below the centre (a side pointing down: a wedge under a half turn that
        // lies wholly above has neither) and those that reach above it. Beyond `apex` a row on one
        // side is out of the others' half planes, their half pixel of edge included, so only these
        // are tried there; near the centre every ray is.
        std::array<int, kMaxRays> below{}, above{}, all{};
        int nBelow = 0, nAbove = 0;
        for (int i = 0; i < rays.count; ++i) {
            const RayTrig& t = rayTrig_[static_cast<std::size_t>(i)];
            all[static_cast<std::size_t>(i)] = i;
            if (t.sin0 > 0 || t.sin1 > 0) below[static_cast<std::size_t>(nBelow++)] = i;
            if (t.sin0 < 0 || t.sin1 < 0) above[static_cast<std::size_t>(nAbove++)] = i;
        }
        // Then a row and its mirror through the centre are one coverage, turned round, where the
        // centre falls on a whole or half pixel and the box lies evenly about it across: column x
        // of the one is column w - 1 - x of the other. Each such pair is worked out once.
        const bool mirrored = pixels && evenRays && 2 * cx == 2.0 * x0 + w && 2 * cy == std::floor(2 * cy);
        const int mirrorSum = mirrored ? static_cast<int>(2 * (cy - y0)) - 1 : -1;  // a row plus its mirror
        // The mask's value where a pixel lies wholly inside k layers.
        std::array<unsigned char, kMaxRayLayers + 1> solid{};
        for (int k = 0; k <= layers; ++k) solid[static_cast<std::size_t>(k)] = toByte(1 - std::pow(1 - a, k));
        // The squared distances from the centre within which a layer covers a pixel wholly, and
        // beyond which it covers none of it.
        std::array<double, kMaxRayLayers> within2{}, beyond2{};
        for (int l = 0; l < layers; ++l) {
            const double r = radii[static_cast<std::size_t>(l)];
            within2[static_cast<std::size_t>(l)] = r > 0.5 ? (r - 0.5) * (r - 0.5) : -1;
            beyond2[static_cast<std::size_t>(l)] = (r + 0.5) * (r + 0.5);
        }

        // Within `apex` of the centre, a pixel may lie within half a pixel of two wedges' sides.
        const double period = 2 * std::numbers::pi / rays.count;
        const double apex = 1 / std::min(rays.width, period - rays.width > 1e-9 ? period - rays.width : rays.width) + 1.5;
        // Beyond it, with an even number of rays apart from each other, no pixel lies within half a
        // pixel of two wedges (any two sides' lines are one line or meet at the centre at an angle
        // of at least the width or the gap, whichever is less), so each pixel there takes one
        // coverage and goes straight onto the target, the edges' too; the mask holds only what
        // lies about the centre.
        const bool apart = evenRays && period - rays.width > 1e-9;
        // [begin, end) in three: the columns before [keepFrom, keepTo) and after it straight, those
        // within it through the mask.
        const auto split = [](int begin, int end, int keepFrom, int keepTo, const auto& onTarget, const auto& masked) {
            const int kept = std::clamp(keepFrom, begin, end), after = std::clamp(keepTo, kept, end);
            if (begin < kept) onTarget(begin, kept);
            if (kept < after) masked(kept, after);
            if (after < end) onTarget(after, end);
        };
        // Pixel column of the mask whose centre is at device x `px` or just right of it.
        const auto columnFrom = [&](double px) {
            const double v = std::clamp(px - 0.5 - x0, 0.0, double(w));  // then rounded up, as ceil would
            const int whole = static_cast<int>(v);
            return double(whole + (whole < v));
        };
        std::array<double, 4 * kMaxRayLayers + 2> breaks{};
        // The arcs' edges (each layer's radius less and more half a pixel), least first: a row's
        // breaks then come in order, the left ones from the outermost edge in, the right ones out.
        std::array<double, 2 * kMaxRayLayers> edges{}, halves{};
        const int nEdges = 2 * layers;
        for (int l = 0; l < layers; ++l) {
            edges[static_cast<std::size_t>(2 * l)] = radii[static_cast<std::size_t>(l)] - 0.5;
            edges[static_cast<std::size_t>(2 * l + 1)] = radii[static_cast<std::size_t>(l)] + 0.5;
        }
        std::sort(edges.begin(), edges.begin() + nEdges);
        // The mask is made and composited a band of rows at a time, in the canvas's own buffer.
        for (int band = 0; band < h; band += bandRows) {
            const int rows = std::min(bandRows, h - band);
            if (y0 + band + rows - 0.5 - cy <= -outer - 0.5 || y0 + band + 0.5 - cy >= outer + 0.5) continue;
            if (!pixels) std::fill(mask_.begin(), mask_.begin() + static_cast<std::ptrdiff_t>(rows) * stride, 0);
            for (int row = band; row < band + rows; ++row) {
                const double dy = y0 + row + 0.5 - cy;
                if (std::abs(dy) >= outer + 0.5) continue;
                // Onto the target straight, the mask is one row, cleared again as it is composited;
                // the solid runs go onto the target as they are found, away from the centre.
                unsigned char* out = pixels ? mask_.data() : mask_.data() + static_cast<std::ptrdiff_t>(row - band) * stride;
                std::uint32_t* onto =
                    pixels ? reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(row) * targetStride) : nullptr;
                const int mirror = mirrorSum - row;
                const bool paired = mirrored && mirror >= 0 && mirror < h && mirror != row;
                if (paired && mirror < row) continue;  // drawn with its mirror
                std::uint32_t* ontoMirror =
                    paired ? reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(mirror) * targetStride) : nullptr;
                const bool far = std::abs(dy) >= apex;
                const int apexFrom = far ? 0 : static_cast<int>(columnFrom(cx - apex));
                const int apexTo = far ? 0 : static_cast<int>(columnFrom(cx + apex));
                // The columns that go through the mask, of the solid runs and of the rest (edges, arcs):
                // none beyond apex, those about the centre within it, all where nothing goes straight.
                int solidKeepFrom = 0, solidKeepTo = w, keepFrom = 0, keepTo = w;
                if (onto && far) {
                    solidKeepTo = 0;
                    if (apart) keepTo = 0;
                } else if (onto && apart) {
                    solidKeepFrom = keepFrom = apexFrom;
                    solidKeepTo = keepTo = apexTo;
                }
                // One pixel straight onto the row and its mirror.
                const auto put = [&](int x, unsigned cover) {
                    if (cover == 0) return;
                    onto[x] = over.pixel(onto[x], cover);
                    if (ontoMirror) ontoMirror[w - 1 - x] = over.pixel(ontoMirror[w - 1 - x], cover);
                };
                // The mask's columns written in this row: each run, while they fit, and their span.
                int touchedFrom = w, touchedTo = 0, runs = 0;
                const auto touched = [&](int begin, int end) {
                    if (begin >= end) return;
                    touchedFrom = std::min(touchedFrom, begin);
                    touchedTo = std::max(touchedTo, end);
                    if (runs < kMaxRuns) touchedRuns[static_cast<std::size_t>(runs)] = {begin, end};
                    ++runs;
                };
                const auto value = [&](double dx, double sides) {
                    const double rho = std::sqrt(dx * dx + dy * dy);
                    double clear = 1;
                    for (int l = 0; l < layers; ++l)
                        clear *= 1 - a * sides * edgeCover(radii[static_cast<std::size_t>(l)] - rho);
                    return 1 - clear;
                };
                // The columns where a layer's arc begins or ends to matter or to cover wholly.
                // (A half chord grows with its edge, and a column with its point, so they are in order.)
                int nbreaks = 0;
                int crossed = 0;  // the first edge this row crosses
                while (crossed < nEdges && edges[static_cast<std::size_t>(crossed)] <= std::abs(dy)) ++crossed;
                for (int e = crossed; e < nEdges; ++e) {
                    const double edge = edges[static_cast<std::size_t>(e)];
                    halves[static_cast<std::size_t>(e)] = std::sqrt(edge * edge - dy * dy);
                }
                for (int e = nEdges - 1; e >= crossed; --e)
                    breaks[static_cast<std::size_t>(nbreaks++)] = columnFrom(cx - halves[static_cast<std::size_t>(e)]);
                for (int e = crossed; e < nEdges; ++e)
                    breaks[static_cast<std::size_t>(nbreaks++)] = columnFrom(cx + halves[static_cast<std::size_t>(e)]);
                // the outermost arc's half chord, grown by half a pixel
                const double reach = crossed < nEdges ? halves[static_cast<std::size_t>(nEdges - 1)] : 0;
                const int* const tried = !far ? all.data() : dy > 0 ? below.data() : above.data();
                const int nTried = !far ? rays.count : dy > 0 ? nBelow : nAbove;
                for (int j = 0; j < nTried; ++j) {
                    // Plain locals, not a structured binding: clang 14 cannot capture those.
                    const RayTrig& trig = rayTrig_[static_cast<std::size_t>(tried[j])];
                    const double c0 = trig.cos0, s0 = trig.sin0, c1 = trig.cos1, s1 = trig.sin1;
                    const double turn0 = trig.turn0, turn1 = trig.turn1;
                    // The sides are d0 = c0 dy - s0 dx and d1 = s1 dx - c1 dy inside the wedge.
                    double lo = -reach, hi = reach;
                    keepAbove(c0 * dy, -s0, turn0, -0.5, lo, hi);
                    keepAbove(-c1 * dy, s1, turn1, -0.5, lo, hi);
                    if (!(lo < hi)) continue;
                    double inLo = lo, inHi = hi;
                    keepAbove(c0 * dy, -s0, turn0, 0.5, inLo, inHi);
                    keepAbove(-c1 * dy, s1, turn1, 0.5, inLo, inHi);
                    const int from = static_cast<int>(std::max(0.0, columnFrom(cx + lo) - 1));
                    const int to = static_cast<int>(std::min(double(w), columnFrom(cx + hi) + 1));
                    int solidFrom = to, solidTo = to;
                    if (inLo < inHi) {
                        solidFrom = std::clamp(static_cast<int>(columnFrom(cx + inLo)), from, to);
                        solidTo = std::clamp(static_cast<int>(columnFrom(cx + inHi)), solidFrom, to);
                    }
                    // The two runs of edge pixels, each pixel onto the target or into the mask by its
                    // column (a run is valued whole either way, so that a pixel's value is the same
                    // both ways).
                    for (int side = 0; side < 2; ++side) {
                        const int begin = side == 0 ? from : solidTo, end = side == 0 ? solidFrom : to;
                        if (begin >= end) continue;
                        touched(std::max(begin, keepFrom), std::min(end, keepTo));
                        // Off every arc over the whole run (its distances from the centre are least
                        // at the centre's column or an end, greatest at an end), a pixel's value
                        // needs only the layers it lies in.
                        const double first = x0 + begin + 0.5 - cx, last = first + (end - 1 - begin);
                        const double far2 = std::max(first * first, last * last) + dy * dy;
                        const double near2 = (first <= 0 && last >= 0 ? 0 : std::min(first * first, last * last)) + dy * dy;
                        int inside = 0;
                        bool onArc = false;
                        for (int l = 0; l < layers; ++l) {
                            if (far2 <= within2[static_cast<std::size_t>(l)]) ++inside;
                            else if (near2 < beyond2[static_cast<std::size_t>(l)]) onArc = true;
                        }
                        const double side0 = c0 * dy, side1 = c1 * dy;
                        double dx = first;
                        for (int x = begin; x < end; ++x, dx += 1) {
                            const double sides = edgeCover(side0 - s0 * dx) * edgeCover(s1 * dx - side1);
                            if (sides <= 0) continue;
                            double v;
                            if (onArc) v = value(dx, sides);
                            else {
                                const double each = 1 - a * sides;
                                double clear = 1;
                                for (int k = 0; k < inside; ++k) clear *= each;
                                v = 1 - clear;
                            }
                            if (x < keepFrom || x >= keepTo) put(x, toByte(v));
                            // Where two wedges' ramps meet, both count.
                            else out[x] = out[x] ? toByte(1 - (1 - out[x] / 255.0) * (1 - v)) : toByte(v);
                        }
                    }
                    // Inside both sides: constant between the arcs' breaks, worked out on an arc.
                    const double* cut = std::upper_bound(breaks.data(), breaks.data() + nbreaks, double(solidFrom));
                    const double* const cutsEnd = breaks.data() + nbreaks;
                    for (int begin = solidFrom, end = solidFrom; begin < solidTo; begin = end) {
                        end = cut < cutsEnd && *cut < solidTo ? static_cast<int>(*cut++) : solidTo;
                        if (begin >= end) continue;
                        const double dx = x0 + begin + 0.5 - cx;
                        const double rho2 = dx * dx + dy * dy;
                        int inside = 0;
                        bool onArc = false;
                        for (int l = 0; l < layers; ++l) {
                            if (rho2 <= within2[static_cast<std::size_t>(l)]) ++inside;
                            else if (rho2 < beyond2[static_cast<std::size_t>(l)]) onArc = true;
                        }
                        const unsigned char level = solid[static_cast<std::size_t>(inside)];
                        if (!onArc)
                            split(
                                begin, end, solidKeepFrom, solidKeepTo,
                                [&](int b, int e) {
                                    if (level == 0) return;
                                    over.span(onto + b, e - b, level);
                                    if (ontoMirror) over.span(ontoMirror + (w - e), e - b, level);
                                },
                                [&](int b, int e) {
                                    touched(b, e);
                                    std::fill(out + b, out + e, level);
                                });
                        else
                            split(
                                begin, end, keepFrom, keepTo,
                                [&](int b, int e) {
                                    for (int x = b; x < e; ++x) put(x, toByte(value(x0 + x + 0.5 - cx, 1)));
                                },
                                [&](int b, int e) {
                                    touched(b, e);
                                    for (int x = b; x < e; ++x) out[x] = toByte(value(x0 + x + 0.5 - cx, 1));
                                });
                    }
                }
                const auto composite = [&] {
                    if (!onto || touchedFrom >= touchedTo) return;
                    const auto run = [&](int from, int to) {
                        if (ontoMirror) over.turned(out, from, to, ontoMirror + (w - 1));
                        over.row(out, from, to, onto);
                    };
                    if (runs > kMaxRuns) run(touchedFrom, touchedTo);
                    else
                        for (int k = 0; k < runs; ++k)
                            run(touchedRuns[static_cast<std::size_t>(k)].first, touchedRuns[static_cast<std::size_t>(k)].second);
                };
                // Near the centre the wedges' edges are less than a pixel apart and the ramps would
                // overlap: there each pixel is sampled on a grid instead.
                if (far) {
                    composite();
                    continue;
                }
                touched(apexFrom, apexTo);
                for (int x = apexFrom; x < apexTo; ++x) {
                    const double dx = x0 + x + 0.5 - cx;
                    if (dx * dx + dy * dy >= apex * apex) continue;
                    std::array<int, kMaxRayLayers> hits{};
                    for (int sy = 0; sy < kApexGrid; ++sy)
                        for (int sx = 0; sx < kApexGrid; ++sx) {
                            const double px = dx + (sx + 0.5) / kApexGrid - 0.5, py = dy + (sy + 0.5) / kApexGrid - 0.5;
                            double angle = std::atan2(py, px);
                            if (angle < 0) angle += 2 * std::numbers::pi;
                            if (angle - std::floor(angle / period) * period >= rays.width) continue;
                            const double rho = std::sqrt(px * px + py * py);
                            for (int l = 0; l < layers; ++l)
                                hits[static_cast<std::size_t>(l)] += rho < radii[static_cast<std::size_t>(l)];
                        }
                    double clear = 1;
                    for (int l = 0; l < layers; ++l)
                        clear *= 1 - a * hits[static_cast<std::size_t>(l)] / double(kApexGrid * kApexGrid);
                    out[x] = toByte(1 - clear);
                }
                composite();
            }

            if (pixels) continue;
            cairo_surface_t* mask = cairo_image_surface_create_for_data(mask_.data(), CAIRO_FORMAT_A8, w, rows, stride);
            cairo_set_source_rgb(cr_, c.r, c.g, c.b);
            cairo_mask_surface(cr_, mask, x0, y0 + band);
            cairo_surface_destroy(mask);
        }
        if (pixels) cairo_surface_mark_dirty_rectangle(target, x0, y0, w, h);
    };
    // A clip of one rectangle of whole pixels holds the box: all of it straight. One whose sides
    // fall on fractions of a pixel (the stage letterboxed): the whole pixels inside it straight,
    // the rows and columns its sides cross through the mask and the clip.
    const bool image = cairo_image_surface_get_format(target) == CAIRO_FORMAT_ARGB32;
    const rt::Rect inner = image ? innerClip(cr_, clipped_, clipX0, clipY0, clipX1, clipY1) : rt::Rect{};
    const double inLeft = std::clamp(inner.x0, boxLeft, boxRight), inRight = std::clamp(inner.x1, inLeft, boxRight);
    const double inTop = std::clamp(inner.y0, boxTop, boxBottom), inBottom = std::clamp(inner.y1, inTop, boxBottom);
    if (inRight <= inLeft || inBottom <= inTop) draw(boxLeft, boxTop, boxRight, boxBottom, false);
    else {
        draw(inLeft, inTop, inRight, inBottom, true);
        draw(boxLeft, boxTop, boxRight, inTop, false);
        draw(boxLeft, inBottom, boxRight, boxBottom, false);
        draw(boxLeft, inTop, inLeft, inBottom, false);
        draw(inRight, inTop, boxRight, inBottom, false);
    }
    cairo_restore(cr_);
    cairo_new_path(cr_);  // as after the paths' fills
    return true;
}

void CairoCanvas::stamp(rt::Point at, const rt::Stamp& s, StampDrawing draw, const void* data) {
    outline_.clear();  // laid down, a stamp leaves no path
    if (!stampKept(at, s, draw, data)) rt::Canvas::stamp(at, s, draw, data);
}

// Lays down the kept pixels of the stamp, drawing them first if they are not kept; false, having
// drawn nothing, where it must be drawn straight: a turned or unevenly scaled stage, a fade (which
// applies to each shape of it, not to the whole), a target that is no image, a device offset of a
// fraction of a pixel, a stamp within a stamp, or one too large to keep.
bool CairoCanvas::stampKept(rt::Point at, const rt::Stamp& s, StampDrawing draw, const void* data) {
    KeptStamps& stamps = keptStamps();
    if (alpha_ != 1 || stamps.drawing || !KeptStamps::keepable(s) || s.reach.empty()) return false;
    cairo_matrix_t m;
    if (!onWholePixels(cr_, m)) return false;
    const double dx = m.xx * at.x + m.x0, dy = m.yy * at.y + m.y0;
    if (!std::isfinite(dx) || !std::isfinite(dy) || std::abs(dx) > kMaxMaskSide || std::abs(dy) > kMaxMaskSide) return false;
    const double px = std::floor(dx), py = std::floor(dy);
    const double fx = dx - px, fy = dy - py;

    const KeptStamps::Kept* kept = stamps.find(s, m.xx, fx, fy);
    if (!kept) {
        // The device pixels the reach touches, and one more around them for the smoothed edges.
        const double x0 = std::floor(fx + s.reach.x0 * m.xx) - 1, y0 = std::floor(fy + s.reach.y0 * m.xx) - 1;
        const double x1 = std::ceil(fx + s.reach.x1 * m.xx) + 1, y1 = std::ceil(fy + s.reach.y1 * m.xx) + 1;
        if (!(x1 - x0 < kMaxMaskSide && y1 - y0 < kMaxMaskSide)) return false;
        KeptStamps::Kept* made = stamps.add(s, m.xx, fx, fy, static_cast<int>(x0), static_cast<int>(y0),
                                            static_cast<int>(x1 - x0), static_cast<int>(y1 - y0));
        if (!made) return false;
        cairo_t* cr = cairo_create(made->surface);
        cairo_translate(cr, fx - x0, fy - y0);
        cairo_scale(cr, m.xx, m.xx);
        stamps.drawing = true;
        {
            CairoCanvas canvas(cr);
            draw(canvas, data);
        }
        stamps.drawing = false;
        cairo_destroy(cr);
        cairo_surface_flush(made->surface);
        kept = made;
    }
    // Whole pixels from the kept surface onto whole pixels of the target: a plain copy over.
    const double left = px + kept->x, top = py + kept->y;
    cairo_identity_matrix(cr_);
    cairo_set_source_surface(cr_, kept->surface, left, top);
    cairo_new_path(cr_);
    cairo_rectangle(cr_, left, top, kept->width, kept->height);
    cairo_fill(cr_);
    cairo_set_source_rgb(cr_, 0, 0, 0);  // the context lets go of the surface too
    stamps.release(kept);
    cairo_set_matrix(cr_, &m);
    return true;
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
