// Stage rendering with Cairo: a CairoCanvas over the target, the stage transform, and
// assets::drawStage; StageRenderer's partial renders over a cached backdrop.
#include "frontends/cairo/stage_render.h"

#include <algorithm>
#include <cstring>
#include <cmath>

#include "assets/house_ads.h"
#include "assets/symbols.h"
#include "frontends/cairo/cairo_canvas.h"
#include "frontends/cairo/png_file.h"

namespace cairofe {

namespace {

constexpr int kMaxSide = 16384;

// An ARGB32 surface over `image`'s own pixels.
cairo_surface_t* surfaceOver(Image& image) {
    return cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(image.pixels.data()),
                                               CAIRO_FORMAT_ARGB32, image.width, image.height,
                                               image.width * 4);
}

// Paints the letterbox bars and sets the stage transform. The bars go only where the stage does
// not cover a pixel whole: the rows and columns outside it and those its edges cut, which the
// stage's ground then covers in part, as it would over bars painted everywhere. The ground is
// opaque, so the pixels the stage covers whole need nothing beneath it.
void barsAndTransform(cairo_t* cr, int width, int height, const RenderOptions& options) {
    const rt::StageFit view = middle::fitStage(width, height);
    const int x0 = std::clamp(static_cast<int>(std::ceil(view.offsetX)), 0, width);
    const int y0 = std::clamp(static_cast<int>(std::ceil(view.offsetY)), 0, height);
    const int x1 = std::clamp(static_cast<int>(std::floor(view.offsetX + rt::kStageWidth * view.scale)), x0, width);
    const int y1 = std::clamp(static_cast<int>(std::floor(view.offsetY + rt::kStageHeight * view.scale)), y0, height);
    if (x0 > 0 || y0 > 0 || x1 < width || y1 < height) {
        const rt::Color bars = options.letterbox;
        cairo_set_source_rgba(cr, bars.r, bars.g, bars.b, bars.a);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, 0, width, y0);                 // above
        cairo_rectangle(cr, 0, y1, width, height - y1);       // below
        cairo_rectangle(cr, 0, y0, x0, y1 - y0);              // left
        cairo_rectangle(cr, x1, y0, width - x1, y1 - y0);     // right
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    cairo_translate(cr, view.offsetX, view.offsetY);
    cairo_scale(cr, view.scale, view.scale);
}

void clipToStage(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, rt::kStageWidth, rt::kStageHeight);
    cairo_clip(cr);
}

// Whether `outer` holds every pixel of `inner`.
bool covers(PixelRect outer, PixelRect inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.w >= inner.x + inner.w &&
           outer.y + outer.h >= inner.y + inner.h;
}

// Where the banner's drawing reaches, when it is drawn.
rt::Rect bannerReach(const RenderOptions& options) { return options.banner ? assets::bannerBounds() : rt::Rect{}; }

}  // namespace

void drawStage(cairo_t* cr, const rt::Player& player, const RenderOptions& options) {
    cairo_save(cr);
    clipToStage(cr);
    CairoCanvas canvas(cr);
    canvas.clippedTo({0, 0, rt::kStageWidth, rt::kStageHeight});
    assets::drawStage(canvas, player);
    if (options.banner) assets::drawBanner(canvas);
    cairo_restore(cr);
}

namespace {

// Runs draw(cr) on a Cairo context over width x height pixels at `pixels`; false when Cairo
// cannot take them.
template <class Draw>
bool drawOnto(unsigned char* pixels, int width, int height, int stride, Draw&& draw) {
    cairo_surface_t* surface = cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, stride);
    const bool made = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    if (made) {
        cairo_t* cr = cairo_create(surface);
        draw(cr);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
    }
    cairo_surface_destroy(surface);
    return made;
}

// The same over the whole of a sink's frame.
template <class Draw>
bool drawOnto(PixelSink& sink, int width, int height, Draw&& draw) {
    const PixelRect whole{0, 0, width, height};
    const PixelSink::Pixels out = sink.open(whole);
    if (!out.data) return false;
    const bool made = drawOnto(out.data, width, height, out.stride, draw);
    sink.close(whole);
    return made;
}

}  // namespace

