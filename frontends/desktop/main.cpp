// matchfix: the game in a desktop window. SDL2 gives the window, pointer and key input, the
// cursor and the lifecycle; frontends/cairo/stage_render.h draws the stage into a pixel buffer that
// goes to a streaming texture. The game itself is shell::Game over the runtime (runtime/player.h):
// this file feeds it ticks, and pointer and key input in stage coordinates, and presents what it
// shows. Its partners: options.h (command line), frontends/middle (the clock of 24 ticks a
// second, fitting the stage, what to redraw, keyboard play), view.h (window and touch positions
// on the stage), device.h (the device keys, deactivation, the architecture), keys.h (the keys of
// keyboard play, Ctrl+Q).
// The banner is the game's own (assets/house_ads.h), drawn above the stage once asked for. The
// cues play through audio.h. Window manners: a minimum size at which the level buttons stay
// readable and a maximum of kMaxWindowSide a side (a larger size that another program sets is
// taken back), a first size that fits the display's usable area with the window manager's
// decorations, an icon drawn by the art code, F11 and Alt+Enter toggle full screen, Ctrl+Q quits,
// and Tab, the arrows, Enter, Space and Escape play (those keys' default actions, unless the game
// cancels them; without a window manager the full screen game covers the display itself). The
// window losing the focus or being minimised is no deactivation (device.h).
// A window that another program destroys ends the game as a close does (x11_window.h).
//
// Start-up: the first frame is presented as soon as the window and its renderer exist, before the
// first tick. What it does not need waits until it shows: the window's minimum size and icon, the
// cursors, the audio device and the cues' synthesis (no cue plays before the first click). The window events
// of opening the window (shown, exposed, its size) are handled before that frame, which answers
// them; later ones draw again only when the window's contents or size are really lost or changed.
//
// The loop: ticks fall due on a monotonic clock; the screen is drawn only when what the game shows
// changed (Player::revision) or the window needs it, at most once per display refresh; in between,
// the loop sleeps in SDL_WaitEventTimeout until the next tick or the next event.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "assets/house_ads.h"
#include "assets/symbols.h"
#include "frontends/cairo/cairo_canvas.h"
#include "frontends/cairo/png_file.h"
#include "frontends/cairo/stage_render.h"
#include "frontends/desktop/audio.h"
#include "frontends/desktop/device.h"
#include "frontends/desktop/keys.h"
#include "frontends/desktop/options.h"
#include "frontends/middle/clock.h"
#include "frontends/middle/keyboard.h"
#include "frontends/middle/redraw.h"
#include "frontends/desktop/upload.h"
#include "frontends/desktop/view.h"
#include "frontends/desktop/x11_window.h"
#include "shell/game.h"

namespace desktop {

namespace {

using Clock = std::chrono::steady_clock;
// A steady clock's time in milliseconds, as the tick clock counts it.
double milliseconds(Clock::time_point t) { return std::chrono::duration<double, std::milli>(t.time_since_epoch()).count(); }

// The smallest window in which the level buttons' labels stay readable.
constexpr int kMinimumWidth = 640, kMinimumHeight = 360;

// The game has one pointer. It is held by the mouse's left button or by one finger; while one
// holds it the other, and every further finger, is ignored, so one touch is one press.
enum class Holder { None, Mouse, Finger };

class App {
public:
    explicit App(const Options& options) : options_(options), game_(assets::symbolDrawing, architecture()) {}
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // SDL, the window, its renderer and the cursors. On failure: false, with a one-line `error`.
    bool open(std::string& error);
    // Plays until the window closes, the game exits or the tick budget is spent; returns the exit status.
    int run();

private:
    rt::Player& player() { return game_.player(); }
    void handle(const SDL_Event& e);
    void handleWindow(const SDL_WindowEvent& e);
    void afterInput();
    bool needsDraw() const { return redraw_.needed(game_.player(), ads_.bannerShown()); }
    // What a draw presented: nothing (no drawable, no texture), the changed parts, or all of it.
    enum class Drawn { Nothing, Part, Whole };
    Drawn draw();
    void present();
    void openTheRest();
    void logFrame();
    PixelSize drawableSize() const;
    rt::Point fromWindow(int x, int y) const;
    cairofe::RenderOptions renderOptions() const;
    bool writeScreenshot(const std::string& path, std::string& error);
    void setIcon();
    void carryOutKeyDefault(const SDL_Keysym& key);
    void toggleFullscreen();
    void keepWithinTheCap();

