// icons: the game's icon as the PNG files of a desktop icon theme, drawn by the art code
// (assets::drawIcon, the window's icon too). The build runs it for the installed icons
// (packaging/CMakeLists.txt).
//
//   icons OUTDIR SIZE...   writes OUTDIR/<SIZE>x<SIZE>/apps/matchfix.png for each SIZE (1..1024)
//
// Exit status: 0 written, 1 a file could not be written, 2 a malformed command line.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "frontends/cairo/png_file.h"
#include "frontends/cairo/stage_render.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: icons OUTDIR SIZE...\n", stderr);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string_view arg = argv[i];
        int side = 0;
        const auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), side);
        if (ec != std::errc{} || end != arg.data() + arg.size() || side < 1 || side > 1024) {
            std::fprintf(stderr, "icons: a size is a whole number of pixels, 1..1024, not \"%s\"\n", argv[i]);
            return 2;
        }
        const std::string name = std::to_string(side) + "x" + std::to_string(side);
        const std::filesystem::path dir = out / name / "apps";
        const std::filesystem::path file = dir / "matchfix.png";
        std::error_code made;
        std::filesystem::create_directories(dir, made);
        std::string error;
        if (made) error = "cannot write " + file.string() + ": " + made.message();
        if (made || !cairofe::writePngFile(cairofe::renderIcon(side), file.string(), error)) {
            std::fprintf(stderr, "icons: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
