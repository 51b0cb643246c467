// The command line of the desktop front end.
#include "frontends/desktop/options.h"

#include "frontends/desktop/version.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace desktop {

namespace {

// A whole decimal number, nothing before or after it.
template <class T>
bool parseNumber(std::string_view text, T& value) {
    // Either half of a size can be empty, as in "x450" or "800x"; no digits means no number.
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it can't use, so "12px" leaves ptr at the "p" and is
    // refused by the second test. A number too large for T sets ec. A leading minus is read, a
    // leading plus or space is not.
    return ec == std::errc{} && ptr == end;
}

// "WxH", each side 1..kMaxWindowSide.
bool parseSize(std::string_view text, int& width, int& height) {
    // The split is at the first "x": "800x450x2" leaves "450x2" for the height, which parseNumber
    // refuses.
    const auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    // Both sides are read into locals, so a refused size leaves the caller's width and height as
    // they were.
    int w = 0, h = 0;
    if (!parseNumber(text.substr(0, x), w) || !parseNumber(text.substr(x + 1), h)) return false;
    if (w < 1 || h < 1 || w > kMaxWindowSide || h > kMaxWindowSide) return false;
    width = w;
    height = h;
    return true;
}

// The take functions share the signature of OptionSpec::take, through which parseOptions calls
// them.
bool takeSize(std::string_view v, Options& o, std::string& error) {
    if (!parseSize(v, o.width, o.height)) {
        error = "--size wants WIDTHxHEIGHT, each 1.." + std::to_string(kMaxWindowSide) + ", not \"" + std::string(v) + "\"";
        return false;
    }
    // Set even for "1320x720", which width and height alone could not tell from the default.
    o.sizeGiven = true;
    return true;
}

bool takeFrames(std::string_view v, Options& o, std::string& error) {
    // Zero is a valid count. Negative numbers parse but are refused, so the -1 that stands for
    // running until closed comes only from leaving the option out.
    if (!parseNumber(v, o.frames) || o.frames < 0) {
        error = "--frames wants a count of ticks, not \"" + std::string(v) + "\"";
        return false;
    }
    return true;
}

bool takeScreenshot(std::string_view v, Options& o, std::string& error) {
    // An empty argument can be passed on the command line, and an empty screenshot name already
    // means that no picture is wanted.
    if (v.empty()) {
        error = "--screenshot-on-exit wants a file name";
        return false;
    }
    o.screenshot = std::string(v);
    return true;
}

// An option without a value that sets one flag.
template <bool Options::*flag>
bool set(std::string_view, Options& o, std::string&) {
    // The flag is a template argument, so each one gets a plain function of its own that the table
    // can point to. The value is ignored.
    o.*flag = true;
    return true;
}

// Rows are filled by position, in the order of OptionSpec's fields, and the usage lists them in
// this order. A non-empty third field makes the parser consume the next argument. The 8192 in the
// texts of --size is written out, so it has to change together with kMaxWindowSide.
constexpr OptionSpec kOptions[] = {
    {"--size", "", "WxH", "800x450", false, false, "initial window size, each side 1..8192: at least 640x360, at most the display's (default 1320x720)",
     "The window's first size, each side 1 to 8192 (default 1320x720, made smaller to fit the display); a side below "
     "640x360 is raised to it, and a size larger than the display's usable area, title bar and frame included, is cut to "
     "fit it, each with a note.",
     takeSize},
    {"--frames", "", "N", "3", false, true, "quit after N ticks of the timeline (24 a second); 0: once the first frame shows",
     "Quit after N ticks of the timeline (24 a second); with 0, as soon as the first frame shows.", takeFrames},
    {"--screenshot-on-exit", "", "FILE", "a.png", false, true, "write what the window shows as a PNG when quitting",
     "Write what the window shows as a PNG when quitting.", takeScreenshot},
    {"--log-labels", "", "", "", false, true, "print \"label L\" for each new label the game enters",
     "Print \"label L\" for each new label the game enters.", set<&Options::logLabels>},
    {"--log-overlay", "", "", "", false, true, "print \"overlay shown\" or \"overlay hidden\" when the phone menu changes",
     "Print \"overlay shown\" or \"overlay hidden\" when the phone menu changes.", set<&Options::logOverlay>},
    {"--log-frames", "", "", "", false, true, "print \"frame N full T\" for each whole frame shown, T the wall-clock time in seconds",
     "Print \"frame N full T\" for each whole frame shown, T the wall-clock time in seconds.", set<&Options::logFrames>},
    {"--mute", "", "", "", false, false, "play no sound", "Play no sound.", set<&Options::mute>},
    {"--help", "-h", "", "", true, false, "print this and quit", "Print the usage and quit.", set<&Options::help>},
    {"--version", "", "", "", true, false, "print the version and quit", "Print the version and quit.", set<&Options::version>},
};

constexpr KeySpec kKeys[] = {
    {"Tab, Shift+Tab", "move the focus among the buttons and the matches, forwards or back"},
    {"arrow keys", "move the focus that way; with a match picked up, carry it from slot to slot (down past the bottom row: off the board)"},
    {"Enter, Space", "press the focused button, pick up the focused match, or let a picked-up match go"},
    {"Escape", "let a picked-up match go where it was picked up"},
    {"F11, Alt+Enter", "full screen, or back to a window"},
    {"Ctrl+Q", "quit"},
};

// "--size WxH", "--help, -h": how an option stands in the usage's list.
std::string shownName(const OptionSpec& o) {
    std::string s(o.name);
    if (!o.alias.empty()) s += ", " + std::string(o.alias);
    if (!o.value.empty()) s += " " + std::string(o.value);
    return s;
}

// The synopsis names the player's options, and the testing ones as a group; each group is then
// listed under its own heading.
std::string makeUsage() {
    // The first pass over the table gathers the synopsis, the line of lone options and the column
    // width; the lists below need the final width before their first row.
    std::string synopsis = "usage: matchfix";
    std::string alone;
    std::size_t column = 0;
    bool anyTesting = false;
    for (const OptionSpec& o : kOptions) {
        if (o.alone) {
            alone += (alone.empty() ? "" : " | ") + std::string(o.name);
        } else if (o.testing) {
            anyTesting = true;
        } else {
            synopsis += " [" + std::string(o.name) + (o.value.empty() ? "" : " " + std::string(o.value)) + "]";
        }
        // The longest name sets the column: "--screenshot-on-exit FILE" has 25 characters, giving
        // 27 with the gap of two, so "--size WxH" is followed by 17 spaces.
        column = std::max(column, shownName(o).size() + 2);
    }
    if (anyTesting) synopsis += " [" + std::string(kTestingOptions) + "...]";
    std::string text = synopsis + "\n";
    if (!alone.empty()) text += "       matchfix " + alone + "\n";
    // The player's options come first. --help and --version are not testing options, so they are
    // listed here too, besides their usage line.
    for (const bool testing : {false, true}) {
        if (testing && !anyTesting) break;
        text += testing ? std::string(kTestingOptions) + " (for the tests and for trying the game out):\n" : "options:\n";
        for (const OptionSpec& o : kOptions) {
            if (o.testing != testing) continue;
            const std::string name = shownName(o);
            // The subtraction is unsigned and can't wrap, since column is at least two more than
            // every name from shownName.
            text += "  " + name + std::string(column - name.size(), ' ') + std::string(o.help) + "\n";
        }
    }
    // The keys get a column width of their own, independent of the options'.
    std::size_t keyColumn = 0;
    for (const KeySpec& k : kKeys) keyColumn = std::max(keyColumn, k.keys.size() + 2);
    text += "keys:\n";
    for (const KeySpec& k : kKeys) text += "  " + std::string(k.keys) + std::string(keyColumn - k.keys.size(), ' ') + std::string(k.does) + "\n";
    return text;
}

}  // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const OptionSpec> optionTable() { return kOptions; }

