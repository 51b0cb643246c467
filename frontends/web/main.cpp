// matchfix in a browser page (Emscripten). The game itself is shell::Game over the runtime
// (runtime/player.h): this file feeds it ticks and pointer and key input in stage coordinates,
// and draws what it shows through WebCanvas onto the page's canvas. Its partners:
// frontends/middle (the tick clock, the stage's fit, what to redraw, keyboard play), keys.h (the
// keys of keyboard play), view.h (the canvas's backing
// store and the stage on it), web_canvas.h (the Canvas), library.js (Canvas 2D, the drag's layers,
// pointer events, the cursor and the live region on the page's side), page.js (fonts before the
// first frame) and index.html with its style sheet, manifest and service worker; web_sound.h and
// audio.js play the game's cues through Web Audio (none with ?mute).
//
// The loop runs on requestAnimationFrame: the ticks that fell due (24 a second) are played, and
// the canvas is drawn only when what the game shows changed or the canvas needs it. A hidden tab
// gets no animation frames, so it costs nothing; when it shows again, a few ticks are caught up.
//
// The page as a device: the architecture is what the browser reports (a phone's browser reads
// "ARM"); the keyboard's BrowserBack, ContextMenu and BrowserSearch keys are the back, menu and
// search keys; in a phone's or a tablet's browser, the page becoming hidden is the deactivate
// notification (a desktop browser's hidden tab, even on an ARM computer, is no such thing:
// library.js's mf_handheld tells the two apart). Tab, the arrows, Enter, Space and Escape play
// when no handler cancelled them, and then the browser's own default (Tab leaving the page, Space
// scrolling it) is cancelled. When the game exits, the loop stops and the page shows "Tap to play
// again", which (or Enter, or Space) starts a new game at the main menu.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "assets/house_ads.h"
#include "assets/symbols.h"
#include "frontends/middle/clock.h"
#include "frontends/middle/keyboard.h"
#include "frontends/middle/redraw.h"
#include "frontends/web/keys.h"
#include "frontends/web/view.h"
#include "frontends/web/web_canvas.h"
#include "frontends/web/web_sound.h"
#include "runtime/damage.h"
#include "shell/game.h"
#include "shell/readout.h"

// The page's side, in library.js.
extern "C" {
// Listens for pointer events on the canvas; they come back through mf_pointer.
void mf_listen();
// Gives the canvas's backing store a new size (which clears it).
void mf_set_size(int width, int height);
// Plays a frame's list on the canvas's Canvas 2D context (see web_canvas.h), a frame drawn.
void mf_draw(const double* ops, int count, const char* text);
// Plays a list that draws no frame of the page (the test hook's reference).
void mf_play(const double* ops, int count, const char* text);
// Hands the page's live region what a screen reader says next.
void mf_say(const char* text);
// Shows the drag's layer on `surface` (web::Surface) at device pixel (x, y), w x h, or hides it (w 0).
void mf_place_layer(int surface, int x, int y, int w, int h, double cssPerPixelX, double cssPerPixelY);
// Shows the hand cursor over the canvas, or the arrow.
void mf_set_cursor(int hand);
// Writes the processor architecture that the browser reports ("ARM" on ARM devices), NUL-terminated.
void mf_architecture(char* buffer, int capacity);
// Whether the page runs in a phone's or a tablet's browser: 1 or 0.
int mf_handheld();
}

