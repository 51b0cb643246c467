// Tests of the small shapes' own coverage: each pixel's share of an outline, against the same
// outline sampled finely by the nonzero rule, and the exact areas where they are known.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "frontends/cairo/shape_fill.h"

namespace {

using cairofe::Outline;
using cairofe::ShapeCells;

struct P {
    double x, y;
};

// Whether (x, y) lies inside the closed polygons by the nonzero rule.
bool inside(const std::vector<std::vector<P>>& parts, double x, double y) {
    int winding = 0;
    for (const auto& part : parts)
        for (std::size_t i = 0; i < part.size(); ++i) {
            const P a = part[i], b = part[(i + 1) % part.size()];
            if ((a.y <= y) == (b.y <= y)) continue;
            const double cross = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (cross > x) winding += b.y > a.y ? 1 : -1;
        }
    return winding != 0;
}

std::vector<P> circle(P c, double r, int n) {
    std::vector<P> out;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n;
        out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return out;
}

std::vector<P> turned(std::vector<P> part, P about, double angle) {
    for (P& p : part) {
        const double x = p.x - about.x, y = p.y - about.y;
        p = {about.x + x * std::cos(angle) - y * std::sin(angle), about.y + x * std::sin(angle) + y * std::cos(angle)};
    }
    return part;
}

// Five points about (7.3, 7.1), as the medals' stars are drawn: ten corners, every other one in.
std::vector<P> star() {
    std::vector<P> out;
    for (int i = 0; i < 10; ++i) {
        const double a = -std::numbers::pi / 2 + std::numbers::pi * i / 5, r = i % 2 ? 2.7 : 6;
        out.push_back({7.3 + r * std::cos(a), 7.1 + r * std::sin(a)});
    }
    return out;
}

TEST(ShapeFill, EachPixelGetsTheAreaOfItInside) {
    struct Case {
        const char* name;
        std::vector<std::vector<P>> parts;
        double area;  // the exact area, or < 0 where it is only sampled
    };
    const std::vector<P> square{{1.25, 0.5}, {3.75, 0.5}, {3.75, 2.5}, {1.25, 2.5}};
    const std::vector<P> whole{{2, 3}, {3, 3}, {3, 4}, {2, 4}};
    const std::vector<P> inner{{2, 1}, {2, 3}, {4, 3}, {4, 1}};  // the other way round
    const std::vector<P> outer{{1, 0.5}, {5, 0.5}, {5, 3.5}, {1, 3.5}};
    const Case cases[] = {
        {"one pixel on whole pixels", {whole}, 1},
        {"a rectangle on fractions of pixels", {square}, 2.5 * 2},
        {"a triangle", {{{0, 0}, {4, 0}, {0, 4}}}, 8},
        {"a thin sliver across many columns", {{{0.2, 1.1}, {9.7, 1.4}, {9.7, 1.6}}}, -1},
        {"three parts side by side: a row's runs apart",
         {{{1, 1}, {3, 1}, {3, 4}, {1, 4}}, {{6, 1}, {8.5, 1}, {8.5, 4}, {6, 4}}, {{11, 2.5}, {14, 2.5}, {14, 5}, {11, 5}}},
         6 + 7.5 + 7.5},
        {"a ring: the hole wound the other way is left out", {outer, inner}, 4 * 3 - 2 * 2},
        {"a rectangle turned", {turned({{4, 3.5}, {14, 3.5}, {14, 7.5}, {4, 7.5}}, {9, 5.5}, 0.7)}, 10 * 4},
        {"a disc", {circle({6.3, 5.8}, 4.6, 90)}, -1},
        {"a star: hollows between its points", {star()}, -1},
    };
    constexpr int kSide = 16, kSamples = 32;
    const auto owned = std::make_unique<ShapeCells>();  // too large for the stack
    ShapeCells& cells = *owned;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Outline outline;
        outline.clear();
        for (const auto& part : k.parts) {
            outline.moveTo(part[0].x, part[0].y);
            for (std::size_t i = 1; i < part.size(); ++i) outline.lineTo(part[i].x, part[i].y);
            outline.closePath();
        }
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        ASSERT_TRUE(outline.box(x0, y0, x1, y1));
        ASSERT_TRUE(x0 >= 0 && y0 >= 0 && x1 <= kSide && y1 <= kSide) << "the case fits its pixels";
        std::vector<double> cover(kSide * kSide, 0);
        int lastY = -1, lastEnd = -1;
        outline.fill(cells, x0, y0, x1 - x0, y1 - y0, [&](int y, int x, int n, float c) {
            EXPECT_TRUE(y > lastY || (y == lastY && x0 + x >= lastEnd)) << "runs in order, apart";
            lastY = y;
            lastEnd = x0 + x + n;
            for (int i = 0; i < n; ++i) cover[static_cast<std::size_t>(y * kSide + x0 + x + i)] = c;
        });
        double total = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                int hits = 0;
                for (int sy = 0; sy < kSamples; ++sy)
                    for (int sx = 0; sx < kSamples; ++sx)
                        hits += inside(k.parts, x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples);
                const double got = cover[static_cast<std::size_t>(y * kSide + x)];
                EXPECT_NEAR(got, hits / double(kSamples * kSamples), 0.04) << "pixel " << x << ", " << y;
                total += got;
            }
        if (k.area >= 0) {
            EXPECT_NEAR(total, k.area, 1e-4);
        }
        // The cells are left clear for the next shape.
        for (float v : cells.cells) ASSERT_EQ(v, 0.0f);
    }
}

// Curves are flattened close enough that a disc of cubic quarters has its area, and an outline
// that is not finite or has too many points says so rather than filling anything wrong.
TEST(ShapeFill, CurvesFlattenAndOddOutlinesOverflow) {
    const auto owned = std::make_unique<ShapeCells>();  // too large for the stack
    ShapeCells& cells = *owned;
    Outline disc;
    disc.clear();
    constexpr double r = 40, k = r * 0.5522847498, cx = 50.5, cy = 45.25;
    disc.moveTo(cx + r, cy);
    disc.curveTo(cx + r, cy + k, cx + k, cy + r, cx, cy + r);
    disc.curveTo(cx - k, cy + r, cx - r, cy + k, cx - r, cy);
    disc.curveTo(cx - r, cy - k, cx - k, cy - r, cx, cy - r);
    disc.curveTo(cx + k, cy - r, cx + r, cy - k, cx + r, cy);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    ASSERT_TRUE(disc.box(x0, y0, x1, y1));
    double total = 0;
    disc.fill(cells, x0, y0, x1 - x0, y1 - y0, [&](int, int, int n, float c) { total += n * double(c); });
    EXPECT_NEAR(total, std::numbers::pi * r * r, 0.002 * std::numbers::pi * r * r);

    Outline odd;
    odd.clear();
    odd.moveTo(0, 0);
    odd.lineTo(std::nan(""), 3);
    EXPECT_TRUE(odd.overflowed());
    EXPECT_FALSE(odd.box(x0, y0, x1, y1));
    odd.clear();
    for (int i = 0; i <= Outline::kMaxPoints; ++i) odd.lineTo(i % 7, i % 5);
    EXPECT_TRUE(odd.overflowed());
    odd.clear();
    odd.moveTo(1, 1);
    odd.lineTo(5, 1);  // a line has no area, and is a stroke's one segment
    EXPECT_FALSE(odd.box(x0, y0, x1, y1));
    EXPECT_TRUE(odd.singleLine());
    odd.lineTo(5, 3);
    EXPECT_FALSE(odd.singleLine());
}

}  // namespace