bool renderStage(const rt::Player& player, unsigned char* pixels, int width, int height, int stride,
                 const RenderOptions& options) {
    if (!pixels || width <= 0 || height <= 0 || stride < width * 4) return false;
    return drawOnto(pixels, width, height, stride, [&](cairo_t* cr) {
        barsAndTransform(cr, width, height, options);
        drawStage(cr, player, options);
    });
}

// ---- StageRenderer ----------------------------------------------------------------------------

StageRenderer::~StageRenderer() {
    if (backdrop_) cairo_surface_destroy(backdrop_);
    if (scratchCr_) cairo_destroy(scratchCr_);
    if (scratch_) cairo_surface_destroy(scratch_);
}

// Makes the backdrop at a new size.
bool StageRenderer::resize(int width, int height) {
    if (backdrop_ && width == width_ && height == height_) return true;
    if (backdrop_) cairo_surface_destroy(backdrop_);
    backdrop_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    backdropDrawn_ = false;
    width_ = width;
    height_ = height;
    return cairo_surface_status(backdrop_) == CAIRO_STATUS_SUCCESS;
}

// Whether the backdrop holds the player's still backdrops over the bars of `options`.
bool StageRenderer::backdropKept(const rt::Player& player, const RenderOptions& options) {
    if (still_.update(player)) backdropDrawn_ = false;
    return backdropDrawn_ && options.letterbox == backdropLetterbox_;
}

// Draws the backdrop anew (the caller found it not kept): the bars, the ground and the still
// backdrops at the bottom of the display list, into the cached surface.
void StageRenderer::drawBackdrop(const RenderOptions& options) {
    backdropDrawn_ = true;
    backdropLetterbox_ = options.letterbox;
    cairo_t* cr = cairo_create(backdrop_);
    barsAndTransform(cr, width_, height_, options);
    clipToStage(cr);
    CairoCanvas canvas(cr);
    canvas.clippedTo({0, 0, rt::kStageWidth, rt::kStageHeight});
    assets::drawGround(canvas);
    for (const rt::StillBackdrop::Item& s : still_.items()) assets::drawSymbol(canvas, s.symbol, s.position, 0);
    cairo_destroy(cr);
    cairo_surface_flush(backdrop_);
}

rt::StageFit StageRenderer::fit() const { return middle::fitStage(width_, height_); }

namespace {

// A buffer of the whole frame as a sink: each rectangle is where it lies in the buffer.
class BufferSink final : public PixelSink {
public:
    BufferSink(unsigned char* pixels, int stride) : pixels_(pixels), stride_(stride) {}
    Pixels open(PixelRect r) override {
        return {pixels_ + static_cast<std::size_t>(r.y) * static_cast<std::size_t>(stride_) + static_cast<std::size_t>(r.x) * 4,
                stride_};
    }
    void close(PixelRect) override {}

private:
    unsigned char* pixels_;
    int stride_;
};

}  // namespace

bool StageRenderer::render(const rt::Player& player, unsigned char* pixels, int width, int height, int stride, bool full,
                           const RenderOptions& options) {
    if (!pixels || stride < width * 4) {
        regionCount_ = 0;
        return false;
    }
    if (pixels != buffer_ || stride != bufferStride_) full = true;
    buffer_ = pixels;
    bufferStride_ = stride;
    BufferSink sink(pixels, stride);
    return render(player, width, height, full, sink, options);
}