namespace web {

namespace {

constexpr const char* kCanvas = "#stage";
constexpr rt::Color kLetterbox = rt::rgb(0x1e1712);
constexpr rt::Color kHintColour = rt::rgb(0xf6ead4, 0.75f);
constexpr rt::Color kExitColour = rt::rgb(0xf6ead4);
constexpr std::string_view kPlayAgain = "Tap to play again";

// What the page's pointer listener reports (library.js uses the same numbers).
enum class PointerKind { Down = 0, Move = 1, Up = 2, Cancel = 3 };

// The runtime's key codes: the three device keys by the keyboard's keys of the same use, any
// other key by its browser key code.
int keyCode(const EmscriptenKeyboardEvent& e) {
    if (std::strcmp(e.key, "BrowserBack") == 0) return rt::keys::kBack;
    if (std::strcmp(e.key, "ContextMenu") == 0) return rt::keys::kMenu;
    if (std::strcmp(e.key, "BrowserSearch") == 0) return rt::keys::kSearch;
    return static_cast<int>(e.keyCode);
}

std::string browserArchitecture() {
    char text[64] = {};
    mf_architecture(text, static_cast<int>(sizeof text));
    return text;
}

std::unique_ptr<shell::Game> newGame() { return std::make_unique<shell::Game>(assets::symbolDrawing, browserArchitecture()); }

EM_BOOL onAnimationFrame(double time, void*);

class App {
public:
    App() : game_(newGame()), keyboard_(std::make_unique<middle::Keyboard>(*game_)) {}
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    void start();
    void pointer(PointerKind kind, rt::Point client);
    bool key(const EmscriptenKeyboardEvent& e);
    void hidden();
    void layoutChanged();
    // One animation frame of loop `loop`: ticks, then a redraw if anything changed. False ends
    // the loop; a loop that a new game has replaced ends at its next frame.
    bool frame(double nowMs, std::intptr_t loop);
    void startLoop() { emscripten_request_animation_frame_loop(onAnimationFrame, reinterpret_cast<void*>(loop_)); }
    // The first frame, at once rather than at the next animation frame.
    void drawNow() { frame(emscripten_get_now(), loop_); }

    const shell::Game& game() const { return *game_; }
    int bannerRequests() const { return ads_.bannerRequests(); }
    const Layout& layout() const { return layout_; }
    void drawReference();

private:
    rt::Player& player() { return game_->player(); }
    void afterInput();
    void showPlayAgain();
    void playAgain();
    void relayout();
    bool needsDraw() const { return redraw_.needed(game_->player(), ads_.bannerShown()); }
    void draw();
    void drawWhole();
    void drawBackdrop();
    void keepBackdrop();
    void drawRegion(rt::PixelRect region, const rt::StageFit& fit);
    rt::PixelRect drawPatch(const rt::StageFit& fit, bool beneathChanged);
    rt::PixelRect drawLayer(const rt::StageFit& fit);
    rt::PixelRect grown(rt::PixelRect region, const rt::StageFit& fit) const;
    void paint(rt::PixelRect region, rt::InstanceId leftOut);
    void toStage();
    void drawHint();

