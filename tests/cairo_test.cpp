// Tests of the Cairo backend: text metrics and anchoring, opacity nesting, the stage transform
// and letterboxing, the rays and the stamps against their plain drawing, and PNG round trips.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "assets/symbols.h"
#include "frontends/cairo/cairo_canvas.h"
#include "frontends/cairo/fonts.h"
#include "frontends/cairo/stage_render.h"
#include "shell/symbols.h"

namespace {

using shell::Symbol;
using shell::symbol;

// The largest difference between two ARGB pixels in any one channel.
int channelDifference(std::uint32_t p, std::uint32_t q) {
    int d = 0;
    for (int shift = 0; shift < 32; shift += 8) d = std::max(d, std::abs(int((p >> shift) & 0xff) - int((q >> shift) & 0xff)));
    return d;
}

// A transparent ARGB surface with a CairoCanvas on it.
struct Target {
    Target(int w, int h, double scale = 1)
        : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)), cr(cairo_create(surface)) {
        cairo_scale(cr, scale, scale);
    }
    ~Target() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    std::uint32_t pixel(int x, int y) {
        cairo_surface_flush(surface);
        const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        return reinterpret_cast<const std::uint32_t*>(row)[x];
    }
    // Columns that hold any painted pixel: first and last, or -1 when none.
    std::pair<int, int> paintedColumns() {
        cairo_surface_flush(surface);
        const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
        int first = -1, last = -1;
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y)
                if ((pixel(x, y) >> 24) > 40) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
        return {first, last};
    }

    cairo_surface_t* surface;
    cairo_t* cr;
};

unsigned alphaOf(std::uint32_t argb) { return argb >> 24; }
unsigned redOf(std::uint32_t argb) { return (argb >> 16) & 0xff; }
unsigned greenOf(std::uint32_t argb) { return (argb >> 8) & 0xff; }

// A one-frame stage of the given symbols, for rendering without the game.
rt::Timeline stageOf(std::initializer_list<std::pair<rt::SymbolRef, rt::Point>> items) {
    rt::Timeline t;
    t.frameCount = 1;
    t.labels.assign(1, rt::kNoAtom);
    for (const auto& [ref, at] : items) t.place("", rt::InstanceKind::Art, ref, at, 1, 1);
    return t;
}

rt::Timeline menuStage() {
    return stageOf({{symbol(Symbol::Backdrop, shell::Backdrop::Menu), {}},
                    {symbol(Symbol::MenuButton, shell::MenuChoice::Easy), shell::layout::kMenuButtons[0]}});
}

std::string tempPath(const char* name) { return ::testing::TempDir() + name; }

