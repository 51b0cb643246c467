// Drawing the stage with the Cairo canvas, as the desktop front end does it, at the stage's own
// size and at the common 16:9 window sizes (1320 x 720, 1920 x 1080, 2640 x 1440, 3840 x 2160;
// all but the first letterbox the stage, with bars above and below it):
//
// - FullRedraw/SCREEN/WxH: everything drawn from nothing (cairofe::renderStage: bars, ground and
//   every instance; no cached backdrop; the stamps that the canvas keeps per scale, kept since the
//   warm-up's first redraw), for the main menu, the how-to-play screen, the first
//   level of each tier (the easy, medium and hard grids), the busiest level of the catalogue (the
//   most pieces, found by itself) and the three end screens part way into their animation.
// - FullRedrawCold/SCREEN/WxH: the same with the canvas's kept stamps dropped before each
//   redraw (untimed), as the first frame at a new scale draws them: each drawn once, then laid down.
// - FullRedrawOverBackdrop/SCREEN/WxH: the same drawn whole by StageRenderer over the backdrop
//   it keeps drawn (bars, ground and the still backdrops, drawn once per size and screen), as
//   the front ends redraw everything after an expose, a banner change or a lost texture. The
//   first render draws straight and a partial render after it draws the backdrop, as a front end
//   does, both before the timing starts.
// - Tick/SCREEN/WxH, for the end screens, which animate on their own: one tick and the partial
//   render after it, as a front end draws a tick, averaged over the ticks of the animation from
//   the screen's first frame on (`drawn_pixels`: what the renders drew, per tick).
// - Backdrop/SCREEN/WxH: what that backdrop holds, drawn alone (the ground and the screen's
//   still backdrops), as StageRenderer draws it once per size and screen.
// - DragFrame/WxH: one frame of a drag on the busiest level: the match moves, and StageRenderer
//   draws only what changed over its cached backdrop, each region on its scratch surface and
//   then copied into a buffer of the frame, as the desktop's locked texture receives it.
//   `upload_bytes` is what those copies move per frame.
// - DragFrameSdl/WxH (where SDL is built): the same frame drawn into a streaming texture of SDL's
//   software renderer for real, each region locked, written and unlocked (the desktop's
//   TextureSink); the copy to the screen (SDL_RenderCopy, present) is not part of it.
//
// Each reports `heap_allocs`: calls to the C library's malloc, calloc and realloc per frame,
// which is where Cairo and pixman allocate (C++'s new goes through malloc too).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "assets/house_ads.h"
#include "assets/symbols.h"
#include "frontends/cairo/cairo_canvas.h"
#include "frontends/cairo/stage_render.h"
#include "levels/catalogue.h"
#include "runtime/damage.h"
#include "shell/game.h"

#ifdef MATCHFIX_BENCH_SDL
#include <SDL.h>

#include "frontends/desktop/upload.h"
#endif

// ---- counting the C library's allocations ----------------------------------------------------
// The executable's own malloc, calloc and realloc count and hand over to glibc's; free is glibc's.

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gMallocs{0};
void count() {
    if (gCounting.load(std::memory_order_relaxed)) gMallocs.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#define MATCHFIX_COUNTS_MALLOC 1
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t n, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* malloc(std::size_t size) {
    count();
    return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) {
    count();
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t size) {
    count();
    return __libc_realloc(p, size);
}
}
#endif

