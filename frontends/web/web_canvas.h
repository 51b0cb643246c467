// The Canvas of the art layer (runtime/canvas.h) for the browser. Drawing calls are recorded as
// a flat list of numbers, one frame at a time, and handed to the page in one call, where
// library.js plays them on a Canvas 2D context (mf_draw). Only measuring text goes to the
// page at once (mf_text_width), since the art needs the answer while it draws.
//
// The list keeps its capacity from frame to frame, so a steady-state redraw allocates nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/canvas.h"

namespace web {

// The operations of the list: an opcode, then its operands. library.js reads the same numbers.
// A colour is one operand: 0xRRGGBBAA, eight bits a channel.
enum class Op : std::uint8_t {
    Save = 1,      //
    Restore,       //
    Translate,     // dx dy
    Scale,         // sx sy
    Rotate,        // radians
    Opacity,       // alpha: multiplies the opacity until the matching Restore
    FillRect,      // x y w h colour
    RoundedRect,   // x0 y0 x1 y1 radius: a new path of one rounded rectangle
    Ellipse,       // cx cy rx ry: a new path of one ellipse
    BeginPath,     //
    MoveTo,        // x y
    LineTo,        // x y
    CurveTo,       // x1 y1 x2 y2 x y
    ClosePath,     //
    Fill,          // colour: fills the path, which is then cleared
    Stroke,        // width colour: strokes the path, which is then cleared
    FillGradient,  // ax ay colour bx by colour: fills the path with a linear gradient, then clears it
    Text,          // x y offset length size bold align colour: `length` bytes of UTF-8 at `offset`
    Clip,          // x y w h: clips to the rectangle until the matching Restore
    Target,        // surface width height: what follows draws on that canvas (Surface), from no
                   // transform; an offscreen one is first made that size if it is not
    Copy,          // surface x y w h: those device pixels of that canvas onto the same pixels, moved
                   // by the current translation (the rest of the transform left aside)
    Clear,         // the whole canvas drawn on made transparent
    Composite,     // blend: how what follows is laid over what is drawn (Blend), until the matching Restore
};

// How a shape is laid over what is drawn already.
enum class Blend {
    Over = 0,  // over everything
    Atop = 1,  // only where something is drawn, in proportion to it (Canvas 2D's source-atop)
};

// The canvases a list draws on: the page's, and offscreen ones of library.js.
enum class Surface {
    Page = 0,       // the canvas on the page
    Backdrop = 1,   // what stays drawn under a screen (bars, ground, still backdrops), copied from
    Reference = 2,  // a full redraw from nothing, for the test hook to compare with the page's
    Layer = 3,      // the dragged piece's own canvas on the page, above the stage, moved
                    // (mf_place_layer) without drawing the stage again; transparent
    Patch = 4,      // the canvas on the page over the place that the dragged piece left, showing
                    // what lies there without it until the drag ends (then the stage shows it)
};

// A colour as the list carries it.
std::uint32_t packColour(rt::Color c);

class WebCanvas final : public rt::Canvas {
public:
    WebCanvas();

    // Starts a new frame: the list is emptied, the nesting of save() starts again.
    void begin();
    // The recorded frame, for mf_draw.
    const double* ops() const { return ops_.data(); }
    int opCount() const { return static_cast<int>(ops_.size()); }
    const char* textBytes() const { return text_.data(); }

    // Clips what follows to `r`, until the matching restore(). Not part of rt::Canvas: the page
    // clips the stage, the art never needs to.
    void clip(rt::Rect r);
    // What follows draws on `surface`, from no transform; an offscreen one is made width x height
    // if it is not (its pixels are then cleared). Only outside every save().
    void target(Surface surface, int width, int height);
    // Copies the pixels of `r` (device pixels) of `from` onto the same pixels, moved by the
    // current translation (only translate() may be in effect).
    void copy(Surface from, rt::Rect r);
    // Makes the whole canvas drawn on transparent.
    void clear();
    // Lays what follows over what is drawn as `blend` says, until the matching restore().
    void blend(Blend blend);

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

    void text(rt::Point at, std::string_view s, double size, rt::FontWeight weight, rt::TextAlign align,
              rt::Color c) override;
    double textWidth(std::string_view s, double size, rt::FontWeight weight) override;

private:
    template <class... T>
    void emit(Op op, T... operands) {
        ops_.push_back(static_cast<double>(op));
        (ops_.push_back(static_cast<double>(operands)), ...);
    }
    void roundedRect(rt::Rect r, double radius);

    std::vector<double> ops_;
    std::vector<char> text_;
    int depth_ = 0;  // save() calls not yet restored in this frame
};

}  // namespace web