TEST(CairoFonts, LoadedFromTheFilesBesideTheExecutable) {
    EXPECT_TRUE(cairofe::fontFilesLoaded());
    const std::string dir = cairofe::bundledFontDirectory();
    EXPECT_EQ(dir.substr(dir.size() - 6), "/fonts");
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The face with the contents of its 'glyf' table (every glyph's outline) zeroed: FreeType still
// opens it, and each glyph loads, empty.
std::string withoutOutlines(std::string font) {
    auto u16 = [&](std::size_t at) { return std::size_t(std::uint8_t(font[at])) << 8 | std::uint8_t(font[at + 1]); };
    auto u32 = [&](std::size_t at) { return u16(at) << 16 | u16(at + 2); };
    for (std::size_t i = 0, tables = u16(4); i < tables; ++i) {
        const std::size_t entry = 12 + 16 * i;
        if (font.compare(entry, 4, "glyf") == 0) std::fill_n(font.begin() + long(u32(entry + 8)), u32(entry + 12), '\0');
    }
    return font;
}

// A font file made by fontTools' subsetter (Debian's python3-fonttools) from `from`, with the
// glyphs of `unicodes` only: valid, and without the rest.
void subsetFont(const std::string& from, const std::string& unicodes, const std::string& out) {
    const std::string command = "/usr/bin/python3 -m fontTools.subset '" + from + "' --unicodes=" + unicodes + " --drop-tables+=FFTM --output-file='" + out + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command << " (fontTools: Debian's python3-fonttools, scripts/setup.sh test)";
    ASSERT_TRUE(std::filesystem::exists(out)) << out;
}

// Each folder of the lookup holds one kind of DejaVuSans.ttf (or none); the face is taken from the
// first folder whose file opens and draws every character of the game's texts.
TEST(CairoFonts, AFaceThatCannotDrawTheTextsIsPassedOverForTheNextFolder) {
    enum Kind { None, Junk, Glyphless, DigitsOnly, NoOutlines, Real };
    const std::string real = std::string(cairofe::bundledFontDirectory()) + "/DejaVuSans.ttf";
    const std::string root = tempPath("font_folders");
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    const std::string made[] = {root + "/glyphless.ttf", root + "/digits.ttf"};
    subsetFont(real, "U+2212", made[0]);  // a minus sign, nothing of ASCII
    subsetFont(real, "U+0030-0039", made[1]);
    const std::string realBytes = readFile(real);
    ASSERT_FALSE(realBytes.empty()) << real;
    const std::string contents[] = {"", "not a font, though its name says so\n", readFile(made[0]), readFile(made[1]),
                                    withoutOutlines(realBytes), realBytes};

    struct Case {
        const char* name;
        std::vector<Kind> folders;
        int chosen;  // -1: none
    };
    const Case cases[] = {
        {"the face in the first folder", {Real, Real}, 0},
        {"no file", {None, Real}, 1},
        {"a file FreeType cannot open", {Junk, Real}, 1},
        {"a valid face without the texts' glyphs", {Glyphless, Real}, 1},
        {"a face with some of them", {DigitsOnly, Real}, 1},
        {"a face whose outlines are gone", {NoOutlines, Real}, 1},
        {"all unusable, the good one last", {Glyphless, Junk, NoOutlines, DigitsOnly, Real}, 4},
        {"none usable", {None, Junk, Glyphless, NoOutlines}, -1},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::vector<std::string> folders;
        for (const Kind kind : c.folders) {
            folders.push_back(root + "/" + std::to_string(n++));
            std::filesystem::create_directories(folders.back());
            if (kind != None) writeFile(folders.back() + "/DejaVuSans.ttf", contents[kind]);
        }
        int chosen = -2;
        cairo_font_face_t* face = cairofe::fonts::loadFirstUsable(folders, "DejaVuSans.ttf", &chosen);
        EXPECT_EQ(chosen, c.chosen) << c.name;
        EXPECT_EQ(face != nullptr, c.chosen >= 0) << c.name;
        if (face) cairo_font_face_destroy(face);
    }
}

TEST(CairoText, WidthFollowsTheSizeAndNotTheScale) {
    Target one(10, 10), two(10, 10, 2.0);
    cairofe::CairoCanvas c1(one.cr), c2(two.cr);
    for (const rt::FontWeight w : {rt::FontWeight::Regular, rt::FontWeight::Bold}) {
        const double at20 = c1.textWidth("How to play", 20, w);
        EXPECT_GT(at20, 80);
        EXPECT_NEAR(c1.textWidth("How to play", 40, w), 2 * at20, at20 * 0.01);
        // The same text takes the same stage width on a 2x device: layouts hold at every scale.
        EXPECT_NEAR(c2.textWidth("How to play", 20, w), at20, at20 * 0.005);
    }
}

TEST(CairoText, AlignmentAnchorsTheTextAtItsPoint) {
    struct Case {
        rt::TextAlign align;
        const char* name;
    };
    const Case cases[] = {{rt::TextAlign::Left, "left"}, {rt::TextAlign::Centre, "centre"}, {rt::TextAlign::Right, "right"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Target t(600, 80);
        cairofe::CairoCanvas c(t.cr);
        const double width = c.textWidth("Medium", 40, rt::FontWeight::Bold);
        c.text({300, 55}, "Medium", 40, rt::FontWeight::Bold, k.align, rt::rgb(0x000000));
        const auto [first, last] = t.paintedColumns();
        ASSERT_GE(first, 0);
        const double left = k.align == rt::TextAlign::Left ? 300 : k.align == rt::TextAlign::Centre ? 300 - width / 2 : 300 - width;
        // Ink fills the advance but for the small side bearings of "M" and "m".
        EXPECT_NEAR(first, left, 4);
        EXPECT_NEAR(last, left + width, 4);
    }
}

TEST(CairoText, LongAndMalformedTextsAreSafe) {
    Target t(200, 60);
    cairofe::CairoCanvas c(t.cr);
    const std::string longText(400, 'm');  // more glyphs than the canvas lays out at once
    const double w = c.textWidth(longText, 10, rt::FontWeight::Regular);
    EXPECT_GT(w, 100 * c.textWidth("m", 10, rt::FontWeight::Regular));
    EXPECT_TRUE(std::isfinite(w));
    c.text({0, 40}, longText, 10, rt::FontWeight::Regular, rt::TextAlign::Left, rt::rgb(0x000000));

    const std::string malformed = "\xff\xfe";
    EXPECT_EQ(c.textWidth(malformed, 20, rt::FontWeight::Bold), 0);
    Target clean(200, 60);
    cairofe::CairoCanvas cc(clean.cr);
    cc.text({10, 40}, malformed, 20, rt::FontWeight::Bold, rt::TextAlign::Left, rt::rgb(0x000000));
    EXPECT_EQ(clean.paintedColumns().first, -1);
    EXPECT_EQ(c.textWidth("", 20, rt::FontWeight::Bold), 0);
}

TEST(CairoCanvas, OpacityMultipliesAndNestsWithSaveAndRestore) {
    Target t(60, 10);
    cairofe::CairoCanvas c(t.cr);
    auto square = [&](int i) { c.fillRect({i * 10.0, 0, i * 10.0 + 10, 10}, rt::rgb(0xffffff)); };
    square(0);  // 1
    c.save();
    c.setOpacity(0.5);
    square(1);  // 0.5
    c.save();
    c.setOpacity(0.5);
    square(2);  // 0.25
    c.restore();
    square(3);  // 0.5 again
    c.restore();
    square(4);  // 1 again
    c.setOpacity(2.0);  // clamped: never above 1
    square(5);
    const unsigned expected[] = {255, 128, 64, 128, 255, 255};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(alphaOf(t.pixel(i * 10 + 5, 5)), expected[i], 1) << "square " << i;
}

TEST(CairoCanvas, UnbalancedRestoreChangesNothing) {
    Target t(20, 10);
    cairofe::CairoCanvas c(t.cr);
    c.restore();
    c.translate(10, 0);
    c.fillRect({0, 0, 10, 10}, rt::rgb(0xffffff));
    EXPECT_EQ(alphaOf(t.pixel(5, 5)), 0u);
    EXPECT_EQ(alphaOf(t.pixel(15, 5)), 255u);
    EXPECT_EQ(cairo_status(t.cr), CAIRO_STATUS_SUCCESS);
}

// Rays drawn by the Cairo canvas against the same rays filled as paths, one layer after another,
// on paper: the same picture wherever the stage is only scaled and moved, and the paths
// themselves where it is turned (the arcs are then no circles of device pixels).
// A w x h target painted paper, then its canvas moved, scaled, turned, faded and clipped (the
// clip in stage units; none when empty) for a case.
void setUp(cairofe::CairoCanvas& c, Target& t, int w, int h, double scale, double dx, double dy, double rotate,
           double opacity, rt::Rect clip) {
    c.fillRect({0, 0, double(w), double(h)}, rt::rgb(0xf6ecd9));
    c.translate(dx, dy);
    c.scale(scale, scale);
    c.rotate(rotate);
    c.setOpacity(opacity);
    if (!clip.empty()) {
        cairo_rectangle(t.cr, clip.x0, clip.y0, clip.width(), clip.height());
        cairo_clip(t.cr);
    }
}

TEST(CairoCanvas, RaysMatchTheirPathFills) {
    struct Case {
        const char* name;
        double scale, dx, dy, rotate, opacity;
        int count;
        rt::Color colour;
        rt::Rect clip;  // in stage units; empty for none
        rt::Point centre{100, 30};
        bool striped = false;  // over stripes rather than a plain ground
        rt::Rect said{};       // the clip said to the canvas (clippedTo), as the stage renderer does; empty for none
    };
    const rt::Color white = rt::rgb(0xffffff, 0.22f * 0.4f), gold = rt::rgb(0xfbe3a8, 0.7f * 0.4f);
    const Case cases[] = {
        {"1x", 1, 0, 0, 0, 1, 18, white, {}},
        {"2x, gold", 2, 0, 0, 0, 1, 24, gold, {}},
        {"3x", 3, 0, 0, 0, 1, 20, gold, {}},
        {"a fraction of a pixel's scale, letterboxed", 1.37, 11, 23, 0, 1, 18, gold, {}},
        {"solid rays at half opacity", 1, 0.5, 0.25, 0, 0.5, 7, rt::rgb(0x203040), {}},
        {"clipped to a rectangle", 2, 0, 0, 0, 1, 20, gold, {30, 40, 130, 90}},
        {"turned: drawn as paths", 1, 60, 0, 0.3, 1, 18, gold, {}},
        {"the centre off the surface", 2, 0, 0, 0, 1, 20, gold, {}, {-40, 140}},
        {"the centre on a pixel's corner, clipped to the rays' far ends", 1, 0, 0, 0, 1, 18, gold,
         {150, 0, 200, 30}, {50, 60}},
        {"clipped to whole pixels, over stripes", 1, 0, 0, 0, 1, 20, gold, {0, 0, 200, 120}, {100, 30}, true},
        {"unclipped, over stripes", 2, 0, 0, 0, 1, 18, white, {}, {100, 30}, true},
        // Letterboxed: the clip's sides on fractions of a pixel, the rays across all four.
        {"clipped on fractions of a pixel, said", 1.37, 11, 23.5, 0, 1, 20, gold, {0, 0, 200, 120}, {100, 10}, true,
         {0, 0, 200, 120}},
        {"clipped on fractions of a pixel, not said", 1.37, 11, 23.5, 0, 1, 20, gold, {0, 0, 200, 120}, {100, 10}, true},
        {"said, then clipped again within", 1.37, 11, 23.5, 0, 1, 20, gold, {20.3, 5.6, 150.2, 90.1}, {100, 10}, true,
         {0, 0, 200, 120}},
    };
    static constexpr double kReach[3] = {0.45, 0.72, 1.0};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const int w = static_cast<int>(std::ceil(200 * k.scale + k.dx));
        const int h = static_cast<int>(std::ceil(120 * k.scale + k.dy));
        Target fast(w, h), paths(w, h);
        for (Target* t : {&fast, &paths}) {
            cairofe::CairoCanvas c(t->cr);
            setUp(c, *t, w, h, k.scale, k.dx, k.dy, k.rotate, k.opacity, k.clip);
            if (!k.said.empty()) c.clippedTo(k.said);
            for (double x = 0; k.striped && x < 200; x += 7) c.fillRect({x, 0, x + 3, 120}, rt::rgb(0x8c5b3b, 0.6f));
            const rt::Rays rays{k.centre, 110, k.count, std::numbers::pi / k.count, kReach};
            if (t == &fast) c.fillRays(rays, k.colour);
            else c.rt::Canvas::fillRays(rays, k.colour);
        }
        int worst = 0, off = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int d = channelDifference(fast.pixel(x, y), paths.pixel(x, y));
                worst = std::max(worst, d);
                off += d > 2;  // more than the rounding of three layers
            }
        // Only the antialiasing ramps of the edges may differ, and by little.
        EXPECT_LE(worst, k.colour.a < 0.5f ? 8 : 24);
        EXPECT_LT(off, w * h * 3 / 100);
    }
}

// Rays drawn whole and rays drawn again through a clip (a partial redraw) leave the same pixels
// inside the clip, byte for byte: the whole drawing works a row and its mirror through the centre
// out once where the rays' box lies evenly about the centre, the clipped one row by row. Over
// stripes, so that a row turned round onto the wrong columns shows. A clip of two regions is
// composited through the mask by Cairo, while the whole drawing writes its pixels straight, the
// edges' too away from the centre: the same pixels, even where the wedges touch and their ramps
// share pixels all along.
TEST(CairoCanvas, RaysDrawnWholeMatchThemClipped) {
    struct Case {
        const char* name;
        int count;
        rt::Point centre;  // the target is twice its x wide
        rt::Rect clip;
        rt::Rect also{};      // a second region of the clip; empty for none
        double width = 0.5;   // of the wedges, as a fraction of the period
    };
    const Case cases[] = {
        {"the centre on a pixel's corner, the left half", 18, {100, 40}, {0, 0, 100, 120}},
        {"the centre on a pixel's corner, rows below the centre", 24, {100, 40}, {0, 41, 200, 90}},
        {"the centre on a pixel's centre, a box about it", 20, {100.5, 40.5}, {90, 31, 120, 52}},
        {"the centre on a pixel's centre, the right far end", 20, {100.5, 40.5}, {170, 0, 201, 120}},
        {"two regions, composited by Cairo", 24, {100, 40}, {0, 0, 200, 39}, {0, 41, 200, 120}},
        {"two regions, the centre off every half pixel", 18, {100.3, 40.2}, {0, 0, 200, 30}, {0, 31, 200, 120}},
        {"two regions, wedges touching", 20, {100, 40}, {0, 0, 200, 39}, {0, 41, 200, 120}, 1 - 1e-12},
        {"two regions, narrow gaps", 20, {100, 40}, {0, 0, 200, 39}, {0, 41, 200, 120}, 0.9},
    };
    static constexpr double kReach[3] = {0.45, 0.72, 1.0};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const int w = static_cast<int>(2 * k.centre.x), h = 120;
        Target whole(w, h), clipped(w, h), bare(w, h);
        for (Target* t : {&whole, &clipped, &bare}) {
            cairofe::CairoCanvas c(t->cr);
            c.fillRect({0, 0, double(w), double(h)}, rt::rgb(0xf6ecd9));
            for (double x = 0; x < w; x += 7) c.fillRect({x, 0, x + 3, double(h)}, rt::rgb(0x8c5b3b, 0.6f));
            if (t == &clipped) {
                for (const rt::Rect& r : {k.clip, k.also})
                    if (!r.empty()) cairo_rectangle(t->cr, r.x0, r.y0, r.width(), r.height());
                cairo_clip(t->cr);
            }
            const double width = 2 * std::numbers::pi / k.count * k.width;
            if (t != &bare) c.fillRays({k.centre, 95, k.count, width, kReach}, rt::rgb(0xfbe3a8, 0.7f * 0.4f));
        }
        int differ = 0, lit = 0;
        for (const rt::Rect& r : {k.clip, k.also})
            for (int y = static_cast<int>(r.y0); y < static_cast<int>(r.y1); ++y)
                for (int x = static_cast<int>(r.x0); x < static_cast<int>(r.x1); ++x) {
                    differ += whole.pixel(x, y) != clipped.pixel(x, y);
                    lit += whole.pixel(x, y) != bare.pixel(x, y);
                }
        EXPECT_EQ(differ, 0);
        EXPECT_GT(lit, 100) << "the clip holds rays";
    }
}

