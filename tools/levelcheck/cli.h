// The levelcheck command: `levelcheck` checks every level and prints a line per level and the
// figures of each tier; `--dump` prints the level data as JSON; `--alternatives` lists the true
// single-match moves of every level. Exit status 0 when every level with content passes, 1 when
// any check fails or a tier with content on all its levels differs from a stated figure, 2 for an
// unknown option (with the usage on `err`).
#pragma once

#include <ostream>
#include <span>
#include <string>

#include "board/records.h"

namespace levelcheck {

// `args` without the program name; `levels` is the catalogue to work on.
int run(std::span<const std::string> args, std::span<const board::LevelRecord> levels, std::ostream& out, std::ostream& err);

// The default run: every level checked, then the figures. Returns the exit status (0 or 1).
int checkAndSummarise(std::span<const board::LevelRecord> levels, std::ostream& out);

}  // namespace levelcheck