bool StageRenderer::render(const rt::Player& player, int width, int height, bool full, PixelSink& sink,
                           const RenderOptions& options) {
    regionCount_ = 0;
    if (width <= 0 || height <= 0) return false;
    if (width != width_ || height != height_) full = true;
    // The banner or the bars changed: nothing of the player's changes says where.
    if (options.banner != options_.banner || !(options.letterbox == options_.letterbox)) full = true;
    options_ = options;
    if (!resize(width, height)) return false;

    const PixelRect whole{0, 0, width, height};
    const bool kept = backdropKept(player, options);  // reads the player's still backdrops
    if (full && !kept) {
        // The first frame of a screen at this size (the first of all at start-up): drawn
        // straight, as renderStage draws it, and the backdrop from the next partial render on, so
        // that this frame costs no more than a plain whole one.
        regions_[regionCount_++] = whole;
        return drawOnto(sink, width, height, [&](cairo_t* cr) {
            barsAndTransform(cr, width, height, options);
            drawStage(cr, player, options);
        });
    }
    if (full) {
        regions_[regionCount_++] = whole;
    } else {
        regionCount_ = middle::changedRegions(player, fit(), width, height, regions_);
        // A shape that reaches over the whole stage (an end screen) is drawn whole: everything
        // is, straight over the backdrop, without a scratch surface. Where the stage is
        // letterboxed the bars lie beyond its reach, and the backdrop holds them.
        const PixelRect stage = rt::devicePixels(rt::kStageRect, fit(), width, height);
        bool everything = false;
        for (std::size_t k = 0; k < regionCount_; ++k)
            everything = everything || covers(still_.reach(player, regions_[k], fit(), width, height, bannerReach(options)), stage);
        if (everything) {
            regions_[0] = whole;
            regionCount_ = 1;
        }
    }
    // Drawn even when nothing changed, so that the first partial render after a screen's first
    // frame, however little it has to draw, leaves the backdrop kept for the next whole one.
    if (!kept) drawBackdrop(options);
    for (std::size_t k = 0; k < regionCount_; ++k)
        if (!drawRegion(player, regions_[k], options, sink)) return false;
    return true;
}

// Draws region whole into the sink: a frame's whole straight into it, a part on the scratch
// surface (as large as what the shapes meeting it reach, so that none is cut), then copied.
bool StageRenderer::drawRegion(const rt::Player& player, PixelRect region, const RenderOptions& options, PixelSink& sink) {
    if (region.w == width_ && region.h == height_)
        return drawOnto(sink, width_, height_, [&](cairo_t* cr) { drawOver(cr, player, region, 0, 0, options); });

    const PixelRect area = still_.reach(player, region, fit(), width_, height_, bannerReach(options));
    if (!scratch_ || area.w > scratchWidth_ || area.h > scratchHeight_) {
        if (scratchCr_) cairo_destroy(scratchCr_);
        if (scratch_) cairo_surface_destroy(scratch_);
        scratchWidth_ = std::max(area.w, scratchWidth_);
        scratchHeight_ = std::max(area.h, scratchHeight_);
        scratch_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, scratchWidth_, scratchHeight_);
        scratchCr_ = cairo_create(scratch_);
    }
    if (cairo_surface_status(scratch_) != CAIRO_STATUS_SUCCESS) return false;
    // The scratch may be larger than the area: only the area is drawn.
    cairo_reset_clip(scratchCr_);
    cairo_new_path(scratchCr_);
    cairo_rectangle(scratchCr_, 0, 0, area.w, area.h);
    cairo_clip(scratchCr_);
    drawOver(scratchCr_, player, region, area.x, area.y, options);
    cairo_surface_flush(scratch_);

    const PixelSink::Pixels out = sink.open(region);
    if (!out.data) return false;
    const int from = cairo_image_surface_get_stride(scratch_);
    const unsigned char* row = cairo_image_surface_get_data(scratch_) + static_cast<std::size_t>(region.y - area.y) * from +
                               static_cast<std::size_t>(region.x - area.x) * 4;
    for (int y = 0; y < region.h; ++y)
        std::memcpy(out.data + static_cast<std::size_t>(y) * out.stride, row + static_cast<std::size_t>(y) * from,
                    static_cast<std::size_t>(region.w) * 4);
    sink.close(region);
    return true;
}

// The backdrop and every instance that reaches into region, onto cr, whose origin lies at
// (ox, oy) of the frame.
void StageRenderer::drawOver(cairo_t* cr, const rt::Player& player, PixelRect region, int ox, int oy,
                             const RenderOptions& options) {
    const rt::StageFit view = fit();
    const rt::Rect inRegion = rt::stageRect(region, fit());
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
        canvas.clippedTo({0, 0, rt::kStageWidth, rt::kStageHeight});
        still_.forEachAbove(player, inRegion,
                            [&](const rt::Shown& s) { assets::drawSymbol(canvas, s.symbol, s.position, s.localFrame); });
        if (options.banner && rt::overlap(inRegion, assets::bannerBounds())) assets::drawBanner(canvas);
    }
    cairo_restore(cr);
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
    std::string error;
    return writePngFile(image, path, error);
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
