// The game's own ad service and its house banner: a strip of dark wood with a lit match, the
// game's name and one line about it, filling the standard banner slot.
#include "assets/house_ads.h"

#include "assets/art.h"
#include "shell/symbols.h"

namespace assets {

void HouseAds::setAdUnitIds(std::string_view first, std::string_view second) {
    ++adUnitCalls_;
    first_.assign(first);  // the same text on every pass: no new storage after the first
    second_.assign(second);
}

void HouseAds::showBanner() { ++bannerRequests_; }

void drawBanner(rt::Canvas& c) {
    const rt::Rect slot = shell::layout::kBannerSlot;
    const TierStyle& s = neutralStyle();
    c.fillRect(slot, s.board);
    c.fillRect({slot.x0, slot.y0, slot.x1, slot.y0 + 2}, s.accent);
    drawLitMatch(c, {slot.x0 + 10, slot.y1 - 10}, {slot.x0 + 50, slot.y1 - 18}, 6);
    const double textLeft = slot.x0 + 64;
    const double textWidth = slot.x1 - 12 - textLeft;
    c.text({textLeft, slot.y0 + 22}, "Matchfix", fittedSize(c, "Matchfix", 18, rt::FontWeight::Bold, textWidth),
           rt::FontWeight::Bold, rt::TextAlign::Left, colour::gold);
    constexpr std::string_view kLine = "60 puzzles: move one match, make it true";
    c.text({textLeft, slot.y0 + 41}, kLine, fittedSize(c, kLine, 13, rt::FontWeight::Regular, textWidth),
           rt::FontWeight::Regular, rt::TextAlign::Left, colour::paper);
}

rt::Rect bannerBounds() { return rt::inflate(shell::layout::kBannerSlot, 2); }

}  // namespace assets
