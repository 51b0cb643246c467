// The two font faces that CairoCanvas draws text with, loaded once per process (see fonts.cpp).
#pragma once

#include <cairo.h>

#include "runtime/canvas.h"

namespace cairofe::fonts {

// Never null: a face from the font files, or Cairo's default face in their place.
cairo_font_face_t* face(rt::FontWeight weight);

}  // namespace cairofe::fonts
