// puzzlegen run in-process on a command line, for its tests and its fuzz target: the searches
// skipped (they take seconds and read no numbers), its standard output and error caught.
#pragma once

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/puzzlegen/tiers.h"

struct PuzzlegenOutcome {
    int status;
    std::string out, err;
};

// `puzzlegen ARGS...`.
inline PuzzlegenOutcome runPuzzlegen(const std::vector<std::string>& args) {
    std::vector<std::string> words = {"puzzlegen"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::ostringstream out, err;
    std::streambuf* const oldOut = std::cout.rdbuf(out.rdbuf());
    std::streambuf* const oldErr = std::cerr.rdbuf(err.rdbuf());
    const int status = puzzlegen::run(static_cast<int>(words.size()), argv.data(), puzzlegen::Searches::Skip);
    std::cout.rdbuf(oldOut);
    std::cerr.rdbuf(oldErr);
    return {status, out.str(), err.str()};
}
