// matchsim: plays the game headless from a scenario script (a file, or standard input).
#include <fstream>
#include <iostream>

#include "frontends/cairo/stage_render.h"
#include "tools/matchsim/scenario.h"

namespace {

bool snapshot(const rt::Player& player, const std::string& path, std::string& error) {
    if (cairofe::writeStagePng(player, path)) return true;
    error = "cannot write " + path;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << "usage: matchsim [SCRIPT]\n";
        return 2;
    }
    matchsim::Options options;
    options.snapshot = snapshot;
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
