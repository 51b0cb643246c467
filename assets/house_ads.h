// The house banner that a front end draws once the game's own ad service (shell::HouseAds,
// shell/house_ads.h) has been asked for one: in the standard 320 x 50 slot at the bottom centre,
// above everything else.
#pragma once

#include "runtime/canvas.h"
#include "shell/house_ads.h"

namespace assets {

// The service is the shell's; the front ends name it here as well.
using shell::HouseAds;

// The house banner, filling the banner slot (shell::layout::kBannerSlot).
void drawBanner(rt::Canvas& canvas);
// Where the banner's drawing reaches on the stage.
rt::Rect bannerBounds();

}  // namespace assets
