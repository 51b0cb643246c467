// Loads DejaVu Sans and DejaVu Sans Bold through FreeType into Cairo font faces, once per
// process. Looked for first in fonts/ beside the executable (where the build copies them), then
// where the build found them on this system, then where Debian's fonts-dejavu-core keeps them
// (the package depends on it and ships no copy of its own); a file that does not open, or opens
// but cannot draw the game's texts, is passed over for the next folder. When no folder has a
// usable face, Cairo's default sans-serif face stands in. The faces live as long as the process.
#include "frontends/cairo/fonts.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <limits.h>
#include <unistd.h>

#include <string>

#include "frontends/cairo/cairo_canvas.h"

#ifndef MATCHFIX_SYSTEM_FONT_DIR
#define MATCHFIX_SYSTEM_FONT_DIR ""
#endif

namespace cairofe {

namespace {

constexpr const char* kFileNames[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
constexpr const char* kDebianFontDir = "/usr/share/fonts/truetype/dejavu";

std::string executableDirectory() {
    char buf[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    std::string path(buf, static_cast<std::size_t>(n));
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// FreeType, started once and kept for the life of the process (the faces hold on to it); null
// when it cannot start.
FT_Library library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        return FT_Init_FreeType(&l) == 0 ? l : nullptr;
    }();
    return lib;
}

// Whether the face maps every printable ASCII character (the game's texts are made of them) to a
// glyph that loads, with an outline for every one but the space.
bool drawsTheGamesTexts(FT_Face ft) {
    if (FT_Select_Charmap(ft, FT_ENCODING_UNICODE) != 0) return false;
    for (FT_ULong c = 0x20; c <= 0x7e; ++c) {
        const FT_UInt glyph = FT_Get_Char_Index(ft, c);
        if (glyph == 0 || FT_Load_Glyph(ft, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) return false;
        if (c != ' ' && (ft->glyph->format != FT_GLYPH_FORMAT_OUTLINE || ft->glyph->outline.n_points == 0)) return false;
    }
    return true;
}

cairo_user_data_key_t ftFaceKey;

void releaseFtFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

cairo_font_face_t* loadFile(FT_Library lib, const std::string& path) {
    if (access(path.c_str(), R_OK) != 0) return nullptr;
    FT_Face ft = nullptr;
    if (FT_New_Face(lib, path.c_str(), 0, &ft) != 0) return nullptr;
    if (!drawsTheGamesTexts(ft)) {
        FT_Done_Face(ft);
        return nullptr;
    }
    cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ft, 0);
    if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS ||
        cairo_font_face_set_user_data(face, &ftFaceKey, ft, releaseFtFace) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(face);
        FT_Done_Face(ft);
        return nullptr;
    }
    return face;
}

struct Faces {
    std::string bundledDir;
    cairo_font_face_t* faces[2] = {nullptr, nullptr};
    bool fromFiles = true;
};

Faces load() {
    Faces f;
    f.bundledDir = executableDirectory() + "/fonts";
    const std::string system = MATCHFIX_SYSTEM_FONT_DIR;
    const std::string folders[3] = {f.bundledDir, system, system == kDebianFontDir ? std::string() : std::string(kDebianFontDir)};
    for (int w = 0; w < 2; ++w) {
        f.faces[w] = fonts::loadFirstUsable(folders, kFileNames[w]);
        if (!f.faces[w]) {
            f.fromFiles = false;
            f.faces[w] = cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL,
                                                    w ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        }
    }
    return f;
}

const Faces& faces() {
    static const Faces f = load();
    return f;
}

}  // namespace

cairo_font_face_t* fonts::loadFirstUsable(std::span<const std::string> folders, std::string_view fileName, int* chosen) {
    if (chosen) *chosen = -1;
    FT_Library lib = library();
    if (!lib) return nullptr;
    for (std::size_t i = 0; i < folders.size(); ++i) {
        if (folders[i].empty()) continue;
        if (cairo_font_face_t* face = loadFile(lib, folders[i] + "/" + std::string(fileName))) {
            if (chosen) *chosen = static_cast<int>(i);
            return face;
        }
    }
    return nullptr;
}

cairo_font_face_t* fonts::face(rt::FontWeight weight) { return faces().faces[weight == rt::FontWeight::Bold ? 1 : 0]; }

bool fontFilesLoaded() { return faces().fromFiles; }

const char* bundledFontDirectory() { return faces().bundledDir.c_str(); }

}  // namespace cairofe