    std::unique_ptr<shell::Game> game_;
    std::unique_ptr<middle::Keyboard> keyboard_;  // keyboard play; the pointer's events pass through it too
    assets::HouseAds ads_;
    WebSound sound_;
    WebCanvas canvas_;
    Layout layout_;
    rt::StillBackdrop still_;    // the screen's still backdrops, as last drawn
    bool backdropKept_ = false;  // the backdrop canvas holds them at this layout
    // The drag's canvases above the stage, and where the page shows each.
    struct PageLayer {
        Surface surface;
        rt::PixelRect shown{};
    };
    PageLayer lifted_{Surface::Layer}, patch_{Surface::Patch};
    rt::PixelRect patchDrawn_{};  // what the patch canvas holds
    void place(PageLayer& layer, rt::PixelRect at);
    middle::Regions regions_{};
    middle::TickClock ticks_;
    middle::Redraw redraw_;
    double pixelRatio_ = 0;
    bool layoutDirty_ = true;
    bool drawnBanner_ = false;  // what the last draw drew, for the shapes it draws
    bool handShown_ = false;
    bool firstFrameDrawn_ = false;
    rt::Atom announced_ = rt::kNoAtom;  // the label last told to a screen reader
    bool playAgainShown_ = false;  // the game has exited; the page waits for a tap
    std::intptr_t loop_ = 0;       // the animation frame loop that plays the current game
};

void App::start() {
    player().setAdService(&ads_);
    player().setDragLayer(true);
    sound_.start();
    player().setSound(&sound_);
    game_->start();
    afterInput();
}

void App::pointer(PointerKind kind, rt::Point client) {
    if (playAgainShown_) {
        if (kind == PointerKind::Down) playAgain();
        return;
    }
    const rt::Point at = clientToStage(layout_, client);
    switch (kind) {
        case PointerKind::Down: keyboard_->pointerDown(at); break;
        case PointerKind::Move: keyboard_->pointerMove(at); break;
        case PointerKind::Up: keyboard_->pointerUp(at); break;
        // The browser took the pointer away (a gesture, a system dialog): a release that nothing
        // receives, which ends nothing; a drag in progress goes on at the next press.
        case PointerKind::Cancel: return;
    }
    afterInput();
}

// The runtime's key-down first; then, unless a handler cancelled it, the key's default: keyboard
// play's, which takes the place of the browser's, or the browser's own. True: the browser's
// default is cancelled. A held key repeats nothing, nor lets the browser act on it. After the
// game's exit, Enter or Space starts a new one, as a tap does.
bool App::key(const EmscriptenKeyboardEvent& e) {
    const middle::Key play = playKey(e.key, {e.shiftKey != 0, e.ctrlKey != 0, e.altKey != 0, e.metaKey != 0});
    if (playAgainShown_) {
        // Enter or Space plays again, as a tap does.
        if (play != middle::Key::Press) return false;
        if (!e.repeat) playAgain();
        return true;
    }
    if (e.repeat) return play != middle::Key::None && play != middle::Key::Escape;
    player().keyDown(keyCode(e));
    const bool cancelled = player().keyDefaultCancelled();
    const bool played = !cancelled && keyboard_->key(play);
    afterInput();
    return cancelled || played;
}

// The page went to the background: the deactivate notification.
void App::hidden() {
    if (playAgainShown_) return;
    player().deactivate();
    afterInput();
}

void App::layoutChanged() {
    layoutDirty_ = true;
    if (!playAgainShown_) return;
    relayout();  // no loop runs to do it
    showPlayAgain();
}

// After every event handed to the game and every tick: a new label is told to a screen reader
// (shell::announcement), the cursor follows what lies under the pointer, and an exit shows the
// page that starts a new game.
void App::afterInput() {
    keyboard_->update();
    if (player().exited()) {
        if (!playAgainShown_) showPlayAgain();
        return;
    }
    const rt::Atom label = player().label();
    if (label != rt::kNoAtom && label != announced_) {
        announced_ = label;  // a level's loop back to its label says nothing again
        const std::string said = shell::announcement(*game_);
        if (!said.empty()) mf_say(said.c_str());
    }
    const bool hand = player().cursorIsHand();
    if (hand == handShown_) return;
    handShown_ = hand;
    mf_set_cursor(hand ? 1 : 0);
}

void App::relayout() {
    layoutDirty_ = false;
    double width = 0, height = 0;
    emscripten_get_element_css_size(kCanvas, &width, &height);
    pixelRatio_ = emscripten_get_device_pixel_ratio();
    const Layout next = layoutFor(width, height, pixelRatio_);
    if (next == layout_) return;
    if (next.width != layout_.width || next.height != layout_.height) mf_set_size(next.width, next.height);
    layout_ = next;
    redraw_.wholeNext();
    backdropKept_ = false;
}

bool App::frame(double nowMs, std::intptr_t loop) {
    if (loop != loop_) return false;
    // The cues are made once the first frame has shown, which does not wait for them.
    if (firstFrameDrawn_) sound_.prepare();
    // A change of zoom or of screen can change the pixel ratio without a resize event.
    if (layoutDirty_ || emscripten_get_device_pixel_ratio() != pixelRatio_) relayout();
    for (int n = ticks_.due(nowMs); n > 0 && !player().exited(); --n) {
        player().tick();
        afterInput();
    }
    if (playAgainShown_) return false;
    if (needsDraw()) draw();
    else if (!backdropKept_) keepBackdrop();
    return true;
}

// The game has ended: the loop stops (frame() returns false), and the page says how to start anew.
void App::showPlayAgain() {
    playAgainShown_ = true;
    if (handShown_) mf_set_cursor(0);
    handShown_ = false;
    place(lifted_, {});
    place(patch_, {});
    mf_say(kPlayAgain.data());
    if (layout_.width <= 0 || layout_.height <= 0) return;
    canvas_.begin();
    canvas_.fillRect({0, 0, static_cast<double>(layout_.width), static_cast<double>(layout_.height)}, kLetterbox);
    const double size = 40 * layout_.scale;
    const rt::Point at{layout_.offsetX + layout_.scale * rt::kStageWidth / 2, layout_.offsetY + layout_.scale * rt::kStageHeight / 2};
    canvas_.text(at, kPlayAgain, size, rt::FontWeight::Bold, rt::TextAlign::Centre, kExitColour);
    mf_draw(canvas_.ops(), canvas_.opCount(), canvas_.textBytes());
}

// A tap on the exit page: a new game from the main menu, as a new start of the application.
void App::playAgain() {
    playAgainShown_ = false;
    game_ = newGame();
    keyboard_ = std::make_unique<middle::Keyboard>(*game_);
    ads_ = assets::HouseAds();
    drawnBanner_ = false;
    announced_ = rt::kNoAtom;
    redraw_.wholeNext();
    ticks_ = middle::TickClock();
    ++loop_;
    start();
    startLoop();
}

// Draws what changed since the last draw. A new layout, a new screen or the banner's appearance
// draws the whole canvas, straight onto it. Else each changed rectangle of the canvas (device
// pixels) is clipped to, its backdrop copied from the offscreen backdrop canvas, and only the
// instances whose drawing reaches into it drawn again, in order. The backdrop (bars, ground, the
// still backdrops of the screen and the portrait hint) is drawn once per canvas size and screen,
// at the first partial redraw, so that a new screen's first frame costs no more than itself.
//
// A dragged piece is drawn on a layer of its own (rt::Player::lifted), which the page moves, and
// the place it left on a patch laid over it: the canvas beneath changes only as the drag ends, so
// that the browser need not take the whole canvas anew while the piece moves.
void App::draw() {
    rt::Player& p = player();
    bool full = redraw_.whole(ads_.bannerShown());
    redraw_.drawn(p, ads_.bannerShown());
    drawnBanner_ = ads_.bannerShown();
    if (layout_.width <= 0 || layout_.height <= 0) return;

    canvas_.begin();
    if (still_.update(p)) {
        backdropKept_ = false;
        full = true;
    }
    const rt::StageFit fit = stageFit(layout_);
    std::size_t count = 0;
    if (full) {
        drawWhole();
    } else {
        count = middle::changedRegions(p, fit, layout_.width, layout_.height, regions_);
        if (count > 0 && !backdropKept_) drawBackdrop();
        for (std::size_t k = 0; k < count; ++k) drawRegion(regions_[k], fit);
    }
    p.markDrawn();
    const rt::PixelRect patch = drawPatch(fit, full || count > 0);
    const rt::PixelRect lifted = drawLayer(fit);
    mf_draw(canvas_.ops(), canvas_.opCount(), canvas_.textBytes());
    firstFrameDrawn_ = true;
    place(patch_, patch);
    place(lifted_, lifted);
}

// Shows `layer` at `at` on the page (empty: hides it), if it does not show there already.
void App::place(PageLayer& layer, rt::PixelRect at) {
    if (at == layer.shown) return;
    layer.shown = at;
    mf_place_layer(static_cast<int>(layer.surface), at.x, at.y, at.w, at.h, 1 / deviceX(layout_), 1 / deviceY(layout_));
}

// The whole canvas, straight onto it: the bars, the ground and every shape of the screen but the
// lifted piece, the banner and the portrait hint.
void App::drawWhole() {
    canvas_.fillRect({0, 0, static_cast<double>(layout_.width), static_cast<double>(layout_.height)}, kLetterbox);
    canvas_.save();
    toStage();
    assets::drawGround(canvas_);
    for (const rt::StillBackdrop::Item& s : still_.items()) assets::drawSymbol(canvas_, s.symbol, s.position, 0);
    still_.forEachAbove(player(), rt::kStageRect,
                        [&](const rt::Shown& s) { assets::drawSymbol(canvas_, s.symbol, s.position, s.localFrame); });
    if (drawnBanner_) assets::drawBanner(canvas_);
    canvas_.restore();
    drawHint();
}

// The backdrop canvas at the canvas's size: the bars, the ground and the screen's still
// backdrops (each on its first frame: it looks the same on every frame), and the portrait hint.
void App::drawBackdrop() {
    backdropKept_ = true;
    canvas_.target(Surface::Backdrop, layout_.width, layout_.height);
    canvas_.fillRect({0, 0, static_cast<double>(layout_.width), static_cast<double>(layout_.height)}, kLetterbox);
    canvas_.save();
    toStage();
    assets::drawGround(canvas_);
    for (const rt::StillBackdrop::Item& s : still_.items()) assets::drawSymbol(canvas_, s.symbol, s.position, 0);
    canvas_.restore();
    drawHint();
    canvas_.target(Surface::Page, layout_.width, layout_.height);
}

// On a frame with nothing to draw after a whole redraw: the backdrop canvas drawn, ready for the
// first partial redraw (a drag's first step would otherwise wait for it).
void App::keepBackdrop() {
    if (layout_.width <= 0 || layout_.height <= 0) return;
    canvas_.begin();
    drawBackdrop();
    mf_play(canvas_.ops(), canvas_.opCount(), canvas_.textBytes());
}

// The patch over the place that the lifted piece left: what lies there without it, as a partial
// redraw draws it (grown until no shape is cut), drawn when the piece is lifted and again only
// when something beneath changes. Where the page shows it (empty: nowhere).
rt::PixelRect App::drawPatch(const rt::StageFit& fit, bool beneathChanged) {
    const rt::Player& p = player();
    const rt::Rect from = rt::intersect(p.liftedFrom(), rt::kStageRect);
    if (p.lifted() == rt::kNoInstance || from.empty()) return patchDrawn_ = {};
    const rt::PixelRect region = grown(rt::devicePixels(from, fit, layout_.width, layout_.height), fit);
    if (region.empty() || (region == patchDrawn_ && !beneathChanged)) return patchDrawn_ = region;
    if (!backdropKept_) drawBackdrop();
    patchDrawn_ = region;
    canvas_.target(Surface::Patch, region.w, region.h);
    canvas_.save();
    canvas_.translate(-region.x, -region.y);
    paint(region, p.lifted());
    canvas_.restore();
    return region;
}

// The lifted piece on its layer: the device pixels that its drawing reaches, where it is drawn as
// on the canvas (the layer's corner is a whole pixel of it, so every edge falls as it would
// there), and over it, only where it is drawn, whatever lies above it. Where the page shows it
// (empty: nowhere).
rt::PixelRect App::drawLayer(const rt::StageFit& fit) {
    const rt::Player& p = player();
    const rt::InstanceId lifted = p.lifted();
    if (lifted == rt::kNoInstance) return {};
    rt::Shown piece{};
    p.forEachShown([&](const rt::Shown& s) {
        if (s.id == lifted) piece = s;
    });
    if (piece.id != lifted) return {};
    // One size for the whole drag, whatever fractions of a pixel the piece stands on: a canvas
    // that changes size is made anew, and laid out anew.
    const rt::Rect& bounds = piece.bounds;
    if (!rt::overlap(bounds, rt::kStageRect)) return {};
    const rt::PixelRect at{static_cast<int>(std::floor(bounds.x0 * fit.scale + fit.offsetX)) - 1,
                           static_cast<int>(std::floor(bounds.y0 * fit.scale + fit.offsetY)) - 1,
                           static_cast<int>(std::ceil(bounds.width() * fit.scale)) + 3,
                           static_cast<int>(std::ceil(bounds.height() * fit.scale)) + 3};
    canvas_.target(Surface::Layer, at.w, at.h);
    canvas_.clear();
    canvas_.save();
    canvas_.translate(-at.x, -at.y);
    toStage();
    assets::drawSymbol(canvas_, piece.symbol, piece.position, piece.localFrame);
    canvas_.blend(Blend::Atop);
    bool above = false;
    p.forEachShown([&](const rt::Shown& s) {
        if (above && rt::overlap(s.bounds, bounds)) assets::drawSymbol(canvas_, s.symbol, s.position, s.localFrame);
        above = above || s.id == lifted;
    });
    if (drawnBanner_ && rt::overlap(assets::bannerBounds(), bounds)) assets::drawBanner(canvas_);
    canvas_.restore();
    return at;
}

// One changed rectangle of the canvas, grown until no shape drawn in it is cut by its edge: drawn
// straight into it rather than on a scratch canvas, since the browser records what a canvas draws
// and paints it later, but a copy from another canvas makes it paint that one at once.
void App::drawRegion(rt::PixelRect changed, const rt::StageFit& fit) { paint(grown(changed, fit), player().lifted()); }

// `region` grown until it holds whole every shape above the backdrops that reaches into it
// (rt::StillBackdrop::grownToWholeShapes).
rt::PixelRect App::grown(rt::PixelRect region, const rt::StageFit& fit) const {
    const rt::Rect banner = drawnBanner_ ? assets::bannerBounds() : rt::Rect{};
    return still_.grownToWholeShapes(game_->player(), region, fit, layout_.width, layout_.height, banner);
}

// What the page shows in `region` (device pixels), clipped to it: its backdrop, then every shape
// above the backdrops that reaches into it but `leftOut`, and the banner.
void App::paint(rt::PixelRect region, rt::InstanceId leftOut) {
    const rt::StageFit fit = stageFit(layout_);
    const rt::Rect device{static_cast<double>(region.x), static_cast<double>(region.y),
                          static_cast<double>(region.x + region.w), static_cast<double>(region.y + region.h)};
    const rt::Rect inStage = rt::stageRect(region, fit);
    canvas_.save();
    canvas_.clip(device);
    canvas_.copy(Surface::Backdrop, device);
    toStage();
    still_.forEachAbove(
        player(), inStage, [&](const rt::Shown& s) { assets::drawSymbol(canvas_, s.symbol, s.position, s.localFrame); },
        leftOut);
    if (drawnBanner_ && rt::overlap(inStage, assets::bannerBounds())) assets::drawBanner(canvas_);
    canvas_.restore();
}

// From device pixels to stage coordinates, clipped to the stage.
void App::toStage() {
    canvas_.translate(layout_.offsetX, layout_.offsetY);
    canvas_.scale(layout_.scale, layout_.scale);
    canvas_.clip({0, 0, rt::kStageWidth, rt::kStageHeight});
}

// For the test hook: the whole canvas drawn from nothing, as before partial redraws, on the
// reference canvas. It changes nothing of the game nor of what the page shows.
void App::drawReference() {
    canvas_.begin();
    canvas_.target(Surface::Reference, layout_.width, layout_.height);
    canvas_.fillRect({0, 0, static_cast<double>(layout_.width), static_cast<double>(layout_.height)}, kLetterbox);
    canvas_.save();
    toStage();
    assets::drawStage(canvas_, game_->player());
    if (ads_.bannerShown()) assets::drawBanner(canvas_);
    canvas_.restore();
    drawHint();
    mf_play(canvas_.ops(), canvas_.opCount(), canvas_.textBytes());
}

// In a portrait viewport, the request to turn the phone, in the bar below the stage.
void App::drawHint() {
    const rt::Rect area = hintArea(layout_);
    if (area.empty()) return;
    double size = kHintTextSize * deviceY(layout_);
    const double width = canvas_.textWidth(kTurnHint, size, rt::FontWeight::Regular);
    const double room = area.width() * 0.9;
    if (width > room) size *= room / width;
    const rt::Point at{area.centre().x, area.y0 + (area.height() + size * 0.7) / 2};
    canvas_.text(at, kTurnHint, size, rt::FontWeight::Regular, rt::TextAlign::Centre, kHintColour);
}

App* app = nullptr;

EM_BOOL onAnimationFrame(double time, void* loop) {
    return app->frame(time, reinterpret_cast<std::intptr_t>(loop)) ? EM_TRUE : EM_FALSE;
}
EM_BOOL onResize(int, const EmscriptenUiEvent*, void*) {
    app->layoutChanged();
    return EM_FALSE;
}
EM_BOOL onOrientation(int, const EmscriptenOrientationChangeEvent*, void*) {
    app->layoutChanged();
    return EM_FALSE;
}
EM_BOOL onKeyDown(int, const EmscriptenKeyboardEvent* e, void*) { return app->key(*e) ? EM_TRUE : EM_FALSE; }
EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (e->hidden && mf_handheld()) app->hidden();
    return EM_FALSE;
}

// The answers of the test hook live here until the next question.
std::string answer;
char nameBuffer[256];
double clientPoint[2];

}  // namespace

}  // namespace web

