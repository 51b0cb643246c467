// Probes on rendered stages: a match shows at every piece's centre, every button is drawn where
// its hit area is, nothing but the banner ever touches the banner slot, the house banner fills
// it on every screen, and the phone menu overlay lies above a level and dims the screen beneath
// it. Each probe compares a render with the same stage where the thing probed has been moved away
// (or not shown), so it relies on no colour of the art.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "assets/symbols.h"
#include "frontends/cairo/cairo_canvas.h"
#include "frontends/cairo/stage_render.h"
#include "frontends/middle/keyboard.h"
#include "levels/catalogue.h"
#include "shell/game.h"
#include "shell/symbols.h"
#include "tests/allocations.h"
#include "tests/screens.h"

namespace {

constexpr rt::Point kAway{-5000, -5000};

struct Changed {
    int count = 0;
    rt::Rect box{1e9, 1e9, -1e9, -1e9};
};

// The stage pixels (in stage coordinates) where two renders at `scale` differ.
Changed difference(const cairofe::Image& a, const cairofe::Image& b, double scale) {
    Changed c;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            if (a.at(x, y) == b.at(x, y)) continue;
            ++c.count;
            c.box = {std::min(c.box.x0, x / scale), std::min(c.box.y0, y / scale), std::max(c.box.x1, (x + 1) / scale),
                     std::max(c.box.y1, (y + 1) / scale)};
        }
    }
    return c;
}

bool pixelDiffers(const cairofe::Image& a, const cairofe::Image& b, rt::Point stage, double scale) {
    const int x = static_cast<int>(stage.x * scale), y = static_cast<int>(stage.y * scale);
    return a.at(x, y) != b.at(x, y);
}

// The pixels of a stage rectangle of a render at scale 1, row after row.
std::vector<std::uint32_t> pixelsIn(const cairofe::Image& img, rt::Rect r) {
    std::vector<std::uint32_t> pixels;
    for (int y = static_cast<int>(r.y0); y < static_cast<int>(r.y1); ++y)
        for (int x = static_cast<int>(r.x0); x < static_cast<int>(r.x1); ++x) pixels.push_back(img.at(x, y));
    return pixels;
}

std::vector<rt::InstanceId> liveOfKind(const rt::Player& p, rt::InstanceKind kind) {
    std::vector<rt::InstanceId> ids;
    p.forEachShown([&](const rt::Shown& s) {
        if (p.kind(s.id) == kind) ids.push_back(s.id);
    });
    return ids;
}

class RenderProbe : public ::testing::Test {
protected:
    RenderProbe() { game_.start(); }
    void go(std::string_view label) { p().gotoAndPlay(p().names().find(label)); }
    rt::Player& p() { return game_.player(); }
    std::string name(rt::InstanceId id) { return std::string(p().names().text(p().name(id))); }

    shell::Game game_{assets::symbolDrawing};
};

TEST_F(RenderProbe, AMatchShowsAtTheCentreOfEveryPiece) {
    for (const board::LevelRecord& level : levels::catalogue()) {
        if (level.pieces.empty()) continue;
        SCOPED_TRACE(level.label);
        go(level.label);
        for (double scale : {1.0, 2.0}) {
            const cairofe::Image shown = cairofe::renderStageImage(p(), scale);
            const auto pieces = liveOfKind(p(), rt::InstanceKind::Piece);
            std::vector<rt::Point> homes;
            for (rt::InstanceId id : pieces) homes.push_back(p().position(id));
            for (rt::InstanceId id : pieces) p().setPosition(id, kAway);
            const cairofe::Image bare = cairofe::renderStageImage(p(), scale);
            for (std::size_t k = 0; k < pieces.size(); ++k) {
                EXPECT_TRUE(pixelDiffers(shown, bare, homes[k], scale)) << name(pieces[k]) << " at scale " << scale;
                p().setPosition(pieces[k], homes[k]);
            }
            if (::testing::Test::HasFailure()) return;
        }
        go("menu");
    }
}