// The small shapes that the Cairo canvas fills by its own coverage: a turned rectangle, discs, a
// star, a curved sparkle, round-capped lines, one faded; about (x, 60) of a 200 x 120 stage.
void smallShapes(rt::Canvas& c, double x) {
    c.save();
    c.translate(x + 30, 30);
    c.rotate(0.6);
    c.fillRect({-6, -3.5, 6, 3.5}, rt::rgb(0xd23a2a));
    c.restore();
    c.fillEllipse({x + 60, 40}, 14, 14, rt::rgb(0xb8860b));
    c.fillEllipse({x + 63, 45}, 14, 14, rt::rgb(0x000000, 0.2f));  // translucent, over the other
    c.beginPath();
    for (int i = 0; i < 10; ++i) {
        const double a = -std::numbers::pi / 2 + std::numbers::pi * i / 5, r = i % 2 ? 5.4 : 12;
        const rt::Point p{x + 25 + r * std::cos(a), 80 + r * std::sin(a)};
        if (i == 0) c.moveTo(p);
        else c.lineTo(p);
    }
    c.closePath();
    c.fillPath(rt::rgb(0xfff3cf));
    c.beginPath();
    c.moveTo({x + 70, 70});
    c.curveTo({x + 73, 77}, {x + 73, 77}, {x + 80, 80});
    c.curveTo({x + 73, 83}, {x + 73, 83}, {x + 70, 90});
    c.curveTo({x + 67, 83}, {x + 67, 83}, {x + 60, 80});
    c.curveTo({x + 67, 77}, {x + 67, 77}, {x + 70, 70});
    c.fillPath(rt::rgb(0xf2b53a, 0.9f));
    c.save();
    c.setOpacity(0.6);
    c.beginPath();
    c.moveTo({x + 5, 100});
    c.lineTo({x + 45, 112});
    c.strokePath(4.5, rt::rgb(0x3f7fc0));
    c.restore();
    c.beginPath();
    c.moveTo({x + 88, 20});
    c.lineTo({x + 88, 20});  // no length: a dot, as a round cap makes it
    c.strokePath(6, rt::rgb(0x4f9d4a));
}

