// Stage rendering with Cairo: a CairoCanvas over the target, the stage transform, and
// assets::drawStage.
#include "frontends/cairo/stage_render.h"

#include <algorithm>
#include <cmath>

#include "assets/house_ads.h"
#include "assets/symbols.h"
#include "frontends/cairo/cairo_canvas.h"

namespace cairofe {

namespace {

constexpr int kMaxSide = 16384;

// An ARGB32 surface over `image`'s own pixels.
cairo_surface_t* surfaceOver(Image& image) {
    return cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(image.pixels.data()),
                                               CAIRO_FORMAT_ARGB32, image.width, image.height,
                                               image.width * 4);
}

}  // namespace

StageView fitStage(int width, int height) {
    StageView v;
    if (width <= 0 || height <= 0) return v;
    v.scale = std::min(width / rt::kStageWidth, height / rt::kStageHeight);
    v.offsetX = (width - rt::kStageWidth * v.scale) / 2;
    v.offsetY = (height - rt::kStageHeight * v.scale) / 2;
    return v;
}

void drawStage(cairo_t* cr, const rt::Player& player, const RenderOptions& options) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, rt::kStageWidth, rt::kStageHeight);
    cairo_clip(cr);
    CairoCanvas canvas(cr);
    assets::drawStage(canvas, player);
    if (options.banner) assets::drawBanner(canvas);
    cairo_restore(cr);
}

bool renderStage(const rt::Player& player, unsigned char* pixels, int width, int height, int stride,
                 const RenderOptions& options) {
    if (!pixels || width <= 0 || height <= 0 || stride < width * 4) return false;
    cairo_surface_t* surface = cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, stride);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_t* cr = cairo_create(surface);
    const StageView view = fitStage(width, height);
    const rt::Color bars = options.letterbox;
    cairo_set_source_rgba(cr, bars.r, bars.g, bars.b, bars.a);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_translate(cr, view.offsetX, view.offsetY);
    cairo_scale(cr, view.scale, view.scale);
    drawStage(cr, player, options);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    return true;
}

Image renderStageImage(const rt::Player& player, double scale, const RenderOptions& options) {
    Image image;
    if (!(scale > 0)) return image;
    const double w = std::ceil(rt::kStageWidth * scale), h = std::ceil(rt::kStageHeight * scale);
    if (w > kMaxSide || h > kMaxSide) return image;
    image.width = static_cast<int>(w);
    image.height = static_cast<int>(h);
    image.pixels.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height), 0);
    cairo_surface_t* surface = surfaceOver(image);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    drawStage(cr, player, options);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    return image;
}

Image renderIcon(int side) {
    Image image;
    if (side <= 0 || side > kMaxSide) return image;
    image.width = image.height = side;
    image.pixels.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0);
    cairo_surface_t* surface = surfaceOver(image);
    cairo_t* cr = cairo_create(surface);
    {
        CairoCanvas canvas(cr);
        assets::drawIcon(canvas, side);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    return image;
}

bool writePng(const Image& image, const std::string& path) {
    if (image.empty()) return false;
    Image copy = image;  // Cairo wants a mutable buffer
    cairo_surface_t* surface = surfaceOver(copy);
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

Image readPng(const std::string& path) {
    Image image;
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS) {
        image.width = cairo_image_surface_get_width(png);
        image.height = cairo_image_surface_get_height(png);
        image.pixels.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height), 0);
        // Whatever the file's format, paint it onto ARGB32.
        cairo_surface_t* surface = surfaceOver(image);
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_surface(cr, png, 0, 0);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        cairo_surface_destroy(surface);
    }
    cairo_surface_destroy(png);
    return image;
}

bool writeStagePng(const rt::Player& player, const std::string& path, double scale, const RenderOptions& options) {
    return writePng(renderStageImage(player, scale, options), path);
}

}  // namespace cairofe