    Options options_;
    shell::Game game_;
    middle::Keyboard keyboard_{game_};  // keyboard play; the pointer's events pass through it too
    assets::HouseAds ads_;
    Audio audio_;
    Backgrounding backgrounding_;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Cursor* arrow_ = nullptr;
    SDL_Cursor* hand_ = nullptr;
    bool sdlStarted_ = false;
    int maxTextureWidth_ = 0, maxTextureHeight_ = 0;  // 0: no stated limit
    bool textureFailed_ = false;
    bool covering_ = false;    // full screen without a window manager: the window covers the display
    SDL_Rect windowed_{};      // where the window was before it covered the display
    Clock::duration minFrameInterval_{};  // without vsync: the display's refresh period
    Clock::time_point nextDrawAllowed_{};

    int textureWidth_ = 0, textureHeight_ = 0;
    cairofe::StageRenderer stage_;  // keeps the texture drawn, redrawing what changed
    bool drawTimes_ = std::getenv("MATCHFIX_DRAW_TIMES") != nullptr;  // each draw's timing on stderr
    middle::Redraw redraw_;  // what the window shows against what the game shows
    long long fullFrames_ = 0;  // whole frames presented
    PixelSize presentedSize_;   // the drawable's size at the last whole frame

    Holder holder_ = Holder::None;
    SDL_FingerID finger_ = 0;
    bool handShown_ = false;
    rt::Atom loggedLabel_ = rt::kNoAtom;
    bool loggedOverlay_ = false;
    long long ticks_ = 0;
    bool quit_ = false;
};

App::~App() {
    audio_.close();
    // A window destroyed by another program is left as it is, and SDL with it: destroying it
    // (SDL_DestroyWindow, or SDL_Quit's ending of every window) would first wait for X to report
    // it unmapped, which never comes; and its errors would reach X's default handler once SDL has
    // put it back. The process ends without them, and X lets go of what it held.
    if (window_ && x11WindowGone()) return;
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    settleX11();
    if (hand_) SDL_FreeCursor(hand_);
    if (arrow_) SDL_FreeCursor(arrow_);
    if (sdlStarted_ && !x11WindowLost()) SDL_Quit();
}

bool App::open(std::string& error) {
    SDL_SetMainReady();
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");          // the mouse makes no touches
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");    // a click that focuses the window counts
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");     // a puzzle at rest may let the screen sleep
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL: ") + SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    // Without a display SDL falls back to drivers whose windows nobody sees; those only on request.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && !SDL_getenv("SDL_VIDEODRIVER") && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
        error = "no display to open a window on (is DISPLAY or WAYLAND_DISPLAY set?)";
        return false;
    }

    // A size asked for below the smallest the window takes: each side at least the minimum's.
    const PixelSize asked{std::max(options_.width, kMinimumWidth), std::max(options_.height, kMinimumHeight)};
    if (asked.width != options_.width || asked.height != options_.height)
        std::fprintf(stderr, "matchfix: a %dx%d window is smaller than the game takes; it is %dx%d\n", options_.width,
                     options_.height, asked.width, asked.height);
    // A size that the display's usable area cannot show: a size asked for keeps each side that
    // fits, the default one shrinks keeping the stage's shape.
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {};
    PixelSize size = fitWindow(asked, options_.sizeGiven, {usable.w, usable.h}, {}, kMaxWindowSide);
    window_ = SDL_CreateWindow("Matchfix", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    // Shown, the window has the window manager's decorations around it: with them it fits too,
    // inside the usable area (where a size that fitted alone may have put its title bar off it).
    if (usable.w > 0) {
        const Borders borders = x11FrameExtents(window_);
        const PixelSize fitted = fitWindow(asked, options_.sizeGiven, {usable.w, usable.h}, borders, kMaxWindowSide);
        if (fitted != size) {
            size = fitted;
            // Where the window asks to be, the window manager puts its frame's corner: the frame
            // centred in the usable area.
            SDL_SetWindowPosition(window_, usable.x + (usable.w - borders.left - borders.right - size.width) / 2,
                                  usable.y + (usable.h - borders.top - borders.bottom - size.height) / 2);
            SDL_SetWindowSize(window_, size.width, size.height);
        }
    }
    if (options_.sizeGiven && size != asked)
        std::fprintf(stderr, "matchfix: a %dx%d window does not fit the display; it is %dx%d\n", asked.width, asked.height,
                     size.width, size.height);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    watchX11Window(window_);  // after the renderer, which may have made the window anew
    bool vsync = false;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        maxTextureWidth_ = info.max_texture_width;
        maxTextureHeight_ = info.max_texture_height;
    }
    if (!vsync) {
        SDL_DisplayMode mode;
        const int display = SDL_GetWindowDisplayIndex(window_);
        const int hz = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
        minFrameInterval_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / hz));
    }
    return true;
}