// Against Cairo's own fills of the same paths (the canvas over a recording surface, which it
// cannot write straight, played back onto the image): the same picture up to the smoothing of
// the edges, wherever the stage is scaled, moved, turned, faded or clipped.
TEST(CairoCanvas, SmallShapesMatchCairosFills) {
    struct Case {
        const char* name;
        double scale, dx, dy, rotate, opacity;
        rt::Rect clip;  // in stage units; empty for none
        rt::Rect said{};
    };
    const Case cases[] = {
        {"1x", 1, 0, 0, 0, 1, {}},
        {"2x", 2, 0, 0, 0, 1, {}},
        {"3x, faded", 3, 0, 0, 0, 0.5, {}},
        {"a fraction of a pixel's scale, letterboxed, the clip said", 1.37, 11, 23.5, 0, 1, {0, 0, 200, 120}, {0, 0, 200, 120}},
        {"clipped across the shapes", 2, 0, 0, 0, 1, {35, 25, 150, 85}},
        {"turned", 1, 40, 0, 0.2, 1, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const int w = static_cast<int>(std::ceil(200 * k.scale + k.dx)), h = static_cast<int>(std::ceil(120 * k.scale + k.dy));
        Target own(w, h), cairos(w, h);
        {
            cairofe::CairoCanvas c(own.cr);
            setUp(c, own, w, h, k.scale, k.dx, k.dy, k.rotate, k.opacity, k.clip);
            if (!k.said.empty()) c.clippedTo(k.said);
            smallShapes(c, 0);
            smallShapes(c, 100);
        }
        {
            cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
            cairo_t* cr = cairo_create(recording);
            Target ground(w, h);
            {
                cairofe::CairoCanvas c(cr);
                setUp(c, ground, w, h, k.scale, k.dx, k.dy, k.rotate, k.opacity, {});
                if (!k.clip.empty()) {
                    cairo_rectangle(cr, k.clip.x0, k.clip.y0, k.clip.width(), k.clip.height());
                    cairo_clip(cr);
                }
                smallShapes(c, 0);
                smallShapes(c, 100);
            }
            cairo_destroy(cr);
            cairo_set_source_surface(cairos.cr, recording, 0, 0);
            cairo_paint(cairos.cr);
            cairo_surface_destroy(recording);
        }
        int worst = 0, off = 0, drawn = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint32_t q = cairos.pixel(x, y);
                const int d = channelDifference(own.pixel(x, y), q);
                worst = std::max(worst, d);
                off += d > 4;
                drawn += q != 0xfff6ecd9u;
            }
        EXPECT_GT(drawn, 500) << "the shapes show";
        // Only the edges' smoothing differs (exact areas against Cairo's sampled ones), and by little.
        EXPECT_LE(worst, 24);
        EXPECT_LT(off, drawn / 10);
    }
}

