// The scenario runner: a script is read, checked for its form and run against a headless
// shell::Game one line at a time, so that memory stays the same however long the script is.
#include "tools/matchsim/scenario.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "shell/game.h"
#include "shell/readout.h"
#include "shell/symbols.h"

namespace matchsim {

namespace {

// A line that cannot run: reported as "line N: what", exit 2.
struct ScriptError {
    std::string what;
};

// A pointer's coordinate beyond this many stage units either way is refused: far enough off the
// stage for any test, near enough that a position or a drag's offset never loses its thousandths.
// A piece can stand a little past it (a pointer at the bound, pressed off the piece's position),
// so `expect pos` takes any finite number, as `pos` prints any.
constexpr double kMaxCoordinate = 1e9;

// The longest line a script may have; a longer one is refused before it is read in full.
constexpr std::size_t kMaxLine = 4096;

// Whether `word` is a decimal number: a sign or none, digits with at most one decimal point among
// or after them, and an exponent or none (e or E, a sign or none, digits). strtod reads more (hex
// numbers, inf, nan), which the language does not take.
bool isDecimal(const std::string& word) {
    const auto digit = [&](std::size_t i) { return i < word.size() && word[i] >= '0' && word[i] <= '9'; };
    const auto sign = [&](std::size_t i) { return i < word.size() && (word[i] == '+' || word[i] == '-'); };
    std::size_t i = sign(0) ? 1 : 0, digits = 0;
    for (bool point = false; digit(i) || (!point && i < word.size() && word[i] == '.'); ++i) {
        if (digit(i)) ++digits;
        else point = true;
    }
    if (digits == 0) return false;
    if (i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
        i += sign(i + 1) ? 2 : 1;
        if (!digit(i)) return false;
        while (digit(i)) ++i;
    }
    return i == word.size();
}

// A decimal number no larger either way than `bound`.
double parseDecimal(const std::string& word, double bound) {
    const double v = isDecimal(word) ? std::strtod(word.c_str(), nullptr) : NAN;
    if (!(std::fabs(v) <= bound)) throw ScriptError{"malformed number \"" + word + "\""};
    return v;
}

// A pointer's coordinate (down, move, up, drag).
double parseNumber(const std::string& word) { return parseDecimal(word, kMaxCoordinate); }

// A coordinate of `expect pos`: any finite decimal number.
double parsePosition(const std::string& word) { return parseDecimal(word, DBL_MAX); }

long parseCount(const std::string& word) {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(word.c_str(), &end, 10);
    if (word.empty() || *end != '\0' || v < 0 || errno == ERANGE) throw ScriptError{"malformed number \"" + word + "\""};
    return v;
}

bool parseYesNo(const std::string& word, const char* yes, const char* no) {
    if (word == yes) return true;
    if (word == no) return false;
    throw ScriptError{std::string("expected ") + yes + " or " + no + ", got \"" + word + "\""};
}

struct Command {
    std::uint64_t line = 0;
    std::vector<std::string> words;
    std::string rest;  // the line after the command word, without the whitespace around it
};

// `arch TEXT`: the words of TEXT joined by single spaces, or, in double quotes, TEXT verbatim
// (so that spaces around it can be tested: arch " ARM").
std::string archText(const Command& c) {
    const std::string& r = c.rest;
    if (r.size() >= 2 && r.front() == '"' && r.back() == '"') return r.substr(1, r.size() - 2);
    std::string text = c.words[1];
    for (std::size_t k = 2; k < c.words.size(); ++k) text += " " + c.words[k];
    return text;
}

void requireWords(const Command& c, std::size_t least, std::size_t most) {
    const std::size_t n = c.words.size() - 1;
    if (n < least || n > most) throw ScriptError{c.words[0] + ": wrong number of arguments"};
}

// Checks a line's form (command, argument count, numbers) before anything runs.
void checkForm(const Command& c) {
    const std::string& cmd = c.words[0];
    const auto& w = c.words;
    if (cmd == "arch") {
        if (w.size() < 2) throw ScriptError{"arch: wrong number of arguments"};
    } else if (cmd == "tick") {
        requireWords(c, 0, 1);
        if (w.size() == 2) parseCount(w[1]);
    } else if (cmd == "click" || cmd == "pos" || cmd == "handlers") {
        requireWords(c, 1, 1);
    } else if (cmd == "down" || cmd == "move" || cmd == "up") {
        requireWords(c, 2, 2);
        parseNumber(w[1]);
        parseNumber(w[2]);
    } else if (cmd == "drag") {
        requireWords(c, 3, 3);
        parseNumber(w[2]);
        parseNumber(w[3]);
    } else if (cmd == "key") {
        requireWords(c, 1, 1);
        // Any other key by its code: a whole number from 0, so it never stands for back, menu or search.
        if (w[1] != "back" && w[1] != "menu" && w[1] != "search") {
            char* end = nullptr;
            const long code = std::strtol(w[1].c_str(), &end, 10);
            if (w[1].empty() || *end != '\0' || code < 0 || code > INT_MAX) throw ScriptError{"unknown key \"" + w[1] + "\""};
        }
    } else if (cmd == "deactivate" || cmd == "state" || cmd == "sounds") {
        requireWords(c, 0, 0);
    } else if (cmd == "snapshot") {
        requireWords(c, 1, 1);
    } else if (cmd == "expect") {
        if (w.size() < 2) throw ScriptError{"expect: what?"};
        const std::string& what = w[1];
        if (what == "playing" || what == "held") {
            if (w.size() != 2) throw ScriptError{"expect " + what + ": wrong number of arguments"};
        } else if (what == "frame" || what == "banners") {
            if (w.size() != 3) throw ScriptError{"expect " + what + ": wrong number of arguments"};
            parseCount(w[2]);
        } else if (what == "label" || what == "screen") {
            if (w.size() != 3) throw ScriptError{"expect " + what + ": wrong number of arguments"};
        } else if (what == "pos") {
            if (w.size() != 5) throw ScriptError{"expect pos: wrong number of arguments"};
            parsePosition(w[3]);
            parsePosition(w[4]);
        } else if (what == "overlay" || what == "exited" || what == "cancelled" || what == "live") {
            const std::size_t want = what == "live" ? 4 : 3;
            if (w.size() != want) throw ScriptError{"expect " + what + ": wrong number of arguments"};
            if (what == "overlay") parseYesNo(w[2], "shown", "hidden");
            else parseYesNo(w.back(), "yes", "no");
        } else {
            throw ScriptError{"unknown expectation \"" + what + "\""};
        }
    } else {
        throw ScriptError{"unknown command \"" + cmd + "\""};
    }
}

class Session {
public:
    Session(std::ostream& out, const Options& options) : out_(out), options_(options) {}

