// The house banner: a strip of dark wood with a lit match, the game's name and what it is on one
// line, filling the standard banner slot.
#include "assets/house_ads.h"

#include "assets/art.h"
#include "shell/symbols.h"

namespace assets {

namespace {

void drawBannerIn(rt::Canvas& c, rt::Rect slot) {
    // One line, large enough to read on a phone: a lit match, the game's name and what it is.
    const TierStyle& s = neutralStyle();
    c.fillRect(slot, s.board);
    c.fillRect({slot.x0, slot.y0, slot.x1, slot.y0 + 2}, s.accent);
    drawLitMatch(c, {slot.x0 + 9, slot.y1 - 9}, {slot.x0 + 39, slot.y1 - 17}, 6);
    constexpr std::string_view kName = "Matchfix", kLine = "60 puzzles";
    const double left = slot.x0 + 50, right = slot.x1 - 8, gap = 14;
    const double baseline = slot.y0 + 35;
    const double nameSize = fittedSize(c, kName, 26, rt::FontWeight::Bold, (right - left) * 0.55);
    const double nameW = c.textWidth(kName, nameSize, rt::FontWeight::Bold);
    c.text({left, baseline}, kName, nameSize, rt::FontWeight::Bold, rt::TextAlign::Left, colour::gold);
    // A dot between the two, in the name's colour.
    const double dotX = left + nameW + gap / 2;
    c.fillEllipse({dotX, baseline - 8}, 2.5, 2.5, withAlpha(colour::gold, 0.8f));
    const double lineLeft = left + nameW + gap;
    c.text({lineLeft, baseline}, kLine, fittedSize(c, kLine, 22, rt::FontWeight::Regular, right - lineLeft), rt::FontWeight::Regular,
           rt::TextAlign::Left, colour::paper);
}

}  // namespace

void drawBanner(rt::Canvas& c) {
    // The same on every screen: a stamp, laid down from its corner.
    static constexpr double kKey[] = {kStampBanner};
    const rt::Rect slot = shell::layout::kBannerSlot;
    const rt::Rect reach = rt::inflate(slot, 2).offset({-slot.x0, -slot.y0});
    rt::stampWith(c, {slot.x0, slot.y0}, {kKey, {}, reach},
                  [&](rt::Canvas& on) { drawBannerIn(on, slot.offset({-slot.x0, -slot.y0})); });
}

rt::Rect bannerBounds() { return rt::inflate(shell::layout::kBannerSlot, 2); }

}  // namespace assets