// Drawn whole, and drawn again through a clip of whole pixels as a partial redraw is, the shapes
// leave the same pixels inside the clip, byte for byte; so do shapes that reach into pixels a
// letterboxed stage's clip covers in part (those go through Cairo as a mask, a band of rows at a
// time) against the same shapes written straight.
TEST(CairoCanvas, SmallShapesDrawnWholeMatchThemClipped) {
    struct Case {
        const char* name;
        double scale, dx, dy;
        rt::Rect region;  // the partial redraw's clip, in device pixels
    };
    const Case cases[] = {
        {"1x, across the shapes", 1, 0, 0, {20, 15, 170, 95}},
        {"2x, across the shapes", 2, 0, 0, {70, 50, 330, 160}},
        {"letterboxed, the region within the stage", 1.37, 11, 23.5, {40, 40, 260, 150}},
        {"letterboxed, the region over the stage's sides", 1.37, 11, 23.5, {0, 0, 140, 100}},
        {"letterboxed larger, the region over the stage's sides", 2.37, 11, 23.5, {0, 0, 400, 300}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const int w = static_cast<int>(std::ceil(200 * k.scale + 2 * k.dx)), h = static_cast<int>(std::ceil(120 * k.scale + 2 * k.dy));
        Target whole(w, h), clipped(w, h), bare(w, h);
        for (Target* t : {&whole, &clipped, &bare}) {
            if (t == &clipped) {
                cairo_rectangle(t->cr, k.region.x0, k.region.y0, k.region.width(), k.region.height());
                cairo_clip(t->cr);
            }
            // A ground of stripes written straight, the same whatever the clip (Cairo's own fills of
            // boxes on fractions of a pixel round apart under different clips).
            cairo_surface_flush(t->surface);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(t->surface) +
                                                     y * cairo_image_surface_get_stride(t->surface))[x] =
                        x % 7 < 3 ? 0xffc5a88fu : 0xfff6ecd9u;
            cairo_surface_mark_dirty(t->surface);
            if (t == &bare) continue;
            cairofe::CairoCanvas c(t->cr);
            c.translate(k.dx, k.dy);
            c.scale(k.scale, k.scale);
            cairo_rectangle(t->cr, 0, 0, 200, 120);
            cairo_clip(t->cr);
            c.clippedTo({0, 0, 200, 120});
            smallShapes(c, -22);  // over the stage's left side
            smallShapes(c, 60);
            c.fillEllipse({100, -3}, 9, 9, rt::rgb(0x3f7fc0));  // over its top
            c.fillEllipse({100, 60}, 90, 52, rt::rgb(0x4f9d4a, 0.3f));  // at 2.37, a mask of two bands
        }
        int differ = 0, lit = 0;
        for (int y = static_cast<int>(k.region.y0); y < std::min(h, static_cast<int>(k.region.y1)); ++y)
            for (int x = static_cast<int>(k.region.x0); x < std::min(w, static_cast<int>(k.region.x1)); ++x) {
                differ += whole.pixel(x, y) != clipped.pixel(x, y);
                lit += whole.pixel(x, y) != bare.pixel(x, y);
            }
        EXPECT_EQ(differ, 0);
        EXPECT_GT(lit, 200) << "the region holds shapes";
    }
}

