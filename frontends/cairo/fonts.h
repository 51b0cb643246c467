// The two font faces that CairoCanvas draws text with, loaded once per process (see fonts.cpp).
#pragma once

#include <cairo.h>

#include <span>
#include <string>
#include <string_view>

#include "runtime/canvas.h"

namespace cairofe::fonts {

// Never null: a face from the font files, or Cairo's default face in their place.
cairo_font_face_t* face(rt::FontWeight weight);

// The face in the file `fileName` of the first of `folders` whose file FreeType reads and that
// draws every character of the game's texts (printable ASCII); a face that opens but lacks a glyph
// (a subset, a damaged table) is passed over for the next folder, as is an empty folder name.
// Null when no folder has one. `chosen`, when given, is set to the folder's index (-1 for none).
// The caller owns the face (cairo_font_face_destroy); face() keeps its two for the process.
cairo_font_face_t* loadFirstUsable(std::span<const std::string> folders, std::string_view fileName, int* chosen = nullptr);

}  // namespace cairofe::fonts
