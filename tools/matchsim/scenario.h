// The scenario language of matchsim: one command a line, run against a headless game.
// docs/scenarios.md describes every command; `run` returns the process exit status
// (0 every expectation held, 1 an expectation failed, 2 the script cannot run).
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace rt {
class Player;
}

namespace matchsim {

// Writes what the screen shows as a PNG: the stage, and the ad banner above it once one has been
// asked for. Returns false with a message in `error` on failure.
using SnapshotFn = bool (*)(const rt::Player& player, bool banner, const std::string& path, std::string& error);

struct Options {
    SnapshotFn snapshot = nullptr;  // null: this build has no renderer, `snapshot` cannot run
};

// The snapshot function of this build (tools/matchsim/snapshot_png.cpp), or null in a build
// without a renderer (snapshot_none.cpp).
SnapshotFn buildSnapshot();

int run(std::istream& script, std::ostream& out, std::ostream& err, const Options& options = {});

// `text` as the messages show it, printable ASCII only: a backslash as \\, any byte outside
// printable ASCII (a control character, a NUL, a byte of UTF-8) as \xHH.
std::string printable(std::string_view text);

}  // namespace matchsim