// What the first frame does not need: the minimum size, the icon, the cursors and the sound.
void App::openTheRest() {
    SDL_SetWindowMinimumSize(window_, kMinimumWidth, kMinimumHeight);
    SDL_SetWindowMaximumSize(window_, kMaxWindowSide, kMaxWindowSide);
    setIcon();
    arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    if (SDL_Cursor* c = handShown_ ? hand_ : arrow_) SDL_SetCursor(c);
    if (!options_.mute && audio_.open()) player().setSound(&audio_);
}

int App::run() {
    player().setAdService(&ads_);
    game_.start();
    afterInput();
    // What opening the window queued, then the first frame, then the rest.
    SDL_Event e;
    while (!quit_ && SDL_PollEvent(&e)) handle(e);
    if (!quit_ && needsDraw() && !(SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN))) present();
    if (!quit_) openTheRest();
    middle::TickClock clock;
    clock.due(milliseconds(Clock::now()));
    while (!quit_) {
        if (options_.frames > 0 && ticks_ >= options_.frames) break;
        for (int n = clock.due(milliseconds(Clock::now())); n > 0 && !quit_; --n) {
            player().tick();
            ++ticks_;
            afterInput();
            if (options_.frames > 0 && ticks_ >= options_.frames) quit_ = true;
        }
        if (quit_) break;

        Clock::time_point now = Clock::now();
        bool drawPending = needsDraw();
        if (drawPending && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN))) {
            // Nothing to see; a present could block until the window shows again. It is drawn then.
            redraw_.wholeNext();
            drawPending = false;
        }
        if (drawPending && now >= nextDrawAllowed_) {
            present();  // with vsync, waits for the display
            if (quit_) break;
            now = Clock::now();
            drawPending = false;
        }
        Clock::time_point until{std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(clock.nextMs()))};
        if (drawPending) until = std::min(until, nextDrawAllowed_);
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
        if (SDL_WaitEventTimeout(&e, static_cast<int>(std::clamp<long long>(wait, 0, 1000)))) {
            handle(e);
            while (!quit_ && SDL_PollEvent(&e)) handle(e);
        }
        // Destroyed by another program: the game ends as when the window is closed.
        if (x11WindowLost()) quit_ = true;
    }
    std::string error;
    if (!options_.screenshot.empty() && !writeScreenshot(options_.screenshot, error)) {
        std::fprintf(stderr, "matchfix: the screenshot: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

void App::handle(const SDL_Event& e) {
    if (backgrounding_.deactivates(e)) {
        // On an ARM device the game exits here; elsewhere nothing happens. A drag in progress
        // is not released: it goes on when the pointer comes back.
        player().deactivate();
        afterInput();
    }
    switch (e.type) {
        case SDL_QUIT: quit_ = true; return;
        case SDL_WINDOWEVENT: handleWindow(e.window); return;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // The texture's contents (or the texture itself) are gone: make it again.
            if (texture_) SDL_DestroyTexture(texture_);
            texture_ = nullptr;
            redraw_.wholeNext();
            return;

        // The mouse. SDL also reports touches as mouse events (SDL_TOUCH_MOUSEID); those come
        // through the finger events below instead.
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || holder_ == Holder::Finger) return;
            keyboard_.pointerMove(fromWindow(e.motion.x, e.motion.y));
            afterInput();
            return;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || holder_ == Holder::Finger) return;
            holder_ = Holder::Mouse;
            SDL_CaptureMouse(SDL_TRUE);  // the release arrives even outside the window
            keyboard_.pointerDown(fromWindow(e.button.x, e.button.y));
            afterInput();
            return;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || holder_ == Holder::Finger) return;
            if (holder_ == Holder::Mouse) SDL_CaptureMouse(SDL_FALSE);
            holder_ = Holder::None;
            // Off the stage (outside the window) it reaches nothing, and so ends nothing.
            keyboard_.pointerUp(fromWindow(e.button.x, e.button.y));
            afterInput();
            return;

        // Touch: the first finger down is the pointer until it lifts.
        case SDL_FINGERDOWN:
            if (holder_ != Holder::None) return;
            holder_ = Holder::Finger;
            finger_ = e.tfinger.fingerId;
            keyboard_.pointerDown(fingerToStage({e.tfinger.x, e.tfinger.y}, drawableSize()));
            afterInput();
            return;
        case SDL_FINGERMOTION:
            if (holder_ != Holder::Finger || e.tfinger.fingerId != finger_) return;
            keyboard_.pointerMove(fingerToStage({e.tfinger.x, e.tfinger.y}, drawableSize()));
            afterInput();
            return;
        case SDL_FINGERUP:
            if (holder_ != Holder::Finger || e.tfinger.fingerId != finger_) return;
            holder_ = Holder::None;
            keyboard_.pointerUp(fingerToStage({e.tfinger.x, e.tfinger.y}, drawableSize()));
            afterInput();
            return;

        case SDL_KEYDOWN:
            if (e.key.repeat || e.key.keysym.sym == SDLK_UNKNOWN) return;
            player().keyDown(keyCode(e.key.keysym.sym));
            if (!player().keyDefaultCancelled()) carryOutKeyDefault(e.key.keysym);
            afterInput();
            return;

        default: return;
    }
}