TEST_F(RenderProbe, EveryButtonIsDrawnWhereItsHitAreaIs) {
    for (const std::string& screen : everyScreen()) {
        SCOPED_TRACE(screen);
        go(screen);
        const cairofe::Image shown = cairofe::renderStageImage(p());
        for (rt::InstanceId id : liveOfKind(p(), rt::InstanceKind::Button)) {
            const rt::Rect hit = p().hitArea(id);
            const rt::Point home = p().position(id);
            p().setPosition(id, kAway);
            const Changed drawn = difference(shown, cairofe::renderStageImage(p()), 1);
            p().setPosition(id, home);
            // The face covers the hit area's centre and stays within it, give or take a shadow.
            constexpr double kShadow = 12;
            EXPECT_TRUE(drawn.box.contains(hit.centre())) << name(id);
            EXPECT_GE(drawn.box.x0, hit.x0 - kShadow) << name(id);
            EXPECT_GE(drawn.box.y0, hit.y0 - kShadow) << name(id);
            EXPECT_LE(drawn.box.x1, hit.x1 + kShadow) << name(id);
            EXPECT_LE(drawn.box.y1, hit.y1 + kShadow) << name(id);
            EXPECT_FALSE(drawn.box.empty()) << name(id);
        }
    }
}

TEST_F(RenderProbe, TheBannerSlotShowsOnlyTheBanner) {
    const rt::Rect slot = shell::layout::kBannerSlot;
    const auto slotOf = [&](const cairofe::Image& img) { return pixelsIn(img, slot); };
    go("menu");
    const auto ground = slotOf(cairofe::renderStageImage(p()));
    for (const std::string screen : {"howtoplay", "matche1", "matche_medium20", "matche_hard1", "easy_end", "medium_end"}) {
        SCOPED_TRACE(screen);
        go(screen);
        EXPECT_EQ(slotOf(cairofe::renderStageImage(p())), ground);
    }
    // the banner itself does fill it
    cairofe::RenderOptions withBanner;
    withBanner.banner = true;
    EXPECT_NE(slotOf(cairofe::renderStageImage(p(), 1, withBanner)), ground);
}

// The house banner, once asked for, covers its slot alike on every screen (the overlay shown or
// not) and draws nothing outside it.
TEST(RenderBanner, TheHouseBannerFillsItsSlotOnEveryScreen) {
    const rt::Rect slot = shell::layout::kBannerSlot;
    shell::Game game(assets::symbolDrawing, "ARM");
    rt::Player& p = game.player();
    game.start();
    cairofe::RenderOptions withBanner;
    withBanner.banner = true;
    const cairofe::Image bare = cairofe::renderStageImage(p);
    const cairofe::Image first = cairofe::renderStageImage(p, 1, withBanner);
    const auto banner = pixelsIn(first, slot);
    EXPECT_NE(banner, pixelsIn(bare, slot));
    const Changed drawn = difference(first, bare, 1);
    EXPECT_GE(drawn.box.x0, slot.x0);
    EXPECT_GE(drawn.box.y0, slot.y0);
    EXPECT_LE(drawn.box.x1, slot.x1);
    EXPECT_LE(drawn.box.y1, slot.y1);

    for (bool overlay : {false, true}) {
        if (overlay) p.keyDown(rt::keys::kMenu);
        for (const std::string& screen : everyScreen()) {
            SCOPED_TRACE(screen + (overlay ? ", overlay shown" : ""));
            p.gotoAndPlay(p.names().find(screen));
            EXPECT_EQ(pixelsIn(cairofe::renderStageImage(p, 1, withBanner), slot), banner);
        }
    }
}

// Over a level, the overlay hides what lies beneath its panel (pieces that show there without
// it), and its exit button is drawn where its hit area is.
TEST(RenderOverlay, TheOverlayLiesAboveALevel) {
    shell::Game game(assets::symbolDrawing, "ARM");
    rt::Player& p = game.player();
    game.start();
    p.gotoAndPlay(p.names().find("matche_hard1"));
    std::vector<rt::InstanceId> pieces;
    p.forEachShown([&](const rt::Shown& s) {
        if (p.kind(s.id) == rt::InstanceKind::Piece) pieces.push_back(s.id);
    });
    std::vector<rt::Point> homes;
    for (rt::InstanceId id : pieces) homes.push_back(p.position(id));
    const auto withoutPieces = [&] {
        for (rt::InstanceId id : pieces) p.setPosition(id, kAway);
        const cairofe::Image img = cairofe::renderStageImage(p);
        for (std::size_t k = 0; k < pieces.size(); ++k) p.setPosition(pieces[k], homes[k]);
        return img;
    };
    // Inside the panel, clear of its rounded corners and border.
    constexpr double kInset = 30;
    const rt::Rect panel = shell::symbolPlay(shell::symbol(shell::Symbol::PhoneMenu)).hit.offset(shell::layout::kPhoneMenu);
    const rt::Rect inside{panel.x0 + kInset, panel.y0 + kInset, panel.x1 - kInset, panel.y1 - kInset};
    ASSERT_NE(pixelsIn(cairofe::renderStageImage(p), inside), pixelsIn(withoutPieces(), inside))
        << "no piece lies where the overlay will be";

    p.keyDown(rt::keys::kMenu);
    ASSERT_NE(game.root().phoneMenu(), rt::kNoInstance);
    const cairofe::Image shown = cairofe::renderStageImage(p);
    EXPECT_EQ(pixelsIn(shown, inside), pixelsIn(withoutPieces(), inside)) << "a piece shows through the overlay";

    const rt::InstanceId exit = p.find(p.names().find("btnExit"));
    const rt::Rect hit = p.hitArea(exit);
    p.setPosition(exit, kAway);
    const Changed button = difference(shown, cairofe::renderStageImage(p), 1);
    p.setPosition(exit, shell::layout::kPhoneMenuExit);
    constexpr double kShadow = 12;
    EXPECT_TRUE(button.box.contains(hit.centre()));
    EXPECT_GE(button.box.x0, hit.x0 - kShadow);
    EXPECT_GE(button.box.y0, hit.y0 - kShadow);
    EXPECT_LE(button.box.x1, hit.x1 + kShadow);
    EXPECT_LE(button.box.y1, hit.y1 + kShadow);
}

