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

// The device pixels that a stage rectangle touches, one more on every side for smoothed edges,
// within the target.
PixelRect devicePixels(rt::Rect r, const StageView& v, int width, int height) {
    const int x0 = std::max(0, static_cast<int>(std::floor(r.x0 * v.scale + v.offsetX)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(r.y0 * v.scale + v.offsetY)) - 1);
    const int x1 = std::min(width, static_cast<int>(std::ceil(r.x1 * v.scale + v.offsetX)) + 1);
    const int y1 = std::min(height, static_cast<int>(std::ceil(r.y1 * v.scale + v.offsetY)) + 1);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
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
        backdropValid_ = false;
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
    std::array<Still, kMaxStill> still{};
    std::size_t count = 0;
    bool above = false;  // past the first instance that is not a still backdrop
    player.forEachShown([&](const rt::Shown& s) {
        above = above || !s.still || count == kMaxStill;
        if (!above) still[count++] = {s.symbol, s.position};
    });
    if (backdropValid_ && count == stillCount_ && options.letterbox == letterbox_ &&
        std::equal(still.begin(), still.begin() + count, still_.begin()))
        return;
    still_ = still;
    letterbox_ = options.letterbox;
    stillCount_ = count;
    backdropValid_ = true;

    cairo_t* cr = cairo_create(backdrop_);
    barsAndTransform(cr, width_, height_, options);
    clipToStage(cr);
    CairoCanvas canvas(cr);
    assets::drawGround(canvas);
    for (std::size_t k = 0; k < count; ++k) assets::drawSymbol(canvas, still[k].symbol, still[k].position, 0);
    cairo_destroy(cr);
    cairo_surface_flush(backdrop_);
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

    const StageView view = fitStage(width, height);
    const std::span<const rt::Rect> changes = player.changes();
    if (full) {
        regions_[regionCount_++] = {0, 0, width, height};
    } else {
        for (const rt::Rect& r : changes) {
            const PixelRect d = devicePixels(r, view, width, height);
            if (d.w > 0 && d.h > 0) regions_[regionCount_++] = d;
        }
        if (regionCount_ == 0) return true;
        // A shape that reaches over the whole buffer is drawn whole: everything is.
        for (std::size_t k = 0; k < regionCount_; ++k) {
            const PixelRect a = reachOf(player, regions_[k], options);
            if (a.w == width && a.h == height) regionCount_ = 0;
        }
        if (regionCount_ == 0) regions_[regionCount_++] = {0, 0, width, height};
    }
    // Each region on its own: Cairo gives the pixels of a full render inside one box clip, not
    // always inside a clip of several boxes. Only what meets the region is drawn again.
    for (std::size_t k = 0; k < regionCount_; ++k) drawRegion(player, regions_[k], options);
    cairo_surface_flush(surface_);
    return true;
}

// The stage rectangle that a region of device pixels covers.
rt::Rect StageRenderer::onStage(PixelRect region) const {
    const StageView view = fitStage(width_, height_);
    const rt::Point from = view.toStage({double(region.x), double(region.y)});
    const rt::Point to = view.toStage({double(region.x + region.w), double(region.y + region.h)});
    return {from.x, from.y, to.x, to.y};
}

// The device pixels that hold whole every shape meeting the region.
PixelRect StageRenderer::reachOf(const rt::Player& player, PixelRect region, const RenderOptions& options) const {
    const rt::Rect inRegion = onStage(region);
    rt::Rect reach = inRegion;
    std::size_t skip = stillCount_;
    player.forEachShown([&](const rt::Shown& s) {
        if (skip > 0) --skip;
        else if (rt::overlap(inRegion, s.bounds)) reach = rt::unite(reach, s.bounds);
    });
    if (options.banner && rt::overlap(inRegion, assets::bannerBounds())) reach = rt::unite(reach, assets::bannerBounds());
    return devicePixels(reach, fitStage(width_, height_), width_, height_);
}

void StageRenderer::drawRegion(const rt::Player& player, PixelRect region, const RenderOptions& options) {
    // Cairo draws a shape that a clip or the surface's edge cuts a shade differently from the
    // same shape whole, inside as well as next to the cut. So a region smaller than the buffer is
    // drawn into a scratch surface that holds whole every shape drawn there (every shape that
    // meets the region), and only the region is copied back.
    const StageView view = fitStage(width_, height_);
    const rt::Rect inRegion = onStage(region);
    const bool banner = options.banner && rt::overlap(inRegion, assets::bannerBounds());
    const PixelRect area = reachOf(player, region, options);
    const bool whole = region.w == width_ && region.h == height_;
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
        std::size_t skip = stillCount_;
        player.forEachShown([&](const rt::Shown& s) {
            if (skip > 0) {
                --skip;
                return;
            }
            if (rt::overlap(inRegion, s.bounds)) assets::drawSymbol(canvas, s.symbol, s.position, s.localFrame);
        });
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