// A stamp laid down from the kept pixels shows what drawing it straight shows, within the rounding
// of compositing it as a whole; it is drawn once for each fraction of a pixel it falls on, and a
// stamp of another key never takes its pixels.
TEST(CairoCanvas, StampsMatchTheirDrawingStraight) {
    struct Case {
        const char* name;
        double scale, dx, dy, rotate, opacity;
        rt::Rect clip;  // in stage units; empty for none
        int drawsKept;  // how many times the canvas draws the stamps, one per picture and fraction
    };
    const Case cases[] = {
        {"1x", 1, 0, 0, 0, 1, {}, 3},
        {"3x", 3, 0, 0, 0, 1, {}, 3},
        {"a fraction of a pixel's scale, letterboxed: every place its own", 1.37, 11, 23.5, 0, 1, {}, 6},
        {"clipped across a stamp; at 2x the half pixel is a whole one", 2, 0, 0, 0, 1, {30, 20, 75, 50}, 2},
        {"faded: drawn straight, each shape faded", 1, 0, 0, 0, 0.6, {}, 6},
        {"turned: drawn straight", 1, 40, 0, 0.2, 1, {}, 6},
    };
    // The same key at whole pixels apart (one drawing at 1x), half a pixel apart, and another key.
    struct Laid {
        rt::Point at;
        double key;
    };
    const Laid laid[] = {{{30, 30}, 1}, {{70, 30}, 1}, {{30, 70}, 1}, {{50.5, 50}, 1}, {{110, 30}, 2}, {{110, 70}, 2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        cairofe::dropKeptStamps();
        const int w = static_cast<int>(std::ceil(140 * k.scale + k.dx)), h = static_cast<int>(std::ceil(100 * k.scale + k.dy));
        Target kept(w, h), straight(w, h);
        int draws = 0;
        for (Target* t : {&kept, &straight}) {
            cairofe::CairoCanvas c(t->cr);
            setUp(c, *t, w, h, k.scale, k.dx, k.dy, k.rotate, k.opacity, k.clip);
            for (const Laid& l : laid) {
                const double key[] = {l.key};
                const rt::Color tone = l.key == 1 ? rt::rgb(0x3d8739) : rt::rgb(0xc4473c);
                const auto draw = [&](rt::Canvas& on) {
                    if (t == &kept) ++draws;
                    on.fillRoundedRect({-12, -8, 12, 8}, 4, tone);
                    on.fillEllipse({4, 2}, 9, 6, rt::rgb(0xffffff, 0.45f));  // translucent over the rest
                    on.text({0, 5}, "Ok", 13, rt::FontWeight::Bold, rt::TextAlign::Centre, rt::rgb(0x101010, 0.8f));
                };
                const rt::Stamp stamp{key, "Ok", {-12, -8, 13, 10}};
                if (t == &kept) rt::stampWith(c, l.at, stamp, draw);
                else c.rt::Canvas::stamp(l.at, stamp, [](rt::Canvas& on, const void* d) { (*static_cast<const decltype(draw)*>(d))(on); }, &draw);
            }
        }
        EXPECT_EQ(draws, k.drawsKept);
        int worst = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) worst = std::max(worst, channelDifference(kept.pixel(x, y), straight.pixel(x, y)));
        EXPECT_LE(worst, 3);  // the compositing's rounding, and Cairo's own between clipped and not
    }
    cairofe::dropKeptStamps();
}

