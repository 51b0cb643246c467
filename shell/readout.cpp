// The state and position lines. Numbers go through snprintf rather than a string stream, so
// that the web build carries no locale machinery.
#include "shell/readout.h"

#include <cmath>
#include <cstdio>

#include "board/play.h"
#include "levels/catalogue.h"
#include "shell/game.h"
#include "shell/symbols.h"

namespace shell {

namespace {

// A frame without a label or screen reads as "-", so its field in the state line is never blank.
std::string text(const rt::Player& p, rt::Atom a) { return a == rt::kNoAtom ? "-" : std::string(p.names().text(a)); }

// "6+3=9" as it is read out: "6 + 3 = 9".
std::string spacedOut(std::string_view equation) {
    std::string out;
    for (const char c : equation) {
        const bool sign = c == '+' || c == '-' || c == '=';
        // Each sign gets a space on both sides, so two signs in a row, or one at the start, would
        // leave a doubled or leading space.
        if (sign) out += ' ';
        out += c;
        if (sign) out += ' ';
    }
    return out;
}

}  // namespace

// Rounds to thousandths, then trims: 100.2504 becomes 100.25, prints as "100.250" and ends as
// "100.25". Halves round away from zero.
std::string formatNumber(double v) {
    // From 1e15 on a double holds no thousandths to round to (and scaling the largest would overflow).
    const double rounded = std::fabs(v) < 1e15 ? std::round(v * 1000) / 1000 : v;
    // The bound keeps the cast within long long. Going through an integer also drops the sign of a
    // negative zero: -0.0004 rounds to -0.0 and reads "0".
    if (rounded == std::floor(rounded) && std::fabs(rounded) < 1e15) return std::to_string(static_cast<long long>(rounded));
    // This first call only measures; the second writes the digits, its terminator landing on the
    // string's own.
    const int n = std::snprintf(nullptr, 0, "%.3f", rounded);
    std::string s(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    std::snprintf(s.data(), s.size() + 1, "%.3f", rounded);
    while (!s.empty() && s.back() == '0') s.pop_back();
    // Whole values from 1e15 on get here as digits and a bare point. The point has stopped the
    // loop above, so the integer's own zeros survive.
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

bool overlayShown(const rt::Player& player) {
    bool shown = false;
    // Looks for the symbol among everything shown, code-added children included, which is where
    // the overlay lives.
    player.forEachShown([&](const rt::Shown& s) { shown |= symbolOf(s.symbol) == Symbol::PhoneMenu; });
    return shown;
}

std::string stateLine(const Game& game, int bannerRequests) {
    const rt::Player& p = game.player();
    return "frame " + std::to_string(p.frame()) + (p.playing() ? " playing" : " held") + " label " + text(p, p.label()) +
           " screen " + text(p, game.root().screenAt(p.frame())) + " overlay " + (overlayShown(p) ? "shown" : "hidden") +
           " exited " + (p.exited() ? "yes" : "no") + " banners " + std::to_string(bannerRequests);
}

std::string announcement(const Game& game) {
    const rt::Player& p = game.player();
    const rt::Atom label = p.label();
    if (label == rt::kNoAtom) return {};
    const std::string_view name = p.names().text(label);
    // On a level's frame only the level's own labels count: an unmatched one returns empty and
    // never reaches the screen names below.
    if (const board::BoundLevel* level = game.root().levelAt(p.frame()); level && level->record) {
        const board::LevelRecord& r = *level->record;
        if (name == r.label) {
            std::string line = board::tierName(r.tier);
            // Shifts an ASCII letter to upper case ("easy" to "Easy"); the tier name must be
            // non-empty and start with a lower-case letter.
            line[0] = static_cast<char>(line[0] - 'a' + 'A');
            return line + ' ' + std::to_string(r.number) + ": " + r.shown;
        }
        for (const board::SuccessSequence& s : r.successSequences)
            if (name == s.label) return "Solved: " + spacedOut(s.solved);
        return {};
    }
    if (name == "menu") return "Main menu";
    if (name == "howtoplay") return "How to play";
    if (name == "easy_end") return "The end of the easy tier";
    if (name == "medium_end") return "The end of the medium tier";
    if (name == levels::kHardEndLabel) return "The end of the hard tier: all sixty puzzles";
    return {};
}

std::string posLine(std::string_view name, rt::Point at) {
    std::string line(name);
    line += ' ';
    line += formatNumber(at.x);
    line += ' ';
    line += formatNumber(at.y);
    return line;
}

}  // namespace shell
