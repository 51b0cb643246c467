// levelcheck: reads every level of the catalogue as equations and checks its data (see cli.h).
#include <iostream>
#include <string>
#include <vector>

#include "levels/catalogue.h"
#include "tools/levelcheck/cli.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int status = levelcheck::run(args, levels::catalogue(), std::cout, std::cerr);
    if (!std::cout.flush()) {
        std::cerr << "levelcheck: cannot write the output\n";
        return 2;
    }
    return status;
}