// Whether a stamp is kept or not (the kept ones full), it is laid down alike, to the byte: a
// partial redraw and a whole one must agree wherever they find the kept stamps.
TEST(CairoCanvas, StampsLookTheSameKeptOrNot) {
    const auto render = [](bool fillFirst) {
        constexpr int kWidth = 220, kHeight = 83;  // 160 x 60 at 1.37
        Target t(kWidth, kHeight, 1.37);
        cairofe::CairoCanvas c(t.cr);
        c.fillRect({0, 0, 160, 60}, rt::rgb(0xf6ecd9));
        const double key[] = {7};
        // Translucent shapes over one another and over the ground: laid down as a whole they
        // round apart from the same shapes drawn one by one.
        const auto draw = [](rt::Canvas& on) {
            on.fillEllipse({-3, 0}, 10, 7, rt::rgb(0x3d8739, 0.55f));
            on.fillEllipse({4, 2}, 9, 6, rt::rgb(0xc4473c, 0.45f));
        };
        if (fillFirst)  // others of this scale take every place, then all the room
            for (int k = 0; k < 200; ++k) {
                const double other[] = {8, double(k)};
                const double side = k < 100 ? 10 : 60;
                rt::stampWith(c, {-500, -500}, {other, {}, {-side, -side, side, side}}, draw);
            }
        for (const rt::Point at : {rt::Point{20.3, 20}, rt::Point{60, 30.7}, rt::Point{100.5, 20}})
            rt::stampWith(c, at, {key, {}, {-13, -9, 13, 9}}, draw);
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) pixels.push_back(t.pixel(x, y));
        return pixels;
    };
    cairofe::dropKeptStamps();
    const std::vector<std::uint32_t> kept = render(false);
    cairofe::dropKeptStamps();
    const std::vector<std::uint32_t> passing = render(true);
    cairofe::dropKeptStamps();
    EXPECT_TRUE(kept == passing);
}

