// PNG files written whole: after a write, the file at the path holds either the whole new picture
// or, when the write failed part-way (a full disk, a file-size limit), whatever it held before.
// Every PNG the game and its tools write goes through here: the window's screenshot, matchsim's
// snapshots, artsheet's sheets and the icons.
#pragma once

#include <cairo.h>

#include <string>

#include "frontends/cairo/stage_render.h"

namespace cairofe {

// Writes `surface` (an image surface) as a PNG into a new file beside `path`, then renames it over
// `path` once every byte is written and on disk; on any failure that file is removed and `path` is
// left as it was. The new file keeps the mode of the one it replaces. A path through a symbolic
// link replaces the file the link points to; a path that is not a regular file (a device, a pipe)
// is written in place, since there is nothing to rename over. Returns false with `error` set, as
// "cannot write PATH: REASON".
bool writePngFile(cairo_surface_t* surface, const std::string& path, std::string& error);

// The same for an image in memory.
bool writePngFile(const Image& image, const std::string& path, std::string& error);

}  // namespace cairofe
