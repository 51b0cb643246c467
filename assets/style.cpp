// The shared pieces of the art: tier styles, the match, the button, fitted and wrapped text,
// sparkles and chalk strokes.
#include <algorithm>
#include <cmath>

#include "assets/art.h"

namespace assets {

namespace {

constexpr TierStyle kTiers[3] = {
    {rt::rgb(0x3d8739), rt::rgb(0x2d6a2a), rt::rgb(0xd9ebc9), rt::rgb(0x2f5239), rt::rgb(0x1f3a27), "Easy"},
    {rt::rgb(0xb5650a), rt::rgb(0x7f4607), rt::rgb(0xf7dfb3), rt::rgb(0x2a4858), rt::rgb(0x1b3240), "Medium"},
    {rt::rgb(0xc4473c), rt::rgb(0x842821), rt::rgb(0xf3d0c7), rt::rgb(0x4a2b38), rt::rgb(0x331c26), "Hard"},
};
constexpr TierStyle kNeutral{rt::rgb(0x8c5b3b), rt::rgb(0x5a3822), rt::rgb(0xecd7bd), rt::rgb(0x3b2f29),
                             rt::rgb(0x29201b), ""};

// Positions along a match (a, towards the head) and across it (b), for either orientation.
struct MatchFrame {
    rt::Point centre;
    bool vertical;