    // Runs one command; returns false when an expectation fails (with `failure` set).
    bool run(const Command& c);
    std::string failure;

private:
    rt::Player& player() { return game_->player(); }
    void startIfNeeded();
    rt::InstanceId liveInstance(const std::string& name);
    std::string text(rt::Atom a) const { return a == rt::kNoAtom ? "-" : std::string(game_->player().names().text(a)); }
    bool expect(const Command& c);

    std::ostream& out_;
    const Options& options_;
    std::string arch_ = shell::buildArchitecture();
    std::unique_ptr<shell::Game> game_;
    shell::BannerCount ads_;
    shell::CueLog sounds_;
};

void Session::startIfNeeded() {
    if (game_) return;
    game_ = std::make_unique<shell::Game>(arch_);
    player().setAdService(&ads_);
    player().setSound(&sounds_);
    game_->start();
}

rt::InstanceId Session::liveInstance(const std::string& name) {
    const rt::InstanceId id = player().find(player().names().find(name));
    if (!player().live(id)) throw ScriptError{"no live instance \"" + name + "\""};
    return id;
}

bool Session::run(const Command& c) {
    const std::string& cmd = c.words[0];
    const auto& w = c.words;
    if (cmd == "arch") {
        if (game_) throw ScriptError{"arch comes before the game starts"};
        arch_ = archText(c);
        return true;
    }
    startIfNeeded();
    rt::Player& p = player();
    if (cmd == "tick") {
        // After the exit nothing plays, so the ticks are over at once, however many.
        const long n = w.size() == 2 ? parseCount(w[1]) : 1;
        for (long k = 0; k < n && !p.exited(); ++k) p.tick();
    } else if (cmd == "click") {
        const rt::Point at = p.hitArea(liveInstance(w[1])).centre();
        p.pointerDown(at);
        p.pointerUp(at);
    } else if (cmd == "down" || cmd == "move" || cmd == "up") {
        const rt::Point at{parseNumber(w[1]), parseNumber(w[2])};
        if (cmd == "down") p.pointerDown(at);
        else if (cmd == "move") p.pointerMove(at);
        else p.pointerUp(at);
    } else if (cmd == "drag") {
        const rt::Point from = p.position(liveInstance(w[1]));
        const rt::Point to{parseNumber(w[2]), parseNumber(w[3])};
        p.pointerDown(from);
        p.pointerMove(to);
        p.pointerUp(to);
    } else if (cmd == "key") {
        const int code = w[1] == "back" ? rt::keys::kBack
                         : w[1] == "menu" ? rt::keys::kMenu
                         : w[1] == "search" ? rt::keys::kSearch
                                            : static_cast<int>(std::strtol(w[1].c_str(), nullptr, 10));
        p.keyDown(code);
    } else if (cmd == "deactivate") {
        p.deactivate();
    } else if (cmd == "state") {
        out_ << shell::stateLine(*game_, ads_.requests) << '\n';
    } else if (cmd == "sounds") {
        for (rt::Cue cue : sounds_.cues) out_ << shell::cueName(cue) << '\n';
        sounds_.cues.clear();
    } else if (cmd == "pos") {
        const rt::Point at = p.position(liveInstance(w[1]));
        out_ << shell::posLine(w[1], at) << '\n';
    } else if (cmd == "handlers") {
        const auto regs = p.handlers(liveInstance(w[1]));
        std::vector<rt::Event> events;  // in the order of their first registration
        for (const rt::Registration& r : regs) {
            bool seen = false;
            for (rt::Event e : events) seen |= e == r.event;
            if (!seen) events.push_back(r.event);
        }
        for (rt::Event e : events) {
            out_ << w[1] << ' ' << rt::eventName(e);
            for (const rt::Registration& r : regs)
                if (r.event == e) out_ << ' ' << text(r.handler);
            out_ << '\n';
        }
    } else if (cmd == "snapshot") {
        if (!options_.snapshot) throw ScriptError{"snapshot: not available in this build (it has no renderer)"};
        std::string error;
        if (!options_.snapshot(p, ads_.requests > 0, w[1], error)) throw ScriptError{"snapshot: " + error};
    } else if (cmd == "expect") {
        return expect(c);
    }
    return true;
}

bool Session::expect(const Command& c) {
    const auto& w = c.words;
    const std::string& what = w[1];
    rt::Player& p = player();
    std::string got;
    std::string want;
    for (std::size_t k = 1; k < w.size(); ++k) want += (k > 1 ? " " : "") + w[k];
    if (what == "frame") {
        got = "frame " + std::to_string(p.frame());
        want = "frame " + std::to_string(parseCount(w[2]));  // "frame 019" means frame 19
    } else if (what == "label") {
        got = "label " + text(p.label());
    } else if (what == "screen") {
        got = "screen " + text(game_->root().screenAt(p.frame()));
    } else if (what == "playing" || what == "held") {
        got = p.playing() ? "playing" : "held";
    } else if (what == "pos") {
        // The position holds as `pos` prints it (to the thousandth), or within a millionth.
        const rt::Point at = p.position(liveInstance(w[2]));
        const auto same = [](double v, double asked) { return std::fabs(v - asked) < 1e-6 || shell::formatNumber(v) == shell::formatNumber(asked); };
        got = "pos " + shell::posLine(w[2], at);
        if (same(at.x, parsePosition(w[3])) && same(at.y, parsePosition(w[4]))) return true;
    } else if (what == "overlay") {
        got = std::string("overlay ") + (shell::overlayShown(p) ? "shown" : "hidden");
    } else if (what == "exited") {
        got = std::string("exited ") + (p.exited() ? "yes" : "no");
    } else if (what == "banners") {
        got = "banners " + std::to_string(ads_.requests);
        want = "banners " + std::to_string(parseCount(w[2]));
    } else if (what == "cancelled") {
        got = std::string("cancelled ") + (p.keyDefaultCancelled() ? "yes" : "no");
    } else if (what == "live") {
        const rt::InstanceId id = p.find(p.names().find(w[2]));
        got = "live " + w[2] + (p.live(id) ? " yes" : " no");
    }
    if (got == want) return true;
    failure = "expected " + want + ", got " + got;
    return false;
}

// Reads the next line of `in` into `line`, without its end. Returns false at the end of the script;
// a line longer than kMaxLine is an error, and so is a script that cannot be read.
bool readLine(std::istream& in, std::string& line) {
    line.clear();
    for (int ch = in.get(); ch != std::char_traits<char>::eof(); ch = in.get()) {
        if (ch == '\n') return true;
        if (line.size() == kMaxLine) throw ScriptError{"line longer than " + std::to_string(kMaxLine) + " characters"};
        line.push_back(static_cast<char>(ch));
    }
    if (in.bad()) throw ScriptError{"cannot read the script"};
    return !line.empty();
}

// The command on one line, or a command without words for a blank or comment line.
Command parseLine(std::uint64_t number, std::string& line) {
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    Command c{number, {}, {}};
    std::istringstream words(line);
    for (std::string word; words >> word;) c.words.push_back(word);
    if (c.words.empty()) return c;
    const std::size_t from = line.find_first_not_of(" \t", line.find(c.words[0]) + c.words[0].size());
    if (from != std::string::npos) c.rest = line.substr(from, line.find_last_not_of(" \t\r") + 1 - from);
    return c;
}

}  // namespace

std::string printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string shown;
    shown.reserve(text.size());
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte == '\\') {
            shown += "\\\\";
        } else if (byte >= 0x20 && byte < 0x7f) {
            shown += ch;
        } else {
            shown += "\\x";
            shown += kHex[byte >> 4];
            shown += kHex[byte & 15];
        }
    }
    return shown;
}

int run(std::istream& script, std::ostream& out, std::ostream& err, const Options& options) {
    Session session(out, options);
    std::string line;
    for (std::uint64_t number = 1;; ++number) {
        try {
            if (!readLine(script, line)) break;
            const Command c = parseLine(number, line);
            if (c.words.empty()) continue;
            checkForm(c);
            const bool held = session.run(c);
            if (!out.flush()) throw ScriptError{"cannot write the output"};
            if (!held) {
                err << "line " << number << ": " << printable(session.failure) << '\n';
                return 1;
            }
        } catch (const ScriptError& e) {
            out.flush();
            err << "line " << number << ": " << printable(e.what) << '\n';
            return 2;
        } catch (const std::exception& e) {
            out.flush();
            err << "line " << number << ": " << printable(e.what()) << '\n';
            return 2;
        }
    }
    return 0;
}

}  // namespace matchsim
