// The art of every symbol in shell/symbols.h: how it draws on a Canvas, and its hit bounds.
#pragma once

#include "runtime/canvas.h"
#include "runtime/player.h"

namespace assets {

// Hit bounds and animation flag of a symbol, for the runtime.
rt::SymbolInfo symbolInfo(rt::SymbolRef symbol);

}  // namespace assets