    rt::Point at(double a, double b) const {
        return vertical ? rt::Point{centre.x + b, centre.y - a} : rt::Point{centre.x + a, centre.y + b};
    }
    rt::Rect rect(double a0, double a1, double b0, double b1) const {
        return vertical ? rt::Rect{centre.x + b0, centre.y - a1, centre.x + b1, centre.y - a0}
                        : rt::Rect{centre.x + a0, centre.y + b0, centre.x + a1, centre.y + b1};
    }
    void ellipse(rt::Canvas& c, double a, double b, double ra, double rb, rt::Color col) const {
        c.fillEllipse(at(a, b), vertical ? rb : ra, vertical ? ra : rb, col);
    }
};

void drawMatchBody(rt::Canvas& c, const MatchFrame& m, double length, double thickness, bool withShadow) {
    // Few primitives, most of them rectangles: a level redraws up to 35 of these.
    const double half = length / 2;
    const double stick = thickness * 0.8;  // the stick is thinner than its head
    const double headLen = thickness * 1.75;
    const double headCentre = half - headLen / 2;
    if (withShadow) {
        // One translucent offset copy of the outline, stick and head in one path: a soft
        // shadow without a blur. Light comes from the top left.
        const rt::Point off{2.5, 4};
        const rt::Rect s = m.rect(-half, headCentre, -stick / 2, stick / 2).offset(off);
        c.beginPath();
        rectSubpath(c, s);
        ellipseSubpath(c, m.at(headCentre, 0) + off, m.vertical ? thickness / 2 : headLen / 2,
                       m.vertical ? headLen / 2 : thickness / 2);
        c.fillPath(colour::shadow(0.30f));
    }
    c.fillRect(m.rect(-half, headCentre, -stick / 2, stick / 2), colour::wood);
    c.fillRect(m.rect(-half, headCentre, stick * 0.16, stick / 2), colour::woodDark);
    c.fillRect(m.rect(-half + 2, headCentre - 2, -stick / 2 + 1.4, -stick / 2 + 3.6), colour::woodLight);
    m.ellipse(c, headCentre + 0.5, 0.7, headLen / 2, thickness / 2, colour::headDark);
    m.ellipse(c, headCentre - 0.4, -0.6, headLen / 2 - 1.5, thickness / 2 - 1.7, colour::head);
    m.ellipse(c, headCentre + headLen * 0.04, -thickness * 0.2, headLen * 0.22, thickness * 0.12, colour::headLight);
}

}  // namespace

const TierStyle& tierStyle(board::Tier tier) {
    const auto i = static_cast<std::size_t>(tier);
    return kTiers[i < 3 ? i : 0];
}

const TierStyle& neutralStyle() { return kNeutral; }

void rectSubpath(rt::Canvas& c, rt::Rect r) {
    c.moveTo({r.x0, r.y0});
    c.lineTo({r.x1, r.y0});
    c.lineTo({r.x1, r.y1});
    c.lineTo({r.x0, r.y1});
    c.closePath();
}

void ellipseSubpath(rt::Canvas& c, rt::Point p, double rx, double ry) {
    constexpr double k = 0.5522847498;  // a quarter ellipse as one cubic curve
    const double kx = rx * k, ky = ry * k;
    c.moveTo({p.x + rx, p.y});
    c.curveTo({p.x + rx, p.y + ky}, {p.x + kx, p.y + ry}, {p.x, p.y + ry});
    c.curveTo({p.x - kx, p.y + ry}, {p.x - rx, p.y + ky}, {p.x - rx, p.y});
    c.curveTo({p.x - rx, p.y - ky}, {p.x - kx, p.y - ry}, {p.x, p.y - ry});
    c.curveTo({p.x + kx, p.y - ry}, {p.x + rx, p.y - ky}, {p.x + rx, p.y});
    c.closePath();
}

rt::Color mix(rt::Color a, rt::Color b, double t) {
    const auto f = static_cast<float>(t);
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
}

void drawMatch(rt::Canvas& c, rt::Point centre, bool vertical, double length, double thickness) {
    // Every match of a grid is the same picture, so it is a stamp: a canvas that keeps it draws
    // its seven shapes once and lays them down at each place.
    const double key[] = {kStampMatch, vertical ? 1.0 : 0.0, length, thickness};
    // The body, the head's smoothed edge and the shadow's offset (2.5, 4), with a pixel to spare.
    const double half = length / 2 + 1.5, across = thickness / 2 + 1.5;
    const rt::Rect reach = vertical ? rt::Rect{-across, -half, across + 2.5, half + 4}
                                    : rt::Rect{-half, -across, half + 2.5, across + 4};
    rt::stampWith(c, centre, {key, {}, reach},
                  [&](rt::Canvas& on) { drawMatchBody(on, MatchFrame{{0, 0}, vertical}, length, thickness, true); });
}

namespace {

// A lit match from its foot at the origin to `tip`.
void drawLitMatchAt(rt::Canvas& c, rt::Point tip, double thickness) {
    const rt::Point foot{0, 0};
    const double dx = tip.x - foot.x, dy = tip.y - foot.y;
    const double length = std::hypot(dx, dy);
    if (length <= 0) return;
    const double ux = dx / length, uy = dy / length;
    // The shadow falls down and to the right whichever way the match points: its offset is
    // turned back into the match's own frame.
    // A match pointing left is also turned over, so that its shaded side stays below.
    const double flip = ux < 0 ? -1 : 1;
    const rt::Point off{3 * ux + 5 * uy, flip * (-3 * uy + 5 * ux)};
    c.save();
    c.translate((foot.x + tip.x) / 2, (foot.y + tip.y) / 2);
    c.rotate(std::atan2(dy, dx));
    c.scale(1, flip);
    c.fillRoundedRect(rt::centredRect(length, thickness * 0.8).offset(off), thickness * 0.4, colour::shadow(0.22f));
    drawMatchBody(c, MatchFrame{{0, 0}, false}, length, thickness, false);
    c.restore();
    // The flame stands upright on the head, whichever way the match points.
    const double s = thickness * 1.1;
    const rt::Point head{tip.x - ux * thickness * 0.8, tip.y - uy * thickness * 0.8};
    const rt::Point f{head.x, head.y - s * 1.1};
    c.fillEllipse({f.x, f.y - s * 0.2}, s * 1.6, s * 2.0, withAlpha(colour::flame, 0.20f));
    auto drop = [&](double k, double down, rt::Color col) {
        const rt::Point b{f.x, f.y + down};
        c.beginPath();
        c.moveTo({b.x, b.y - s * 1.9 * k});
        c.curveTo({b.x + s * 0.9 * k, b.y - s * 0.7 * k}, {b.x + s * 0.9 * k, b.y + s * 0.8 * k}, {b.x, b.y + s * 0.85 * k});
        c.curveTo({b.x - s * 0.9 * k, b.y + s * 0.8 * k}, {b.x - s * 0.9 * k, b.y - s * 0.7 * k}, {b.x, b.y - s * 1.9 * k});
        c.closePath();
        c.fillPath(col);
    };
    drop(1.0, 0, colour::flame);
    drop(0.7, s * 0.25, rt::rgb(0xff8a2a));
    drop(0.42, s * 0.45, colour::flameCore);
}

// A button centred on `centre`.
void drawButtonAt(rt::Canvas& c, rt::Point centre, Size size, std::string_view label, rt::Color accent,
                  rt::Color accentDark, double textSize, Arrow arrow) {
    constexpr double kEdge = 6;  // the darker lower edge that makes the button look raised
    const rt::Rect r = rt::centredRect(size.w, size.h).offset(centre);
    const double radius = size.h * 0.32;
    c.fillRoundedRect({r.x0 + 1, r.y0 + 5, r.x1 + 1, r.y1 + 5}, radius, colour::shadow(0.22f));
    c.fillRoundedRect(r, radius, accentDark);
    const rt::Rect face{r.x0, r.y0, r.x1, r.y1 - kEdge};
    c.fillRoundedRect(face, radius, accent);
    // The upper half lighter, as if lit from above.
    c.fillRoundedRect({face.x0 + 5, face.y0 + 3, face.x1 - 5, face.y0 + face.height() * 0.5}, radius * 0.8,
                      rt::rgb(0xffffff, kFaceLight));

    constexpr double kArrowW = 13, kGap = 12;
    const double arrowSpace = arrow == Arrow::None ? 0 : kArrowW + kGap;
    const double maxText = size.w - 36 - arrowSpace;
    const double ts = fittedSize(c, label, textSize, rt::FontWeight::Bold, maxText);
    const double tw = c.textWidth(label, ts, rt::FontWeight::Bold);
    const double groupLeft = centre.x - (tw + arrowSpace) / 2;
    const double faceMid = (face.y0 + face.y1) / 2;
    const double baseline = faceMid + ts * 0.36;
    const double textLeft = arrow == Arrow::Left ? groupLeft + arrowSpace : groupLeft;
    c.text({textLeft, baseline + 2}, label, ts, rt::FontWeight::Bold, rt::TextAlign::Left, withAlpha(accentDark, 0.7f));
    c.text({textLeft, baseline}, label, ts, rt::FontWeight::Bold, rt::TextAlign::Left, colour::white);
    if (arrow != Arrow::None) {
        const double ax = arrow == Arrow::Left ? groupLeft : groupLeft + tw + kGap;
        const double tipX = arrow == Arrow::Left ? ax : ax + kArrowW;
        const double baseX = arrow == Arrow::Left ? ax + kArrowW : ax;
        for (int pass = 0; pass < 2; ++pass) {
            const double dy = pass == 0 ? 2 : 0;
            c.beginPath();
            c.moveTo({baseX, faceMid - 11 + dy});
            c.lineTo({tipX, faceMid + dy});
            c.lineTo({baseX, faceMid + 11 + dy});
            c.closePath();
            c.fillPath(pass == 0 ? withAlpha(accentDark, 0.7f) : colour::white);
        }
    }
}

}  // namespace

void drawLitMatch(rt::Canvas& c, rt::Point foot, rt::Point tip, double thickness) {
    // The match and its shadow, about the foot, and the flame over the head (from 3.63 thicknesses
    // above it to 0.77 below, 1.76 to each side), with a few pixels to spare.
    const double key[] = {kStampLitMatch, tip.x - foot.x, tip.y - foot.y, thickness};
    const rt::Point to{tip.x - foot.x, tip.y - foot.y};
    const double length = std::hypot(to.x, to.y);
    if (length <= 0) return;
    const rt::Point head{to.x - to.x / length * thickness * 0.8, to.y - to.y / length * thickness * 0.8};
    const double around = thickness + 8;
    const rt::Rect stick{std::min(0.0, to.x) - around, std::min(0.0, to.y) - around, std::max(0.0, to.x) + around,
                         std::max(0.0, to.y) + around};
    const rt::Rect flame{head.x - 1.8 * thickness - 3, head.y - 3.7 * thickness - 3, head.x + 1.8 * thickness + 3,
                         head.y + thickness + 3};
    const rt::Rect reach{std::min(stick.x0, flame.x0), std::min(stick.y0, flame.y0), std::max(stick.x1, flame.x1),
                         std::max(stick.y1, flame.y1)};
    rt::stampWith(c, foot, {key, {}, reach}, [&](rt::Canvas& on) { drawLitMatchAt(on, to, thickness); });
}

void drawButton(rt::Canvas& c, rt::Point centre, Size size, std::string_view label, rt::Color accent,
                rt::Color accentDark, double textSize, Arrow arrow) {
    // A screen's buttons are stamps: drawn once, each with its label, and laid down again.
    const double key[] = {kStampButton, size.w, size.h, textSize, static_cast<double>(arrow),
                          accent.r, accent.g, accent.b, accent.a, accentDark.r, accentDark.g, accentDark.b, accentDark.a};
    // The button and its shadow, 1 and 5 off, with a pixel to spare.
    const rt::Rect reach{-size.w / 2 - 1, -size.h / 2 - 1, size.w / 2 + 2, size.h / 2 + 6};
    rt::stampWith(c, centre, {key, label, reach},
                  [&](rt::Canvas& on) { drawButtonAt(on, {0, 0}, size, label, accent, accentDark, textSize, arrow); });
}

double fittedSize(rt::Canvas& c, std::string_view s, double size, rt::FontWeight w, double maxWidth) {
    const double width = c.textWidth(s, size, w);
    return width > maxWidth && width > 0 ? size * maxWidth / width : size;
}

void centredText(rt::Canvas& c, rt::Point centre, std::string_view s, double size, rt::FontWeight w, rt::Color col,
                 double maxWidth) {
    const double ts = fittedSize(c, s, size, w, maxWidth);
    c.text({centre.x, centre.y + ts * 0.36}, s, ts, w, rt::TextAlign::Centre, col);
}

void stampedCentredText(rt::Canvas& c, rt::Point centre, std::string_view s, double size, rt::FontWeight w, rt::Color col,
                        double maxWidth) {
    const double key[] = {kStampText, size, static_cast<double>(w), col.r, col.g, col.b, col.a, maxWidth};
    // Within the width it is fitted to, from the accents above its capitals to its descenders,
    // with room for a bold face's overhang.
    const rt::Rect reach{-maxWidth / 2 - 0.1 * size, -0.8 * size, maxWidth / 2 + 0.1 * size, 0.7 * size};
    rt::stampWith(c, centre, {key, s, reach}, [&](rt::Canvas& on) { centredText(on, {0, 0}, s, size, w, col, maxWidth); });
}

double wrappedText(rt::Canvas& c, rt::Point at, std::string_view s, double size, rt::FontWeight w, rt::Color col,
                   double maxWidth, double lineHeight) {
    double y = at.y;
    std::size_t start = 0;
    while (start < s.size()) {
        while (start < s.size() && s[start] == ' ') ++start;
        if (start >= s.size()) break;
        // Take words while the line fits; a single word too long for a line goes on its own.
        std::size_t end = s.find(' ', start);
        if (end == std::string_view::npos) end = s.size();
        for (;;) {
            if (end >= s.size()) break;
            std::size_t next = s.find(' ', end + 1);
            if (next == std::string_view::npos) next = s.size();
            if (c.textWidth(s.substr(start, next - start), size, w) > maxWidth) break;
            end = next;
        }
        c.text({at.x, y}, s.substr(start, end - start), size, w, rt::TextAlign::Left, col);
        y += lineHeight;
        start = end;
    }
    return y;
}

void drawSparkle(rt::Canvas& c, rt::Point p, double r, rt::Color col) {
    if (r <= 0) return;
    const double k = r * 0.14;
    c.beginPath();
    c.moveTo({p.x, p.y - r});
    c.curveTo({p.x + k, p.y - k}, {p.x + k, p.y - k}, {p.x + r, p.y});
    c.curveTo({p.x + k, p.y + k}, {p.x + k, p.y + k}, {p.x, p.y + r});
    c.curveTo({p.x - k, p.y + k}, {p.x - k, p.y + k}, {p.x - r, p.y});
    c.curveTo({p.x - k, p.y - k}, {p.x - k, p.y - k}, {p.x, p.y - r});
    c.closePath();
    c.fillPath(col);
}

void chalkStroke(rt::Canvas& c, rt::Point a, rt::Point b, double width, rt::Color col) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len = std::hypot(dx, dy);
    if (len <= 0) return;
    const double nx = -dy / len, ny = dx / len;  // unit normal
    // A soft wide stroke under a firm one gives chalk's dusty edge; the line bows a little, as a
    // hand draws it.
    const double bow = width * 0.15;
    const rt::Point c1{a.x + dx / 3 + nx * bow, a.y + dy / 3 + ny * bow};
    const rt::Point c2{a.x + 2 * dx / 3 + nx * bow, a.y + 2 * dy / 3 + ny * bow};
    c.beginPath();
    c.moveTo(a);
    c.curveTo(c1, c2, b);
    c.strokePath(width * 1.25, withAlpha(col, 0.35f * col.a));
    c.beginPath();
    c.moveTo(a);
    c.curveTo(c1, c2, b);
    c.strokePath(width, col);
}

