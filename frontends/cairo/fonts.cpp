// Loads DejaVu Sans and DejaVu Sans Bold through FreeType into Cairo font faces, once per
// process. Looked for first in fonts/ beside the executable (where the build copies them), then in
// the data folder of an installed game (share/matchfix/fonts, reached from the executable's
// folder), then where the build found them on this system; when none is readable, Cairo's
// default sans-serif face stands in. The faces live as long as the process.
#include "frontends/cairo/fonts.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <limits.h>
#include <unistd.h>

#include <string>

#include "frontends/cairo/cairo_canvas.h"

#ifndef MATCHFIX_INSTALLED_FONT_DIR
#define MATCHFIX_INSTALLED_FONT_DIR "../share/matchfix/fonts"
#endif
#ifndef MATCHFIX_SYSTEM_FONT_DIR
#define MATCHFIX_SYSTEM_FONT_DIR ""
#endif

namespace cairofe {

namespace {

constexpr const char* kFileNames[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};

std::string executableDirectory() {
    char buf[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    std::string path(buf, static_cast<std::size_t>(n));
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

struct Faces {
    std::string bundledDir;
    cairo_font_face_t* faces[2] = {nullptr, nullptr};
    bool fromFiles = true;
};

cairo_user_data_key_t ftFaceKey;

void releaseFtFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

cairo_font_face_t* loadFile(FT_Library lib, const std::string& path) {
    if (access(path.c_str(), R_OK) != 0) return nullptr;
    FT_Face ft = nullptr;
    if (FT_New_Face(lib, path.c_str(), 0, &ft) != 0) return nullptr;
    cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ft, 0);
    if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS ||
        cairo_font_face_set_user_data(face, &ftFaceKey, ft, releaseFtFace) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(face);
        FT_Done_Face(ft);
        return nullptr;
    }
    return face;
}

Faces load() {
    Faces f;
    const std::string exeDir = executableDirectory();
    f.bundledDir = exeDir + "/fonts";
    FT_Library lib = nullptr;
    const bool haveFt = FT_Init_FreeType(&lib) == 0;  // kept for the life of the process
    const std::string dirs[3] = {f.bundledDir, exeDir + "/" + MATCHFIX_INSTALLED_FONT_DIR, MATCHFIX_SYSTEM_FONT_DIR};
    for (int w = 0; w < 2; ++w) {
        for (const std::string& dir : dirs) {
            if (!haveFt || dir.empty() || f.faces[w]) continue;
            f.faces[w] = loadFile(lib, dir + "/" + kFileNames[w]);
        }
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

cairo_font_face_t* fonts::face(rt::FontWeight weight) { return faces().faces[weight == rt::FontWeight::Bold ? 1 : 0]; }

bool fontFilesLoaded() { return faces().fromFiles; }

const char* bundledFontDirectory() { return faces().bundledDir.c_str(); }

}  // namespace cairofe
