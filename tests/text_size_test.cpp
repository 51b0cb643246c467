// Text a phone can read. Every screen the game can show is drawn through a canvas that records
// each text with the transform it is drawn under: the main menu, how-to-play, every level as
// entered and with each of its success sequences played to its stop frame, the end screens over
// their whole spans, each again under the phone menu overlay, and the house banner over all of
// them. Every text, at its size times the transform's scale, is at least assets::kMinTextSize;
// a text of a success sequence may be smaller on its way in only when it settles at that size or
// more on the stop frame. And the overlay's panel covers each button's text whole or stays clear
// of it, so that no label shows cut in two.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "assets/art.h"
#include "assets/house_ads.h"
#include "assets/symbols.h"
#include "frontends/cairo/cairo_canvas.h"
#include "levels/catalogue.h"
#include "shell/game.h"
#include "tests/screens.h"

namespace {

// x' = a x + c y + e, y' = b x + d y + f
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    rt::Point apply(rt::Point p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    // How much a length along the text's height grows: the size a font is drawn at.
    double heightScale() const { return std::hypot(c, d); }
};

struct DrawnText {
    std::string text;
    double size;  // as it shows on the stage
    rt::Rect box; // the stage rectangle its letters take, capitals to descenders
    rt::InstanceId owner;
};

// A Canvas that draws nothing and keeps every visible text, measured with the game's own faces.
class TextRecorder final : public rt::Canvas {
public:
    TextRecorder() : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1)), cr_(cairo_create(surface_)), measure_(cr_) {}
    ~TextRecorder() override {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    TextRecorder(const TextRecorder&) = delete;
    TextRecorder& operator=(const TextRecorder&) = delete;

    rt::InstanceId owner = rt::kNoInstance;  // the instance being drawn
    std::vector<DrawnText> texts;

    void save() override { stack_.push_back({m_, opacity_}); }
    void restore() override {
        if (stack_.empty()) return;
        std::tie(m_, opacity_) = stack_.back();
        stack_.pop_back();
    }
    void translate(double dx, double dy) override {
        m_.e += m_.a * dx + m_.c * dy;
        m_.f += m_.b * dx + m_.d * dy;
    }
    void scale(double sx, double sy) override {
        m_.a *= sx, m_.b *= sx;
        m_.c *= sy, m_.d *= sy;
    }
    void rotate(double r) override {
        const double cs = std::cos(r), sn = std::sin(r);
        const Affine m = m_;
        m_.a = m.a * cs + m.c * sn, m_.b = m.b * cs + m.d * sn;
        m_.c = m.c * cs - m.a * sn, m_.d = m.d * cs - m.b * sn;
    }
    void setOpacity(double alpha) override { opacity_ *= alpha; }

    void fillRect(rt::Rect, rt::Color) override {}
    void fillRoundedRect(rt::Rect, double, rt::Color) override {}
    void strokeRoundedRect(rt::Rect, double, double, rt::Color) override {}
    void fillRoundedRectGradient(rt::Rect, double, rt::Point, rt::Color, rt::Point, rt::Color) override {}
    void fillEllipse(rt::Point, double, double, rt::Color) override {}
    void beginPath() override {}
    void moveTo(rt::Point) override {}
    void lineTo(rt::Point) override {}
    void curveTo(rt::Point, rt::Point, rt::Point) override {}
    void closePath() override {}
    void fillPath(rt::Color) override {}
    void strokePath(double, rt::Color) override {}
    void fillRays(const rt::Rays&, rt::Color) override {}

    void text(rt::Point at, std::string_view s, double size, rt::FontWeight weight, rt::TextAlign align, rt::Color c) override {
        if (s.empty() || c.a * opacity_ <= 0) return;  // nothing shows
        // DejaVu Sans: capitals rise 0.73 em, descenders drop 0.24 em.
        const double w = measure_.textWidth(s, size, weight);
        const double x0 = align == rt::TextAlign::Left ? at.x : align == rt::TextAlign::Centre ? at.x - w / 2 : at.x - w;
        rt::Rect box{1e9, 1e9, -1e9, -1e9};
        for (const rt::Point corner : {rt::Point{x0, at.y - 0.76 * size}, rt::Point{x0 + w, at.y - 0.76 * size},
                                       rt::Point{x0, at.y + 0.24 * size}, rt::Point{x0 + w, at.y + 0.24 * size}}) {
            const rt::Point p = m_.apply(corner);
            box = {std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x), std::max(box.y1, p.y)};
        }
        texts.push_back({std::string(s), size * m_.heightScale(), box, owner});
    }
    double textWidth(std::string_view s, double size, rt::FontWeight weight) override { return measure_.textWidth(s, size, weight); }