void App::handleWindow(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
            // The window's contents are lost.
            redraw_.wholeNext();
            return;
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: {
            keepWithinTheCap();
            // A new drawable size gets a new texture when it is drawn; the same size, nothing.
            const PixelSize size = drawableSize();
            if (size.width != presentedSize_.width || size.height != presentedSize_.height) redraw_.wholeNext();
            return;
        }
        case SDL_WINDOWEVENT_CLOSE: quit_ = true; return;
        default: return;
    }
}

// After every event handed to the game and every tick: the cursor follows what lies under the
// pointer, a new label and a change of the phone menu overlay are logged, and the game's exit
// ends the loop (the window closes, the process ends with status 0).
void App::afterInput() {
    keyboard_.update();
    const bool hand = player().cursorIsHand();
    if (hand != handShown_) {
        handShown_ = hand;
        if (SDL_Cursor* c = hand ? hand_ : arrow_) SDL_SetCursor(c);
    }
    if (options_.logLabels) {
        const rt::Atom label = player().label();
        if (label != rt::kNoAtom && label != loggedLabel_) {
            loggedLabel_ = label;
            const std::string_view text = player().names().text(label);
            std::printf("label %.*s\n", static_cast<int>(text.size()), text.data());
            std::fflush(stdout);
        }
    }
    const bool overlay = game_.root().phoneMenu() != rt::kNoInstance;
    if (options_.logOverlay && overlay != loggedOverlay_) {
        loggedOverlay_ = overlay;
        std::printf("overlay %s\n", overlay ? "shown" : "hidden");
        std::fflush(stdout);
    }
    if (player().exited()) quit_ = true;
}

// Draws and presents what changed; a whole frame is counted and logged, and with --frames 0 the
// first one ends the game.
void App::present() {
    if (draw() != Drawn::Whole) return;
    ++fullFrames_;
    presentedSize_ = drawableSize();
    if (options_.logFrames) logFrame();
    if (options_.frames == 0) quit_ = true;
}

void App::logFrame() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const long long us = std::chrono::duration_cast<std::chrono::microseconds>(since).count();
    std::printf("frame %lld full %lld.%06lld\n", fullFrames_, us / 1000000, us % 1000000);
    std::fflush(stdout);
}

PixelSize App::drawableSize() const {
    PixelSize s;
    if (SDL_GetRendererOutputSize(renderer_, &s.width, &s.height) != 0) s = {};
    return s;
}