namespace {

// Counts the allocations of a benchmark's loop and reports them per iteration.
class AllocationCounter {
public:
    explicit AllocationCounter(benchmark::State& state) : state_(state) {
        gMallocs.store(0);
        gCounting.store(true);
    }
    ~AllocationCounter() {
        gCounting.store(false);
#ifdef MATCHFIX_COUNTS_MALLOC
        state_.counters["heap_allocs"] = benchmark::Counter(static_cast<double>(gMallocs.load()), benchmark::Counter::kAvgIterations);
#endif
    }
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

private:
    benchmark::State& state_;
};

struct Size {
    int width, height;
};
constexpr Size kSizes[] = {{1320, 720}, {1920, 1080}, {2640, 1440}, {3840, 2160}};

std::string sizeName(Size s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

const board::LevelRecord& busiestLevel() {
    const board::LevelRecord* busiest = &levels::catalogue().front();
    for (const auto& level : levels::catalogue())
        if (level.pieces.size() > busiest->pieces.size()) busiest = &level;
    return *busiest;
}

std::string firstLevel(board::Tier tier) { return levels::catalogue()[levels::indexOf(tier, 1)].label; }

// A screen to draw: reached by a jump to `label` (empty: the main menu after the start), then
// `ticks` ticks into it.
struct Screen {
    std::string name;
    std::string label;
    int ticks;
    int animation = 0;  // how many ticks it changes on its own for, from its first frame
};

std::vector<Screen> screens() {
    return {
        {"menu", "", 4},
        {"howtoplay", "howtoplay", 4},
        {"easy1", firstLevel(board::Tier::Easy), 0},
        {"medium1", firstLevel(board::Tier::Medium), 0},
        {"hard1", firstLevel(board::Tier::Hard), 0},
        {"busiest:" + busiestLevel().label, busiestLevel().label, 0},
        {"easy_end", "easy_end", 12, 9},
        {"medium_end", "medium_end", 12, 9},
        {"hard_end", std::string(levels::kHardEndLabel), 12, 180},
    };
}

// The game on a screen, with the house banner asked for as the main menu asks for it.
struct Session {
    shell::Game game{assets::symbolDrawing};
    assets::HouseAds ads;

    explicit Session(const std::string& label, int ticks) {
        game.player().setAdService(&ads);
        game.start();
        rt::Player& p = game.player();
        if (!label.empty()) p.gotoAndPlay(p.names().find(label));
        for (int k = 0; k < ticks; ++k) p.tick();
    }
    cairofe::RenderOptions options() const {
        cairofe::RenderOptions o;
        o.banner = ads.bannerShown();
        return o;
    }
};

// With `cold`, the canvas's kept stamps (matches, buttons, the banner) are dropped before each
// redraw, untimed, so that it draws every one of them as well.
void BM_FullRedraw(benchmark::State& state, Screen screen, Size size, bool cold) {
    Session s(screen.label, screen.ticks);
    const int stride = size.width * 4;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(stride) * size.height);
    const cairofe::RenderOptions options = s.options();
    cairofe::renderStage(s.game.player(), pixels.data(), size.width, size.height, stride, options);  // fonts loaded
    {
        AllocationCounter allocations(state);
        for (auto _ : state) {
            if (cold) {
                state.PauseTiming();
                cairofe::dropKeptStamps();
                state.ResumeTiming();
            }
            cairofe::renderStage(s.game.player(), pixels.data(), size.width, size.height, stride, options);
            benchmark::DoNotOptimize(pixels.data());
        }
    }
}

// The same screen drawn whole by StageRenderer, as a front end redraws everything after an
// expose, a banner change or a lost texture: the backdrop kept drawn since the first partial
// render is copied, everything above it drawn.
void BM_FullRedrawOverBackdrop(benchmark::State& state, Screen screen, Size size) {
    Session s(screen.label, screen.ticks);
    const int stride = size.width * 4;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(stride) * size.height);
    const cairofe::RenderOptions options = s.options();
    cairofe::StageRenderer stage;
    rt::Player& p = s.game.player();
    stage.render(p, pixels.data(), size.width, size.height, stride, true, options);  // straight, as the first frame
    p.markDrawn();
    stage.render(p, pixels.data(), size.width, size.height, stride, false, options);  // the backdrop drawn
    {
        AllocationCounter allocations(state);
        for (auto _ : state) {
            stage.render(s.game.player(), pixels.data(), size.width, size.height, stride, true, options);
            benchmark::DoNotOptimize(pixels.data());
        }
    }
}

// A screen that animates on its own, a tick at a time: the tick, then the partial render of
// what it changed, over the kept backdrop.
void BM_Tick(benchmark::State& state, Screen screen, Size size) {
    std::optional<Session> s(std::in_place, screen.label, 0);
    const int stride = size.width * 4;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(stride) * size.height);
    const cairofe::RenderOptions options = s->options();
    cairofe::StageRenderer stage;
    // The screen's first frame, then a partial render that keeps its backdrop, as a front end
    // draws them; the timing starts at its first tick.
    const auto enter = [&] {
        s.emplace(screen.label, 0);
        stage.render(s->game.player(), pixels.data(), size.width, size.height, stride, true, options);
        s->game.player().markDrawn();
        stage.render(s->game.player(), pixels.data(), size.width, size.height, stride, false, options);
    };
    enter();
    long drawn = 0;
    {
        AllocationCounter allocations(state);
        int k = 0;
        for (auto _ : state) {
            if (k++ == screen.animation) {  // the animation over: the screen entered again, untimed
                k = 1;
                state.PauseTiming();
                gCounting.store(false);
                enter();
                gCounting.store(true);
                state.ResumeTiming();
            }
            rt::Player& p = s->game.player();
            p.tick();
            stage.render(p, pixels.data(), size.width, size.height, stride, false, options);
            p.markDrawn();
            for (const cairofe::PixelRect& r : stage.regions()) drawn += long(r.w) * r.h;
            benchmark::DoNotOptimize(pixels.data());
        }
    }
    state.counters["drawn_pixels"] = benchmark::Counter(static_cast<double>(drawn), benchmark::Counter::kAvgIterations);
}

// What the kept backdrop holds, drawn alone: the ground and the screen's still backdrops (its
// backdrop, titles, grid guides, signs), as StageRenderer draws it once per size and screen.
void BM_Backdrop(benchmark::State& state, Screen screen, Size size) {
    Session s(screen.label, screen.ticks);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.width, size.height);
    cairo_t* cr = cairo_create(surface);
    const rt::StageFit view = middle::fitStage(size.width, size.height);  // as StageRenderer fits it
    cairo_translate(cr, view.offsetX, view.offsetY);
    cairo_scale(cr, view.scale, view.scale);
    rt::StillBackdrop still;
    still.update(s.game.player());
    {
        cairofe::CairoCanvas canvas(cr);
        AllocationCounter allocations(state);
        for (auto _ : state) {
            assets::drawGround(canvas);
            for (const rt::StillBackdrop::Item& item : still.items()) assets::drawSymbol(canvas, item.symbol, item.position, 0);
            cairo_surface_flush(surface);
        }
    }
    state.counters["symbols"] = static_cast<double>(still.items().size());
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