private:
    cairo_surface_t* surface_;
    cairo_t* cr_;
    cairofe::CairoCanvas measure_;
    Affine m_;
    double opacity_ = 1;
    std::vector<std::pair<Affine, double>> stack_;
};

// What the stage shows now, as the front ends draw it: every shown instance bottom first, then
// the house banner, which shows from the main menu's first frame on.
std::vector<DrawnText> textsShown(const rt::Player& p) {
    TextRecorder rec;
    p.forEachShown([&](const rt::Shown& s) {
        rec.owner = s.id;
        assets::drawSymbol(rec, s.symbol, s.position, s.localFrame);
    });
    rec.owner = rt::kNoInstance;
    assets::drawBanner(rec);
    return std::move(rec.texts);
}

class TextSize : public ::testing::Test {
protected:
    TextSize() { game_.start(); }
    rt::Player& p() { return game_.player(); }
    void go(std::string_view label) { p().gotoAndPlay(p().names().find(label)); }

    // Notes every text of the stage under the minimum, once for each text and size.
    void check(const std::string& screen) {
        for (const DrawnText& t : textsShown(p()))
            if (t.size < assets::kMinTextSize) small_.try_emplace({t.text, t.size}, screen);
    }
    // Walks every screen: as entered, its success sequences to their stop frames, its whole span
    // when it animates on (the end screens).
    void walk(const std::string& under) {
        for (const std::string& screen : everyScreen()) {
            go(screen);
            const int first = p().frame();
            check(screen + under);
            if (screen == "easy_end" || screen == "medium_end" || screen == levels::kHardEndLabel) {
                // On to the end of its span: until it holds, or the playhead leaves it.
                for (int k = 0; k < 400 && p().playing(); ++k) {
                    const int before = p().frame();
                    p().tick();
                    if (p().frame() != before + 1) break;
                    check(screen + " frame " + std::to_string(p().frame() - first) + under);
                }
            }
        }
        for (const board::LevelRecord& level : levels::catalogue()) {
            for (const board::SuccessSequence& success : level.successSequences) {
                go(level.label);
                go(success.label);
                const std::string name = level.label + " solved as " + success.label + under;
                std::vector<DrawnText> onTheWay;
                for (int k = 0; k < 40 && p().playing(); ++k) {
                    for (DrawnText& t : textsShown(p())) onTheWay.push_back(std::move(t));
                    p().tick();
                }
                ASSERT_FALSE(p().playing()) << name << " holds";
                ASSERT_EQ(p().frame(), success.stopFrame) << name;
                const std::vector<DrawnText> held = textsShown(p());
                check(name + ", held");
                // A smaller text on the way in must be one that settles at the minimum or more.
                for (const DrawnText& t : onTheWay) {
                    if (t.size >= assets::kMinTextSize) continue;
                    const bool settles = std::any_of(held.begin(), held.end(), [&](const DrawnText& h) {
                        return h.text == t.text && h.size >= assets::kMinTextSize;
                    });
                    if (!settles) small_.try_emplace({t.text, t.size}, name + ", on its way in");
                }
            }
        }
    }
    void expectNoneSmall() {
        for (const auto& [text, screen] : small_)
            ADD_FAILURE() << "\"" << text.first << "\" on " << screen << " at " << text.second << " stage px, under "
                          << assets::kMinTextSize << " (" << text.second * 390 / 720 << " CSS px on a phone)";
    }