TEST(StageRender, BufferHoldsTheBarsAndTheStage) {
    rt::Player player(menuStage(), shell::symbolPlay, assets::symbolDrawing);
    player.start();
    const int w = 1320, h = 1000, stride = w * 4;
    std::vector<unsigned char> buf(static_cast<std::size_t>(stride) * h);
    cairofe::RenderOptions options;
    options.letterbox = rt::rgb(0x000000);
    ASSERT_TRUE(cairofe::renderStage(player, buf.data(), w, h, stride, options));
    auto at = [&](int x, int y) { return reinterpret_cast<const std::uint32_t*>(buf.data() + y * stride)[x]; };
    EXPECT_EQ(at(660, 10), 0xff000000u);   // the bar above
    EXPECT_EQ(at(660, 990), 0xff000000u);  // the bar below
    const std::uint32_t button = at(660, 140 + 318);  // on the Easy button's face, below its label
    EXPECT_GT(greenOf(button), redOf(button) + 40);

    EXPECT_FALSE(cairofe::renderStage(player, nullptr, w, h, stride));
    EXPECT_FALSE(cairofe::renderStage(player, buf.data(), w, h, w * 4 - 4));
    EXPECT_FALSE(cairofe::renderStage(player, buf.data(), 0, h, stride));
}

TEST(StageRender, PngRoundTripAtScale) {
    rt::Player player(menuStage(), shell::symbolPlay, assets::symbolDrawing);
    player.start();
    const cairofe::Image image = cairofe::renderStageImage(player, 2);
    ASSERT_EQ(image.width, 2640);
    ASSERT_EQ(image.height, 1440);
    const std::string path = tempPath("matchfix_stage.png");
    ASSERT_TRUE(cairofe::writeStagePng(player, path, 2));
    const cairofe::Image back = cairofe::readPng(path);
    ASSERT_EQ(back.width, 2640);
    ASSERT_EQ(back.height, 1440);
    for (const auto& [x, y] : {std::pair{1320, 636}, std::pair{10, 10}, std::pair{2630, 1430}})
        EXPECT_EQ(back.at(x, y), image.at(x, y)) << x << "," << y;
    std::remove(path.c_str());

    EXPECT_FALSE(cairofe::writeStagePng(player, "/nonexistent-dir/stage.png"));
    EXPECT_TRUE(cairofe::readPng("/nonexistent-dir/stage.png").empty());
    EXPECT_TRUE(cairofe::renderStageImage(player, 0).empty());
}

TEST(StageRender, BannerShowsOnlyWhenAsked) {
    rt::Player player(menuStage(), shell::symbolPlay, assets::symbolDrawing);
    player.start();
    const rt::Point c = shell::layout::kBannerSlot.centre();
    const cairofe::Image plain = cairofe::renderStageImage(player, 1);
    cairofe::RenderOptions withBanner;
    withBanner.banner = true;
    const cairofe::Image shown = cairofe::renderStageImage(player, 1, withBanner);
    const int x = static_cast<int>(c.x), y0 = static_cast<int>(shell::layout::kBannerSlot.y0) + 2;
    EXPECT_NE(plain.at(x - 150, y0), shown.at(x - 150, y0));
    // Outside the slot the two are the same.
    EXPECT_EQ(plain.at(x, y0 - 10), shown.at(x, y0 - 10));
}

}  // namespace
