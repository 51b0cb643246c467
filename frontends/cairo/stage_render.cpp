// Stage rendering with Cairo: a CairoCanvas over the target, the stage transform, and
// assets::drawStage; StageRenderer's partial renders over a cached backdrop.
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

// Paints the letterbox bars over the whole target and sets the stage transform.
void barsAndTransform(cairo_t* cr, int width, int height, const RenderOptions& options) {
    const StageView view = fitStage(width, height);
    const rt::Color bars = options.letterbox;
    cairo_set_source_rgba(cr, bars.r, bars.g, bars.b, bars.a);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_translate(cr, view.offsetX, view.offsetY);
    cairo_scale(cr, view.scale, view.scale);
}

void clipToStage(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, rt::kStageWidth, rt::kStageHeight);
    cairo_clip(cr);
}

// Where the banner's drawing reaches, when it is drawn.
rt::Rect bannerReach(const RenderOptions& options) { return options.banner ? assets::bannerBounds() : rt::Rect{}; }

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
    clipToStage(cr);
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
    barsAndTransform(cr, width, height, options);
    drawStage(cr, player, options);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    return true;
}

// ---- StageRenderer ----------------------------------------------------------------------------

StageRenderer::~StageRenderer() {
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
    if (backdrop_) cairo_surface_destroy(backdrop_);
    if (scratchCr_) cairo_destroy(scratchCr_);
    if (scratch_) cairo_surface_destroy(scratch_);
}

// Makes the Cairo surface over the buffer (and the backdrop at its size) when the buffer is new.
bool StageRenderer::target(unsigned char* pixels, int width, int height, int stride) {
    if (pixels == pixels_ && width == width_ && height == height_ && stride == stride_ && cr_) return true;
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
    cr_ = nullptr;
    surface_ = nullptr;
    pixels_ = nullptr;
    surface_ = cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, stride);
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) return false;
    cr_ = cairo_create(surface_);
    if (!backdrop_ || width != width_ || height != height_) {
        if (backdrop_) cairo_surface_destroy(backdrop_);
        backdrop_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        still_.forget();
    }
    pixels_ = pixels;
    width_ = width;
    height_ = height;
    stride_ = stride;
    return cairo_surface_status(backdrop_) == CAIRO_STATUS_SUCCESS;
}

// The bars, the ground and the still backdrops at the bottom of the display list, into the
// cached surface, unless it holds them already.
void StageRenderer::drawBackdrop(const rt::Player& player, const RenderOptions& options) {
    if (!still_.update(player) && options.letterbox == letterbox_) return;
    letterbox_ = options.letterbox;
    cairo_t* cr = cairo_create(backdrop_);
    barsAndTransform(cr, width_, height_, options);
    clipToStage(cr);
    CairoCanvas canvas(cr);
    assets::drawGround(canvas);
    for (const rt::StillBackdrop::Item& s : still_.items()) assets::drawSymbol(canvas, s.symbol, s.position, 0);
    cairo_destroy(cr);
    cairo_surface_flush(backdrop_);
}

rt::StageFit StageRenderer::fit() const {
    const StageView v = fitStage(width_, height_);
    return {v.scale, v.offsetX, v.offsetY};
}

bool StageRenderer::render(const rt::Player& player, unsigned char* pixels, int width, int height, int stride, bool full,
                           const RenderOptions& options) {
    regionCount_ = 0;
    if (!pixels || width <= 0 || height <= 0 || stride < width * 4) return false;
    if (pixels != pixels_ || width != width_ || height != height_ || stride != stride_) full = true;
    // The banner or the bars changed: nothing of the player's changes says where.
    if (options.banner != banner_ || !(options.letterbox == letterbox_)) full = true;
    banner_ = options.banner;
    if (!target(pixels, width, height, stride)) return false;
    drawBackdrop(player, options);

    const PixelRect whole{0, 0, width, height};
    if (full) {
        regions_[regionCount_++] = whole;
    } else {
        for (const rt::Rect& r : player.changes()) {
            const PixelRect d = rt::devicePixels(r, fit(), width, height);
            if (!d.empty()) regions_[regionCount_++] = d;
        }
        // A shape that reaches over the whole buffer (an end screen) is drawn
        // whole: everything is, without the scratch surface.
        bool everything = false;
        for (std::size_t k = 0; k < regionCount_; ++k)
            everything = everything || still_.reach(player, regions_[k], fit(), width, height, bannerReach(options)) == whole;
        if (everything) {
            regions_[0] = whole;
            regionCount_ = 1;
        }
    }
    for (std::size_t k = 0; k < regionCount_; ++k) drawRegion(player, regions_[k], options);
    cairo_surface_flush(surface_);
    return true;
}

// One region: its backdrop, then every shape above the backdrops that reaches into it. A region
// smaller than the buffer is drawn on the scratch surface, over as much as holds those shapes
// whole (rt::StillBackdrop::reach), and only the region is copied back.
void StageRenderer::drawRegion(const rt::Player& player, PixelRect region, const RenderOptions& options) {
    const StageView view = fitStage(width_, height_);
    const rt::Rect inRegion = rt::stageRect(region, fit());
    const bool banner = options.banner && rt::overlap(inRegion, assets::bannerBounds());
    const bool whole = region.w == width_ && region.h == height_;
    const PixelRect area = whole ? region : still_.reach(player, region, fit(), width_, height_, bannerReach(options));
    int ox = 0, oy = 0;  // where the drawing surface's origin lies in the buffer
    cairo_t* cr = cr_;
    if (!whole) {
        if (!scratch_ || area.w > scratchWidth_ || area.h > scratchHeight_) {
            if (scratchCr_) cairo_destroy(scratchCr_);
            if (scratch_) cairo_surface_destroy(scratch_);
            scratchWidth_ = std::max(area.w, scratchWidth_);
            scratchHeight_ = std::max(area.h, scratchHeight_);
            scratch_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, scratchWidth_, scratchHeight_);
            scratchCr_ = cairo_create(scratch_);
        }
        ox = area.x;
        oy = area.y;
        cr = scratchCr_;
        // The scratch may be larger than the area: only the area is drawn, as in the buffer.
        cairo_reset_clip(cr);
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, 0, area.w, area.h);
        cairo_clip(cr);
    }

    cairo_save(cr);
    cairo_set_source_surface(cr, backdrop_, -ox, -oy);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_translate(cr, view.offsetX - ox, view.offsetY - oy);
    cairo_scale(cr, view.scale, view.scale);
    clipToStage(cr);
    {
        CairoCanvas canvas(cr);
        still_.forEachAbove(player, inRegion,
                            [&](const rt::Shown& s) { assets::drawSymbol(canvas, s.symbol, s.position, s.localFrame); });
        if (banner) assets::drawBanner(canvas);
    }
    cairo_restore(cr);
    if (whole) return;

    cairo_surface_flush(scratch_);
    cairo_save(cr_);
    cairo_set_source_surface(cr_, scratch_, ox, oy);
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    cairo_rectangle(cr_, region.x, region.y, region.w, region.h);
    cairo_fill(cr_);
    cairo_restore(cr_);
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
