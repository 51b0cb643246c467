// The focus ring of keyboard play: the outline around what Enter or Space would press, or around
// the piece that the keys carry. Two strokes on one rounded outline, a wide dark one and a narrow
// light one inside it, so that it shows on every background the game has (the light paper, the
// dark boards, the dimmed screen under the phone menu) and on every button colour; a held piece's
// ring is gold inside instead of white. Vector drawing like the rest of the art: sharp at any scale.
#pragma once

#include <cstdint>

#include "runtime/canvas.h"

namespace assets {

// How far the ring drawn for `param` (shell::focusRingParam) reaches around its position, its
// smoothed edge included.
rt::Rect focusRingReach(std::int32_t param);

// The ring for `param`, centred on `centre`.
void drawFocusRing(rt::Canvas& c, rt::Point centre, std::int32_t param);

}  // namespace assets
