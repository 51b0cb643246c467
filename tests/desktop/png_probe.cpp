// png_probe: what the package test needs to know of PNG files, printed on one line.
//
//   png_probe FILE          WxH, then the alpha of the corner pixel and of the centre pixel
//   png_probe FILE OTHER    how many pixels differ between the two (both of one size), of how many
//
// Exit status: 0 printed, 1 a file that is not a readable PNG, or two of different sizes.
#include <cstdio>

#include "frontends/cairo/stage_render.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fputs("usage: png_probe FILE [OTHER]\n", stderr);
        return 1;
    }
    const cairofe::Image a = cairofe::readPng(argv[1]);
    if (a.empty()) {
        std::fprintf(stderr, "png_probe: %s is not a readable PNG\n", argv[1]);
        return 1;
    }
    if (argc == 2) {
        std::printf("%dx%d corner %u centre %u\n", a.width, a.height, a.at(0, 0) >> 24, a.at(a.width / 2, a.height / 2) >> 24);
        return 0;
    }
    const cairofe::Image b = cairofe::readPng(argv[2]);
    if (b.width != a.width || b.height != a.height) {
        std::fprintf(stderr, "png_probe: %s is %dx%d, %s is %dx%d\n", argv[1], a.width, a.height, argv[2], b.width, b.height);
        return 1;
    }
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) differing += a.pixels[i] != b.pixels[i];
    std::printf("%zu of %zu\n", differing, a.pixels.size());
    return 0;
}
