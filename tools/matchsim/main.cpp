// matchsim: plays the game headless from a scenario script (a file, or standard input).
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <iostream>

#include "tools/matchsim/scenario.h"

namespace {

constexpr const char* kUsage =
    "usage: matchsim [SCRIPT | -]\n"
    "       matchsim --help\n"
    "Plays the scenario SCRIPT (standard input without one, or with -) against the headless game.\n"
    "Exit status: 0 every expectation held, 1 one failed, 2 the script cannot run.\n";

// A directory opens and reads as an empty file on some systems: refused before it is read.
bool isDirectory(int fd) {
    struct stat st {};
    return fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
}

bool isDirectory(const char* path) {
    struct stat st {};
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

int runStandardInput(const matchsim::Options& options) {
    if (isDirectory(0)) {
        std::cerr << "matchsim: cannot read standard input: it is a directory\n";
        return 2;
    }
    return matchsim::run(std::cin, std::cout, std::cerr, options);
}

}  // namespace

int main(int argc, char** argv) {
    const char* arg = argc == 2 ? argv[1] : nullptr;
    if (arg && (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0)) {
        std::cout << kUsage;
        if (!std::cout.flush()) {
            std::cerr << "matchsim: cannot write the output\n";
            return 2;
        }
        return 0;
    }
    // Any other word that begins with a dash is an option it does not take (a script whose name
    // begins with one is given as ./-name).
    if (argc > 2 || (arg && arg[0] == '-' && arg[1] != '\0')) {
        if (argc == 2) std::cerr << "matchsim: unknown option \"" << matchsim::printable(arg) << "\"\n";
        std::cerr << kUsage;
        return 2;
    }
    matchsim::Options options;
    options.snapshot = matchsim::buildSnapshot();
    if (!arg || std::strcmp(arg, "-") == 0) return runStandardInput(options);
    std::ifstream file(arg);
    if (!file || isDirectory(arg)) {
        std::cerr << "matchsim: cannot read " << matchsim::printable(arg) << (file ? ": it is a directory" : "") << '\n';
        return 2;
    }
    return matchsim::run(file, std::cout, std::cerr, options);
}
