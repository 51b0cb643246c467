// The success sequence: a ribbon that rises into the band below the board, a check mark that
// draws itself, sparkles; on its last frame it holds with "Solved!" and the whole solved
// equation. The board above stays uncovered, so the pieces show through the whole sequence; the
// solved glow, placed below the pieces over the same frames, lights the board's edge.
#include <cmath>
#include <numbers>

#include "assets/art.h"
#include "levels/catalogue.h"

namespace assets {

namespace {

constexpr double kPi = std::numbers::pi;

// "12-7=5" as "12 − 7 = 5": the signs spaced, the minus a true minus sign (U+2212), at most 63 bytes.
std::string_view spaced(std::string_view equation, char (&buf)[64]) {
    static constexpr std::string_view kMinus = "\u2212";
    std::size_t n = 0;
    for (char ch : equation) {
        const bool sign = ch == '+' || ch == '-' || ch == '=';
        const std::string_view glyph = ch == '-' ? kMinus : std::string_view(&ch, 1);
        if (n + glyph.size() + (sign ? 2 : 0) >= sizeof buf) break;
        if (sign) buf[n++] = ' ';
        for (char b : glyph) buf[n++] = b;
        if (sign) buf[n++] = ' ';
    }
    return {buf, n};
}

// The board glows gold around its edge while the success sequence plays and holds; drawn below
// the pieces.
void boardGlow(rt::Canvas& c, double t) {
    const double a = easeOut(clamp01(t * 1.5));
    static constexpr float kRings[4] = {0.75f, 0.45f, 0.25f, 0.12f};  // from the edge inwards
    for (int ring = 0; ring < 4; ++ring) {
        const double in = 8 + ring * 5.0;
        const rt::Rect r{kBoard.x0 + in, kBoard.y0 + in, kBoard.x1 - in, kBoard.y1 - in};
        c.strokeRoundedRect(r, 24 - in / 2, 5, withAlpha(colour::gold, static_cast<float>(a) * kRings[ring]));
    }
}

void checkMark(rt::Canvas& c, rt::Point centre, double r, double progress, rt::Color col) {
    if (progress <= 0) return;
    const rt::Point a{centre.x - r * 0.48, centre.y + r * 0.02};
    const rt::Point b{centre.x - r * 0.12, centre.y + r * 0.38};
    const rt::Point d{centre.x + r * 0.52, centre.y - r * 0.36};
    // The first stroke takes a third of the time, the long one the rest.
    c.beginPath();
    c.moveTo(a);
    const double first = clamp01(progress * 3);
    c.lineTo({a.x + (b.x - a.x) * first, a.y + (b.y - a.y) * first});
    if (progress > 1.0 / 3) {
        const double second = clamp01((progress - 1.0 / 3) * 1.5);
        c.lineTo({b.x + (d.x - b.x) * second, b.y + (d.y - b.y) * second});
    }
    c.strokePath(r * 0.2, col);
}

// Overshoots a little before it settles at 1: a pop.
constexpr double easeOutBack(double t) {
    constexpr double c1 = 1.70158, c3 = c1 + 1;
    const double u = t - 1;
    return 1 + c3 * u * u * u + c1 * u * u;
}

levels::SuccessInfo infoOf(int index) {
    return index >= 0 && index < levels::successCount() ? levels::successInfo(index) : levels::SuccessInfo{{}, {}, 2, 0};
}

// Progress of the sequence: its last frame (the stop frame, where it holds) is 1; the first frame
// of the shortest sequence already stands half way, so that it reads as success too.
double progress(const levels::SuccessInfo& info, int frame) { return clamp01((frame + 1.0) / (info.frames > 1 ? info.frames : 2)); }

}  // namespace

void drawSolvedGlow(rt::Canvas& c, int index, int frame) { boardGlow(c, progress(infoOf(index), frame)); }

void drawSuccess(rt::Canvas& c, int index, int frame) {
    const levels::SuccessInfo info = infoOf(index);
    const int tier = info.levelIndex / levels::kLevelsPerTier;
    const TierStyle& s = tierStyle(static_cast<board::Tier>(tier >= 0 && tier <= 2 ? tier : 0));
    const double t = progress(info, frame);
    const double pop = 0.5 + 0.5 * easeOutBack(clamp01(t * 1.25));  // at most about 1.05
    const double lift = 24 * (1 - easeOut(clamp01(t * 1.4)));

    const rt::Point centre = kSuccessBand.centre();
    const double w = 600, h = 100;
    const rt::Rect ribbon = rt::centredRect(w, h).offset(centre);

    // The ribbon pops up from its centre; everything on it scales with it.
    c.save();
    c.translate(centre.x, centre.y + lift);
    c.scale(pop, pop);
    c.translate(-centre.x, -centre.y);
    // Swallow-tail ends behind the ribbon.
    for (int side = -1; side <= 1; side += 2) {
        const double x = side < 0 ? ribbon.x0 : ribbon.x1;
        c.beginPath();
        c.moveTo({x - side * 20, ribbon.y0 + 16});
        c.lineTo({x + side * 46, ribbon.y0 + 16});
        c.lineTo({x + side * 28, centre.y + 8});
        c.lineTo({x + side * 46, ribbon.y1 - 2});
        c.lineTo({x - side * 20, ribbon.y1 - 2});
        c.closePath();
        c.fillPath(s.accentDark);
    }
    c.fillRoundedRect(ribbon.offset({0, 6}), 20, colour::shadow(0.22f));
    c.fillRoundedRect(ribbon, 20, s.accent);
    c.fillRoundedRect({ribbon.x0 + 6, ribbon.y0 + 4, ribbon.x1 - 6, centre.y}, 16, rt::rgb(0xffffff, kFaceLight));
    c.strokeRoundedRect({ribbon.x0 + 5, ribbon.y0 + 5, ribbon.x1 - 5, ribbon.y1 - 5}, 16, 2,
                        rt::rgb(0xffffff, 0.45f));

    // The badge and its check mark, which draws itself.
    const rt::Point badge{ribbon.x0 + 62, centre.y};
    const double br = 34;
    c.fillEllipse({badge.x + 2, badge.y + 3}, br, br, colour::shadow(0.2f));
    c.fillEllipse(badge, br, br, colour::gold);
    c.fillEllipse({badge.x - 1, badge.y - 1}, br * 0.84, br * 0.84, rt::rgb(0xffd46a));
    checkMark(c, badge, br, clamp01((t - 0.1) / 0.75), colour::white);

    // The words: "Solved!" and the whole solved equation in a chalk tag; the success label, its
    // left side, reads first in it.
    char buf[64];
    const std::string_view label = spaced(info.solved.empty() ? info.label : info.solved, buf);
    const double textLeft = badge.x + 56, textRight = ribbon.x1 - 24;
    const rt::Color shade = withAlpha(s.accentDark, 0.75f);
    auto solved = [&](double size, double maxWidth) {
        const double ts = fittedSize(c, "Solved!", size, rt::FontWeight::Bold, maxWidth);
        c.text({textLeft, centre.y + ts * 0.36 + 2}, "Solved!", ts, rt::FontWeight::Bold, rt::TextAlign::Left, shade);
        c.text({textLeft, centre.y + ts * 0.36}, "Solved!", ts, rt::FontWeight::Bold, rt::TextAlign::Left, colour::white);
        return c.textWidth("Solved!", ts, rt::FontWeight::Bold);
    };
    if (label.empty()) {
        solved(50, textRight - textLeft);
    } else {
        const double solvedW = solved(44, (textRight - textLeft) * 0.5);
        const double spaceLeft = textLeft + solvedW + 22, pad = 22;
        const double ls = fittedSize(c, label, 34, rt::FontWeight::Bold, textRight - spaceLeft - 2 * pad);
        const double tagW = c.textWidth(label, ls, rt::FontWeight::Bold) + 2 * pad;
        const double tagMid = (spaceLeft + textRight) / 2;
        const rt::Rect tag{tagMid - tagW / 2, centre.y - 28, tagMid + tagW / 2, centre.y + 28};
        c.fillRoundedRect(tag, 14, s.board);
        c.text({tagMid, centre.y + ls * 0.36}, label, ls, rt::FontWeight::Bold, rt::TextAlign::Centre, colour::chalk);
    }
    c.restore();

    // Sparkles fly out from under the ribbon's ends and settle beside them, inside the band.
    const double spread = easeOut(clamp01(t * 1.2));
    struct Spark {
        double dx, dy, size;  // where it settles, from the ribbon's end; its radius there
    };
    static constexpr Spark kSparks[3] = {{-22, -40, 13}, {-60, -6, 9}, {-30, 34, 7}};
    for (int side = -1; side <= 1; side += 2) {
        const double end = side < 0 ? ribbon.x0 : ribbon.x1;
        for (const Spark& k : kSparks) {
            const double r = k.size * (0.45 + 0.55 * spread) * (1 + 0.25 * std::sin(kPi * t));
            const rt::Point p{end + side * (-k.dx * spread - 30 * (1 - spread)), centre.y + k.dy * spread + lift};
            drawSparkle(c, p, r, colour::gold);
        }
    }
}

}  // namespace assets