// A drag on the busiest level: its first movable piece, pressed at its home, then moved back and
// forth by a few pixels a frame as a hand moves it.
struct Drag {
    Session session{busiestLevel().label, 0};
    rt::Point home;
    int step = 0;

    Drag() {
        rt::Player& p = session.game.player();
        for (const board::PieceRecord& piece : busiestLevel().pieces) {
            if (piece.role != board::Role::Movable) continue;
            home = p.position(p.find(p.names().find(piece.instanceName)));
            break;
        }
        p.pointerDown(home);
    }
    void move() {
        constexpr double kStep = 6;
        const int k = step++ % 16;
        const double d = kStep * (k < 8 ? k : 16 - k);
        session.game.player().pointerMove({home.x + d, home.y + d * 0.5});
    }
};

// The drag's frames drawn into a buffer of `size`: one full render, then a partial one per frame.
// A buffer of the whole frame as the renderer's sink.
class FrameBuffer final : public cairofe::PixelSink {
public:
    explicit FrameBuffer(Size size) : stride_(size.width * 4), pixels_(static_cast<std::size_t>(stride_) * size.height) {}
    Pixels open(cairofe::PixelRect r) override {
        return {pixels_.data() + static_cast<std::size_t>(r.y) * stride_ + static_cast<std::size_t>(r.x) * 4, stride_};
    }
    void close(cairofe::PixelRect) override {}
    const unsigned char* data() const { return pixels_.data(); }

private:
    int stride_;
    std::vector<unsigned char> pixels_;
};

// The frames of a drag on the busiest level, drawn into a sink.
struct DragFrames {
    Drag drag;
    Size size;
    cairofe::PixelSink& sink;
    cairofe::StageRenderer stage;
    cairofe::RenderOptions options = drag.session.options();

    DragFrames(Size s, cairofe::PixelSink& into) : size(s), sink(into) {
        render(true);
        for (int k = 0; k < 16; ++k) next();  // every size of scratch surface the drag needs
    }
    void render(bool full) {
        rt::Player& p = drag.session.game.player();
        stage.render(p, size.width, size.height, full, sink, options);
        p.markDrawn();
    }
    void next() {
        drag.move();
        render(false);
    }
    long drawnBytes() const {
        long bytes = 0;
        for (const cairofe::PixelRect& r : stage.regions()) bytes += long(r.w) * r.h * 4;
        return bytes;
    }
};

void BM_DragFrame(benchmark::State& state, Size size) {
    FrameBuffer buffer(size);
    DragFrames frames(size, buffer);
    long uploaded = 0;
    {
        AllocationCounter allocations(state);
        for (auto _ : state) {
            frames.next();
            uploaded += frames.drawnBytes();
            benchmark::DoNotOptimize(buffer.data());
        }
    }
    state.counters["upload_bytes"] = benchmark::Counter(static_cast<double>(uploaded), benchmark::Counter::kAvgIterations);
}

#ifdef MATCHFIX_BENCH_SDL
void BM_DragFrameSdl(benchmark::State& state, Size size) {
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = screen ? SDL_CreateSoftwareRenderer(screen) : nullptr;
    SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                                        size.width, size.height)
                                    : nullptr;
    if (!texture) {
        state.SkipWithError(SDL_GetError());
    } else {
        desktop::TextureSink sink(texture);
        DragFrames frames(size, sink);
        AllocationCounter allocations(state);
        for (auto _ : state) frames.next();
    }
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (screen) SDL_FreeSurface(screen);
}
#endif

const bool registered = [] {
    for (const Screen& screen : screens())
        for (const Size size : kSizes) {
            const std::string name = screen.name + "/" + sizeName(size);
            benchmark::RegisterBenchmark(("FullRedraw/" + name).c_str(), BM_FullRedraw, screen, size, false)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("FullRedrawCold/" + name).c_str(), BM_FullRedraw, screen, size, true)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("FullRedrawOverBackdrop/" + name).c_str(), BM_FullRedrawOverBackdrop, screen, size)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("Backdrop/" + name).c_str(), BM_Backdrop, screen, size)->Unit(benchmark::kMillisecond);
            if (screen.animation > 0)
                benchmark::RegisterBenchmark(("Tick/" + name).c_str(), BM_Tick, screen, size)->Unit(benchmark::kMillisecond);
        }
    for (const Size size : kSizes) {
        benchmark::RegisterBenchmark(("DragFrame/" + sizeName(size)).c_str(), BM_DragFrame, size)->Unit(benchmark::kMicrosecond);
#ifdef MATCHFIX_BENCH_SDL
        benchmark::RegisterBenchmark(("DragFrameSdl/" + sizeName(size)).c_str(), BM_DragFrameSdl, size)
            ->Unit(benchmark::kMicrosecond);
#endif
    }
    return true;
}();

}  // namespace