// The overlay dims the whole screen beneath it, beyond its panel: every pixel there is darker
// than without it, on the main menu and on a level, except in the banner's slot, where the
// banner shows as it always does.
TEST(RenderOverlay, ItsVeilDimsTheScreenBeneathAllButTheBanner) {
    shell::Game game(assets::symbolDrawing, "ARM");
    rt::Player& p = game.player();
    game.start();
    cairofe::RenderOptions withBanner;
    withBanner.banner = true;
    const rt::Rect panel =
        rt::inflate(shell::symbolPlay(shell::symbol(shell::Symbol::PhoneMenu)).hit.offset(shell::layout::kPhoneMenu), 16);
    const rt::Rect slot = shell::layout::kBannerSlot;
    const auto brightness = [](std::uint32_t px) { return ((px >> 16) & 0xff) + ((px >> 8) & 0xff) + (px & 0xff); };
    for (const char* screen : {"menu", "matche_medium20"}) {
        SCOPED_TRACE(screen);
        if (game.root().phoneMenu() != rt::kNoInstance) p.keyDown(rt::keys::kMenu);
        p.gotoAndPlay(p.names().find(screen));
        const cairofe::Image bare = cairofe::renderStageImage(p, 1, withBanner);
        p.keyDown(rt::keys::kMenu);
        ASSERT_NE(game.root().phoneMenu(), rt::kNoInstance);
        const cairofe::Image veiled = cairofe::renderStageImage(p, 1, withBanner);
        int lighter = 0, dimmed = 0;
        for (int y = 0; y < bare.height; y += 3) {
            for (int x = 0; x < bare.width; x += 3) {
                const rt::Point at{x + 0.5, y + 0.5};
                if (panel.contains(at) || rt::inflate(slot, 2).contains(at)) continue;
                if (brightness(veiled.at(x, y)) < brightness(bare.at(x, y))) ++dimmed;
                else ++lighter;
            }
        }
        EXPECT_EQ(lighter, 0) << "pixels beyond the panel not dimmed (" << dimmed << " dimmed)";
        EXPECT_EQ(pixelsIn(veiled, slot), pixelsIn(bare, slot));
    }
}

}  // namespace

