// matchsim: plays the game headless from a scenario script (a file, or standard input).
#include <fstream>
#include <iostream>

#include "tools/matchsim/scenario.h"

int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << "usage: matchsim [SCRIPT]\n";
        return 2;
    }
    matchsim::Options options;
    options.snapshot = matchsim::buildSnapshot();
    if (argc == 2) {
        std::ifstream file(argv[1]);
        if (!file) {
            std::cerr << "matchsim: cannot read " << argv[1] << '\n';
            return 2;
        }
        return matchsim::run(file, std::cout, std::cerr, options);
    }
    return matchsim::run(std::cin, std::cout, std::cerr, options);
}
