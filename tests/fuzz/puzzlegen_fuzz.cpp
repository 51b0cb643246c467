// Fuzz target: puzzlegen's command line, the fuzzer's bytes split at each newline into its words
// (the program's name before them). Every word is read and every level table asked for is emitted;
// the searches are skipped (they take seconds, and read no numbers). A failure must end in a status
// of its own (1 an emit that cannot be made, 2 a malformed command line) with a message; the
// sanitizers stop at any overflow or bad access on the way.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/puzzlegen_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words;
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
    const PuzzlegenOutcome o = runPuzzlegen(words);
    if (o.status < 0 || o.status > 2 || (o.status != 0 && o.err.empty())) __builtin_trap();
    return 0;
}
