// What a partial redraw drew (cairofe::StageRenderer::regions), from the desktop front end's
// buffer into its streaming texture: each rectangle on its own, so that an upload moves only
// what changed. The texture keeps the rest from the uploads before.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <span>

#include "frontends/cairo/stage_render.h"

namespace desktop {

// Copies each rectangle of `pixels` (rows of `stride` bytes, ARGB8888) to the same place in
// `texture`; returns how many pixels went up.
inline long uploadRegions(SDL_Texture* texture, const unsigned char* pixels, int stride,
                          std::span<const cairofe::PixelRect> regions) {
    long area = 0;
    for (const cairofe::PixelRect& r : regions) {
        const SDL_Rect rect{r.x, r.y, r.w, r.h};
        const std::size_t at = static_cast<std::size_t>(r.y) * static_cast<std::size_t>(stride) + static_cast<std::size_t>(r.x) * 4;
        if (SDL_UpdateTexture(texture, &rect, pixels + at, stride) == 0) area += static_cast<long>(r.w) * r.h;
    }
    return area;
}

}  // namespace desktop
