// The whole stage of a Player drawn with Cairo: onto a caller's cairo_t, into a caller's pixel
// buffer, or into a PNG file (matchsim's snapshots, the render tests). The art itself is
// assets::drawStage. StageRenderer keeps a frame up to date by drawing only what changed, over a
// backdrop drawn once: in a buffer, or straight into the desktop's streaming texture.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "frontends/middle/fit.h"
#include "frontends/middle/redraw.h"
#include "runtime/damage.h"
#include "runtime/geometry.h"
#include "runtime/player.h"

namespace cairofe {

struct RenderOptions {
    // Draw the house banner in its slot, above everything else (assets/house_ads.h).
    bool banner = false;
    // The bars around a letterboxed stage.
    rt::Color letterbox = rt::rgb(0x1e1712);
};


// Draws the stage in stage coordinates onto `cr`, under the transform the caller has set,
// clipped to the stage.
void drawStage(cairo_t* cr, const rt::Player& player, const RenderOptions& options = {});

// Draws the stage fitted into a caller's buffer of 32-bit premultiplied ARGB pixels in native
// byte order (Cairo's ARGB32, SDL's ARGB8888), letterbox bars included. `stride` is in bytes.
// Returns false when the buffer cannot be used.
bool renderStage(const rt::Player& player, unsigned char* pixels, int width, int height, int stride,
                 const RenderOptions& options = {});

using rt::PixelRect;

// Where a StageRenderer puts what it draws, a rectangle at a time: a buffer of the whole frame,
// or memory that holds just that rectangle while it is open (a locked part of a streaming
// texture). A render writes every pixel of a rectangle it opens and reads none of them, so what
// the memory held before does not matter.
class PixelSink {
public:
    struct Pixels {
        unsigned char* data = nullptr;  // the rectangle's top-left pixel (null: it cannot be written)
        int stride = 0;                 // bytes from one row to the next
    };
    // Where the pixels of `rect` go; close(rect) follows once they are written, unless data is null.
    virtual Pixels open(PixelRect rect) = 0;
    virtual void close(PixelRect rect) = 0;

protected:
    ~PixelSink() = default;
};

// Keeps a frame (a buffer as renderStage takes it, or a PixelSink) showing the stage. A full
// render draws everything; a partial one draws only the player's changes (rt::Player::changes),
// and in each only the instances that reach into it. The still backdrops at the bottom of the
// display list (with the ground and the letterbox bars) are drawn once per size and screen into
// a cached surface and copied from there; a full render that finds them not drawn yet draws
// everything straight, and leaves them to the next partial one. Either way the pixels are those renderStage gives. The
// renderer itself allocates nothing while the size and the backdrop stay the same (Cairo
// allocates a little of its own for paths, clips and text, and for the surface over a sink's
// rectangle in a full render).
class StageRenderer {
public:
    static constexpr std::size_t kMaxRegions = rt::Player::kMaxChanges;

    StageRenderer() = default;
    ~StageRenderer();
    StageRenderer(const StageRenderer&) = delete;
    StageRenderer& operator=(const StageRenderer&) = delete;

    // Draws a width x height frame into `sink`: everything when `full` (or the size or the
    // options are new to it), else the player's changes. The sink must still hold what the
    // renders before wrote everywhere else. Returns false when a rectangle cannot be written.
    // The caller marks the changes drawn.
    bool render(const rt::Player& player, int width, int height, bool full, PixelSink& sink,
                const RenderOptions& options = {});
    // The same into a buffer of the whole frame (as renderStage takes it); a buffer new to it is
    // drawn whole.
    bool render(const rt::Player& player, unsigned char* pixels, int width, int height, int stride, bool full,
                const RenderOptions& options = {});
    // The device rectangles that the last render drew (one covering the frame after a full one).
    std::span<const PixelRect> regions() const { return {regions_.data(), regionCount_}; }

private:
    bool resize(int width, int height);
    bool backdropKept(const rt::Player& player, const RenderOptions& options);
    void drawBackdrop(const RenderOptions& options);
    bool drawRegion(const rt::Player& player, PixelRect region, const RenderOptions& options, PixelSink& sink);
    void drawOver(cairo_t* cr, const rt::Player& player, PixelRect region, int ox, int oy, const RenderOptions& options);
    rt::StageFit fit() const;

    int width_ = 0, height_ = 0;
    const unsigned char* buffer_ = nullptr;  // the buffer of the last render into one
    int bufferStride_ = 0;
    RenderOptions options_;  // of the last render
    cairo_surface_t* backdrop_ = nullptr;  // ground, bars and still backdrops at the frame's size
    rt::StillBackdrop still_;  // the player's, as the last render saw them
    bool backdropDrawn_ = false;  // the backdrop holds still_ over the bars of backdropLetterbox_
    rt::Color backdropLetterbox_;
    cairo_surface_t* scratch_ = nullptr;  // where a region is drawn, as large as the largest yet
    cairo_t* scratchCr_ = nullptr;
    int scratchWidth_ = 0, scratchHeight_ = 0;
    middle::Regions regions_{};
    std::size_t regionCount_ = 0;
};

// An image in memory: width x height pixels, row after row, each 0xAARRGGBB premultiplied.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    bool empty() const { return pixels.empty(); }
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The stage at `scale` (1: 1320 x 720 pixels).
Image renderStageImage(const rt::Player& player, double scale = 1, const RenderOptions& options = {});
// Writes the stage at `scale` as a PNG. Returns false when the file cannot be written.
bool writeStagePng(const rt::Player& player, const std::string& path, double scale = 1,
                   const RenderOptions& options = {});

// The game's icon (assets::drawIcon) as a side x side image on a transparent ground: the window's
// icon, and the desktop icons that the build draws (tools/icons).
Image renderIcon(int side);

// PNG files of images, for tools and tests, written whole (png_file.h). Reading gives an empty
// image on failure.
bool writePng(const Image& image, const std::string& path);
Image readPng(const std::string& path);

}  // namespace cairofe
