// Every text on a button, ribbon or title stands out from what it stands on by at least 3:1,
// the contrast that large bold text needs (relative luminance as the web's accessibility
// guidelines define it), over the art's own colour pairs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "assets/art.h"

namespace {

double channel(float c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double luminance(rt::Color c) { return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b); }
double contrast(rt::Color a, rt::Color b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(Contrast, TheRatioIsTheOneOfTheGuidelines) {
    EXPECT_NEAR(contrast(rt::rgb(0xffffff), rt::rgb(0x000000)), 21.0, 1e-9);
    EXPECT_NEAR(contrast(rt::rgb(0x777777), rt::rgb(0xffffff)), 4.48, 0.01);
}

TEST(Contrast, EveryTextOnAButtonRibbonOrTitleReachesThreeToOne) {
    const auto pairs = assets::textColourPairs();
    ASSERT_GE(pairs.size(), 20u);
    for (const assets::TextOnColour& p : pairs) EXPECT_GE(contrast(p.text, p.background), 3.0) << p.what;
}

}  // namespace