rt::Point App::fromWindow(int x, int y) const {
    PixelSize window;
    SDL_GetWindowSize(window_, &window.width, &window.height);
    return windowToStage({static_cast<double>(x), static_cast<double>(y)}, window, drawableSize());
}

cairofe::RenderOptions App::renderOptions() const {
    cairofe::RenderOptions o;
    o.banner = ads_.bannerShown();
    return o;
}

// Draws what changed since the last draw (everything after a resize, an expose, a lost texture or
// a new one) straight into the streaming texture, a locked rectangle at a time (upload.h), and
// presents. With MATCHFIX_DRAW_TIMES set, each draw prints one line to standard error:
// `draw RENDER_US UPLOAD_US PRESENT_US PIXELS` (the upload: the time spent locking and unlocking).
App::Drawn App::draw() {
    const bool full = redraw_.whole(ads_.bannerShown());
    redraw_.drawn(game_.player(), ads_.bannerShown());
    nextDrawAllowed_ = Clock::now() + minFrameInterval_;

    const PixelSize out = drawableSize();
    if (out.width <= 0 || out.height <= 0) return Drawn::Nothing;
    // A window larger than the cap is being taken back to it (keepWithinTheCap): nothing is
    // presented at a size that large, which some renderers cannot even hold.
    if (out.width > kMaxWindowSide || out.height > kMaxWindowSide) {
        redraw_.wholeNext();
        return Drawn::Nothing;
    }
    // The texture matches the drawable, unless that exceeds what the renderer can hold: then it is
    // as large as it can be and stretched, at a small loss of sharpness.
    const int maxWidth = maxTextureWidth_ > 0 ? std::min(maxTextureWidth_, kMaxWindowSide) : kMaxWindowSide;
    const int maxHeight = maxTextureHeight_ > 0 ? std::min(maxTextureHeight_, kMaxWindowSide) : kMaxWindowSide;
    const double f = std::min({1.0, static_cast<double>(maxWidth) / out.width, static_cast<double>(maxHeight) / out.height});
    const int w = std::max(1, static_cast<int>(out.width * f));
    const int h = std::max(1, static_cast<int>(out.height * f));
    const bool newTexture = !texture_ || w != textureWidth_ || h != textureHeight_;
    if (newTexture) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!texture_) {
            if (!textureFailed_) std::fprintf(stderr, "matchfix: cannot make a %dx%d texture: %s\n", w, h, SDL_GetError());
            textureFailed_ = true;
            textureWidth_ = textureHeight_ = 0;
            return Drawn::Nothing;
        }
        textureFailed_ = false;
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        textureWidth_ = w;
        textureHeight_ = h;
    }
    const auto started = drawTimes_ ? Clock::now() : Clock::time_point{};
    TextureSink sink(texture_, drawTimes_);
    if (!stage_.render(game_.player(), w, h, full || newTexture, sink, renderOptions())) {
        redraw_.wholeNext();  // some of the texture may be left out: the next draw redraws all of it
        return Drawn::Nothing;
    }
    game_.player().markDrawn();
    const auto uploaded = drawTimes_ ? Clock::now() : Clock::time_point{};
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    if (drawTimes_) {
        const auto us = [](Clock::duration d) { return static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(d).count()); };
        std::fprintf(stderr, "draw %ld %ld %ld %ld\n", us(uploaded - started - sink.uploadTime()), us(sink.uploadTime()),
                     us(Clock::now() - uploaded), sink.area());
    }
    return full || newTexture ? Drawn::Whole : Drawn::Part;
}

// F11 and Alt+Enter toggle full screen (on the desktop's own resolution), Ctrl+Q quits as the
// window's close does, and the keys of keyboard play play (keys.h); other keys have no default
// action here.
void App::carryOutKeyDefault(const SDL_Keysym& key) {
    if (isQuitKey(key)) {
        quit_ = true;
        return;
    }
    if (keyboard_.key(playKey(key))) return;
    const bool alt = (key.mod & KMOD_ALT) != 0;
    if (key.sym != SDLK_F11 && !(alt && (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER))) return;
    toggleFullscreen();
    redraw_.wholeNext();
}