std::span<const KeySpec> keyTable() { return kKeys; }

bool parseOptions(int argc, const char* const* argv, Options& options, std::string& error) {
    // argv[0] is the program's name. Reading stops at the first error, with the options before it
    // already stored; a repeated option overwrites its earlier value.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const OptionSpec* option = nullptr;
        // Names must match exactly, so "--size=800x450" is unknown.
        for (const OptionSpec& o : kOptions)
            if (arg == o.name || (!o.alias.empty() && arg == o.alias)) option = &o;
        if (!option) {
            error = "unknown option \"" + std::string(arg) + "\"";
            return false;
        }
        std::string_view value;
        if (!option->value.empty()) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            // Stepping i keeps the value from being read as an option next. It is taken whatever
            // it looks like: "--screenshot-on-exit --mute" names a file "--mute" and doesn't
            // silence the game.
            value = argv[++i];
        }
        // An option without a value passes an empty view. --help and --version only set their
        // flags, so a bad option after them still fails.
        if (!option->take(value, options, error)) return false;
    }
    return true;
}

const char* usage() {
    // Built on the first call and kept, so the returned pointer stays valid after the function
    // returns.
    static const std::string text = makeUsage();
    return text.c_str();
}

// The pieces are joined at compile time, which needs MATCHFIX_VERSION to be a string literal.
const char* versionLine() { return "matchfix " MATCHFIX_VERSION "\n"; }

}  // namespace desktop
