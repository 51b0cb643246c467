// The command line of the desktop front end.
#include "frontends/desktop/options.h"

#include "frontends/desktop/version.h"

#include <charconv>
#include <string_view>

namespace desktop {

namespace {

// A whole decimal number, nothing before or after it.
template <class T>
bool parseNumber(std::string_view text, T& value) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc{} && ptr == end;
}

// "WxH", each side 1..kMaxWindowSide.
bool parseSize(std::string_view text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    int w = 0, h = 0;
    if (!parseNumber(text.substr(0, x), w) || !parseNumber(text.substr(x + 1), h)) return false;
    if (w < 1 || h < 1 || w > kMaxWindowSide || h > kMaxWindowSide) return false;
    width = w;
    height = h;
    return true;
}

}  // namespace

bool parseOptions(int argc, const char* const* argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--log-labels") {
            options.logLabels = true;
        } else if (arg == "--log-overlay") {
            options.logOverlay = true;
        } else if (arg == "--log-frames") {
            options.logFrames = true;
        } else if (arg == "--mute") {
            options.mute = true;
        } else if (arg == "--size") {
            if (!value(v)) return false;
            if (!parseSize(v, options.width, options.height)) {
                error = "--size wants WIDTHxHEIGHT, each 1.." + std::to_string(kMaxWindowSide) + ", not \"" + std::string(v) + "\"";
                return false;
            }
            options.sizeGiven = true;
        } else if (arg == "--frames") {
            if (!value(v)) return false;
            if (!parseNumber(v, options.frames) || options.frames < 0) {
                error = "--frames wants a count of ticks, not \"" + std::string(v) + "\"";
                return false;
            }
        } else if (arg == "--screenshot-on-exit") {
            if (!value(v)) return false;
            if (v.empty()) {
                error = "--screenshot-on-exit wants a file name";
                return false;
            }
            options.screenshot = std::string(v);
        } else {
            error = "unknown option \"" + std::string(arg) + "\"";
            return false;
        }
    }
    return true;
}

const char* usage() {
    return "usage: matchfix [--size WxH] [--frames N] [--screenshot-on-exit FILE] [--log-labels] [--log-overlay] [--log-frames] [--mute]\n"
           "       matchfix --help | --version\n"
           "  --size WxH                 initial window size, each side 1..8192, at most the display's (default 1320x720)\n"
           "  --frames N                 quit after N ticks of the timeline (24 a second); 0: once the first frame shows\n"
           "  --screenshot-on-exit FILE  write what the window shows as a PNG when quitting\n"
           "  --log-labels               print \"label L\" for each new label the game enters\n"
           "  --log-overlay              print \"overlay shown\" or \"overlay hidden\" when the phone menu changes\n"
           "  --log-frames               print \"frame N full T\" for each whole frame shown, T the wall-clock time in seconds\n"
           "  --mute                     play no sound\n"
           "  --help, -h                 print this and quit\n"
           "  --version                  print the version and quit\n";
}

const char* versionLine() { return "matchfix " MATCHFIX_VERSION "\n"; }

}  // namespace desktop
