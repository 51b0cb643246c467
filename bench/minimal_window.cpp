// The floor for the desktop game's start-up: the least that any SDL + Cairo program showing one
// frame must do. It opens a window of the game's size with the game's renderer choices, fills a
// streaming texture of the drawable's size with Cairo (a background and a line of text in the
// game's font, DejaVu Sans through FreeType), presents it once and exits. bench/startup.sh runs it
// beside matchfix --frames 0 and compares the two.
//
// usage: minimal_window [--size WxH]
// Prints "frame 1 full T" at the present, T the wall-clock time in seconds (as matchfix
// --log-frames does).
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#ifndef MINIMAL_FONT
#define MINIMAL_FONT ""
#endif

namespace {

// The font beside the executable, where the build copies it, else where the build found it.
std::string fontPath() {
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n > 0) {
        std::string path(buf, static_cast<std::size_t>(n));
        path = path.substr(0, path.rfind('/')) + "/fonts/DejaVuSans.ttf";
        if (access(path.c_str(), R_OK) == 0) return path;
    }
    return MINIMAL_FONT;
}

}  // namespace

int main(int argc, char** argv) {
    int width = 1320, height = 720;
    const bool sized = argc == 3 && std::strcmp(argv[1], "--size") == 0 &&
                       std::sscanf(argv[2], "%dx%d", &width, &height) == 2 && width > 0 && height > 0;
    if (argc != 1 && !sized) {
        std::fputs("usage: minimal_window [--size WxH]\n", stderr);
        return 2;
    }
    SDL_SetMainReady();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "minimal_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) {
        std::fprintf(stderr, "minimal_window: %s\n", SDL_GetError());
        return 1;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));

    FT_Library ft = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&ft) != 0 || FT_New_Face(ft, fontPath().c_str(), 0, &face) != 0) {
        std::fputs("minimal_window: cannot load DejaVuSans.ttf\n", stderr);
        return 1;
    }
    cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()), CAIRO_FORMAT_ARGB32, w, h, w * 4);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.96, 0.92, 0.84);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.2, 0.15, 0.1);
    cairo_set_font_face(cr, cairoFace);
    cairo_set_font_size(cr, 48.0 * h / 720);
    cairo_move_to(cr, 0.2 * w, 0.5 * h);
    cairo_show_text(cr, "Matchfix 6 + 3 = 9");
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);

    SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    const long long us =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::printf("frame 1 full %lld.%06lld\n", us / 1000000, us % 1000000);
    std::fflush(stdout);

    cairo_font_face_destroy(cairoFace);
    FT_Done_Face(face);
    FT_Done_FreeType(ft);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
