// The art of every symbol in shell/symbols.h: how it draws on a Canvas, and how far that reaches.
// What play needs of a symbol (hit bounds, press cue) is the shell's (shell::symbolPlay).
// Art is vector drawing in code, so it is sharp at any scale. Matches, signs, buttons and
// titles are drawn centred on their position; backdrops and full-screen art (grid guides,
// how-to-play, success and end screens) from the stage origin, with their position as an offset.
#pragma once

#include "runtime/canvas.h"
#include "runtime/player.h"

namespace assets {

// How far a symbol's drawing reaches, and whether it animates or is a still backdrop, for the
// runtime's account of what changed: a renderer's game takes it (shell::Game's first argument).
rt::SymbolDrawing symbolDrawing(rt::SymbolRef symbol);

// Draws one symbol at `position`, on local frame `localFrame` (frames since its span began).
void drawSymbol(rt::Canvas& canvas, rt::SymbolRef symbol, rt::Point position, int localFrame);

// The application's icon, filling a square of `side` from the origin: a match on the board.
void drawIcon(rt::Canvas& canvas, double side);

// The ground colour under everything, over the whole stage.
void drawGround(rt::Canvas& canvas);

// The whole stage: the ground colour, then every shown instance, bottom first.
void drawStage(rt::Canvas& canvas, const rt::Player& player);

}  // namespace assets
