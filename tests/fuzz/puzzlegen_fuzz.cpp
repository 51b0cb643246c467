// Fuzz target: puzzlegen's command line, the fuzzer's bytes split at each newline into its words
// (the program's name before them). Every word is read and every level table asked for is emitted;
// the searches are skipped (they take seconds, and read no numbers). A failure must end in a status
// of its own (1 an emit that cannot be made, 2 a malformed command line) with a message; the
// sanitizers stop at any overflow or bad access on the way.
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/puzzlegen/tiers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words = {"puzzlegen"};
    std::string word;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] != '\n') {
            word += static_cast<char>(data[i]);
            continue;
        }
        words.push_back(word);
        word.clear();
        if (words.size() > 64) return -1;  // past any command line worth trying
    }
    if (!word.empty()) words.push_back(word);
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    std::ostringstream out, err;
    std::streambuf* const oldOut = std::cout.rdbuf(out.rdbuf());
    std::streambuf* const oldErr = std::cerr.rdbuf(err.rdbuf());
    const int status = puzzlegen::run(static_cast<int>(words.size()), argv.data(), puzzlegen::Searches::Skip);
    std::cout.rdbuf(oldOut);
    std::cerr.rdbuf(oldErr);
    if (status < 0 || status > 2 || (status != 0 && err.str().empty())) __builtin_trap();
    return 0;
}