// A partial render (only what changed, over the cached backdrop) leaves the same pixels as a full
// render from nothing, and allocates nothing of its own, after every step of a session on an ARM
// device: menu passes, entering a level, a drag, a release that snaps, the success sequence, the
// phone menu overlay shown over a level and across a screen change, removed, and the end screens'
// animations. At the stage's own size, letterboxed at sizes that put the stage on fractions of a
// pixel (16:9 windows among them, where bars lie above and below the stage), and with the banner.
// The full render it is compared with draws into a buffer of garbage, as a texture's memory may
// hold: a whole frame writes every pixel.
TEST(RenderPartial, EveryStepMatchesAFullRedraw) {
    levels::successCount();  // the catalogue's index of success sequences is built on first use
    struct Size {
        int width, height;
        bool banner;
    };
    for (const Size size : {Size{1320, 720, false}, Size{997, 641, true}, Size{1733, 1080, true}, Size{1920, 1080, false},
                            Size{3840, 2160, true}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        shell::Game game(assets::symbolDrawing, "ARM");
        rt::Player& p = game.player();
        game.start();
        cairofe::RenderOptions options;
        options.banner = size.banner;
        const int stride = size.width * 4;
        std::vector<unsigned char> kept(static_cast<std::size_t>(stride) * size.height);
        std::vector<unsigned char> fresh(kept.size());
        cairofe::StageRenderer renderer;
        renderer.render(p, kept.data(), size.width, size.height, stride, true, options);
        p.markDrawn();
        int partialSteps = 0;

        auto check = [&](const std::string& step) {
            SCOPED_TRACE(step);
            const bool partial = !p.changes().empty();
            bool rendered = false;
            const long allocations = allocationsDuring(
                [&] { rendered = renderer.render(p, kept.data(), size.width, size.height, stride, false, options); });
            ASSERT_TRUE(rendered);
            EXPECT_EQ(allocations, 0) << "the renderer's own heap allocations (Cairo's are not counted)";
            p.markDrawn();
            if (partial) ++partialSteps;
            std::fill(fresh.begin(), fresh.end(), static_cast<unsigned char>(0xa5));
            ASSERT_TRUE(cairofe::renderStage(p, fresh.data(), size.width, size.height, stride, options));
            std::size_t differ = 0, first = 0;
            for (std::size_t k = kept.size(); k-- > 0;) {
                if (kept[k] == fresh[k]) continue;
                ++differ;
                first = k;
            }
            const int at = static_cast<int>(first / 4);
            EXPECT_EQ(differ, 0u) << "bytes that differ from a full redraw, the first at pixel " << at % size.width << ","
                                  << at / size.width;
        };
        auto click = [&](const char* name) {
            const rt::Point at = p.hitArea(p.find(p.names().find(name))).centre();
            p.pointerDown(at);
            p.pointerUp(at);
        };

        for (int k = 0; k < 9; ++k) {
            p.tick();
            check("menu tick " + std::to_string(k));
        }
        click("easy");
        check("entering easy 1");
        const rt::InstanceId match = p.find(p.names().find("matche1_6"));
        const rt::Point home = p.position(match);
        p.pointerDown(home);
        check("press");
        for (const rt::Point to : {rt::Point{500.5, 240.25}, rt::Point{330, 330}, rt::Point{160.75, 395}, rt::Point{110, 401}}) {
            p.pointerMove(to);
            check("drag to " + std::to_string(to.x) + "," + std::to_string(to.y));
            long drawn = 0;
            for (const cairofe::PixelRect& r : renderer.regions()) drawn += long(r.w) * r.h;
            EXPECT_LT(drawn, long(size.width) * size.height / 4) << "a drag frame draws only around the match";
        }
        p.pointerUp({110, 401});
        check("release");
        EXPECT_EQ(p.position(match), (rt::Point{165, 390})) << "snapped";
        for (int k = 0; k < 16; ++k) {
            p.tick();
            check("success tick " + std::to_string(k));
        }
        ASSERT_FALSE(p.playing()) << "the success sequence holds";
        p.pointerDown(p.position(match));
        for (const rt::Point to : {rt::Point{600, 560.5}, rt::Point{640.25, 600}, rt::Point{700, 420}}) {
            p.pointerMove(to);
            check("drag over the success sequence to " + std::to_string(to.x) + "," + std::to_string(to.y));
        }
        p.pointerUp({700, 420});
        check("release after the success");
        p.keyDown(rt::keys::kMenu);
        check("overlay shown");
        click("next_easy1");
        check("next level under the overlay");
        p.keyDown(rt::keys::kMenu);
        check("overlay removed");
        // Keyboard play's ring: shown, moved among the pieces and buttons, around a carried piece,
        // above the overlay as it comes and goes, and hidden by a pointer's press.
        {
            using middle::Key;
            middle::Keyboard keys(game);
            int n = 0;
            for (const Key k : {Key::Next, Key::Next, Key::Right, Key::Down, Key::Press, Key::Left, Key::Up, Key::Down, Key::Down,
                                Key::Escape, Key::Previous, Key::Down, Key::Down}) {
                keys.key(k);
                check("key " + std::to_string(n++));
            }
            p.keyDown(rt::keys::kMenu);
            keys.update();
            check("the ring above the overlay");
            p.keyDown(rt::keys::kMenu);
            keys.update();
            check("the ring with the overlay gone");
            keys.pointerDown({5, 5});
            keys.pointerUp({5, 5});
            check("the ring hidden by a press");
        }
        // The easy end screen: the backdrop holds its heading and line, its ticks draw the medal.
        p.gotoAndPlay(p.names().find("easy_end"));
        check("easy end entered");
        for (int k = 0; k < 10; ++k) {
            p.tick();
            check("easy end tick " + std::to_string(k));
            long drawn = 0;
            for (const cairofe::PixelRect& r : renderer.regions()) drawn += long(r.w) * r.h;
            EXPECT_LT(drawn, long(size.width) * size.height / 8) << "a tick draws what moves, not the still text";
        }
        p.gotoAndPlay(p.names().find(levels::kHardEndLabel));
        for (int k = 0; k < 6; ++k) {
            p.tick();
            check("hard end tick " + std::to_string(k));
            // Its drawing reaches over the whole stage: the frame is drawn whole, straight over
            // the backdrop, never on a scratch surface as large as the stage.
            ASSERT_EQ(renderer.regions().size(), 1u);
            EXPECT_EQ(renderer.regions()[0], (cairofe::PixelRect{0, 0, size.width, size.height}));
        }
        options.banner = !options.banner;
        check("the banner shown or gone, nothing else changed");
        EXPECT_GT(partialSteps, 20) << "the steps drew what changed";
    }
}

namespace {

// Every symbol that states where its drawing reaches draws nothing beyond it: each drawn alone
// at its authored place, on every frame of its span when it animates, at a scale that puts its
// edges on fractions of a pixel, leaves the ring around its bounds clear. The damage rectangles
// of a partial redraw are these bounds, so a stroke past them would be left behind on the screen.
TEST(RenderPartial, EverySymbolDrawsInsideItsBounds) {
    shell::Game game(assets::symbolDrawing, "ARM");
    game.start();
    const rt::Timeline& t = game.player().timeline();
    struct Drawn {
        rt::SymbolRef symbol;
        rt::Point at;
        int frames;
    };
    std::vector<Drawn> todo;
    for (const rt::Placement& pl : t.placements) {
        const bool seen = std::any_of(todo.begin(), todo.end(), [&](const Drawn& d) { return d.symbol == pl.symbol; });
        if (!seen) todo.push_back({pl.symbol, pl.home, assets::symbolDrawing(pl.symbol).animated ? pl.last - pl.first + 1 : 1});
    }
    todo.push_back({shell::symbol(shell::Symbol::PhoneMenu), shell::layout::kPhoneMenu, 1});
    todo.push_back({shell::symbol(shell::Symbol::PhoneMenuExit), shell::layout::kPhoneMenuExit, 1});
    todo.push_back({shell::symbol(shell::Symbol::FocusRing, shell::focusRingParam(150, 44, true)), {570, 225}, 1});
    todo.push_back({shell::symbol(shell::Symbol::FocusRing, shell::focusRingParam(200, 64, false)), shell::layout::kNext, 1});

    constexpr double kScale = 1.37;
    constexpr int kRing = 40;  // device pixels checked around the bounds
    int checked = 0;
    for (const Drawn& d : todo) {
        const rt::Rect drawn = assets::symbolDrawing(d.symbol).drawn;
        if (drawn.empty()) continue;  // reaches anywhere: a change of it redraws the stage
        const rt::Rect bounds = drawn.offset(d.at);
        // The device pixels the bounds touch, and a ring around them.
        const int x0 = static_cast<int>(std::floor(bounds.x0 * kScale)), y0 = static_cast<int>(std::floor(bounds.y0 * kScale));
        const int x1 = static_cast<int>(std::ceil(bounds.x1 * kScale)), y1 = static_cast<int>(std::ceil(bounds.y1 * kScale));
        const int w = x1 - x0 + 2 * kRing, h = y1 - y0 + 2 * kRing;
        cairofe::Image img;
        img.width = w;
        img.height = h;
        for (int frame = 0; frame < d.frames; ++frame) {
            SCOPED_TRACE("symbol " + std::to_string(d.symbol.symbol) + " param " + std::to_string(d.symbol.param) +
                         " frame " + std::to_string(frame));
            img.pixels.assign(static_cast<std::size_t>(w) * h, 0);
            cairo_surface_t* s = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(img.pixels.data()),
                                                                     CAIRO_FORMAT_ARGB32, w, h, w * 4);
            cairo_t* cr = cairo_create(s);
            cairo_translate(cr, kRing - x0, kRing - y0);
            cairo_scale(cr, kScale, kScale);
            {
                cairofe::CairoCanvas canvas(cr);
                assets::drawSymbol(canvas, d.symbol, d.at, frame);
            }
            cairo_destroy(cr);
            cairo_surface_destroy(s);
            int outside = 0, firstX = 0, firstY = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const bool in = x >= kRing && x < w - kRing && y >= kRing && y < h - kRing;
                    if (in || (img.at(x, y) >> 24) == 0) continue;
                    if (outside++ == 0) firstX = x, firstY = y;
                }
            EXPECT_EQ(outside, 0) << "pixels drawn outside the bounds, the first at " << firstX - kRing << ","
                                  << firstY - kRing << " from their corner";
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