// Full screen is the window manager's to give. Without one (a kiosk, a bare X session) nobody
// would answer SDL's request, while SDL would take the window for as large as the display and the
// frame would be drawn larger than the window: there the window itself covers the display, and
// goes back to where it was.
void App::toggleFullscreen() {
    if (covering_) {
        covering_ = false;
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        return;
    }
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (full || !driver || SDL_strcmp(driver, "x11") != 0 || x11WindowManagerRunning()) {
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_Rect display;
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) != 0) return;
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    covering_ = true;
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, display.x, display.y);
    SDL_SetWindowSize(window_, std::min(display.w, kMaxWindowSide), std::min(display.h, kMaxWindowSide));
    SDL_RaiseWindow(window_);
}

// Another program may make the window larger than the cap (without a window manager nothing
// stops it; the cap's hint only asks): it is taken back to the cap.
void App::keepWithinTheCap() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w > kMaxWindowSide || h > kMaxWindowSide) SDL_SetWindowSize(window_, std::min(w, kMaxWindowSide), std::min(h, kMaxWindowSide));
}

// The window's icon, drawn by the art code into a small image with straight (not premultiplied)
// alpha, as SDL takes it.
void App::setIcon() {
    constexpr int kSide = 64;
    cairofe::Image icon = cairofe::renderIcon(kSide);
    for (std::uint32_t& p : icon.pixels) {
        const std::uint32_t a = p >> 24;
        if (a == 0 || a == 255) continue;
        const auto straight = [&](int shift) { return std::min<std::uint32_t>(255, ((p >> shift) & 0xff) * 255 / a) << shift; };
        p = (a << 24) | straight(16) | straight(8) | straight(0);
    }
    if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), kSide, kSide, 32, kSide * 4, SDL_PIXELFORMAT_ARGB8888)) {
        SDL_SetWindowIcon(window_, s);
        SDL_FreeSurface(s);
    }
}

// What the window shows now, at the drawable's size, as a PNG (written whole: png_file.h).
bool App::writeScreenshot(const std::string& path, std::string& error) {
    PixelSize out = drawableSize();
    if (out.width <= 0 || out.height <= 0) out = {options_.width, options_.height};
    cairofe::Image image;
    image.width = out.width;
    image.height = out.height;
    image.pixels.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0);
    if (!cairofe::renderStage(game_.player(), reinterpret_cast<unsigned char*>(image.pixels.data()), out.width, out.height,
                              out.width * 4, renderOptions())) {
        error = "cannot draw the frame";
        return false;
    }
    return cairofe::writePngFile(image, path, error);
}

// Whether all that went to standard output (the usage, the version, the logs) was written; when
// not (a full disk, a closed output), says so on standard error.
bool outputWritten() {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
    std::fprintf(stderr, "matchfix: cannot write the output\n");
    return false;
}

}  // namespace

}  // namespace desktop

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // The frame's buffers (the texture's, the renderer's, the kept backdrop, the window system's)
    // are as large as the window and made anew at each new size. glibc would serve each from the
    // heap once one such buffer had been freed (it raises its threshold for mapping memory of its
    // own to the largest freed), where buffers of ever other sizes fragment it and a long session
    // of resizes kept hundreds of megabytes. At a fixed threshold every large buffer is mapped on
    // its own and given back to the system when it is freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    desktop::Options options;
    std::string error;
    if (!desktop::parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "matchfix: %s\n%s", error.c_str(), desktop::usage());
        return 2;
    }
    if (options.help) {
        std::fputs(desktop::usage(), stdout);
        return desktop::outputWritten() ? 0 : 2;
    }
    if (options.version) {
        std::fputs(desktop::versionLine(), stdout);
        return desktop::outputWritten() ? 0 : 2;
    }
    // Logs go to standard output: a closed one is refused before a file opened later (the display's
    // connection) could take its place.
    if ((options.logLabels || options.logOverlay || options.logFrames) && fcntl(STDOUT_FILENO, F_GETFD) == -1) {
        std::fprintf(stderr, "matchfix: cannot write the output: standard output is closed\n");
        return 2;
    }
    try {
        desktop::App app(options);
        if (!app.open(error)) {
            std::fprintf(stderr, "matchfix: %s\n", error.c_str());
            return 1;
        }
        const int status = app.run();
        return desktop::outputWritten() ? status : 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "matchfix: %s\n", e.what());
        return 1;
    }
}
