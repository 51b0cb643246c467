// The art of the screens: backdrops, the main menu's title, the how-to-play page, level titles,
// the end screens and the phone menu overlay.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "assets/art.h"
#include "levels/catalogue.h"
#include "shell/symbols.h"

namespace assets {

namespace {

using shell::Backdrop;
constexpr double kPi = std::numbers::pi;
constexpr double kHeaderBottom = 88;

void header(rt::Canvas& c, const TierStyle& s) {
    c.fillRect({0, 0, rt::kStageWidth, kHeaderBottom}, s.accentLight);
    c.fillRect({0, kHeaderBottom, rt::kStageWidth, kHeaderBottom + 4}, withAlpha(s.accent, 0.55f));
}

// Rays of light from `centre`, out to `radius` (kept clear of the banner slot by the caller).
// Rays around `centre` that end on an arc and fade out towards their ends: each ray is drawn
// to three radii, so that its inner part is the most solid.
void sunburst(rt::Canvas& c, rt::Point centre, double radius, int rays, rt::Color col) {
    static constexpr double kReach[3] = {0.45, 0.72, 1.0};
    c.fillRays({centre, radius, rays, kPi / rays, kReach}, withAlpha(col, col.a * 0.4f));
}

void levelBoard(rt::Canvas& c, const TierStyle& s) {
    const rt::Rect b = kBoard;
    c.fillRoundedRect({b.x0 + 6, b.y1 - 30, b.x1 - 6, b.y1 + 7}, 26, colour::shadow(0.18f));
    c.fillRoundedRect(b, 26, s.boardEdge);
    c.fillRoundedRect({b.x0 + 7, b.y0 + 7, b.x1 - 7, b.y1 - 7}, 20, s.board);
}

void fiveStar(rt::Canvas& c, rt::Point centre, double r, rt::Color col) {
    c.beginPath();
    for (int i = 0; i < 10; ++i) {
        const double a = -kPi / 2 + kPi * i / 5;
        const double rr = i % 2 ? r * 0.45 : r;
        const rt::Point p{centre.x + rr * std::cos(a), centre.y + rr * std::sin(a)};
        if (i == 0) c.moveTo(p);
        else c.lineTo(p);
    }
    c.closePath();
    c.fillPath(col);
}

// A round medal with ribbon tails and a star, the emblem of the end screens.
void medalShapes(rt::Canvas& c, rt::Point centre, double r, const TierStyle& s) {
    for (int side = -1; side <= 1; side += 2) {
        const double x = centre.x + side * r * 0.45;
        c.beginPath();
        c.moveTo({x - r * 0.28, centre.y + r * 0.3});
        c.lineTo({x + r * 0.28, centre.y + r * 0.3});
        c.lineTo({x + r * 0.28 + side * r * 0.12, centre.y + r * 1.55});
        c.lineTo({x + side * r * 0.06, centre.y + r * 1.3});
        c.lineTo({x - r * 0.28 + side * r * 0.12, centre.y + r * 1.55});
        c.closePath();
        c.fillPath(side < 0 ? s.accent : s.accentDark);
    }
    c.fillEllipse({centre.x + 3, centre.y + 5}, r, r, colour::shadow(0.2f));
    c.fillEllipse(centre, r, r, colour::goldDark);
    c.fillEllipse({centre.x - 1, centre.y - 2}, r * 0.9, r * 0.9, colour::gold);
    c.fillEllipse({centre.x, centre.y}, r * 0.72, r * 0.72, mix(colour::gold, colour::goldDark, 0.35));
    fiveStar(c, {centre.x, centre.y + 2}, r * 0.52, rt::rgb(0xfff3cf));
}

// The medal of `tier`'s end screen; once it stands still (`still`), a stamp, so that a canvas that
// keeps stamps draws its shapes once rather than every frame. (While it grows or pulses each size
// would be a stamp of its own, drawn once and never laid down again.)
void medal(rt::Canvas& c, rt::Point centre, double r, board::Tier tier, bool still) {
    const TierStyle& s = tierStyle(tier);
    if (!still) {
        medalShapes(c, centre, r, s);
        return;
    }
    const double key[] = {kStampMedal, r, static_cast<double>(tier)};
    // The disc, its shadow's offset (3, 5) and the ribbon tails' ends, with a pixel and a half to spare.
    const rt::Rect reach{-r - 1.5, -r - 3.5, r + 4.5, std::max(r * 1.55, r + 5) + 1.5};
    rt::stampWith(c, centre, {key, {}, reach}, [&](rt::Canvas& on) { medalShapes(on, {0, 0}, r, s); });
}

// Sparks flying out from `centre`; t runs from 0 to 1 over the burst.
void burst(rt::Canvas& c, rt::Point centre, double radius, double t, rt::Color col, int rays, double turn) {
    if (t <= 0 || t >= 1) return;
    const double r = radius * easeOut(t);
    const double fade = 1 - t * t;
    c.save();
    c.setOpacity(fade);
    for (int i = 0; i < rays; ++i) {
        const double a = turn + 2 * kPi * i / rays;
        const double ca = std::cos(a), sa = std::sin(a);
        const double inner = r * 0.62, drop = radius * 0.12 * t * t;  // sparks sink as they fade
        c.beginPath();
        c.moveTo({centre.x + inner * ca, centre.y + inner * sa + drop * 0.5});
        c.lineTo({centre.x + r * ca, centre.y + r * sa + drop});
        c.strokePath(4.5, col);
        c.fillEllipse({centre.x + r * ca, centre.y + r * sa + drop}, 3.6, 3.6, colour::flameCore);
    }
    if (t < 0.25) c.fillEllipse(centre, radius * 0.18 * (1 - t * 4), radius * 0.18 * (1 - t * 4), colour::flameCore);
    c.restore();
}

// A small deterministic hash for the confetti's scatter.
constexpr double unit(unsigned n) {
    n = (n ^ 61u) ^ (n >> 16);
    n *= 9u;
    n ^= n >> 4;
    n *= 0x27d4eb2du;
    n ^= n >> 15;
    return (n & 0xffffu) / 65535.0;
}

void confetti(rt::Canvas& c, int frame) {
    constexpr rt::Color kColours[5] = {rt::rgb(0xd23a2a), rt::rgb(0xf2b53a), rt::rgb(0x4f9d4a), rt::rgb(0x3f7fc0),
                                       rt::rgb(0xe08a1e)};
    constexpr double kTop = 100, kBottom = 470;  // they fade out above the buttons
    for (unsigned i = 0; i < 44; ++i) {
        // Side strips only, clear of the texts in the middle.
        const bool left = i % 2 == 0;
        const double x0 = left ? 30 + unit(i * 7 + 1) * 200 : 1090 + unit(i * 7 + 1) * 200;
        const double speed = 3 + unit(i * 7 + 2) * 4;
        const double y = kTop + std::fmod(unit(i * 7 + 3) * (kBottom - kTop) + frame * speed, kBottom - kTop);
        const double sway = 14 * std::sin(frame * 0.18 + unit(i * 7 + 4) * 6.28);
        const double fade = clamp01((kBottom - y) / 60) * clamp01((y - kTop) / 30);
        c.save();
        c.setOpacity(fade);
        c.translate(x0 + sway, y);
        c.rotate(frame * (0.08 + unit(i * 7 + 5) * 0.12) + i);
        c.fillRect({-6, -3.5, 6, 3.5}, kColours[i % 5]);
        c.restore();
    }
}

struct EndText {
    const char* heading;
    const char* line;
};
void endText(rt::Canvas& c, board::Tier tier);

}  // namespace

void drawBackdrop(rt::Canvas& c, int backdrop) {
    // The stage is paper already (drawStage); each screen adds its own touches.
    using board::Tier;
    constexpr rt::Point kEndRays{660, 170};
    auto level = [&](Tier t) {
        header(c, tierStyle(t));
        levelBoard(c, tierStyle(t));
    };
    switch (static_cast<Backdrop>(backdrop)) {
        case Backdrop::Menu: sunburst(c, shell::layout::kMenuTitle, 490, 18, rt::rgb(0xffffff, 0.22f)); break;
        case Backdrop::HowToPlay: header(c, neutralStyle()); break;
        case Backdrop::Easy: level(Tier::Easy); break;
        case Backdrop::Medium: level(Tier::Medium); break;
        case Backdrop::Hard: level(Tier::Hard); break;
        case Backdrop::EasyEnd:
            sunburst(c, kEndRays, 470, 20, withAlpha(tierStyle(Tier::Easy).accentLight, 0.8f));
            endText(c, Tier::Easy);
            break;
        case Backdrop::MediumEnd:
            sunburst(c, kEndRays, 470, 20, withAlpha(tierStyle(Tier::Medium).accentLight, 0.8f));
            endText(c, Tier::Medium);
            break;
        case Backdrop::HardEnd: sunburst(c, kEndRays, 470, 24, rt::rgb(0xfbe3a8, 0.7f)); break;
    }
}

void drawMenuTitle(rt::Canvas& c, rt::Point at) {
    constexpr std::string_view kTitle = "Matchfix";
    const double size = 116;
    const double baseline = at.y + size * 0.30;
    const double w = c.textWidth(kTitle, size, rt::FontWeight::Bold);
    c.text({at.x + 4, baseline + 5}, kTitle, size, rt::FontWeight::Bold, rt::TextAlign::Centre,
           rt::rgb(0xc9955a, 0.55f));
    c.text({at.x, baseline}, kTitle, size, rt::FontWeight::Bold, rt::TextAlign::Centre, colour::ink);
    // A lit match on each side, leaning in towards the name.
    drawLitMatch(c, {at.x - w / 2 - 175, at.y + 62}, {at.x - w / 2 - 45, at.y - 8}, 20);
    drawLitMatch(c, {at.x + w / 2 + 175, at.y + 62}, {at.x + w / 2 + 45, at.y - 8}, 20);
    centredText(c, {at.x, at.y + 82}, "Move one match. Make it true.", 26, rt::FontWeight::Regular, colour::inkSoft, 700);
}

void drawHowToPlay(rt::Canvas& c) {
    const TierStyle& s = neutralStyle();
    centredText(c, {660, kHeaderBottom / 2}, "How to play", 46, rt::FontWeight::Bold, s.accentDark, 600);

    // The rules, one match head as the bullet of each.
    constexpr std::string_view kRules[] = {
        "Each puzzle is an equation laid out in matches, and as it stands it is wrong.",
        "Move exactly one match to another place so that the equation is true.",
        "Press a match, drag it and let go where it belongs; let go anywhere else, it goes back.",
        "Next and Previous take you to any level of the tier, solved or not.",
        "Keys: Tab or the arrows choose, Enter or Space picks up a match, the arrows carry it, Enter lets go, Escape puts it back.",
    };
    double y = 154;
    for (std::string_view rule : kRules) {
        c.fillEllipse({104, y - 9}, 9, 7, colour::headDark);
        c.fillEllipse({103, y - 10}, 7.5, 5.5, colour::head);
        y = wrappedText(c, {126, y}, rule, 25, rt::FontWeight::Regular, colour::ink, 560, 33) + 14;
    }

    // The drawing: 6 + 2 = 9, where one match of the 2 moves and makes it 6 + 3 = 9.
    const rt::Rect panel{750, 128, 1250, 432};
    const TierStyle& easy = tierStyle(board::Tier::Easy);
    c.fillRoundedRect({panel.x0 + 6, panel.y1 - 24, panel.x1 - 6, panel.y1 + 6}, 22, colour::shadow(0.18f));
    c.fillRoundedRect(panel, 22, easy.boardEdge);
    c.fillRoundedRect({panel.x0 + 6, panel.y0 + 6, panel.x1 - 6, panel.y1 - 6}, 17, easy.board);

    constexpr double L = 66, T = 10, half = 40;  // match length and thickness, half a place
    const double cy = 256;
    auto digitOf = [&](double cx, unsigned segments) {
        // Segment bits: top, upper-left, upper-right, middle, lower-left, lower-right, bottom.
        const rt::Point slots[7] = {{cx, cy - 2 * half}, {cx - half, cy - half}, {cx + half, cy - half}, {cx, cy},
                                    {cx - half, cy + half}, {cx + half, cy + half}, {cx, cy + 2 * half}};
        for (int i = 0; i < 7; ++i)
            if (segments & (1u << i)) drawMatch(c, slots[i], i != 0 && i != 3 && i != 6, L, T);
    };
    const double x1 = 815, xop = 907, x2 = 1000, xeq = 1093, x3 = 1185;
    digitOf(x1, 0b1111011);  // 6
    chalkStroke(c, {xop - 19, cy}, {xop + 19, cy}, 8, colour::chalk);
    chalkStroke(c, {xop, cy - 19}, {xop, cy + 19}, 8, colour::chalk);
    // The 2 with its lower-left match moved across (a 3 now); a glow under the moved match.
    c.fillRoundedRect(rt::centredRect(T + 16, L + 14).offset({x2 + half, cy + half}), 12, withAlpha(colour::gold, 0.35f));
    digitOf(x2, 0b1101101);
    chalkStroke(c, {xeq - 20, cy - 10}, {xeq + 20, cy - 10}, 8, colour::chalk);
    chalkStroke(c, {xeq - 20, cy + 10}, {xeq + 20, cy + 10}, 8, colour::chalk);
    digitOf(x3, 0b1101111);  // 9

    // Where the match was, and the way it went.
    const rt::Point from{x2 - half, cy + half}, to{x2 + half, cy + half};
    c.strokeRoundedRect(rt::centredRect(T + 5, L + 2).offset(from), 6, 2, rt::rgb(0xffffff, 0.6f));
    c.strokeRoundedRect(rt::centredRect(T + 9, L + 6).offset(to), 8, 2.5, colour::gold);
    const double below = cy + 2 * half + 22;
    c.beginPath();
    c.moveTo({from.x, from.y + L / 2 + 8});
    c.curveTo({from.x, below + 26}, {to.x, below + 26}, {to.x, to.y + L / 2 + 12});
    c.strokePath(4, colour::gold);
    c.beginPath();  // the arrow head, pointing up into the new place
    c.moveTo({to.x - 10, to.y + L / 2 + 22});
    c.lineTo({to.x, to.y + L / 2 + 9});
    c.lineTo({to.x + 10, to.y + L / 2 + 22});
    c.strokePath(4, colour::gold);
    centredText(c, {(panel.x0 + panel.x1) / 2, panel.y1 + 36}, "6 + 2 = 9 becomes 6 + 3 = 9", 24, rt::FontWeight::Bold,
                colour::ink, panel.width());
}

void drawLevelTitle(rt::Canvas& c, rt::Point at, int levelIndex) {
    levelIndex = std::clamp(levelIndex, 0, levels::kLevelCount - 1);
    const TierStyle& s = tierStyle(static_cast<board::Tier>(levelIndex / levels::kLevelsPerTier));
    char text[32];
    std::snprintf(text, sizeof text, "%s %d", s.name, levelIndex % levels::kLevelsPerTier + 1);
    centredText(c, at, text, 42, rt::FontWeight::Bold, s.accentDark, 560);
}

namespace {

// An end screen's heading and line. The easy and medium ones stand clear of the medal and its
// sparkles, so the backdrop draws them once and a tick redraws only what moves; the hard one's
// lie on a plate over the fireworks, and the end screen draws them there on every frame (as
// stamps, so that a canvas that keeps them shapes and fills their glyphs once; the Cairo canvas
// keeps a stamp's text up to 32 bytes, the heading's, and draws a longer one straight).
void endText(rt::Canvas& c, board::Tier tier) {
    static constexpr EndText kTexts[3] = {
        {"The end of the easy tier", "Ready for bigger numbers? The medium sums go up to 35."},
        {"The end of the medium tier", "Only the hard tier is left: two digits on every side."},
        {"You made it to the end!", "That was the last of the sixty puzzles."},
    };
    const auto t = static_cast<std::size_t>(tier) < 3 ? static_cast<std::size_t>(tier) : 0;
    const TierStyle& s = tierStyle(tier);
    stampedCentredText(c, {660, 330}, kTexts[t].heading, 64, rt::FontWeight::Bold, s.accentDark, 1100);
    stampedCentredText(c, {660, 410}, kTexts[t].line, 30, rt::FontWeight::Regular, colour::ink, 1000);
}

}  // namespace

rt::Rect endScreenReach(board::Tier tier) {
    if (tier == board::Tier::Hard) return {};  // fireworks over the whole stage
    // The medal at its largest (radius 70 about (660, 165), its ribbons to 1.55 radii below, its
    // shadow 3 and 5 off) and the sparkles (radius up to 20 about (540, 120) and (780, 120)),
    // with a few pixels for the smoothed edges.
    return {514, 89, 806, 280};
}

void drawEndScreen(rt::Canvas& c, board::Tier tier, int frame) {
    if (tier == board::Tier::Hard) {
        // Nine seconds. Rockets rise from the foot of the screen and burst in turn for about seven,
        // two pairs at the close; the confetti thins out with them, and the last second and a half
        // is calm: the medal settled on its rays above the title.
        struct Rocket {
            double fromX;  // where it rises from, at the foot of the screen
            rt::Point at;  // where it bursts
            int launch;    // frames into the screen
            rt::Color col;
        };
        static constexpr int kRise = 18, kBurst = 30;  // frames
        static constexpr double kGround = 712;  // the foot of the stage
        static constexpr Rocket kRockets[] = {
            {300, {250, 170}, 0, rt::rgb(0xd23a2a)},     {1000, {1070, 150}, 10, rt::rgb(0xf2b53a)}, {470, {420, 110}, 22, rt::rgb(0x4f9d4a)},
            {1200, {1180, 470}, 32, rt::rgb(0x3f7fc0)},  {120, {140, 480}, 42, rt::rgb(0xe08a1e)},   {860, {900, 100}, 54, rt::rgb(0xd23a2a)},
            {220, {260, 200}, 66, rt::rgb(0xf2b53a)},    {1130, {1090, 200}, 76, rt::rgb(0x4f9d4a)}, {100, {140, 300}, 88, rt::rgb(0x3f7fc0)},
            {1220, {1180, 300}, 98, rt::rgb(0xe08a1e)},  {480, {430, 120}, 110, rt::rgb(0xd23a2a)},  {840, {880, 120}, 112, rt::rgb(0xf2b53a)},
            {160, {200, 160}, 124, rt::rgb(0x4f9d4a)},   {1160, {1120, 160}, 126, rt::rgb(0x3f7fc0)},
        };
        const double settle = clamp01((frame - 140) / 40.0);  // 0 while the show runs, 1 once it is calm
        c.save();
        c.setOpacity(1 - settle);
        confetti(c, frame);
        c.restore();
        for (const Rocket& r : kRockets) {
            const int since = frame - r.launch;
            if (since >= 0 && since < kRise) {
                // The climb slows towards the top; a short fading trail behind a bright head.
                auto along = [&](double u) {
                    const double e = easeOut(clamp01(u));
                    return rt::Point{r.fromX + (r.at.x - r.fromX) * e, kGround + (r.at.y - kGround) * e};
                };
                const double climb = (since + 1.0) / kRise;
                const rt::Point head = along(climb), tail = along(climb - 0.22);
                c.beginPath();
                c.moveTo(tail);
                c.lineTo(head);
                c.strokePath(3, withAlpha(r.col, 0.55f));
                c.fillEllipse(head, 4, 4, colour::flameCore);
            }
            burst(c, r.at, 95, static_cast<double>(since - kRise) / kBurst, r.col, 14, r.launch * 0.37);
        }
        const double grow = easeOut(clamp01((frame + 1) / 12.0));
        const double pulse = 1 + 0.04 * (1 - settle) * std::sin(frame * 0.35);
        medal(c, {660, 165}, 74 * (0.6 + 0.4 * grow) * pulse, tier, grow == 1 && settle == 1);
        // The title and its line on a soft plate of paper, clear of the fireworks behind them.
        c.fillRoundedRect({170, 284, 1150, 440}, 44, withAlpha(colour::paper, 0.88f));
    } else {
        // The medal swells in and settles, with a sparkle on each side that grows and fades.
        const double grow = easeOut(clamp01((frame + 1) / 8.0));
        medal(c, {660, 165}, 70 * (0.8 + 0.2 * grow), tier, grow == 1);
        const double glint = std::sin(kPi * clamp01(frame / 9.0));
        for (int side = -1; side <= 1; side += 2) drawSparkle(c, {660 + side * 120.0, 120}, 6 + 14 * glint, withAlpha(colour::gold, 0.9f));
        return;  // the heading and line are the backdrop's
    }
    endText(c, tier);
}

namespace {
constexpr double kPanelShadow = 6;  // how far the panel's shadow falls below it
}  // namespace

rt::Rect phoneMenuPanel(rt::Point at) {
    const rt::Rect r = rt::centredRect(kPhoneMenu.w, kPhoneMenu.h).offset(at);
    return {r.x0, r.y0, r.x1, r.y1 + kPanelShadow};
}

void drawPhoneMenu(rt::Canvas& c, rt::Point at) {
    // A veil over the whole stage dims the screen beneath, which plays on and keeps its uncovered
    // controls live; it leaves out the banner's slot, where nothing but the banner draws.
    const rt::Point stage = at - shell::layout::kPhoneMenu;  // the stage's corner, as placed
    const rt::Rect slot = shell::layout::kBannerSlot.offset(stage);
    const rt::Rect all = rt::kStageRect.offset(stage);
    c.beginPath();
    rectSubpath(c, {all.x0, all.y0, all.x1, slot.y0});
    rectSubpath(c, {all.x0, slot.y0, slot.x0, all.y1});
    rectSubpath(c, {slot.x1, slot.y0, all.x1, all.y1});
    c.fillPath(colour::veil);

    const rt::Rect r = rt::centredRect(kPhoneMenu.w, kPhoneMenu.h).offset(at);
    const TierStyle& s = neutralStyle();
    c.fillRoundedRect(r.offset({0, kPanelShadow}), 28, colour::shadow(0.35f));
    c.fillRoundedRect(r, 28, s.accentDark);
    c.fillRoundedRect({r.x0 + 5, r.y0 + 5, r.x1 - 5, r.y1 - 5}, 24, colour::paper);
    centredText(c, {at.x, r.y0 + 46}, "Menu", 36, rt::FontWeight::Bold, s.accentDark, kPhoneMenu.w - 60);
    centredText(c, {at.x, r.y0 + 92}, "Press the menu key to go back", 22, rt::FontWeight::Regular, colour::inkSoft,
                kPhoneMenu.w - 44);
}

}  // namespace assets