std::vector<TextOnColour> textColourPairs() {
    std::vector<TextOnColour> pairs;
    const auto lit = [](rt::Color face) { return mix(face, colour::white, kFaceLight); };
    for (int t = 0; t < 4; ++t) {
        const TierStyle& s = t < 3 ? tierStyle(static_cast<board::Tier>(t)) : neutralStyle();
        const std::string name = t < 3 ? s.name : "neutral";
        pairs.push_back({name + " button label", colour::white, lit(s.accent)});
        pairs.push_back({name + " title on its header band", s.accentDark, s.accentLight});
        pairs.push_back({name + " title on paper", s.accentDark, colour::paper});
        if (t < 3) {
            pairs.push_back({name + " ribbon's Solved!", colour::white, lit(s.accent)});
            pairs.push_back({name + " ribbon's equation", colour::chalk, s.board});
            pairs.push_back({name + " end-screen title on its sunburst", s.accentDark, mix(colour::paper, s.accentLight, 0.8)});
        }
    }
    pairs.push_back({"the game's name on the main menu", colour::ink, colour::paper});
    pairs.push_back({"the phone menu's line on its panel", colour::inkSoft, colour::paper});
    pairs.push_back({"the banner's name", colour::gold, neutralStyle().board});
    pairs.push_back({"the banner's line", colour::paper, neutralStyle().board});
    return pairs;
}

}  // namespace assets
