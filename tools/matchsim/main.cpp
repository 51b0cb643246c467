// matchsim: plays the game headless from a scenario script (a file, or standard input).
#include <sys/stat.h>

#include <fstream>
#include <iostream>

#include "tools/matchsim/scenario.h"

namespace {

// A directory opens and reads as an empty file on some systems: refused before it is read.
bool isDirectory(int fd) {
    struct stat st {};
    return fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
}

bool isDirectory(const char* path) {
    struct stat st {};
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << "usage: matchsim [SCRIPT]\n";
        return 2;
    }
    matchsim::Options options;
    options.snapshot = matchsim::buildSnapshot();
    if (argc == 2) {
        std::ifstream file(argv[1]);
        if (!file || isDirectory(argv[1])) {
            std::cerr << "matchsim: cannot read " << argv[1] << (file ? ": it is a directory" : "") << '\n';
            return 2;
        }
        return matchsim::run(file, std::cout, std::cerr, options);
    }
    if (isDirectory(0)) {
        std::cerr << "matchsim: cannot read standard input: it is a directory\n";
        return 2;
    }
    return matchsim::run(std::cin, std::cout, std::cerr, options);
}
