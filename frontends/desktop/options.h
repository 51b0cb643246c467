// The command line of the desktop front end (frontends/desktop/main.cpp). The game itself takes
// none; a player may choose the window's first size and silence, and the rest are for the
// tests (tests/desktop/) and for trying the game out, listed apart as testing options.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace desktop {

struct Options {
    int width = 1320;  // initial window size, in window coordinates
    int height = 720;
    bool sizeGiven = false;
    long long frames = -1;   // quit after this many ticks; 0: once the first frame is presented; -1: run until closed
    std::string screenshot;  // when set: the window's picture is written there as a PNG on quitting
    bool logLabels = false;  // print "label L" on standard output for each new label entered
    bool logOverlay = false; // print "overlay shown" or "overlay hidden" each time it changes
    bool logFrames = false;  // print "frame N full T" for each whole frame presented (T: wall-clock seconds)
    bool mute = false;       // no sound: the audio device is not even opened
    bool help = false;
    bool version = false;    // print the version and quit
};

// The longest window side that can be asked for: that of the largest displays, and as long as
// renderers' textures commonly go. A window larger than its display is made as large as the display.
inline constexpr int kMaxWindowSide = 8192;

// One option of the command line. The table of them (optionTable) is the one list of what
// matchfix takes: the parser reads it, and the usage text and the manual page
// (packaging/manpage.cpp) are written from it.
struct OptionSpec {
    std::string_view name;    // "--size"
    std::string_view alias;   // "-h", or empty
    std::string_view value;   // the value's name in the usage, "WxH"; empty for an option without one
    std::string_view example; // a value that parses, for the tests; empty for an option without one
    bool alone = false;       // shown on a usage line of its own (--help, --version): it quits at once
    bool testing = false;     // for the tests and for trying the game out, listed apart from the player's options
    std::string_view help;    // one line of the usage text
    std::string_view manual;  // the manual page's paragraph, plain text
    // Stores the option (and its value) in `options`; false with `error` set for a bad value.
    bool (*take)(std::string_view value, Options& options, std::string& error) = nullptr;
};

std::span<const OptionSpec> optionTable();

// The name of the testing options' group, in the usage and the manual page.
inline constexpr std::string_view kTestingOptions = "testing options";

// One key of the window, or a few that do the same, for the usage text and the manual page.
struct KeySpec {
    std::string_view keys;  // "Enter, Space"
    std::string_view does;  // one line, plain text
};

// The keys the window takes, in the order the usage text and the manual page list them.
std::span<const KeySpec> keyTable();

// Reads argv[1..argc-1]. On a malformed command line returns false with `error` set to a
// one-line message.
bool parseOptions(int argc, const char* const* argv, Options& options, std::string& error);

// The usage text, several lines, ending in a newline: written from optionTable and keyTable once.
const char* usage();

// "matchfix VERSION", with the project's version, and a newline.
const char* versionLine();

}  // namespace desktop
