// The scenario language of matchsim: one command a line, run against a headless game.
// See the command table in DESIGN.md; `run` returns the process exit status
// (0 every expectation held, 1 an expectation failed, 2 the script cannot run).
#pragma once

#include <iosfwd>
#include <string>

namespace rt {
class Player;
}

namespace matchsim {

// Writes what the stage shows as a PNG; returns false with a message in `error` on failure.
using SnapshotFn = bool (*)(const rt::Player& player, const std::string& path, std::string& error);

struct Options {
    SnapshotFn snapshot = nullptr;  // null: "no renderer in this build"
};

int run(std::istream& script, std::ostream& out, std::ostream& err, const Options& options = {});

}  // namespace matchsim
