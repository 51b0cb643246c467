// The art of every symbol in shell/symbols.h: how it draws on a Canvas, and its hit bounds.
// Art is vector drawing in code, so it is sharp at any scale. Matches, signs, buttons and
// titles are drawn centred on their position; backdrops and full-screen art (grid guides,
// how-to-play, success and end screens) from the stage origin, with their position as an offset.
#pragma once

#include "runtime/canvas.h"
#include "runtime/player.h"

namespace assets {

// Hit and drawn bounds, animation and still flags of a symbol, for the runtime.
rt::SymbolInfo symbolInfo(rt::SymbolRef symbol);

// Draws one symbol at `position`, on local frame `localFrame` (frames since its span began).
void drawSymbol(rt::Canvas& canvas, rt::SymbolRef symbol, rt::Point position, int localFrame);

// The application's icon, filling a square of `side` from the origin: a match on the board.
void drawIcon(rt::Canvas& canvas, double side);

// The ground colour under everything, over the whole stage.
void drawGround(rt::Canvas& canvas);

// The whole stage: the ground colour, then every shown instance, bottom first.
void drawStage(rt::Canvas& canvas, const rt::Player& player);

}  // namespace assets
