// The Canvas of the art layer (runtime/canvas.h) drawn with Cairo, onto a cairo_t that the caller
// owns and whose stage-to-device transform the caller has set (a scale for high-density screens,
// an offset for letterboxing). Used by the desktop front end, by matchsim's snapshots and by the
// art sheet tool; stage_render.h has the ready-made ways to draw a whole stage.
//
// Text comes from the DejaVu Sans files that the build copies into fonts/ beside the executable,
// loaded once through FreeType. Without them it falls back to the system's copy, and failing that
// to Cairo's own default face: text still shows, in another face.
#pragma once

#include <cairo.h>

#include <array>

#include "frontends/cairo/shape_fill.h"
#include "runtime/canvas.h"

namespace cairofe {

class CairoCanvas final : public rt::Canvas {
public:
    // Draws onto `cr` (not owned). Sets round line caps and joins and the text options on it.
    // The context's clip is read when a small shape is first filled and kept while its extents
    // stay the same: a clip set on `cr` after that must change its extents, or be said by
    // clippedTo, as the stage renderer's clips are set before it makes its canvas.
    explicit CairoCanvas(cairo_t* cr);
    CairoCanvas(const CairoCanvas&) = delete;
    CairoCanvas& operator=(const CairoCanvas&) = delete;

    // Says that the clip the context has now is the rectangle `r` of its user space (as the stage
    // renderer clips to the stage). Cairo lists no clip whose sides fall on fractions of a pixel,
    // so without this the rays are composited through Cairo there; with it, the whole pixels
    // inside it are written straight. Any clip added later leaves it unused unless the clip's
    // extents stay those of the rectangle (a clip of rectangles within it then is the rectangle).
    void clippedTo(rt::Rect r);

    void save() override;
    void restore() override;
    void translate(double dx, double dy) override;
    void scale(double sx, double sy) override;
    void rotate(double radians) override;
    void setOpacity(double alpha) override;

    void fillRect(rt::Rect r, rt::Color c) override;
    void fillRoundedRect(rt::Rect r, double radius, rt::Color c) override;
    void strokeRoundedRect(rt::Rect r, double radius, double lineWidth, rt::Color c) override;
    void fillRoundedRectGradient(rt::Rect r, double radius, rt::Point a, rt::Color from, rt::Point b,
                                 rt::Color to) override;
    void fillEllipse(rt::Point centre, double rx, double ry, rt::Color c) override;

    void beginPath() override;
    void moveTo(rt::Point p) override;
    void lineTo(rt::Point p) override;
    void curveTo(rt::Point c1, rt::Point c2, rt::Point p) override;
    void closePath() override;
    void fillPath(rt::Color c) override;
    void strokePath(double lineWidth, rt::Color c) override;
    // Where the stage is only scaled and moved, the rays' coverage is worked out row by row, all
    // layers at once, and composited onto the target's pixels run by run where it is an ARGB image
    // clipped to whole pixels (else through a mask of a band of rows, in one step each): the same
    // picture as the path fills, without the polygon rasterizer's cost per edge and span.
    void fillRays(const rt::Rays& rays, rt::Color c) override;
    // Where the stage is only scaled and moved and nothing is faded, a stamp is drawn once onto a
    // surface of its own, kept (per thread, a bounded number of bytes: see dropKeptStamps), and
    // laid down from there wherever the same stamp falls on the same fractions of a pixel again.
    void stamp(rt::Point at, const rt::Stamp& stamp, StampDrawing draw, const void* data) override;

    void text(rt::Point at, std::string_view s, double size, rt::FontWeight weight, rt::TextAlign align,
              rt::Color c) override;
    double textWidth(std::string_view s, double size, rt::FontWeight weight) override;

    cairo_t* context() const { return cr_; }

private:
    static constexpr int kMaxDepth = 64;     // nesting of save()
    static constexpr int kMaxGlyphs = 256;   // longer texts are cut

    void setSource(rt::Color c);
    // The path's own outline filled or stroked without Cairo's rasterizer (see fillShape).
    bool fillShape(rt::Color c);
    bool strokeLine(double lineWidth, rt::Color c);
    rt::Rect clipPixels(rt::Rect& extents);
    void roundedRectPath(rt::Rect r, double radius);
    bool fillRaysMasked(const rt::Rays& rays, rt::Color c);
    bool stampKept(rt::Point at, const rt::Stamp& stamp, StampDrawing draw, const void* data);
    // Lays out `s` from the origin into glyphs_; returns the glyph count and sets `advance`.
    int shape(std::string_view s, double size, rt::FontWeight weight, double& advance);

    cairo_t* cr_;
    // The path as it is built, in device pixels, for the shapes that fillShape draws itself, and
    // the clip's whole pixels as last found, for the clip's extents then.
    Outline outline_;
    bool clipKnown_ = false;
    std::array<double, 4> clipExtents_{};
    rt::Rect clipInner_{};
    double alpha_ = 1;
    int depth_ = 0;
    std::array<double, kMaxDepth> alphaStack_{};
    std::array<cairo_glyph_t, kMaxGlyphs> glyphs_{};
    // fillRays' working space, held here so that drawing rays allocates nothing of its own:
    // a band of the coverage mask and each wedge's two sides.
    static constexpr int kMaxRays = 256;  // more are drawn as paths
    struct RayTrig {
        double cos0, sin0, cos1, sin1, turn0, turn1;  // turn0 = -1 / sin0, turn1 = 1 / sin1 (0 for 0)
    };
    std::array<unsigned char, 1 << 16> mask_{};
    std::array<RayTrig, kMaxRays> rayTrig_{};
    rt::Rect clipped_{};  // clippedTo's rectangle, in device space; empty for none
};

// Drops the stamps that CairoCanvas keeps drawn on this thread (at most 2 MiB of pixels and 64
// stamps, the first drawn at a scale; once full, the others of that scale are drawn anew each
// time, on a surface of 1 MiB at most that is not kept, and laid down alike; one of another
// scale drops them all). Nothing needs it but the measurements of drawing from nothing at all.
void dropKeptStamps();

// Whether text comes from the font files (beside the executable, or the system's copy); false
// means Cairo's default face stands in.
bool fontFilesLoaded();
// The directory where the font files are looked for first: fonts/ beside the executable.
const char* bundledFontDirectory();

}  // namespace cairofe