// Called by the page: its pointer events, and the test hook window.matchfix (library.js).
extern "C" {

EMSCRIPTEN_KEEPALIVE void mf_pointer(int kind, double clientX, double clientY) {
    if (web::app && kind >= 0 && kind <= 3) web::app->pointer(static_cast<web::PointerKind>(kind), {clientX, clientY});
}

EMSCRIPTEN_KEEPALIVE const char* mf_state() {
    web::answer = shell::stateLine(web::app->game(), web::app->bannerRequests());
    return web::answer.c_str();
}

// Where the page writes a name for mf_pos, NUL-terminated.
EMSCRIPTEN_KEEPALIVE char* mf_name_buffer() { return web::nameBuffer; }
EMSCRIPTEN_KEEPALIVE int mf_name_capacity() { return static_cast<int>(sizeof web::nameBuffer); }

// "NAME X Y" for the live instance named in the name buffer, or "" when none carries the name.
EMSCRIPTEN_KEEPALIVE const char* mf_pos() {
    const rt::Player& p = web::app->game().player();
    const std::string_view name(web::nameBuffer);
    const rt::InstanceId id = p.find(p.names().find(name));
    web::answer = id != rt::kNoInstance && p.live(id) ? shell::posLine(name, p.position(id)) : std::string();
    return web::answer.c_str();
}

// A full redraw on the hook's reference canvas (library.js compares it with the page's).
EMSCRIPTEN_KEEPALIVE void mf_full_redraw() { web::app->drawReference(); }

// The client position of a stage point, as two numbers.
EMSCRIPTEN_KEEPALIVE const double* mf_stage_to_client(double x, double y) {
    const rt::Point at = web::stageToClient(web::app->layout(), {x, y});
    web::clientPoint[0] = at.x;
    web::clientPoint[1] = at.y;
    return web::clientPoint;
}

}  // extern "C"

int main() {
    static web::App app;
    web::app = &app;
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, web::onResize);
    emscripten_set_orientationchange_callback(nullptr, EM_FALSE, web::onOrientation);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, web::onKeyDown);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, web::onVisibility);
    app.start();
    mf_listen();
    app.drawNow();
    app.startLoop();
    return 0;
}
