// The tiers' puzzle searches, one file each (easy.cpp, medium.cpp, hard.cpp), and `run`, which
// picks one by the first argument. Each takes the arguments after the tier's name, argv[0]
// included, and returns the exit status: 0 done, 1 an --emit that cannot be made, 2 a malformed
// command line (a message on standard error).
#pragma once

#include <string_view>

#include "tools/puzzlegen/variety.h"

namespace puzzlegen {

// Whether a command line that asks for a search runs it. Reading a command line, and emitting a
// level's tables, take a moment; a search takes up to seconds, so the fuzz of command lines reads
// every option and emits tables but skips the searches.
enum class Searches { Run, Skip };

int easyMain(int argc, char** argv, Searches searches = Searches::Run);
int mediumMain(int argc, char** argv, Searches searches = Searches::Run);
int hardMain(int argc, char** argv, Searches searches = Searches::Run);

// The whole command line, `puzzlegen [TIER] OPTIONS...` (argv[0] the program's name).
inline int run(int argc, char** argv, Searches searches = Searches::Run) {
    const std::string_view tier = argc > 1 ? argv[1] : "";
    if (tier == "medium") return mediumMain(argc - 1, argv + 1, searches);
    if (tier == "variety") return varietyMain(argc - 1, argv + 1);
    if (tier == "hard") return hardMain(argc - 1, argv + 1, searches);
    if (tier == "easy") return easyMain(argc - 1, argv + 1, searches);
    return easyMain(argc, argv, searches);
}

}  // namespace puzzlegen
