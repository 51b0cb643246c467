// The whole stage of a Player drawn with Cairo: onto a caller's cairo_t, into a caller's pixel
// buffer (the desktop front end, which uploads it to a streaming texture), or into a PNG file
// (matchsim's snapshots, the render tests). The art itself is assets::drawStage.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/geometry.h"
#include "runtime/player.h"

namespace cairofe {

struct RenderOptions {
    // Draw the house banner in its slot, above everything else (assets/house_ads.h).
    bool banner = false;
    // The bars around a letterboxed stage.
    rt::Color letterbox = rt::rgb(0x1e1712);
};

// Where the stage lands in a device area of width x height pixels: scaled to fit, centred.
struct StageView {
    double scale = 1;
    double offsetX = 0;
    double offsetY = 0;

    rt::Point toStage(rt::Point device) const { return {(device.x - offsetX) / scale, (device.y - offsetY) / scale}; }
};
StageView fitStage(int width, int height);

// Draws the stage in stage coordinates onto `cr`, under the transform the caller has set,
// clipped to the stage.
void drawStage(cairo_t* cr, const rt::Player& player, const RenderOptions& options = {});

// Draws the stage fitted into a caller's buffer of 32-bit premultiplied ARGB pixels in native
// byte order (Cairo's ARGB32, SDL's ARGB8888), letterbox bars included. `stride` is in bytes.
// Returns false when the buffer cannot be used.
bool renderStage(const rt::Player& player, unsigned char* pixels, int width, int height, int stride,
                 const RenderOptions& options = {});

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

// PNG files of images, for tools and tests. Reading gives an empty image on failure.
bool writePng(const Image& image, const std::string& path);
Image readPng(const std::string& path);

}  // namespace cairofe