    shell::Game game_{assets::symbolDrawing, "ARM"};
    std::map<std::pair<std::string, double>, std::string> small_;  // text and size: the first screen
};

TEST_F(TextSize, EveryTextOfEveryScreenIsLargeEnoughForAPhone) {
    walk("");
    go("menu");
    p().keyDown(rt::keys::kMenu);
    ASSERT_NE(game_.root().phoneMenu(), rt::kNoInstance);
    walk(", under the phone menu");
    expectNoneSmall();
}

// The recorder itself: a text's size follows the scales and turns around it, and its box lies
// where the text is drawn.
TEST(TextRecorder, SizesAndBoxesFollowTheTransform) {
    TextRecorder rec;
    rec.text({100, 50}, "A", 20, rt::FontWeight::Bold, rt::TextAlign::Left, assets::colour::ink);
    rec.save();
    rec.translate(200, 100);
    rec.scale(0.5, 0.5);
    rec.rotate(std::acos(-1.0) / 2);
    rec.text({0, 0}, "A", 40, rt::FontWeight::Bold, rt::TextAlign::Centre, assets::colour::ink);
    rec.restore();
    rec.text({0, 0}, "invisible", 12, rt::FontWeight::Bold, rt::TextAlign::Left, rt::rgb(0, 0));
    ASSERT_EQ(rec.texts.size(), 2u);
    EXPECT_DOUBLE_EQ(rec.texts[0].size, 20);
    EXPECT_NEAR(rec.texts[0].box.y0, 50 - 0.76 * 20, 1e-9);
    EXPECT_GT(rec.texts[0].box.x1, 100);
    EXPECT_NEAR(rec.texts[1].size, 20, 1e-9);
    // Turned a quarter: the letters stand to the left of (200, 100), from their baseline.
    EXPECT_NEAR(rec.texts[1].box.x1, 200 + 0.76 * 20, 1e-9);
    EXPECT_NEAR(rec.texts[1].box.x0, 200 - 0.24 * 20, 1e-9);
}

// The phone menu's panel, on every screen it can show over, covers a button's text whole or
// leaves it whole.
TEST(PhoneMenuPanel, CutsThroughNoButtonsText) {
    shell::Game game(assets::symbolDrawing, "ARM");
    rt::Player& p = game.player();
    game.start();
    p.keyDown(rt::keys::kMenu);
    ASSERT_NE(game.root().phoneMenu(), rt::kNoInstance);
    const rt::Rect panel = assets::phoneMenuPanel(p.position(game.root().phoneMenu()));
    ASSERT_TRUE(panel.covers(p.hitArea(game.root().phoneMenu())));
    const rt::Atom exit = p.names().find("btnExit");
    int buttons = 0;
    for (const std::string& screen : everyScreen()) {
        p.gotoAndPlay(p.names().find(screen));
        for (const DrawnText& t : textsShown(p)) {
            if (t.owner == rt::kNoInstance || p.kind(t.owner) != rt::InstanceKind::Button || p.name(t.owner) == exit) continue;
            ++buttons;
            EXPECT_TRUE(panel.covers(t.box) || !rt::overlap(panel, t.box))
                << "\"" << t.text << "\" on " << screen << " at " << t.box.x0 << ".." << t.box.x1 << " x " << t.box.y0
                << ".." << t.box.y1 << ", the panel " << panel.x0 << ".." << panel.x1 << " x " << panel.y0 << ".." << panel.y1;
        }
    }
    EXPECT_GT(buttons, 127);
}

}  // namespace
